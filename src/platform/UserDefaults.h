#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace pelvane {

// The program's own small store of machine-local bookkeeping values (whether the welcome was seen,
// the language override, what the system Dock looked like before it was replaced ...), kept by key
// outside the layout file. Main thread only.
class UserDefaults {
public:
    virtual ~UserDefaults() = default;

    // The value stored under `key`; none when there is none.
    virtual std::optional<QVariant> value(const QString& key) const = 0;
    // Stores `value` under `key` and keeps it for later runs.
    virtual void setValue(const QString& key, const QVariant& value) = 0;
    virtual void removeValue(const QString& key) = 0;

    // The value under `key` read as a flag: true for a true flag, a number other than zero, or the
    // text "true", "yes" or a number other than zero; false for anything else and when it is absent.
    bool boolValue(const QString& key) const;
};

} // namespace pelvane
