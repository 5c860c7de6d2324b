/*
 * Tests the focus timer without any view: starting, pausing, resetting, changing its configuration
 * and running phases out. Each test puts one item in a dock model, fetches the timer for its id
 * and moves time through the scheduler, which advances the clock and fires the end of a phase.
 * Results are read from the cycle, the time left, the stored settings and the number of chimes
 * played.
 */
#include "widgets/time/FocusTimer.h"

#include "model/DockModelFixture.h"
#include "support/RecordingSoundPlayer.h"

using namespace pelvane;
using namespace pelvane::testing;
using namespace std::chrono_literals;

// A focus-timer item in a model driven by the manual clock, its sounds recorded.
class FocusTimerTest : public DockModelTest {
protected:
    std::unique_ptr<DockModel> model;
    DockItem item;

    // Replaces the model and returns the timer that belongs to the new item. The item's settings
    // have to be passed in here so that they are in place when the timer is first fetched.
    std::shared_ptr<FocusTimer> timerWith(QMap<QString, QString> settings = {})
    {
        item = widgetItem(WidgetKind::focusTimer, std::move(settings));
        model = makeModel({item});
        return FocusTimer::of(*model, item.id);
    }

    QMap<QString, QString> settings() const { return model->layout().findItem(item.id)->settings; }
    qsizetype glass() const { return sounds.plays(QStringLiteral("Glass")); }
    // Seconds left according to the manual wall clock, which a test can set apart from the
    // scheduler.
    double left(const FocusTimer& timer) const { return timer.remaining(clock.now()); }
};

TEST_F(FocusTimerTest, PausesAndResumesWithTheTimeLeftAndChimesOnceAtTheEnd)
{
    const auto timer = timerWith();
    EXPECT_EQ(left(*timer), 25 * 60);
    EXPECT_EQ(FocusTimer::of(*model, item.id), timer) << "one timer per item";

    timer->start();
    scheduler.advance(10min);
    timer->pause();
    EXPECT_EQ(left(*timer), 15 * 60);
    // An hour passing while paused must not use up any of the 15 minutes left.
    scheduler.advance(1h);
    EXPECT_EQ(left(*timer), 15 * 60);

    timer->start();
    // Stops one millisecond short, so the next step shows that the chime falls exactly at the end.
    scheduler.advance(15min - 1ms);
    EXPECT_EQ(glass(), 0);
    scheduler.advance(1ms);
    EXPECT_EQ(glass(), 1);
    EXPECT_FALSE(timer->isRunning());
    // The break still belongs to session 1; the number goes up when the next focus begins.
    EXPECT_EQ(timer->cycle(), (PomodoroCycle {PomodoroPhase::shortBreak, 1}));
    EXPECT_EQ(left(*timer), 5 * 60) << "the break waits, full and stopped";
    // The break was not started, so more time neither runs it down nor chimes again.
    scheduler.advance(1h);
    EXPECT_EQ(glass(), 1);
}

TEST_F(FocusTimerTest, StaysSilentWithTheSoundOff)
{
    const auto timer = timerWith({{PomodoroConfig::soundKey, "off"}});
    timer->start();
    scheduler.advance(25min);
    EXPECT_EQ(timer->cycle().phase, PomodoroPhase::shortBreak);
    EXPECT_EQ(glass(), 0);
}

TEST_F(FocusTimerTest, ResetRefillsAPausedPhaseThenGoesBackToTheFirstSession)
{
    const auto timer = timerWith({{PomodoroConfig::focusKey, "1"}, {PomodoroConfig::shortBreakKey, "1"}});
    // Four one-minute phases: focus 1, break 1, focus 2, break 2. That leaves focus 3 waiting.
    for (int phase = 0; phase < 4; ++phase) {
        timer->start();
        scheduler.advance(1min);
    }
    ASSERT_EQ(timer->cycle(), (PomodoroCycle {PomodoroPhase::focus, 3}));
    timer->start();
    scheduler.advance(10s);
    timer->pause();

    // With 50 s left the first reset refills the phase to 60 s and stays in session 3. The second
    // finds the phase already full and returns to the first session.
    timer->reset();
    EXPECT_EQ(timer->cycle(), (PomodoroCycle {PomodoroPhase::focus, 3}));
    EXPECT_EQ(left(*timer), 60);
    timer->reset();
    EXPECT_EQ(timer->cycle(), PomodoroCycle::start());
    EXPECT_EQ(left(*timer), 60);
}

TEST_F(FocusTimerTest, ANewLengthChosenWhileRunningTakesEffectFromTheNextFocus)
{
    const auto timer = timerWith();
    timer->start();
    scheduler.advance(5min);

    FocusTimer::updateFocusConfig(*model, item.id, [](PomodoroConfig& config) { config.focus = 45; });
    EXPECT_EQ(settings().value(PomodoroConfig::focusKey), QStringLiteral("45"));
    EXPECT_EQ(left(*timer), 20 * 60) << "the running phase keeps its end";
    scheduler.advance(20min);
    ASSERT_EQ(timer->cycle().phase, PomodoroPhase::shortBreak);
    timer->start();
    // Runs out the default five-minute break, after which session 2 picks up the 45 minutes stored
    // earlier.
    scheduler.advance(5min);
    EXPECT_EQ(timer->cycle(), (PomodoroCycle {PomodoroPhase::focus, 2}));
    EXPECT_EQ(left(*timer), 45 * 60);
}

TEST_F(FocusTimerTest, UpdatingTheConfigRewritesAllFiveSettings)
{
    const auto timer = timerWith({{PomodoroConfig::focusKey, "45"}, {PomodoroConfig::sessionsKey, "12"},
        {PomodoroConfig::shortBreakKey, "x"}});
    const SignalCount layoutChanges(model.get(), &DockModel::layoutChanged);

    FocusTimer::updateFocusConfig(*model, item.id, [](PomodoroConfig& config) { config.focus = 25; });
    // Values equal to the default are removed, not stored. Focus 25 is the default, and the
    // unreadable "x" falls back to the default short break, so both keys go. The 12 sessions are
    // clamped to 8 and stay, since 8 is not the default.
    EXPECT_EQ(settings(), (QMap<QString, QString> {{PomodoroConfig::sessionsKey, "8"}}));
    EXPECT_EQ(layoutChanges.count(), 5) << "one write per key";
    EXPECT_EQ(left(*timer), 25 * 60) << "an untouched timer shows the new length at once";
}

TEST_F(FocusTimerTest, LoweringTheSessionsClampsTheSessionAndKeepsAPausedTimeLeft)
{
    const auto timer = timerWith({{PomodoroConfig::sessionsKey, "6"}});
    for (int session = 1; session < 6; ++session) {
        // Jumps straight to the break, so each session costs 5 minutes instead of 30. The end of
        // the break raises the session number, and five rounds lead from 1 to 6.
        timer->select(PomodoroPhase::shortBreak);
        timer->start();
        scheduler.advance(5min);
    }
    ASSERT_EQ(timer->cycle(), (PomodoroCycle {PomodoroPhase::focus, 6}));
    timer->start();
    scheduler.advance(1min);
    timer->pause();

    FocusTimer::updateFocusConfig(*model, item.id, [](PomodoroConfig& config) { config.sessions = 4; });
    EXPECT_EQ(timer->cycle(), (PomodoroCycle {PomodoroPhase::focus, 4}));
    // The clamp from session 6 to 4 leaves the paused phase alone: 25 minutes less the one that
    // ran.
    EXPECT_EQ(left(*timer), 24 * 60);
}

TEST_F(FocusTimerTest, ARemovedItemsPhaseEndsSilently)
{
    auto timer = timerWith();
    timer->start();
    model->remove(item.id);
    // Gives up the test's own reference after the item is gone, then lets time pass well beyond
    // the phase's end.
    timer.reset();
    scheduler.advance(1h);
    EXPECT_EQ(glass(), 0);
    EXPECT_EQ(FocusTimer::of(*model, item.id)->isRunning(), false);
}

TEST_F(FocusTimerTest, APhaseEndsOnWakingWhenTheComputerSleptThroughIt)
{
    const auto timer = timerWith();
    timer->start();
    scheduler.advance(5min);
    // 20 minutes were left, so the phase ran out during the two hours of sleep. It ends once on
    // waking, with a single chime.
    scheduler.suspend(2h);
    EXPECT_EQ(glass(), 1);
    EXPECT_EQ(timer->cycle().phase, PomodoroPhase::shortBreak);
}

// The system clock set back an hour shows no more than the phase had, and the phase still ends on
// the continuous clock.
TEST_F(FocusTimerTest, AClockSetBackDoesNotLengthenThePhase)
{
    const auto timer = timerWith();
    timer->start();
    scheduler.advance(1min);
    clock.setNow(clock.now().addSecs(-3600));
    // After one minute 24 are left, and the clock set back by 60 would make that 84. The result is
    // capped at the phase's length.
    EXPECT_EQ(left(*timer), 25 * 60) << "not 84:00";
    scheduler.advance(24min);
    EXPECT_EQ(timer->cycle().phase, PomodoroPhase::shortBreak);
}
