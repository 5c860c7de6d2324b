/*
 * Checks the quick timer's tile and menu against the timer that the model holds for the same item.
 * Clicks, menu entries and the passing of time change that timer, and the tests read back the
 * tile's face, the stored settings and the sounds. In the fixture, makeItem has to run first,
 * because context, timer and settings all look the item up in the model.
 */
#include "widgets/time/QuickTimerMenu.h"
#include "widgets/time/QuickTimerWidget.h"

#include "model/DockModelFixture.h"
#include "support/WidgetContexts.h"
#include "widgets/time/QuickTimer.h"

#include <QMenu>
#include <QTest>

using namespace pelvane;
using namespace pelvane::testing;
using namespace std::chrono_literals;

// A quick-timer item in a model on the manual clock, with its tile shown.
class QuickTimerViewsTest : public DockModelTest {
protected:
    std::unique_ptr<DockModel> model;
    DockItem item;

    void makeItem(QMap<QString, QString> settings = {})
    {
        item = widgetItem(WidgetKind::quickTimer, std::move(settings));
        model = makeModel({item});
    }
    WidgetContext context() const { return WidgetContext::make(*model->layout().findItem(item.id), *model); }
    std::shared_ptr<QuickTimer> timer() const { return QuickTimer::of(*model, item.id); }
    // Read from the model's layout, since the fixture's own item is a separate copy that does not
    // see what the menu writes.
    QMap<QString, QString> settings() const { return model->layout().findItem(item.id)->settings; }
};

TEST_F(QuickTimerViewsTest, TheTileGoesThroughReadyRunningPausedAndDone)
{
    // With no stored length the timer takes the default of 5 minutes.
    makeItem();
    QuickTimerWidget tile(context());
    tile.resize(tile.context().size.toSize());
    tile.show();
    // With no position given, QTest clicks the middle of the tile, so the tile needs its real size
    // first.
    const auto click = [&] { QTest::mouseClick(&tile, Qt::LeftButton); };
    const QString timer5 = QStringLiteral("Timer · 5 min");
    // The rows are consecutive moments of one tile, not separate cases: each step starts from the
    // state the row before left, so their order matters. Progress is the share of time left, as in
    // 299 of 300 s, except that a finished timer shows a full 1 beside its checkmark.
    const struct {
        const char* state;
        std::function<void()> step;
        const char* symbol;
        const char* title;
        double progress;
        QString caption;
    } cases[] = {
        {"ready", [] {}, "play.fill", "5:00", 1, timer5},
        {"running", click, "pause.fill", "5:00", 1, timer5},
        {"a second on", [&] { scheduler.advance(1s); }, "pause.fill", "4:59", 299.0 / 300, timer5},
        {"paused",
            [&] {
                // With the second already run this makes 60 s, so 240 of 300 s are left: 4:00 and
                // 0.8.
                scheduler.advance(59s);
                click();
            },
            "play.fill", "4:00", 0.8, timer5},
        {"still paused", [&] { scheduler.advance(1h); }, "play.fill", "4:00", 0.8, timer5},
        {"done",
            [&] {
                // This click resumes the paused timer, whose remaining 4 minutes then run out
                // exactly.
                click();
                scheduler.advance(4min);
            },
            "checkmark", "0:00", 1, QStringLiteral("Done")},
        {"re-armed", click, "play.fill", "5:00", 1, timer5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        c.step();
        EXPECT_EQ(tile.face().symbol, QString::fromLatin1(c.symbol));
        EXPECT_EQ(tile.face().title, QString::fromLatin1(c.title));
        EXPECT_DOUBLE_EQ(tile.face().progress, c.progress);
        EXPECT_EQ(tile.face().caption, c.caption);
    }
    // The timer ended once in the whole sequence, and once re-armed it leaves neither a tick nor
    // an end scheduled.
    EXPECT_EQ(sounds.plays(QStringLiteral("Glass")), 1);
    EXPECT_FALSE(tile.isTicking());
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(QuickTimerViewsTest, TheCaptionNamesTheTimerOnlyOnABottomDock)
{
    makeItem({{QuickTimer::minutesKey, "90"}});
    for (const DockEdge edge : {DockEdge::bottom, DockEdge::left, DockEdge::right}) {
        SCOPED_TRACE(rawName(edge).toStdString());
        WidgetContext c = context();
        c.edge = edge;
        // The size depends on the edge, so it has to be worked out again after the edge is
        // changed.
        c.size = size(c.unit, c.style, edge);
        QuickTimerWidget tile(c);
        EXPECT_EQ(tile.caption(*timer()),
            isHorizontal(edge) ? QStringLiteral("Timer · 90 min") : QStringLiteral("90 min"));
        // Minutes run on past 59 here instead of turning into hours.
        EXPECT_EQ(tile.face().title, QStringLiteral("90:00"));
    }
    // A picture without a model shows the stored length, ready.
    QuickTimerWidget picture(widgetContext(
        WidgetKind::quickTimer, DockEdge::left, 48, std::nullopt, {{QuickTimer::minutesKey, "3"}}));
    EXPECT_EQ(picture.face().caption, QStringLiteral("3 min"));
    EXPECT_EQ(picture.face().title, QStringLiteral("3:00"));
}

TEST_F(QuickTimerViewsTest, PresetsStoreTheirLengthAndResetStoresNothing)
{
    makeItem({{QuickTimer::minutesKey, "7"}});
    QMenu menu;
    // The QuickTimerMenu is a temporary that is gone after this statement, so the entries
    // triggered below have to work without it.
    QuickTimerMenu {context()}.addTo(menu);
    QStringList texts;
    for (QAction* entry : menu.actions())
        texts << entry->text();
    // The positions matter below: entry 2 is 5 min, entry 5 is 30 min and entry 6 is Reset. The
    // empty text belongs to the separator.
    EXPECT_EQ(texts, (QStringList {"1 min", "3 min", "5 min", "10 min", "15 min", "30 min", "Reset", ""}));
    EXPECT_TRUE(menu.actions().last()->isSeparator());

    // Started so that the preset has a run to stop.
    timer()->start();
    menu.actions()[2]->trigger(); // 5 min, the default, is written too
    EXPECT_EQ(settings().value(QuickTimer::minutesKey), QStringLiteral("5"));
    EXPECT_FALSE(timer()->isRunning());
    EXPECT_EQ(timer()->duration(), 5 * 60);

    menu.actions()[5]->trigger();
    timer()->start();
    scheduler.advance(1min);
    menu.actions()[6]->trigger(); // Reset
    // Reset gives back the minute that ran and keeps the 30 minutes chosen last, not the 7 the
    // item began with.
    EXPECT_EQ(timer()->remaining(clock.now()), 30 * 60);
    EXPECT_EQ(settings().value(QuickTimer::minutesKey), QStringLiteral("30"));
    // An hour outlasts the 29 minutes that were left, so silence shows that Reset also cancelled
    // the end.
    scheduler.advance(1h);
    EXPECT_EQ(sounds.plays(QStringLiteral("Glass")), 0);
}
