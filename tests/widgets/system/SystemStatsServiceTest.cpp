/*
 * Pins down when the statistics service reads its probe and what it makes of the readings. Clients
 * keep a loop of passes going, two seconds apart, and the last release stops it; detail clients
 * add core loads, pressure, swap, thermal state and load averages. Loads and rates are differences
 * between two readings of running totals. Tests therefore change the fake counters, advance the
 * manual scheduler to the next reading and compare the figures.
 */
#include "widgets/system/SystemStatsService.h"

#include "support/FakeSystemProbe.h"
#include "support/ManualScheduler.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace pelvane;
using namespace std::chrono_literals;

namespace {

// 64 bits wide, so that products such as 16 * gib, which is 2^34, do not overflow.
constexpr quint64 gib = quint64(1) << 30;

class SystemStatsServiceTest : public testing::Test {
protected:
    SystemStatsServiceTest()
    {
        // Total 16, used 4 and wired 1 GiB, which makes a usage of 0.25.
        probe.memoryFigures = MemoryFigures {16 * gib, 4 * gib, gib, 0};
        probe.counters = InterfaceCounterMap {{QStringLiteral("eth0"), {}}};
    }

    // Creates the service on first use, so a test can still prepare the probe before it. That
    // matters because the service reads the memory total when it is made.
    SystemStatsService& service()
    {
        if (!m_service) {
            // Hands out the fixture's current list and counts the calls, which shows the passes
            // that read batteries.
            m_service = std::make_unique<SystemStatsService>(clock, scheduler, probe, [this] {
                ++batteryReads;
                return batteries;
            });
        }
        return *m_service;
    }

    // Counters that grew by `received` and `sent` bytes since the last pass.
    void transfer(quint64 received, quint64 sent)
    {
        // The optional must hold a map here: after a reset, a test has to assign a new one before
        // calling this.
        auto& eth = (*probe.counters)[QStringLiteral("eth0")];
        eth.received += received;
        eth.sent += sent;
    }

    // Idle and busy ticks since the last pass.
    void spend(quint64 busy, quint64 idle)
    {
        probe.cpu->user += busy;
        probe.cpu->idle += idle;
    }

    ManualClock clock;
    ManualScheduler scheduler {clock};
    FakeSystemProbe probe;
    QList<BatteryDevice> batteries {{"BAT0", "Mac", BatteryDeviceKind::mac, 0.5, false}};
    int batteryReads = 0;

private:
    // The last member, so it is destroyed first, while the clock, scheduler, probe and battery
    // list it works with still exist.
    std::unique_ptr<SystemStatsService> m_service;
};

} // namespace

TEST_F(SystemStatsServiceTest, SamplesOnlyWhileAClientLooksAndOnlyEveryTwoSeconds)
{
    auto& stats = service();
    scheduler.advance(1h);
    EXPECT_EQ(probe.cpuReads, 0);
    EXPECT_EQ(scheduler.pendingCount(), 0);

    stats.acquire();
    stats.acquire();
    EXPECT_EQ(probe.cpuReads, 0) << "the first pass waits for the event loop";
    // Two clients share one loop, so a single pass runs and not one for each.
    scheduler.runDue();
    EXPECT_EQ(probe.cpuReads, 1);
    scheduler.advance(1999ms);
    EXPECT_EQ(probe.cpuReads, 1);
    scheduler.advance(1ms);
    EXPECT_EQ(probe.cpuReads, 2);
    EXPECT_EQ(scheduler.pendingCount(), 1) << "one pause armed after each pass";

    // One client is left, so the loop goes on; the second release stops it and removes the armed
    // pause.
    stats.release();
    scheduler.advance(2s);
    EXPECT_EQ(probe.cpuReads, 3);
    stats.release();
    EXPECT_EQ(scheduler.pendingCount(), 0);
    scheduler.advance(1h);
    EXPECT_EQ(probe.cpuReads, 3);
    // A release too many leaves the count at 0, and the acquire below starts the loop as usual.
    stats.release();
    EXPECT_EQ(stats.clients(), 0);
    EXPECT_EQ(scheduler.pendingCount(), 0);

    stats.acquire();
    scheduler.runDue();
    EXPECT_EQ(probe.cpuReads, 4);
}

TEST_F(SystemStatsServiceTest, RatesNeedTwoPassesAndARestartForgetsThePreviousSample)
{
    auto& stats = service();
    EXPECT_EQ(stats.memoryTotal(), 16 * gib);
    stats.acquire();
    scheduler.runDue();
    EXPECT_EQ(stats.memoryUsed(), 4 * gib);
    EXPECT_EQ(stats.memoryUsage(), 0.25);
    EXPECT_EQ(stats.memoryWired(), gib);
    EXPECT_EQ(stats.batteries(), batteries);
    // One pass gives a single reading and so no difference: load and rates stay at zero and no
    // history entry is made.
    EXPECT_EQ(stats.cpuLoad(), 0);
    EXPECT_EQ(stats.network(), TransferRate::zero());
    EXPECT_TRUE(stats.receivedHistory().isEmpty());

    // 30 of 100 ticks were busy, a load of 0.3. 4000 and 1000 bytes over 2 seconds give 2000 and
    // 500 per second.
    spend(30, 70);
    transfer(4000, 1000);
    scheduler.advance(2s);
    EXPECT_EQ(stats.cpuLoad(), 0.3);
    EXPECT_EQ(stats.network(), (TransferRate {2000, 500}));
    EXPECT_EQ(stats.receivedHistory(), QList<double> {2000});
    EXPECT_EQ(stats.sentHistory(), QList<double> {500});

    // Stopped for a minute: the next rate is not averaged over the pause, and the first pass after
    // the restart changes neither figure.
    stats.release();
    scheduler.advance(60s);
    // This growth falls in the pause. Measured against the sample from before it, the load would
    // come out as 0.9; the restart takes it as the new baseline instead.
    spend(90, 10);
    transfer(1000000, 0);
    stats.acquire();
    scheduler.runDue();
    EXPECT_EQ(stats.cpuLoad(), 0.3);
    EXPECT_EQ(stats.receivedHistory(), QList<double> {2000});
    spend(10, 10);
    transfer(3000, 0);
    scheduler.advance(2s);
    EXPECT_EQ(stats.cpuLoad(), 0.5);
    EXPECT_EQ(stats.network().received, 1500);
}

TEST_F(SystemStatsServiceTest, BatteriesOnTheFirstAndEveryThirtiethPassOfEachLoop)
{
    auto& stats = service();
    stats.acquire();
    scheduler.runDue();
    EXPECT_EQ(batteryReads, 1);
    // Passes 1 to 29, as the pass just run counts as 0.
    scheduler.advance(29 * 2s);
    EXPECT_EQ(batteryReads, 1);
    scheduler.advance(2s); // pass 30
    EXPECT_EQ(batteryReads, 2);
    scheduler.advance(30 * 2s); // pass 60
    EXPECT_EQ(batteryReads, 3);
    stats.release();
    stats.acquire();
    scheduler.runDue();
    EXPECT_EQ(batteryReads, 4);
}

TEST_F(SystemStatsServiceTest, LongHistoryHoldsMeansOfFiveRatesForThirtyMinutes)
{
    auto& stats = service();
    stats.acquire();
    scheduler.runDue();
    // Over 2 seconds these make the rates 1, 2, 3 and 4, one short of the five that a mean needs.
    for (const quint64 bytes : {2, 4, 6, 8}) {
        transfer(bytes, 2 * bytes);
        scheduler.advance(2s);
    }
    EXPECT_TRUE(stats.receivedLongHistory().isEmpty());
    transfer(20, 40);
    scheduler.advance(2s);
    EXPECT_EQ(stats.receivedLongHistory(), QList<double> {4}); // (1 + 2 + 3 + 4 + 10) / 5
    EXPECT_EQ(stats.sentLongHistory(), QList<double> {8});

    // 895 more rates make 900 in all, or 180 means of five. Pass n transfers n bytes, a rate of n
    // / 2, so the last entries are 449.5 in the short history and 448.5 in the long one.
    for (int pass = 5; pass < 900; ++pass) {
        transfer(pass, 0);
        scheduler.advance(2s);
    }
    EXPECT_EQ(stats.receivedHistory().size(), SystemStatsService::historyLength);
    EXPECT_EQ(stats.receivedHistory().last(), 899 / 2.0);
    EXPECT_EQ(stats.receivedLongHistory().size(), SystemStatsService::longHistoryLength);
    EXPECT_EQ(stats.receivedLongHistory().last(), (895 + 896 + 897 + 898 + 899) / 2.0 / 5);
    transfer(1, 0);
    // Five more passes add one more mean; the length stays, so the oldest has dropped out.
    scheduler.advance(10s);
    EXPECT_EQ(stats.receivedLongHistory().size(), SystemStatsService::longHistoryLength);
}

TEST_F(SystemStatsServiceTest, AnnouncesOnlyChanges)
{
    auto& stats = service();
    QSignalSpy load(&stats, &SystemStatsService::cpuLoadChanged);
    QSignalSpy memory(&stats, &SystemStatsService::memoryUsedChanged);
    QSignalSpy battery(&stats, &SystemStatsService::batteriesChanged);
    QSignalSpy history(&stats, &SystemStatsService::receivedHistoryChanged);
    QSignalSpy network(&stats, &SystemStatsService::networkChanged);
    stats.acquire();
    scheduler.runDue();
    EXPECT_EQ(memory.count(), 1);
    EXPECT_EQ(battery.count(), 1);
    EXPECT_EQ(load.count(), 0);

    // The same figures pass after pass: the history fills with zeros, then stays the same.
    for (int pass = 0; pass < 70; ++pass) {
        // One busy and one idle tick each time hold the load at 0.5, so it changes once, from 0.
        spend(1, 1);
        scheduler.advance(2s);
    }
    EXPECT_EQ(load.count(), 1);
    EXPECT_EQ(memory.count(), 1);
    EXPECT_EQ(network.count(), 0);
    // Each pass adds a zero until the history holds 60. From then on, adding one and dropping one
    // leaves an equal list, and nothing is announced.
    EXPECT_EQ(history.count(), 60);
    EXPECT_EQ(batteryReads, 3); // passes 0, 30 and 60 read the same list
    EXPECT_EQ(battery.count(), 1);
    stats.setBatteries(batteries);
    EXPECT_EQ(battery.count(), 1);
    batteries[0].fraction = 0.49;
    stats.setBatteries(batteries);
    EXPECT_EQ(battery.count(), 2);
}

TEST_F(SystemStatsServiceTest, FailedReadsKeepWhatWasShownAndAResetInterfaceCountsNothing)
{
    auto& stats = service();
    stats.acquire();
    scheduler.runDue();
    spend(1, 3);
    transfer(200, 200);
    scheduler.advance(2s);
    ASSERT_EQ(stats.cpuLoad(), 0.25);
    ASSERT_EQ(stats.network(), (TransferRate {100, 100}));

    // All three reads fail together. Load and memory keep their last values, while the network
    // rate falls to zero.
    probe.cpu.reset();
    probe.memoryFigures.reset();
    probe.counters.reset();
    scheduler.advance(2s);
    EXPECT_EQ(stats.cpuLoad(), 0.25);
    EXPECT_EQ(stats.memoryUsed(), 4 * gib);
    EXPECT_EQ(stats.network(), TransferRate::zero()) << "no interface list counts no interface";

    // eth0 is re-created: its counters start again near 0.
    probe.cpu = CPUTicks {};
    // This pass sets a high baseline and the next finds the counter lower. Plain unsigned
    // subtraction would wrap to a huge rate; a reset has to count as zero.
    probe.counters = InterfaceCounterMap {{"eth0", {6000000000, 6000000000}}};
    scheduler.advance(2s);
    probe.counters = InterfaceCounterMap {{"eth0", {100, 60}}};
    scheduler.advance(2s);
    EXPECT_EQ(stats.network(), TransferRate::zero());
    EXPECT_EQ(stats.receivedHistory().last(), 0);
}

TEST_F(SystemStatsServiceTest, MemoryUsageIsLimitedToTheTotalReadWhenMade)
{
    // A total of 0 gives a usage of 0 rather than a division by zero, and 3 GiB used of 1 is
    // limited to 1.
    const struct {
        quint64 total;
        quint64 used;
        double usage;
    } cases[] = {{0, gib, 0}, {gib, 3 * gib, 1}, {4 * gib, gib, 0.25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        probe.memoryFigures = MemoryFigures {c.total, 0, 0, 0};
        SystemStatsService stats(clock, scheduler, probe, {});
        probe.memoryFigures = MemoryFigures {8 * gib, c.used, 0, 0}; // later totals are not read
        stats.acquire();
        scheduler.runDue();
        EXPECT_EQ(stats.memoryTotal(), c.total);
        EXPECT_EQ(stats.memoryUsed(), c.used);
        EXPECT_EQ(stats.memoryUsage(), c.usage);
    }
}

TEST_F(SystemStatsServiceTest, DetailsAtOnceAndPerCoreLoadsThreeTenthsLater)
{
    auto& stats = service();
    probe.averages = QList<double> {1.52, 1.38, 1.2};
    probe.pressureLevel = 2;
    probe.swap = 512;
    probe.thermal = ThermalState::fair;
    probe.cores = QList<CPUTicks> {{}, {}};
    stats.acquire();
    scheduler.runDue();
    EXPECT_EQ(probe.coreReads, 0) << "no details without a detail client";
    EXPECT_TRUE(stats.loadAverage().isEmpty());

    // No scheduler turn follows, so these details are read within the call. Core loads are still
    // missing because they need a second reading, due 300 ms later.
    stats.acquireDetails();
    EXPECT_EQ(stats.loadAverage(), (QList<double> {1.52, 1.38, 1.2}));
    EXPECT_EQ(stats.memoryPressure(), LoadLevel::elevated);
    EXPECT_EQ(stats.swapUsed(), 512u);
    EXPECT_EQ(stats.thermalState(), ThermalState::fair);
    EXPECT_TRUE(stats.coreLoads().isEmpty());
    // 3 busy of 4 new ticks is 0.75; the second core gained idle ticks alone.
    probe.cores = QList<CPUTicks> {{3, 0, 1, 0}, {0, 0, 4, 0}};
    scheduler.advance(300ms);
    EXPECT_EQ(stats.coreLoads(), (QList<double> {0.75, 0}));

    // The loop adds details to its passes; two values of a load average are no load average.
    probe.averages = QList<double> {2, 2};
    probe.cores = QList<CPUTicks> {{3, 0, 5, 0}, {4, 0, 4, 0}};
    // With the 300 ms before, this completes the two-second pause, so the reading comes from a
    // regular pass. Core 0 gained 4 idle ticks and core 1 gained 4 busy ones.
    scheduler.advance(1700ms);
    EXPECT_EQ(stats.coreLoads(), (QList<double> {0, 1}));
    EXPECT_EQ(stats.loadAverage(), (QList<double> {1.52, 1.38, 1.2}));

    // Closed and reopened: the old loads stay until a fresh pair of samples.
    stats.releaseDetails();
    // This jump comes while no detail client is held, and reopening takes it as the baseline.
    // After that core 0 gains 1 busy and 1 idle tick, 0.5, and core 1 a single busy tick, 1.
    probe.cores = QList<CPUTicks> {{100, 0, 5, 0}, {4, 0, 100, 0}};
    scheduler.advance(2s);
    stats.acquireDetails();
    EXPECT_EQ(stats.coreLoads(), (QList<double> {0, 1}));
    probe.cores = QList<CPUTicks> {{101, 0, 6, 0}, {5, 0, 100, 0}};
    scheduler.advance(300ms);
    EXPECT_EQ(stats.coreLoads(), (QList<double> {0.5, 1}));

    // A core went offline: the lists differ once, then loads are per core again.
    probe.cores = QList<CPUTicks> {{102, 0, 6, 0}};
    scheduler.advance(1700ms);
    EXPECT_TRUE(stats.coreLoads().isEmpty());
    probe.cores = QList<CPUTicks> {{102, 0, 7, 0}};
    scheduler.advance(2s);
    EXPECT_EQ(stats.coreLoads(), QList<double> {0});

    // Failed detail reads leave the figures.
    probe.pressureLevel.reset();
    probe.swap.reset();
    probe.thermal.reset();
    probe.averages.reset();
    scheduler.advance(2s);
    EXPECT_EQ(stats.memoryPressure(), LoadLevel::elevated);
    EXPECT_EQ(stats.swapUsed(), 512u);
    EXPECT_EQ(stats.thermalState(), ThermalState::fair);
    EXPECT_EQ(stats.loadAverage().size(), 3);

    stats.releaseDetails();
    // The extra release is ignored, and the count stays at 0.
    stats.releaseDetails();
    EXPECT_EQ(stats.detailClients(), 0);
    const int reads = probe.coreReads;
    scheduler.advance(10s);
    EXPECT_EQ(probe.coreReads, reads);
}

TEST_F(SystemStatsServiceTest, RatesFromTwoReadingsTwoSecondsApart)
{
    // Growth is 200000 bytes in 2 seconds. The other rows go backwards: read as a wrap at 2^32,
    // the third would mean 11 bytes, but a decrease counts as a reset and gives 0.
    const struct {
        const char* name;
        quint64 older;
        quint64 newer;
        double rate;
    } cases[] = {
        {"growth", 3999800000, 4000000000, 100000},
        {"reset of an interface re-created past 2^31", 4000000000, 5000, 0},
        {"a 32-bit-looking counter going back is a reset too", 4294967290, 5, 0},
        {"reset of a 64-bit counter", 6000000000, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new service for each case starts with empty histories, so the check below sees this
        // case's rate alone.
        SystemStatsService stats(clock, scheduler, probe, [] { return QList<BatteryDevice> {}; });
        probe.counters = InterfaceCounterMap {{"eth0", {c.older, c.older}}};
        stats.acquire();
        scheduler.runDue();
        probe.counters = InterfaceCounterMap {{"eth0", {c.newer, c.newer}}};
        scheduler.advance(2s);
        EXPECT_EQ(stats.network(), (TransferRate {c.rate, c.rate}));
        EXPECT_EQ(stats.receivedHistory(), QList<double> {c.rate}) << "no ceiling left in the chart";
        stats.release();
    }
}
