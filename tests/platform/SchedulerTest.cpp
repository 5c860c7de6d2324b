#include "platform/Scheduler.h"
#include "support/ManualScheduler.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace std::chrono_literals;

TEST(ManualScheduler, RunsDueWorkInTimeOrderWithTheClockAtEachDueTime)
{
    ManualClock clock;
    ManualScheduler scheduler(clock);
    const auto start = clock.monotonic();
    QStringList ran;
    std::vector<std::chrono::nanoseconds> at;
    auto record = [&](const char* name) {
        return [&, name] {
            ran << name;
            at.push_back(clock.monotonic() - start);
        };
    };
    auto late = scheduler.after(300ms, record("late"));
    auto early = scheduler.after(100ms, record("early"));
    auto tieA = scheduler.after(200ms, record("tieA"));
    auto tieB = scheduler.after(200ms, record("tieB"));
    auto tick = scheduler.every(150ms, record("tick"));

    scheduler.advance(299ms);
    EXPECT_EQ(ran, QStringList({"early", "tick", "tieA", "tieB"}));
    scheduler.advance(1ms);
    EXPECT_EQ(ran, QStringList({"early", "tick", "tieA", "tieB", "late", "tick"}));
    EXPECT_EQ(at, (std::vector<std::chrono::nanoseconds>{100ms, 150ms, 200ms, 200ms, 300ms, 300ms}));
    EXPECT_FALSE(late.isActive());
    EXPECT_TRUE(tick.isActive());
    EXPECT_EQ(clock.monotonic() - start, 300ms);
}

TEST(ManualScheduler, CancelledOrDroppedWorkNeverRuns)
{
    ManualClock clock;
    ManualScheduler scheduler(clock);
    int runs = 0;
    auto cancelled = scheduler.after(10ms, [&] { ++runs; });
    cancelled.cancel();
    { auto dropped = scheduler.after(10ms, [&] { ++runs; }); }
    auto replaced = scheduler.after(10ms, [&] { runs += 100; });
    replaced = scheduler.after(20ms, [&] { ++runs; }); // a debounce: the newer one wins
    auto selfCancelling = scheduler.every(5ms, [&] { ++runs; });
    scheduler.advance(5ms);
    selfCancelling.cancel();
    scheduler.advance(1s);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST(ManualScheduler, WorkScheduledWhileRunningRunsInTheSameAdvanceWhenDue)
{
    ManualClock clock;
    ManualScheduler scheduler(clock);
    QStringList ran;
    ScheduledTask inner;
    auto outer = scheduler.after(10ms, [&] {
        ran << "outer";
        inner = scheduler.after(10ms, [&] { ran << "inner"; });
    });
    scheduler.advance(15ms);
    EXPECT_EQ(ran, QStringList({"outer"}));
    scheduler.advance(5ms);
    EXPECT_EQ(ran, QStringList({"outer", "inner"}));
}

TEST(TimerScheduler, RunsOnceAfterTheDelayAndNotWhenCancelled)
{
    TimerScheduler scheduler;
    QEventLoop loop;
    QElapsedTimer elapsed;
    elapsed.start();
    int cancelledRuns = 0;
    auto cancelled = scheduler.after(5ms, [&] { ++cancelledRuns; });
    cancelled.cancel();
    int runs = 0;
    auto task = scheduler.after(20ms, [&] {
        ++runs;
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit); // guard against a hang
    loop.exec();
    EXPECT_EQ(runs, 1);
    EXPECT_GE(elapsed.elapsed(), 19);
    EXPECT_FALSE(task.isActive());
    EXPECT_EQ(cancelledRuns, 0);
}
