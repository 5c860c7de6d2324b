/*
 * Checks the arithmetic behind a system monitor, from raw kernel readings to the text shown.
 * Counters are read twice and become differences, the differences become loads and transfer rates,
 * and these are kept in histories, graded into levels and formatted. Much of it concerns bad
 * readings: counters that go back, a zero interval, NaN, or samples that do not match. Such input
 * must give a harmless value and not a spike. The last test sorts battery devices into kinds.
 */
#include "core/system/SystemMath.h"
#include "core/system/BatteryDeviceKind.h"
#include "support/NonFinite.h"
#include "support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <net/if.h>

using namespace pelvane;

namespace {

constexpr quint64 gib = quint64(1) << 30;

} // namespace

TEST(SystemMath, CounterDeltaCountsGrowthAndNothingForACounterThatWentBack)
{
    const struct {
        quint64 older;
        quint64 newer;
        quint64 delta;
    } cases[] = {
        {10, 25, 15},
        {3999800000, 4000000000, 200000},
        {4000000000, 5000, 0}, // an interface re-created between 2^31 and 2^32: a reset, not a wrap
        {4294967290, 5, 0}, // looks like a 32-bit wrap, but Linux's counters are 64-bit
        {1000000, 500, 0},
        {quint64(1) << 40, 5, 0}, // a 64-bit counter cannot have wrapped
        {1000, 998, 0}, // iowait going back a little
        {7, 7, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.older << " -> " << c.newer);
        EXPECT_EQ(SystemMath::counterDelta(c.older, c.newer), c.delta);
    }
    // Here the counter is taken as 32 bits wide and does wrap: 4294967290 is 6 short of 2^32, so
    // reaching 5 means 6 + 5 = 11 steps. Use it just for counters known to have that width.
    EXPECT_EQ(SystemMath::wrappingDelta(4294967290u, 5u), 11u);
    EXPECT_EQ(SystemMath::wrappingDelta(5u, 4294967290u), 4294967285u);
}

TEST(SystemMath, ProcessorLoads)
{
    const CPUTicks start {100, 50, 800, 10};
    // Two equal samples hold no ticks to divide by, so there is no load, which is not the same as
    // a load of 0.
    EXPECT_EQ(SystemMath::cpuLoad(start, start), std::nullopt);
    // The third field is the idle one: 30 + 10 busy ticks against 50 idle ones make 40 of 90.
    EXPECT_EQ(SystemMath::cpuLoad(start, CPUTicks {130, 60, 850, 10}), 40.0 / 90.0);
    // user went back (a 64-bit tick counter does not wrap): no busy ticks, while idle grows 11
    EXPECT_EQ(SystemMath::cpuLoad(CPUTicks {4294967290, 0, 0, 0}, CPUTicks {5, 0, 11, 0}), 0.0);
    // idle went back a little (the kernel's iowait may): the busy ticks are not inflated to 100 %
    EXPECT_EQ(SystemMath::cpuLoad(CPUTicks {100, 0, 1000, 0}, CPUTicks {110, 0, 998, 0}), 1.0);

    const QList<CPUTicks> two {start, start};
    // For a list of cores, one without new ticks shows 0 instead of being left out, so positions
    // keep matching the cores. In the next line the second core gains one busy and one idle tick,
    // hence 0.5.
    EXPECT_EQ(SystemMath::coreLoads(two, two), (QList<double> {0, 0}));
    EXPECT_EQ(SystemMath::coreLoads(two, {start, CPUTicks {101, 50, 801, 10}}), (QList<double> {0, 0.5}));
    // When the number of cores differs between samples, they cannot be paired, and the result is
    // empty.
    EXPECT_TRUE(SystemMath::coreLoads(QList<CPUTicks>(8), QList<CPUTicks>(10)).isEmpty());
}

TEST(SystemMath, MemoryAndLevels)
{
    // The three page counts are added, multiplied by the page size and divided by the total: 4
    // pages of 4096 in a total of 8 pages make 0.5. A total of 0 gives 0, and more than the total
    // is held at 1.
    EXPECT_EQ(SystemMath::memoryUsage(1, 1, 1, 4096, 0), 0);
    EXPECT_EQ(SystemMath::memoryUsage(2, 1, 1, 4096, 4 * 4096 * 2), 0.5);
    EXPECT_EQ(SystemMath::memoryUsage(20, 1, 1, 4096, 4096), 1);

    const struct {
        double fraction;
        LoadLevel level;
    } loads[] = {{0.69, LoadLevel::normal}, {0.7, LoadLevel::elevated}, {0.9, LoadLevel::critical},
        {notANumber, LoadLevel::normal}};
    for (const auto& c : loads) {
        SCOPED_TRACE(c.fraction);
        EXPECT_EQ(loadLevel(c.fraction), c.level);
        // The free function and the member must agree, so a threshold changed in one has to change
        // in the other.
        EXPECT_EQ(SystemMath::loadLevel(c.fraction), c.level);
    }
    // The second argument being true overrides even a charge of 5 %. Otherwise both limits belong
    // to the worse level: 0.2 is already elevated and 0.1 critical.
    EXPECT_EQ(SystemMath::batteryLevel(0.05, true), LoadLevel::normal);
    EXPECT_EQ(SystemMath::batteryLevel(0.2, false), LoadLevel::elevated);
    EXPECT_EQ(SystemMath::batteryLevel(0.1, false), LoadLevel::critical);
    EXPECT_EQ(SystemMath::batteryLevel(0.21, false), LoadLevel::normal);
    const struct {
        int level;
        LoadLevel pressure;
    } pressures[] = {{-1, LoadLevel::normal}, {1, LoadLevel::normal}, {2, LoadLevel::elevated},
        {3, LoadLevel::elevated}, {4, LoadLevel::critical}};
    for (const auto& c : pressures)
        EXPECT_EQ(SystemMath::memoryPressure(c.level), c.pressure) << c.level;
}

TEST(SystemMath, CountedInterfaces)
{
    // These names are matched by case, which is why "En0" is refused below.
    for (const char* name : {"en0", "en12", "pdp_ip0"})
        EXPECT_TRUE(SystemMath::countsTraffic(QString::fromLatin1(name))) << name;
    for (const char* name : {"lo0", "utun3", "bridge0", "awdl0", "En0"})
        EXPECT_FALSE(SystemMath::countsTraffic(QString::fromLatin1(name))) << name;

    constexpr unsigned upRunning = IFF_UP | IFF_RUNNING | IFF_BROADCAST;
    // The flags come first: an interface must be up and running and not loopback. A point-to-point
    // link then counts whatever its name. For the rest the name or real hardware decides, but
    // "tap0" stays out even with a device.
    const struct {
        const char* name;
        unsigned flags;
        bool hasDevice;
        bool counts;
    } cases[] = {
        {"eth0", upRunning, false, true}, // a container's veth peer: counted by name
        {"enp3s0", upRunning, true, true},
        {"wlp2s0", upRunning, true, true},
        {"wlan0", upRunning, true, true},
        {"wwan0", upRunning, true, true},
        {"usb0", upRunning, true, true}, // on hardware, whatever its name
        {"lo", IFF_UP | IFF_RUNNING | IFF_LOOPBACK, false, false},
        {"docker0", upRunning, false, false},
        {"veth1a2b", upRunning, false, false},
        {"br-1f2e", upRunning, false, false},
        {"virbr0", upRunning, false, false},
        {"tun0", upRunning, false, false},
        {"tap0", upRunning, true, false},
        {"wg0", upRunning, false, false},
        {"vnet3", upRunning, false, false},
        {"enp0s31f6", IFF_UP | IFF_BROADCAST, true, false}, // cable out: up but not running
        {"enp0s31f6", IFF_RUNNING, true, false},
        {"dummy0", upRunning, false, false},
        // point-to-point links are connections of their own, by the kernel's flags, not by name
        {"ppp0", upRunning | IFF_POINTOPOINT, false, true},
        {"wwan0", upRunning | IFF_POINTOPOINT | IFF_NOARP, true, true},
        {"wg0", upRunning | IFF_POINTOPOINT | IFF_NOARP, false, true},
        {"tun0", upRunning | IFF_POINTOPOINT, false, true},
        {"ppp0", IFF_UP | IFF_POINTOPOINT, false, false},
        {"lo", IFF_UP | IFF_RUNNING | IFF_LOOPBACK | IFF_POINTOPOINT, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            SystemMath::countsTrafficOnLinux(QString::fromLatin1(c.name), c.flags, c.hasDevice), c.counts);
    }
}

TEST(SystemMath, TransferRateCountsInterfacesSeenTwice)
{
    const InterfaceCounterMap older {{"eth0", {1000, 500}}, {"wlan0", {4294967290, 0}}, {"gone", {1, 1}}};
    const InterfaceCounterMap newer {
        {"eth0", {3000, 900}}, {"wlan0", {5, 100}}, {"new", {999999, 999999}}, {"wwan0", {0, 0}}};
    // In two seconds eth0 gains 2000 and 400. The first counter of wlan0 went back and adds 0, its
    // second adds 100. Interfaces present in just one sample are skipped, since their totals would
    // look like sudden traffic. An interval of 0 or NaN gives a zero rate.
    EXPECT_EQ(SystemMath::transferRate(older, newer, 2), (TransferRate {2000 / 2.0, (400 + 100) / 2.0}));
    EXPECT_EQ(SystemMath::transferRate(older, newer, 0), TransferRate::zero());
    EXPECT_EQ(SystemMath::transferRate(older, newer, notANumber), TransferRate::zero());
    // a re-created interface starts again from 0: no spike of gigabytes
    const InterfaceCounterMap reset {{"eth0", {10, 20}}};
    EXPECT_EQ(SystemMath::transferRate({{"eth0", {5000000000, 6000000000}}}, reset, 2), TransferRate::zero());
}

TEST(SystemMath, HistoriesAndMeans)
{
    QList<double> sixty;
    for (int i = 0; i < 60; ++i)
        sixty.append(i);
    // The history holds 0 to 59, so adding 60 at a limit of 60 pushes out the oldest value. A
    // limit of zero or less leaves nothing.
    const QList<double> appended = SystemMath::appending(60, sixty, 60);
    EXPECT_EQ(appended.size(), 60);
    EXPECT_EQ(appended.first(), 1);
    EXPECT_EQ(appended.last(), 60);
    EXPECT_TRUE(SystemMath::appending(1, sixty, -1).isEmpty());
    EXPECT_TRUE(SystemMath::appending(1, {}, 0).isEmpty());

    // Groups are taken from the front, and an incomplete last one is dropped: 1 to 5 average 3,
    // while 6 and 7 give no value.
    EXPECT_EQ(SystemMath::means({1, 2, 3, 4, 5, 6, 7}, 5), (QList<double> {3}));
    EXPECT_EQ(SystemMath::means({1, 2, 3, 4, 5, 10, 10, 10, 10, 10}, 5), (QList<double> {3, 10}));
    EXPECT_TRUE(SystemMath::means({1, 2, 3, 4}, 5).isEmpty());
    EXPECT_TRUE(SystemMath::means({1, 2, 3}, 0).isEmpty());
}

TEST(SystemMath, PercentAndBytesHaveOneFormInEveryLocale)
{
    const ScopedLocale german("de_DE");
    // Halves round up, so 0.125 is 12.5 and shows 13%. The result is held between 0% and 100%, and
    // NaN ends at 100%. The German locale is set to show that it adds no comma or space.
    const struct {
        double fraction;
        const char* text;
    } percents[] = {{0.125, "13%"}, {0.995, "100%"}, {0.996, "100%"}, {0.004, "0%"}, {-0.2, "0%"},
        {1.7, "100%"}, {notANumber, "100%"}, {0.5, "50%"}, {0.005, "1%"}};
    for (const auto& c : percents) {
        SCOPED_TRACE(c.fraction);
        EXPECT_EQ(SystemMath::percent(c.fraction), QString::fromLatin1(c.text));
    }

    // Units step by 1000, and the unit is chosen after rounding: 999.6 would round to 1000 B and
    // so becomes 1.0 KB. One decimal is shown below 10, so 9949 gives 9.9 KB but 9950 gives 10 KB.
    // TB is the last unit, hence 2000 TB.
    const struct {
        double bytes;
        const char* text;
    } bytes[] = {{0.4, "0 B"}, {999, "999 B"}, {999.6, "1.0 KB"}, {1500, "1.5 KB"}, {1250, "1.3 KB"},
        {9949, "9.9 KB"}, {9950, "10 KB"}, {999499, "999 KB"}, {999500, "1.0 MB"}, {1234567, "1.2 MB"},
        {64000, "64 KB"}, {1.5e13, "15 TB"}, {2e15, "2000 TB"}, {-5, "0 B"}, {notANumber, "0 B"},
        {2.5, "3 B"}};
    for (const auto& c : bytes) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(SystemMath::formatBytes(c.bytes), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(SystemMath::formatRate(64000), u"64 KB/s");
}

TEST(SystemMath, MemoryTextUsesTheLocaleForDecimalsOnly)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    // Memory is counted in units of 2^30 bytes. The used part keeps one decimal, while the total
    // drops it when whole: 16 but 12.5. Thousands are not grouped in either.
    EXPECT_EQ(SystemMath::formatMemory(8 * gib, 16 * gib, english), u"8.0 / 16 GB");
    EXPECT_EQ(SystemMath::formatMemory(8 * gib, 16 * gib, german), u"8,0 / 16 GB");
    EXPECT_EQ(SystemMath::formatMemory(3 * gib, 25 * gib / 2, english), u"3.0 / 12.5 GB");
    EXPECT_EQ(SystemMath::formatMemory(3 * gib, 25 * gib / 2, german), u"3,0 / 12,5 GB");
    EXPECT_EQ(SystemMath::formatMemory(5 * gib / 4, 2048 * gib, english), u"1.3 / 2048 GB");
    EXPECT_EQ(SystemMath::formatMemory(1200 * gib, 2048 * gib, english), u"1200.0 / 2048 GB");
}

// A name that is recognised beats the usages: "Maus" is a mouse although its usage {1, 6} alone
// means keyboard. Keyboard also wins over mouse when both appear, in the name or among the usages.
TEST(BatteryDeviceKind, ProductNameFirstThenUsages)
{
    const struct {
        const char* product;
        QList<HidUsage> usages;
        BatteryDeviceKind kind;
    } cases[] = {
        {"Magic Keyboard with Touch ID", {}, BatteryDeviceKind::keyboard},
        {"Magic Trackpad", {}, BatteryDeviceKind::trackpad},
        {"Keyboard and Mouse", {}, BatteryDeviceKind::keyboard},
        {"AirPods Max", {}, BatteryDeviceKind::airPods},
        {"Galaxy Buds", {}, BatteryDeviceKind::headphones},
        {"Maus", {{1, 6}}, BatteryDeviceKind::mouse},
        {"", {{1, 2}, {1, 6}}, BatteryDeviceKind::keyboard},
        {"", {{1, 2}}, BatteryDeviceKind::mouse},
        {"", {{12, 1}}, BatteryDeviceKind::other},
        {"", {}, BatteryDeviceKind::other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        EXPECT_EQ(classifyBatteryDevice(QString::fromUtf8(c.product), c.usages), c.kind);
    }
}
