#pragma once

#include "platform/PreferencesDomain.h"

#include <QMap>
#include <QStringList>

namespace pelvane {

// A preferences domain in memory. `stored` is what the domain's store holds; changes wait in
// `pending` until synchronize(), which fails (keeping them pending) while `failure` is set.
class FakePreferencesDomain final : public PreferencesDomain {
public:
    QMap<QString, PlistValue> stored;
    QMap<QString, std::optional<PlistValue>> pending;
    std::optional<Error> failure;
    QStringList readKeys; // every key read, in order
    int synchronizations = 0;
    // What store() says; none: absent while nothing is stored or pending, else readable.
    std::optional<Store> storeState;

    Store store() override
    {
        if (storeState)
            return *storeState;
        return stored.isEmpty() && pending.isEmpty() ? Store::absent : Store::readable;
    }

    std::optional<PlistValue> value(const QString& key) override
    {
        readKeys << key;
        if (const auto change = pending.constFind(key); change != pending.cend())
            return *change;
        if (const auto found = stored.constFind(key); found != stored.cend())
            return *found;
        return std::nullopt;
    }

    void setValue(const QString& key, std::optional<PlistValue> value) override
    {
        pending.insert(key, std::move(value));
    }

    std::expected<void, Error> synchronize() override
    {
        ++synchronizations;
        if (failure)
            return std::unexpected(*failure);
        for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
            if (it.value())
                stored.insert(it.key(), *it.value());
            else
                stored.remove(it.key());
        }
        pending.clear();
        return {};
    }
};

} // namespace pelvane
