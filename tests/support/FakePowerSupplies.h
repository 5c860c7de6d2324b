#pragma once

#include "platform/PowerSupplies.h"

#include <QMap>

namespace pelvane {

// Power supplies a test writes by hand: supply name → attribute name → text. Counts the listings.
class FakePowerSupplies final : public PowerSupplies {
public:
    QMap<QString, QMap<QString, QString>> supplies;
    QString machine = QStringLiteral("ThinkPad X1");
    int listings = 0;

    QStringList names() override { return ++listings, supplies.keys(); }
    std::optional<QString> attribute(const QString& supply, const QString& name) override
    {
        const auto attributes = supplies.value(supply);
        const auto found = attributes.find(name);
        if (found == attributes.end())
            return std::nullopt;
        return *found;
    }
    QString machineName() override { return machine; }
};

} // namespace pelvane
