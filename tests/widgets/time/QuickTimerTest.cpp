/*
 * Drives one quick timer on a manual clock, without its tile, from the parsing of its stored
 * length to its end. Each fixture test gets its timer from timerWith, which puts a new item in a
 * new model, then moves time through the scheduler. The outcome is read back as the seconds left,
 * the timer's state and the number of "Glass" sounds recorded.
 */
#include "widgets/time/QuickTimer.h"

#include "core/time/MinutesSeconds.h"
#include "model/DockModelFixture.h"
#include "support/RecordingSoundPlayer.h"

using namespace pelvane;
using namespace pelvane::testing;
using namespace std::chrono_literals;

// Numbers below 1 become 1, while text that does not parse, or a number above 100000000, falls
// back to 5 instead of being clamped. A leading space counts as unparsable, though a plus sign
// does not.
TEST(QuickTimerLength, TakesWholeMinutesUpTo100Million)
{
    const struct {
        std::optional<const char*> text;
        qint64 minutes;
    } cases[] = {
        {"0", 1},
        {"-3", 1},
        {"+7", 7},
        {"90", 90},
        {"x", 5},
        {"", 5},
        {" 5", 5},
        {std::nullopt, 5},
        {"99999999999999999999", 5},
        {"100000001", 5},
        {"100000000", 100000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("(missing)"));
        QMap<QString, QString> settings;
        // A missing key and an empty string are separate cases, so the key is left out altogether
        // for nullopt.
        if (c.text)
            settings.insert(QuickTimer::minutesKey, QString::fromLatin1(*c.text));
        EXPECT_EQ(QuickTimer::minutes(settings), c.minutes);
    }
}

// A quick-timer item in a model driven by the manual clock, its sounds recorded.
class QuickTimerTest : public DockModelTest {
protected:
    std::unique_ptr<DockModel> model;
    DockItem item;

    // Replaces both members, so a second call in one test destroys the model of the first. The
    // item is kept because its id is needed to find or remove it later.
    std::shared_ptr<QuickTimer> timerWith(const QString& minutes)
    {
        item = widgetItem(WidgetKind::quickTimer, {{QuickTimer::minutesKey, minutes}});
        model = makeModel({item});
        return QuickTimer::of(*model, item.id);
    }

    qsizetype glass() const { return sounds.plays(QStringLiteral("Glass")); }
    double left(const QuickTimer& timer) const { return timer.remaining(clock.now()); }
};

TEST_F(QuickTimerTest, RunsToDoneAndAClickReArmsIt)
{
    const auto timer = timerWith(QStringLiteral("5"));
    timer->toggle();
    // After 999 ms, 299.001 s are left and read 5:00: part seconds round up, so the text drops to
    // 4:59 only at exactly 299 s.
    scheduler.advance(999ms);
    EXPECT_EQ(minutesSeconds(left(*timer)), QStringLiteral("5:00"));
    scheduler.advance(1ms);
    EXPECT_EQ(minutesSeconds(left(*timer)), QStringLiteral("4:59"));
    // 299.7 s have now run, and the last 0.3 s still read 0:01.
    scheduler.advance(4min + 58s + 700ms);
    EXPECT_EQ(minutesSeconds(left(*timer)), QStringLiteral("0:01"));

    scheduler.advance(300ms);
    EXPECT_TRUE(timer->isDone());
    EXPECT_EQ(glass(), 1);
    EXPECT_EQ(left(*timer), 0);

    timer->toggle();
    EXPECT_FALSE(timer->isDone());
    EXPECT_FALSE(timer->isRunning()) << "re-armed, not started";
    EXPECT_EQ(left(*timer), 300);
    timer->toggle();
    EXPECT_TRUE(timer->isRunning());
}

TEST_F(QuickTimerTest, APresetWhileRunningStopsItWithoutTheOldEndsSound)
{
    const auto timer = timerWith(QStringLiteral("5"));
    timer->start();
    scheduler.advance(1min);
    timer->select(3);
    EXPECT_FALSE(timer->isRunning());
    EXPECT_EQ(left(*timer), 180);
    // Ten minutes pass both the 4 minutes left of the old run and the 3 of the new length, so an
    // end that was still scheduled would have sounded.
    scheduler.advance(10min);
    EXPECT_EQ(glass(), 0);
}

TEST_F(QuickTimerTest, PauseKeepsTheTimeLeftAndAClockSetBackDoesNotAddToIt)
{
    const auto timer = timerWith(QStringLiteral("10"));
    timer->toggle();
    scheduler.advance(2min);
    // The start now lies 58 minutes ahead of the wall clock. Without a cap the time left would
    // come to 68 minutes.
    clock.setNow(clock.now().addSecs(-3600));
    EXPECT_EQ(left(*timer), 10 * 60) << "no more than it started with";
    timer->toggle();
    EXPECT_EQ(left(*timer), 10 * 60);
    timer->toggle();
    scheduler.advance(10min);
    EXPECT_TRUE(timer->isDone()) << "ends on the continuous clock";
}

TEST_F(QuickTimerTest, AFortyDayTimerEndsAtItsContinuousTimeThroughASleep)
{
    // 57600 minutes are 3456000000 ms, more than a signed 32-bit count of milliseconds can hold
    // (about 24.9 days).
    const auto timer = timerWith(QString::number(40 * 24 * 60));
    const auto start = clock.monotonic();
    timer->start();
    // The 30 days asleep count towards the 40, so only 10 more are needed after waking.
    scheduler.suspend(std::chrono::hours(24 * 30));
    EXPECT_FALSE(timer->isDone());
    scheduler.advance(std::chrono::hours(24 * 10) - 1ms);
    EXPECT_FALSE(timer->isDone());
    scheduler.advance(1ms);
    EXPECT_TRUE(timer->isDone());
    EXPECT_EQ(clock.monotonic() - start, std::chrono::hours(24 * 40));
}

TEST_F(QuickTimerTest, TheLongestLengthStartsAndARemovedItemEndsSilently)
{
    auto timer = timerWith(QString::number(QuickTimer::maxMinutes));
    timer->start();
    ASSERT_TRUE(timer->isRunning());
    // 100000000 minutes times 60 s, which is beyond a 32-bit integer.
    EXPECT_EQ(left(*timer), 6e9);
    EXPECT_EQ(scheduler.pendingCount(), 1);

    timer = timerWith(QStringLiteral("1"));
    timer->start();
    model->remove(item.id);
    // Gives up the test's own share of the timer, which would otherwise keep it alive after its
    // item is gone.
    timer.reset();
    scheduler.advance(2min);
    EXPECT_EQ(glass(), 0);
}
