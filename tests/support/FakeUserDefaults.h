#pragma once

#include "platform/UserDefaults.h"

#include <QMap>
#include <QStringList>

namespace pelvane {

// Defaults held in memory. Every key read is recorded in order, so a test can tell whether a value
// was looked at at all.
class FakeUserDefaults final : public UserDefaults {
public:
    QMap<QString, QVariant> values;
    mutable QStringList reads;

    std::optional<QVariant> value(const QString& key) const override
    {
        reads << key;
        if (const auto found = values.constFind(key); found != values.cend())
            return *found;
        return std::nullopt;
    }
    void setValue(const QString& key, const QVariant& value) override { values.insert(key, value); }
    void removeValue(const QString& key) override { values.remove(key); }
};

} // namespace pelvane
