#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace pelvane {

// The kernel's power supplies: batteries, mains adapters, USB ports and the batteries of wireless
// devices, each a set of named attributes in plain text. Read on the main thread when the battery
// list is refreshed (about once a minute while a battery view is shown), so reads are cheap.
class PowerSupplies {
public:
    virtual ~PowerSupplies() = default;

    // Every supply's name, in name order.
    virtual QStringList names() = 0;
    // One attribute's text without its line break; none when the supply does not have it or it
    // cannot be read now (a wireless device that has not reported yet, say).
    virtual std::optional<QString> attribute(const QString& supply, const QString& name) = 0;
    // The computer's own name, given to its internal batteries: the product name its firmware
    // reports, else its host name.
    virtual QString machineName() = 0;

    // The application's supplies; the platform's own until a test or the application installs others.
    static PowerSupplies& shared();
    // Installs `supplies` as the shared ones (none restores the platform's); the caller keeps them alive.
    static void setShared(PowerSupplies* supplies);
};

} // namespace pelvane
