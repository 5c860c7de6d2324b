#include "widgets/system/BatterySources.h"

#include "core/text/StandardOrder.h"
#include "core/text/StrictInteger.h"
#include "platform/PowerSupplies.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>

namespace pelvane {

namespace {

// The attributes of one supply, read on demand.
class Supply {
public:
    Supply(PowerSupplies& supplies, QString name)
        : m_supplies(&supplies)
        , m_name(std::move(name))
    { }

    const QString& name() const { return m_name; }
    std::optional<QString> text(const char* attribute) const
    {
        return m_supplies->attribute(m_name, QLatin1String(attribute));
    }
    std::optional<qint64> integer(const char* attribute) const
    {
        const auto value = text(attribute);
        return value ? strictInteger(*value) : std::nullopt;
    }
    bool is(const char* attribute, const char* value) const
    {
        return text(attribute) == QLatin1String(value);
    }

    // A wireless device's battery rather than one that powers the computer.
    bool isDevice() const { return is("scope", "Device"); }
    bool isInternalBattery() const { return is("type", "Battery") && !isDevice(); }
    bool isOnlineAdapter() const { return (is("type", "Mains") || is("type", "USB")) && is("online", "1"); }

private:
    PowerSupplies* m_supplies;
    QString m_name;
};

QList<Supply> supplies(PowerSupplies& port)
{
    QList<Supply> list;
    for (const QString& name : port.names())
        list.append(Supply(port, name));
    return list;
}

bool onPower(const QList<Supply>& supplies)
{
    return std::ranges::any_of(supplies, &Supply::isOnlineAdapter);
}

// Charge as a fraction: the kernel's percentage, else the energy or charge counters.
std::optional<double> charge(const Supply& battery)
{
    if (const auto capacity = battery.integer("capacity"))
        return double(*capacity) / 100;
    for (const auto& [now, full] : {std::pair {"energy_now", "energy_full"}, {"charge_now", "charge_full"}}) {
        const auto level = battery.integer(now);
        const auto whole = battery.integer(full);
        if (level && whole)
            return *whole > 0 ? std::optional(double(*level) / double(*whole)) : std::nullopt;
    }
    return std::nullopt;
}

QList<BatteryDevice> internalBatteries(const QList<Supply>& all)
{
    QList<BatteryDevice> devices;
    const bool adapter = onPower(all);
    for (const Supply& supply : all) {
        // A battery without "present" is there; only "0" says it was taken out.
        if (!supply.isInternalBattery() || supply.is("present", "0"))
            continue;
        const auto fraction = charge(supply);
        if (!fraction)
            continue;
        // On the adapter counts as charging, also while the battery holds ("Not charging", "Full").
        const bool charging = supply.is("status", "Charging") || adapter;
        devices.append({supply.name(), QStringLiteral("Mac"), BatteryDeviceKind::mac, *fraction, charging});
    }
    return devices;
}

// Wireless devices that report a percentage; those that give only a level word ("Low", "Full")
// are left out. Their ids are "supply-" and the supply's name; no id of theirs is ever stored.
QList<BatteryDevice> devicePeripherals(const QList<Supply>& all)
{
    QList<BatteryDevice> devices;
    for (const Supply& supply : all) {
        if (!supply.isDevice())
            continue;
        const auto capacity = supply.integer("capacity");
        const auto model = supply.text("model_name");
        if (!capacity || !model)
            continue;
        devices.append({QStringLiteral("supply-") + supply.name(), *model, classifyBatteryDevice(*model, {}),
            double(*capacity) / 100, false});
    }
    return devices;
}

// The last known levels of Bluetooth audio devices that are not connected now. Linux keeps none:
// BlueZ knows only connected devices, and those with a battery already show as supplies.
QList<BatteryDevice> cachedAudioDevices()
{
    return {};
}

std::optional<Supply> firstInternalBattery(const QList<Supply>& all)
{
    const auto found = std::ranges::find_if(all, &Supply::isInternalBattery);
    return found == all.end() ? std::nullopt : std::optional(*found);
}

// Full charge over design capacity, from the energy counters, else the charge counters.
std::optional<double> maximumCapacity(const Supply& battery)
{
    for (const auto& [full, design] :
        {std::pair {"energy_full", "energy_full_design"}, {"charge_full", "charge_full_design"}}) {
        const auto raw = battery.integer(full);
        const auto designed = battery.integer(design);
        if (raw && designed)
            return *designed >= 1 ? std::optional(std::min(double(*raw) / double(*designed), 1.0))
                                  : std::nullopt;
    }
    return std::nullopt;
}

std::optional<qint64> atLeastOneMinute(std::optional<qint64> minutes)
{
    return minutes && *minutes >= 1 ? minutes : std::nullopt;
}

// Minutes from the stored energy (or charge) over the present draw: what is left while
// discharging, what is missing while charging.
std::optional<qint64> estimate(const Supply& battery, bool discharging)
{
    for (const auto& [now, full, rate] : {std::tuple {"energy_now", "energy_full", "power_now"},
             std::tuple {"charge_now", "charge_full", "current_now"}}) {
        const auto level = battery.integer(now);
        const auto whole = battery.integer(full);
        const auto draw = battery.integer(rate);
        if (!level || !draw || (!discharging && !whole))
            continue;
        // Drivers that follow the kernel's sign convention report a discharging current below zero.
        const qint64 magnitude = std::abs(*draw);
        if (magnitude == 0)
            return std::nullopt;
        const qint64 stored = discharging ? *level : std::max<qint64>(*whole - *level, 0);
        return stored * 60 / magnitude;
    }
    return std::nullopt;
}

// The driver's own estimate in seconds, where it gives one, else an estimate of ours.
std::optional<qint64> minutesLeft(
    const Supply& battery, const char* attribute, bool estimated, bool discharging)
{
    if (const auto seconds = battery.integer(attribute))
        return atLeastOneMinute(*seconds / 60);
    return estimated ? atLeastOneMinute(estimate(battery, discharging)) : std::nullopt;
}

} // namespace

QList<BatteryDevice> BatterySources::read(PowerSupplies& port)
{
    const QList<Supply> all = supplies(port);
    const QList<BatteryDevice> internal = internalBatteries(all);
    QSet<QString> seen;
    for (const BatteryDevice& device : internal)
        seen.insert(device.name);

    QList<BatteryDevice> others = devicePeripherals(all) + cachedAudioDevices();
    std::ranges::stable_sort(
        others, [order = StandardOrder()](const BatteryDevice& a, const BatteryDevice& b) {
            return order(a.name, b.name);
        });

    QList<BatteryDevice> devices = internal;
    for (const BatteryDevice& device : others) {
        if (seen.contains(device.name))
            continue;
        seen.insert(device.name);
        devices.append(device);
    }
    return devices;
}

QList<BatteryDevice> BatterySources::read()
{
    return read(PowerSupplies::shared());
}

std::optional<InternalBatteryDetails> BatterySources::macDetails(PowerSupplies& port)
{
    const QList<Supply> all = supplies(port);
    const auto battery = firstInternalBattery(all);
    if (!battery)
        return std::nullopt;
    InternalBatteryDetails details;
    // "Unknown" is a driver saying it cannot tell, not a battery asking for service.
    const auto health = battery->text("health");
    if (health && *health != QLatin1String("Unknown"))
        details.health = health;
    details.cycleCount = battery->integer("cycle_count");
    details.maximumCapacity = maximumCapacity(*battery);
    details.minutesToEmpty
        = minutesLeft(*battery, "time_to_empty_now", battery->is("status", "Discharging"), true);
    details.minutesToFull
        = minutesLeft(*battery, "time_to_full_now", battery->is("status", "Charging"), false);
    details.isOnPower = onPower(all);
    return details;
}

std::optional<InternalBatteryDetails> BatterySources::macDetails()
{
    return macDetails(PowerSupplies::shared());
}

} // namespace pelvane
