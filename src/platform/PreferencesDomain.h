#pragma once

#include "core/Error.h"
#include "core/plist/PlistValue.h"

#include <QString>

#include <expected>
#include <memory>
#include <optional>

namespace pelvane {

// The current user's preferences of one other program (one application domain, such as the system
// Dock's): values read and written by key.
class PreferencesDomain {
public:
    virtual ~PreferencesDomain() = default;

    // What the domain's store holds, as far as reading it goes.
    enum class Store {
        absent, // there is none: the domain is empty
        readable,
        unreadable, // it is there but cannot be read; the domain reads as empty
        // It is the text that `defaults read` prints of a domain (the old text form of a property
        // list), which is not read; the domain reads as empty.
        printedText,
    };
    // Looks at the store afresh.
    virtual Store store() { return Store::readable; }
    // Why store() last found the store unreadable (or the printed text), in words a log line can
    // show; empty otherwise.
    virtual QString storeProblem() const { return {}; }

    // A domain over the same store, with the same changes pending, that shares nothing with this one:
    // it can be read on another thread while this one is used here. None for a domain that costs
    // nothing to read (one held in memory): it is read where it is.
    virtual std::unique_ptr<PreferencesDomain> copyForReading() const { return nullptr; }

    // The value stored under `key`, with the changes not yet synchronized applied; none when the key
    // is absent or the domain cannot be read.
    virtual std::optional<PlistValue> value(const QString& key) = 0;

    // Stores `value` under `key`, or removes the key when it is none. The change is seen by
    // `value(key)` at once and reaches the domain's store with the next `synchronize()`.
    virtual void setValue(const QString& key, std::optional<PlistValue> value) = 0;

    // Writes the pending changes to the domain's store. On failure the changes stay pending.
    virtual std::expected<void, Error> synchronize() = 0;
};

} // namespace pelvane
