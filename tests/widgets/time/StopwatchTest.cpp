/*
 * Covers the stopwatch from its text formats to its tile and menu. The format tests call static
 * functions with plain seconds, while the others share one stopwatch, found through the model by
 * the item's id, and change it by clicks, menu entries or direct calls. Time moves only when a
 * test moves the manual clock, so every title, caption and lap can be compared exactly.
 */
#include "widgets/time/Stopwatch.h"
#include "widgets/time/StopwatchMenu.h"
#include "widgets/time/StopwatchWidget.h"

#include "model/DockModelFixture.h"
#include "support/Snapshot.h"
#include "support/WidgetContexts.h"

#include <QMenu>
#include <QTest>

using namespace pelvane;
using namespace pelvane::testing;
using namespace std::chrono_literals;

namespace {

// Tenths are cut off, not rounded: 41.75 gives 00:41.7, and 3599.99 stays at 59:59.9 instead of
// spilling into the next hour. From 3600 s on the tenths are dropped, so 37230.5 (10 h, 20 min,
// 30.5 s) reads 10:20:30.
TEST(Stopwatch, LapTextsCountWholeTenthsAndNeverGoNegative)
{
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "00:00.0"},
        {65.37, "01:05.3"},
        {41.75, "00:41.7"},
        {3599.99, "59:59.9"},
        {3600, "1:00:00"},
        {37230.5, "10:20:30"},
        {-3.2, "00:00.0"},
        {-0.05, "00:00.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Stopwatch::format(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

// Unlike lap texts, titles have no tenths and do not pad the leading number, so 7 s read 0:07.
TEST(Stopwatch, TitlesTurnToHoursAtAnHour)
{
    EXPECT_EQ(StopwatchWidget::duration(0), QStringLiteral("0:00"));
    EXPECT_EQ(StopwatchWidget::duration(7), QStringLiteral("0:07"));
    EXPECT_EQ(StopwatchWidget::duration(3599), QStringLiteral("59:59"));
    EXPECT_EQ(StopwatchWidget::duration(3600), QStringLiteral("1:00:00"));
    EXPECT_EQ(StopwatchWidget::duration(37230), QStringLiteral("10:20:30"));
}

// A stopwatch item in a model on the manual clock.
class StopwatchViewsTest : public DockModelTest {
protected:
    std::unique_ptr<DockModel> model;
    DockItem item = widgetItem(WidgetKind::stopwatch);

    // GoogleTest builds a new fixture for each test, so each one begins with a stopwatch that has
    // not run.
    void SetUp() override { model = makeModel({item}); }
    WidgetContext context() const { return WidgetContext::make(*model->layout().findItem(item.id), *model); }
    std::shared_ptr<Stopwatch> stopwatch() const { return Stopwatch::of(*model, item.id); }
};

TEST_F(StopwatchViewsTest, TheTileRunsPausesAndShowsLaps)
{
    StopwatchWidget tile(context());
    tile.resize(tile.context().size.toSize());
    tile.show();
    const auto click = [&] { QTest::mouseClick(&tile, Qt::LeftButton); };
    // The rows follow one another on a single tile, each step continuing from the state before it.
    // A pause hides the lap caption but does not lose it, as the row after resuming shows.
    const struct {
        const char* state;
        std::function<void()> step;
        const char* title;
        QString caption;
        bool ticking;
    } cases[] = {
        {"ready", [] {}, "0:00", "Ready", false},
        {"started", click, "0:00", "Running", true},
        {"0.9 s on", [&] { scheduler.advance(900ms); }, "0:00", "Running", true},
        {"1 s on", [&] { scheduler.advance(100ms); }, "0:01", "Running", true},
        {"a lap at 41.75 s",
            [&] {
                // 0.9 s, 0.1 s and 40.75 s add up to 41.75 s. The title cuts this to 0:41 and the
                // lap to 00:41.7.
                scheduler.advance(40750ms);
                // The lap is taken on the stopwatch itself, not through the tile, whose caption
                // has to follow all the same.
                stopwatch()->lap();
            },
            "0:41", QStringLiteral("Lap 1 · 00:41.7"), true},
        {"paused", click, "0:41", "Paused", false},
        {"still paused", [&] { scheduler.advance(1h); }, "0:41", "Paused", false},
        {"resumed", click, "0:41", QStringLiteral("Lap 1 · 00:41.7"), true},
        // Ticks count from the resumption: 3558 s on shows 59:59.75, the next one an hour.
        {"a tick before the hour", [&] { scheduler.advance(3558s); }, "59:59",
            QStringLiteral("Lap 1 · 00:41.7"), true},
        {"at the hour", [&] { scheduler.advance(1s); }, "1:00:00", QStringLiteral("Lap 1 · 00:41.7"), true},
        {"reset", [&] { stopwatch()->reset(); }, "0:00", "Ready", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        c.step();
        EXPECT_EQ(tile.shown().title, QString::fromLatin1(c.title));
        EXPECT_EQ(tile.shown().caption, c.caption);
        EXPECT_EQ(tile.isTicking(), c.ticking);
        // The state doubles as the picture's name, with hyphens for spaces, so states must stay
        // distinct.
        saveSnapshot(renderWidget(tile, Qt::white), QString::fromLatin1(c.state).replace(' ', '-'));
    }
    // The reset in the last row came during a run, so the tile's tick had to be cancelled with it.
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(StopwatchViewsTest, AClockSetBackMakesAnEmptyLapNotANegativeOne)
{
    const auto watch = stopwatch();
    watch->toggle();
    clock.advance(10min);
    watch->lap();
    // The clock now stands 50 minutes before the start of the run, so a plain difference would be
    // -3000 s. Elapsed time stops at 0 instead.
    clock.setNow(clock.now().addSecs(-3600));
    EXPECT_EQ(watch->elapsed(clock.now()), 0);
    watch->lap();
    ASSERT_TRUE(watch->lastLap());
    EXPECT_EQ(*watch->lastLap(), 0);
    // The empty lap still counts, which makes it number 2.
    EXPECT_EQ(StopwatchWidget::status(*watch, 0), QStringLiteral("Lap 2 · 00:00.0"));
    // Pausing adds nothing for the run the clock went back over.
    watch->toggle();
    EXPECT_EQ(watch->accumulated(), 0);
    EXPECT_EQ(StopwatchWidget::display(*watch, clock.now()).title, QStringLiteral("0:00"));
}

// Being stopped is not enough for "Paused": with no time run up between the two toggles, the
// caption goes back to "Ready".
TEST_F(StopwatchViewsTest, StartAndPauseInOneInstantStaysReady)
{
    const auto watch = stopwatch();
    watch->toggle();
    watch->toggle();
    EXPECT_EQ(StopwatchWidget::display(*watch, clock.now()).caption, QStringLiteral("Ready"));
}

TEST_F(StopwatchViewsTest, LapIsOfferedOnlyWhileRunning)
{
    // Builds a new menu on each call, so that the entries reflect the stopwatch's state at that
    // moment.
    const auto entries = [&] {
        auto menu = std::make_unique<QMenu>();
        StopwatchMenu {context()}.addTo(*menu);
        return menu;
    };
    auto menu = entries();
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Lap"));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Reset"));
    EXPECT_TRUE(menu->actions()[2]->isSeparator());
    EXPECT_FALSE(menu->actions()[0]->isEnabled());

    stopwatch()->toggle();
    menu = entries();
    EXPECT_TRUE(menu->actions()[0]->isEnabled());
    clock.advance(5s);
    menu->actions()[0]->trigger();
    EXPECT_EQ(stopwatch()->lapCount(), 1);
    // Reset is triggered in the middle of a run, and it both stops the stopwatch and clears its
    // laps.
    menu->actions()[1]->trigger();
    EXPECT_FALSE(stopwatch()->isRunning());
    EXPECT_EQ(stopwatch()->lapCount(), 0);

    // Five seconds are run up before the pause, so this is a paused stopwatch and not a ready one.
    stopwatch()->toggle();
    clock.advance(5s);
    stopwatch()->toggle();
    EXPECT_FALSE(entries()->actions()[0]->isEnabled()); // paused
}

} // namespace
