#include "widgets/kit/VisibleTimeline.h"

#include "support/ManualScheduler.h"
#include "widgets/kit/WindowConcealment.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

using namespace std::chrono_literals;

QDateTime local(int hour, int minute, int second, int msec = 0)
{
    return QDateTime(QDate(2026, 3, 9), QTime(hour, minute, second, msec), Qt::LocalTime);
}

// A window with one view in it whose timeline counts its ticks.
class VisibleTimelineTest : public ::testing::Test {
protected:
    ManualClock clock {local(9, 5, 7, 300)};
    ManualScheduler scheduler {clock};
    QWidget window;
    QWidget* view = new QWidget(&window);
    int ticks = 0;
    VisibleTimeline timeline {*view, clock, scheduler, 10s, [this] { ++ticks; }};

    VisibleTimelineTest() { window.resize(100, 40); }
};

TEST_F(VisibleTimelineTest, TicksOnTheWallClocksBoundariesOnlyWhileShown)
{
    EXPECT_EQ(timeline.date(), local(9, 5, 7, 300)); // read for a first drawing
    scheduler.advance(30s);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(scheduler.pendingCount(), 0);

    clock.setNow(local(9, 5, 7, 300));
    window.show();
    EXPECT_EQ(ticks, 1); // at once, with the time of the showing
    EXPECT_TRUE(timeline.isRunning());
    scheduler.advance(2699ms);
    EXPECT_EQ(ticks, 1);
    scheduler.advance(1ms);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(timeline.date(), local(9, 5, 10));
    scheduler.advance(10s);
    EXPECT_EQ(timeline.date(), local(9, 5, 20));

    // Hiding the view, or the window it is in, stops it; nothing is left to wake the program.
    for (QWidget* hidden : {view, &window}) {
        hidden->hide();
        EXPECT_FALSE(timeline.isRunning());
        EXPECT_EQ(scheduler.pendingCount(), 0);
        const int before = ticks;
        scheduler.advance(5min);
        EXPECT_EQ(ticks, before);
        hidden->show();
        EXPECT_EQ(ticks, before + 1);
        EXPECT_EQ(timeline.date(), clock.now().toLocalTime());
    }
}

TEST_F(VisibleTimelineTest, StandsStillWhileItsWindowIsConcealedAndTicksWhenItComesBack)
{
    window.show();
    const int shownTicks = ticks;
    WindowConcealment::of(window).setConcealed(true);
    EXPECT_FALSE(timeline.isRunning());
    EXPECT_EQ(scheduler.pendingCount(), 0);
    scheduler.advance(1min);
    EXPECT_EQ(ticks, shownTicks);

    // Shown again inside a concealed window: still nothing.
    view->hide();
    view->show();
    EXPECT_FALSE(timeline.isRunning());

    clock.advance(1234ms);
    WindowConcealment::of(window).setConcealed(false);
    EXPECT_EQ(ticks, shownTicks + 1);
    EXPECT_EQ(timeline.date(), clock.now().toLocalTime());
    EXPECT_TRUE(timeline.isRunning());
}

TEST_F(VisibleTimelineTest, FollowsTheWindowItMovesTo)
{
    window.show();
    QWidget other;
    other.show();
    view->setParent(&other);
    view->show();
    WindowConcealment::of(window).setConcealed(true);
    EXPECT_TRUE(timeline.isRunning());
    WindowConcealment::of(other).setConcealed(true);
    EXPECT_FALSE(timeline.isRunning());
    view->setParent(&window); // the view is hidden first, then shown in the old window
    WindowConcealment::of(window).setConcealed(false);
    view->show();
    EXPECT_TRUE(timeline.isRunning());
}

TEST_F(VisibleTimelineTest, ANewPeriodTicksAtOnceAndThenOnItsOwnBoundaries)
{
    window.show();
    clock.advance(200ms);
    const int before = ticks;
    timeline.setPeriod(1s);
    EXPECT_EQ(ticks, before + 1);
    EXPECT_EQ(timeline.date(), local(9, 5, 7, 500));
    scheduler.advance(500ms);
    EXPECT_EQ(timeline.date(), local(9, 5, 8));
    scheduler.advance(1s);
    EXPECT_EQ(timeline.date(), local(9, 5, 9));
    EXPECT_EQ(ticks, before + 3);

    // A hidden timeline only takes the period along.
    window.hide();
    timeline.setPeriod(10s);
    EXPECT_EQ(ticks, before + 3);
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

} // namespace
} // namespace pelvane
