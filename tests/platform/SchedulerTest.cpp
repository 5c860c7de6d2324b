#include "platform/Scheduler.h"
#include "support/ManualScheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace std::chrono_literals;

namespace {

// What ran, in order, and when on the continuous clock, counted from the journal's making.
struct RunJournal {
    explicit RunJournal(ManualClock& clock)
        : clock(clock)
        , start(clock.monotonic())
    { }

    std::function<void()> record(const char* name)
    {
        return [this, name] {
            ran << name;
            at.push_back(clock.monotonic() - start);
        };
    }

    ManualClock& clock;
    std::chrono::nanoseconds start;
    QStringList ran;
    std::vector<std::chrono::nanoseconds> at;
};

} // namespace

TEST(ManualScheduler, RunsDueWorkInTimeOrderWithTheClockAtEachDueTime)
{
    ManualClock clock;
    ManualScheduler scheduler(clock);
    RunJournal journal(clock);
    const auto start = journal.start;
    auto record = [&](const char* name) { return journal.record(name); };
    const QStringList& ran = journal.ran;
    const auto& at = journal.at;
    auto late = scheduler.after(300ms, record("late"));
    auto early = scheduler.after(100ms, record("early"));
    auto tieA = scheduler.after(200ms, record("tieA"));
    auto tieB = scheduler.after(200ms, record("tieB"));
    auto tick = scheduler.every(150ms, record("tick"));

    scheduler.advance(299ms);
    EXPECT_EQ(ran, QStringList({"early", "tick", "tieA", "tieB"}));
    scheduler.advance(1ms);
    EXPECT_EQ(ran, QStringList({"early", "tick", "tieA", "tieB", "late", "tick"}));
    EXPECT_EQ(at, (std::vector<std::chrono::nanoseconds> {100ms, 150ms, 200ms, 200ms, 300ms, 300ms}));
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
    {
        auto dropped = scheduler.after(10ms, [&] { ++runs; });
    }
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

// An interval runs until cancelled, also from its own run; a one-shot task re-armed from its own run
// (as a clock re-arms for its next tick) runs each time, and a dropped handle ends its task.
TEST(TimerScheduler, RepeatsUntilCancelledAndReArmsFromItsOwnRun)
{
    TimerScheduler scheduler;
    QEventLoop loop;
    int repeats = 0;
    ScheduledTask interval;
    interval = scheduler.every(2ms, [&] {
        if (++repeats == 3)
            interval.cancel();
    });
    int ticks = 0;
    ScheduledTask tick;
    std::function<void()> arm = [&] {
        tick = scheduler.after(1ms, [&] {
            if (++ticks < 20)
                arm();
            else
                loop.quit();
        });
    };
    arm();
    int droppedRuns = 0;
    scheduler.after(1ms, [&] { ++droppedRuns; }).cancel();
    {
        auto dropped = scheduler.every(1ms, [&] { ++droppedRuns; });
    }
    QTimer::singleShot(5000, &loop, &QEventLoop::quit); // guard against a hang
    loop.exec(); // 20 ticks of at least 1 ms: time for the interval to run on, had it not ended
    EXPECT_EQ(ticks, 20);
    EXPECT_EQ(repeats, 3);
    EXPECT_FALSE(interval.isActive());
    EXPECT_FALSE(tick.isActive());
    EXPECT_EQ(droppedRuns, 0);
}

// A suspend moves wall and continuous time on; delays and intervals, like Qt's timers, stand still,
// while deadlines on the continuous clock that were slept through run on waking, in their order.
TEST(ManualScheduler, SuspendFreezesDelaysButNotContinuousDeadlines)
{
    ManualClock clock;
    ManualScheduler scheduler(clock);
    const QDateTime wallStart = clock.now();
    RunJournal journal(clock);
    const auto start = journal.start;
    auto record = [&](const char* name) { return journal.record(name); };
    const QStringList& ran = journal.ran;
    const auto& at = journal.at;
    auto delay = scheduler.after(10s, record("delay"));
    auto second = scheduler.atMonotonic(start + 2h, record("second"));
    auto first = scheduler.atMonotonic(start + 1h, record("first"));
    auto later = scheduler.atMonotonic(start + 5h, record("later"));

    scheduler.advance(4s);
    scheduler.suspend(3h);
    EXPECT_EQ(ran, QStringList({"first", "second"}));
    EXPECT_EQ(at, (std::vector<std::chrono::nanoseconds> {3h + 4s, 3h + 4s}))
        << "both at the moment of waking";
    EXPECT_EQ(clock.now(), wallStart.addSecs(3 * 3600 + 4));

    scheduler.advance(5s);
    EXPECT_EQ(ran.size(), 2) << "the delay has counted 9 s of 10";
    scheduler.advance(1s);
    EXPECT_EQ(ran.last(), QStringLiteral("delay"));
    scheduler.advance(2h);
    EXPECT_EQ(ran.last(), QStringLiteral("later"));
    EXPECT_EQ(at.back(), 5h);
}

TEST(TimerScheduler, RunsAtAContinuousDeadlineOnceAndNeverWhenCancelled)
{
    using namespace std::chrono;
    TimerScheduler scheduler;
    const SystemClock clock;
    QEventLoop loop;
    QStringList ran;
    nanoseconds ranAt {};

    auto cancelled = scheduler.atMonotonic(clock.monotonic() + 5ms, [&] { ran << "cancelled"; });
    cancelled.cancel();
    auto farAway = scheduler.atMonotonic(clock.monotonic() + hours(24 * 40), [&] { ran << "far"; });
    auto passed = scheduler.atMonotonic(clock.monotonic() - 1s, [&] { ran << "passed"; });
    const auto deadline = clock.monotonic() + 30ms;
    auto task = scheduler.atMonotonic(deadline, [&] {
        ran << "due";
        ranAt = clock.monotonic();
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit); // guard against a hang
    loop.exec();

    EXPECT_EQ(ran, QStringList({"passed", "due"}));
    EXPECT_GE(ranAt, deadline);
    EXPECT_FALSE(task.isActive());
    EXPECT_TRUE(farAway.isActive()) << "a deadline beyond what a QTimer takes is kept, not fired";
}

namespace {

// Something pending work keeps alive, as an HTTP exchange is kept by its time-out: it owns a task
// of its own and cancels it when it goes.
struct Owner {
    ScheduledTask task;
    std::function<void()> asItGoes;
    bool* gone = nullptr;

    ~Owner()
    {
        task.cancel();
        if (asItGoes)
            asItGoes();
        *gone = true;
    }
};

} // namespace

// The scheduler goes with work pending whose actions hold the last reference to owners that cancel
// or start work of the same scheduler from their destructors. Nothing runs, every owner goes, and
// the handles left behind read as ended and cancel without touching what is gone.
TEST(TimerScheduler, GoesWithPendingWorkWhoseOwnersCancelOrStartWorkAsTheyGo)
{
    using namespace std::chrono;
    const SystemClock clock;
    using Setup
        = std::function<void(TimerScheduler&, const std::shared_ptr<Owner>&, std::vector<ScheduledTask>&)>;
    const auto never = [] { ADD_FAILURE() << "pending work ran as the scheduler went"; };
    const struct {
        const char* name;
        Setup setup;
    } cases[] = {
        {"its own time-out holds it",
            [&](TimerScheduler& s, const std::shared_ptr<Owner>& owner, std::vector<ScheduledTask>&) {
                owner->task = s.after(1h, [owner, never] { never(); });
            }},
        {"another delay holds it",
            [&](TimerScheduler& s, const std::shared_ptr<Owner>& owner, std::vector<ScheduledTask>& handles) {
                owner->task = s.after(1h, never);
                handles.push_back(s.after(2h, [owner, never] { never(); }));
            }},
        {"an interval holds it",
            [&](TimerScheduler& s, const std::shared_ptr<Owner>& owner, std::vector<ScheduledTask>& handles) {
                owner->task = s.after(1h, never);
                handles.push_back(s.every(1h, [owner, never] { never(); }));
            }},
        {"a deadline holds it, its task a delay",
            [&](TimerScheduler& s, const std::shared_ptr<Owner>& owner, std::vector<ScheduledTask>& handles) {
                owner->task = s.after(1h, never);
                handles.push_back(s.atMonotonic(clock.monotonic() + 1h, [owner, never] { never(); }));
            }},
        {"a delay holds it, its task a deadline",
            [&](TimerScheduler& s, const std::shared_ptr<Owner>& owner, std::vector<ScheduledTask>& handles) {
                owner->task = s.atMonotonic(clock.monotonic() + 1h, never);
                handles.push_back(s.after(1h, [owner, never] { never(); }));
            }},
        {"it starts new work as it goes",
            [&](TimerScheduler& s, const std::shared_ptr<Owner>& owner, std::vector<ScheduledTask>&) {
                owner->asItGoes = [&s, never] {
                    auto late = s.after(0ms, never);
                    EXPECT_FALSE(late.isActive()) << "work taken by a scheduler that goes";
                    auto lateDeadline = s.atMonotonic(nanoseconds::zero(), never);
                    EXPECT_FALSE(lateDeadline.isActive());
                };
                owner->task = s.after(1h, [owner, never] { never(); });
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool gone = false;
        std::vector<ScheduledTask> handles;
        {
            TimerScheduler scheduler;
            {
                auto owner = std::make_shared<Owner>();
                owner->gone = &gone;
                c.setup(scheduler, owner, handles);
            }
            // Also unrelated work, which goes alongside.
            handles.push_back(scheduler.every(1ms, never));
            handles.push_back(scheduler.atMonotonic(clock.monotonic() + 1h, never));
            ASSERT_FALSE(gone) << "the pending work holds the owner";
        }
        EXPECT_TRUE(gone);
        for (ScheduledTask& handle : handles) {
            EXPECT_FALSE(handle.isActive());
            handle.cancel();
        }
        QCoreApplication::processEvents(); // what the scheduler left behind, if anything, runs now
    }
}

// The doubles' scheduler lets cancelled work go as the real one does: an owner that its action held
// last cancels its own task and starts new work as it goes, and the new work runs when due.
TEST(ManualScheduler, CancelledWorkWhoseOwnerStartsWorkAsItGoes)
{
    ManualClock clock;
    ManualScheduler scheduler(clock);
    int runs = 0;
    bool gone = false;
    std::vector<ScheduledTask> started;
    ScheduledTask holding;
    {
        auto owner = std::make_shared<Owner>();
        owner->gone = &gone;
        owner->task = scheduler.after(1h, [] { ADD_FAILURE() << "cancelled work ran"; });
        owner->asItGoes = [&] {
            for (int i = 0; i < 8; ++i)
                started.push_back(scheduler.after(1ms, [&] { ++runs; }));
        };
        holding = scheduler.after(1h, [owner] {});
    }
    holding.cancel();
    scheduler.advance(5ms);
    EXPECT_TRUE(gone);
    EXPECT_EQ(runs, 8);
    EXPECT_EQ(scheduler.pendingCount(), 0);
}
