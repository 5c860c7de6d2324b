/*
 * Checks how BatterySources turns power supply attributes into the device list, through read(),
 * and into the computer's own battery details, through macDetails(). Some tests read fixture
 * folders through LinuxPowerSupplies; the others fill a FakePowerSupplies map with attribute
 * strings. Together they fix the order of the devices, which entries are left out, how capacities
 * and times are computed, and how an online adapter overrides the battery's own status.
 */
#include "widgets/system/BatterySources.h"

#include "platform/linux/LinuxPowerSupplies.h"
#include "support/FakePowerSupplies.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using namespace pelvane;

namespace pelvane {

// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in the device's
// namespace; in the unnamed namespace below it would not be picked up.
void PrintTo(const BatteryDevice& device, std::ostream* out)
{
    *out << device.id.toStdString() << " \"" << device.name.toStdString() << "\" kind " << int(device.kind)
         << ' ' << device.fraction << (device.isCharging ? " charging" : "");
}

} // namespace pelvane

namespace {

// PELVANE_FIXTURES must be a string literal, because it is joined to the folder name at compile
// time.
LinuxPowerSupplies machine(const char* name)
{
    return LinuxPowerSupplies(QStringLiteral(PELVANE_FIXTURES "/power_supply/") + QLatin1String(name));
}

using Kind = BatteryDeviceKind;

} // namespace

TEST(BatterySources, LaptopOnItsAdapterWithWirelessDevices)
{
    auto supplies = machine("laptop");
    // On the adapter the battery counts as charging although it holds ("Not charging"). The
    // devices follow by name with numbers compared by value; the one named "Mac" is not listed
    // beside the computer, one that gives only a level word is left out, and so is one whose
    // percentage cannot be read, without ending the list.
    EXPECT_EQ(BatterySources::read(supplies),
        (QList<BatteryDevice> {
            {"BAT0", "Mac", Kind::mac, 0.8, true},
            {"supply-hid-00:1f:20:aa:bb:03-battery", "Keyboard 2", Kind::keyboard, 0.4, false},
            {"supply-hid-00:1f:20:aa:bb:02-battery", "Keyboard 10", Kind::keyboard, 0.5, false},
            {"supply-hid-00:1f:20:aa:bb:01-battery", "Magic Keyboard", Kind::keyboard, 0.85, false},
        }));
    // Only the cycles, the capacity of 50 out of 57 (about 88%) and the adapter are known. While
    // the battery holds there is neither a time to empty nor a time to full.
    EXPECT_EQ(BatterySources::macDetails(supplies),
        (InternalBatteryDetails {std::nullopt, 112, 50.0 / 57, std::nullopt, std::nullopt, true}));
}

TEST(BatterySources, BatteriesWithoutPercentageCountEnergyOrCharge)
{
    auto supplies = machine("twobatteries");
    // Both internal batteries are called "Mac" and differ only by id. Each has its own charging
    // flag, so BAT1 can charge while BAT0 does not.
    EXPECT_EQ(BatterySources::read(supplies),
        (QList<BatteryDevice> {
            {"BAT0", "Mac", Kind::mac, 0.5, false},
            {"BAT1", "Mac", Kind::mac, 0.25, true},
        }));
    // 30 Wh at 12 W: two and a half hours, from the first battery.
    EXPECT_EQ(BatterySources::macDetails(supplies),
        (InternalBatteryDetails {std::nullopt, std::nullopt, 60.0 / 62, 150, std::nullopt, false}));
}

TEST(BatterySources, BatteriesTakenOutEmptyOrUnreadableAreLeftOut)
{
    auto supplies = machine("odd");
    // Taken out, a full charge of 0, nothing to count by; more than full stays more than full.
    EXPECT_EQ(
        BatterySources::read(supplies), (QList<BatteryDevice> {{"BAT3", "Mac", Kind::mac, 1.1, false}}));
}

TEST(BatterySources, NoSuppliesNoDevices)
{
    QTemporaryDir empty;
    LinuxPowerSupplies supplies(empty.path());
    EXPECT_TRUE(BatterySources::read(supplies).isEmpty());
    // Without an internal battery the result is no details at all, not a record with every field
    // unset.
    EXPECT_EQ(BatterySources::macDetails(supplies), std::nullopt);
}

TEST(BatterySources, DevicesByNameKindAndIdentity)
{
    FakePowerSupplies supplies;
    // The supply's name becomes the device's id with "supply-" in front, while internal batteries
    // keep their bare name as id.
    const auto device = [&](const QString& supply, const QString& model, const QString& capacity) {
        supplies.supplies[supply]
            = {{"type", "Battery"}, {"scope", "Device"}, {"model_name", model}, {"capacity", capacity}};
    };
    device("hid-2", "magic mouse", "30");
    device("hid-1", "Magic Mouse", "60");
    device("wacom_battery_0", "Pen", "100");
    // The percent sign makes this unreadable as a number, so the device is dropped instead of
    // being listed at 85% or 0%.
    device("hid-3", "Bad", "85%");
    const auto devices = BatterySources::read(supplies);
    // Names that differ only in case sort as equals, in the supplies' order, and are both listed.
    EXPECT_EQ(devices,
        (QList<BatteryDevice> {
            {"supply-hid-1", "Magic Mouse", Kind::mouse, 0.6, false},
            {"supply-hid-2", "magic mouse", Kind::mouse, 0.3, false},
            {"supply-wacom_battery_0", "Pen", Kind::other, 1.0, false},
        }));
}

TEST(BatterySources, MacDetailsFromTheFirstInternalBattery)
{
    // Each case sets only the attributes it is about, and the fields it does not name must stay
    // unset. Driver times are seconds: 7500 / 60 is 125 minutes, and 59 gives none. Estimates
    // divide what is left by the draw, ignoring its sign: 2000000 / 1000000 is 2 hours, and (50 -
    // 20) / 60 is half an hour to full. A driver's zero suppresses the estimate, although 1000 /
    // 10 could be computed. A cycle count of 0 is a value, not a missing one.
    const struct {
        const char* name;
        QMap<QString, QString> battery;
        InternalBatteryDetails details;
    } cases[] = {
        {"full above design counts as design", {{"energy_full", "5200"}, {"energy_full_design", "5000"}},
            {.maximumCapacity = 1.0}},
        {"no design capacity", {{"energy_full", "5200"}, {"energy_full_design", "0"}}, {}},
        {"charge counters", {{"charge_full", "3000"}, {"charge_full_design", "4000"}},
            {.maximumCapacity = 0.75}},
        {"health word kept", {{"health", "Overheat"}}, {.health = "Overheat"}},
        {"a driver that cannot tell", {{"health", "Unknown"}}, {}},
        {"cycles", {{"cycle_count", "0"}}, {.cycleCount = 0}},
        {"driver's time to empty", {{"status", "Discharging"}, {"time_to_empty_now", "7500"}},
            {.minutesToEmpty = 125}},
        {"a time of zero, no estimate of ours",
            {{"status", "Discharging"}, {"time_to_empty_now", "0"}, {"energy_now", "1000"},
                {"power_now", "10"}},
            {}},
        {"under a minute", {{"status", "Charging"}, {"time_to_full_now", "59"}}, {}},
        {"no draw", {{"status", "Discharging"}, {"energy_now", "1000"}, {"power_now", "0"}}, {}},
        {"negative current while discharging",
            {{"status", "Discharging"}, {"charge_now", "2000000"}, {"current_now", "-1000000"}},
            {.minutesToEmpty = 120}},
        {"to full while charging",
            {{"status", "Charging"}, {"energy_now", "20"}, {"energy_full", "50"}, {"power_now", "60"}},
            {.minutesToFull = 30}},
        {"neither while holding",
            {{"status", "Not charging"}, {"energy_now", "20"}, {"energy_full", "50"}, {"power_now", "60"}},
            {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakePowerSupplies supplies;
        supplies.supplies["BAT0"] = c.battery;
        // Added after the assignment above, which replaces the whole attribute map.
        supplies.supplies["BAT0"]["type"] = "Battery";
        // Decoys: 999 cycles would appear if a later battery filled in what BAT0 lacks, and the
        // wireless device must not be taken for an internal battery.
        supplies.supplies["BAT1"] = {{"type", "Battery"}, {"cycle_count", "999"}};
        supplies.supplies["hid-1"] = {{"type", "Battery"}, {"scope", "Device"}, {"capacity", "50"}};
        EXPECT_EQ(BatterySources::macDetails(supplies), c.details);
    }
}

TEST(BatterySources, OnPowerWithAnyAdapterOnline)
{
    const struct {
        const char* type;
        const char* online;
        bool onPower;
    } cases[] = {{"Mains", "1", true}, {"USB", "1", true}, {"Mains", "0", false}, {"Battery", "1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.online);
        FakePowerSupplies supplies;
        supplies.supplies["BAT0"] = {{"type", "Battery"}, {"status", "Discharging"}, {"capacity", "50"}};
        supplies.supplies["X"] = {{"type", c.type}, {"online", c.online}, {"scope", "System"}};
        // The status says "Discharging" in every case, so a true result can only come from the
        // adapter. The last case shows that "online" on a supply of type "Battery" does not count.
        // BAT0 is present each time, so the optional may be dereferenced.
        EXPECT_EQ(BatterySources::macDetails(supplies)->isOnPower, c.onPower);
        EXPECT_EQ(BatterySources::read(supplies).front().isCharging, c.onPower);
    }
}
