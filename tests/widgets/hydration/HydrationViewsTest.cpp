/*
 * Tests the hydration widget from its stored settings up to its tile, menu, popout and customize
 * page. The fixture holds one item in a real model on a manual clock; a view or menu writes
 * settings to the model, the model signals the change, and follow() hands the view a new context,
 * so most tests act on a view and then read both the settings and the shown texts. Time has to be
 * set before a model or view is made from it. The tile's second and minute ticks run on the manual
 * scheduler, while waves and splashes run in real time and are waited for.
 */
#include "widgets/hydration/HydrationCustomize.h"
#include "widgets/hydration/HydrationMenu.h"
#include "widgets/hydration/HydrationPopout.h"
#include "widgets/hydration/HydrationState.h"
#include "widgets/hydration/HydrationWater.h"
#include "widgets/hydration/HydrationWidget.h"

#include "core/hydration/Hydration.h"
#include "model/DockModelFixture.h"
#include "support/PaintRecorder.h"
#include "support/Patience.h"
#include "support/RunningAnimations.h"
#include "support/ScopedLocale.h"
#include "support/ScopedTimeZone.h"
#include "support/Snapshot.h"
#include "widgets/kit/CustomizePicker.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/WidgetReadout.h"
#include "widgets/popout/PopoutButton.h"
#include "widgets/popout/RoundIconButton.h"

#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <limits>
#include <numbers>

using namespace pelvane;
using namespace pelvane::testing;
using namespace std::chrono_literals;

namespace {

// Searches the menu's own entries and not its submenus, by exact text, and returns null when
// nothing matches. The text must therefore be the one shown in the test's locale.
QAction* action(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Gives the ticked entries in menu order. An empty list means that the value in force is not one
// of the menu's choices, or that the menu ticks none.
QStringList checked(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (action->isChecked())
            texts << action->text();
    }
    return texts;
}

// The largest value a setting can hold as a 64-bit number. Multiplied by a glass size or a goal it
// would overflow, so it shows whether values are bounded before they are used.
const QString int64Max = QString::number(std::numeric_limits<qint64>::max());

} // namespace

// A hydration item in a model on the manual clock, in Berlin and in British English (metric by
// default), with its views made from its live context.
class HydrationViewsTest : public DockModelTest {
protected:
    // Declared ahead of the model, so that zone and locale are in force when it is made and until
    // it is gone.
    ScopedTimeZone zone {"Europe/Berlin"};
    ScopedLocale locale {"en_GB"};
    std::unique_ptr<DockModel> model;
    DockItem item;
    // The keys of each write, in order.
    QStringList writes;

    // Starts a test or a table row afresh with a new model. The old model takes its connections
    // with it, so views have to be made, and followed, after this call.
    void makeItem(QMap<QString, QString> stored = {})
    {
        item = widgetItem(WidgetKind::hydration, std::move(stored));
        model = makeModel({item});
        writes.clear();
        // Turns each change signal into entries in the log by comparing the settings with those of
        // the signal before. A new or changed key is logged by name and a removed one with a minus
        // in front, as in "-glass". Writing a value that was already there leaves no entry.
        QObject::connect(model.get(), &DockModel::layoutChanged, model.get(), [this] {
            const QMap<QString, QString> now = this->settings();
            for (auto it = now.cbegin(); it != now.cend(); ++it) {
                // A missing key reads as an empty string, so comparing values alone would miss a
                // key newly stored with an empty value; hence the second condition.
                if (m_last.value(it.key()) != it.value() || !m_last.contains(it.key()))
                    writes << it.key();
            }
            for (auto it = m_last.cbegin(); it != m_last.cend(); ++it) {
                if (!now.contains(it.key()))
                    writes << u'-' + it.key();
            }
            m_last = now;
        });
        // Sets the starting point, so that the settings the item was made with do not count as
        // writes.
        m_last = settings();
    }
    // Built anew from the layout at each call, so it reflects the writes made so far. The item has
    // to be in the current model, as the lookup is used without a check.
    WidgetContext context() const { return WidgetContext::make(*model->layout().findItem(item.id), *model); }
    QMap<QString, QString> settings() const { return model->layout().findItem(item.id)->settings; }
    // The date and time are Berlin wall time. In June that is two hours ahead of UTC, so 00:10 on
    // the 10th is still the 9th in UTC.
    void setTime(const char* date, const char* time)
    {
        clock.setNow(QDateTime(QDate::fromString(QString::fromLatin1(date), Qt::ISODate),
            QTime::fromString(QString::fromLatin1(time), Qt::ISODate), QTimeZone("Europe/Berlin")));
    }
    QString today() const { return Hydration::dayKey(clock.now(), QTimeZone::systemTimeZone()); }
    QString yesterday() const
    {
        return Hydration::dayKey(clock.now().addDays(-1), QTimeZone::systemTimeZone());
    }
    HydrationState state() const { return HydrationState::make(context(), clock.now()); }

    // A view that is handed every new context, as the bar and the popout hand it.
    template <typename View> std::unique_ptr<View> follow(std::unique_ptr<View> view)
    {
        // The view is the receiver, so the connection ends with it and the captured pointer is not
        // used after the view is gone. Model and view share a thread, so the call is direct: when
        // a setting's write returns, the view already has the new context.
        QObject::connect(model.get(), &DockModel::layoutChanged, view.get(),
            [this, raw = view.get()] { raw->setContext(context()); });
        return view;
    }

private:
    // The settings as of the last signal, which the next one is compared with.
    QMap<QString, QString> m_last;
};

TEST_F(HydrationViewsTest, SettingsAreReadWithinBoundsAndHugeValuesNeverOverflow)
{
    setTime("2026-06-10", "12:00");
    // Each row gives stored texts and what they must be read as; expected fields left out take the
    // defaults of HydrationState. A goal of 0 or -5 becomes 1 and a glass of 10 becomes 50. Texts
    // that are no number, " 300" with its leading space among them, give the default, and "US" or
    // "Amount" with capitals are not recognised. A negative reminder is kept as it is. The upper
    // bounds are 1,000,000, and 24 for the reminder.
    const struct {
        QMap<QString, QString> settings;
        HydrationState expected;
    } cases[] = {
        {{}, {.count = 0, .goal = 8, .interval = 0, .glass = 250, .unit = VolumeUnit::metric}},
        {{{"count", "4"}, {"goal", "0"}, {"glass", "10"}, {"unit", "US"}, {"show", "Amount"}},
            {.count = 4, .goal = 1, .interval = 0, .glass = 50, .unit = VolumeUnit::metric}},
        {{{"goal", "-5"}, {"remind", "-1"}, {"unit", "us"}, {"show", "amount"}},
            {.goal = 1, .interval = -1, .unit = VolumeUnit::us, .showsAmount = true}},
        {{{"goal", "abc"}, {"glass", " 300"}, {"remind", "x"}}, {.goal = 8, .interval = 0, .glass = 250}},
        {{{"count", int64Max}, {"goal", int64Max}, {"glass", int64Max}, {"remind", int64Max}},
            {.count = 1'000'000, .goal = 1'000'000, .interval = 24, .glass = 1'000'000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings.value("goal").toStdString());
        QMap<QString, QString> settings = c.settings;
        // A count stored under another day reads as 0, so rows with a count also need today's key.
        if (settings.contains("count"))
            settings.insert("day", Hydration::dayKey(clock.now(), QTimeZone::systemTimeZone()));
        makeItem(settings);
        const HydrationState read = state();
        EXPECT_EQ(read.count, c.expected.count);
        EXPECT_EQ(read.goal, c.expected.goal);
        EXPECT_EQ(read.interval, c.expected.interval);
        EXPECT_EQ(read.glass, c.expected.glass);
        EXPECT_EQ(read.unit, c.expected.unit);
        EXPECT_EQ(read.showsAmount, c.expected.showsAmount);
        // Every product the views make of the read values stays in range.
        HydrationState amount = read;
        // Showing amounts makes the title multiply count and goal by the glass, also in rows that
        // show glasses. At the bounds that is 1,000,000 * 1,000,000 = 10^12, well within 64 bits.
        amount.showsAmount = true;
        EXPECT_FALSE(HydrationWidget::title(amount, std::nullopt, clock.now()).isEmpty());
        EXPECT_FALSE(HydrationPopout::phrase(read).isEmpty());
        EXPECT_FALSE(HydrationCustomize::goalTitles(read).isEmpty());
        // The result does not matter here; the call is made to run the reminder arithmetic on the
        // extreme values.
        read.nextDrink(clock.now());
    }
}

TEST_F(HydrationViewsTest, StoreWritesCountDayAndHistoryInThatOrder)
{
    setTime("2026-06-10", "12:00");
    makeItem();
    // Storing 0 on an empty item still writes all three keys, and the history gets an entry for a
    // day without a glass.
    HydrationState::store(0, context());
    EXPECT_EQ(writes, (QStringList {"count", "day", "history"}));
    EXPECT_EQ(settings().value("count"), "0");
    EXPECT_EQ(settings().value("day"), "2026-06-10");
    EXPECT_EQ(settings().value("history"), "2026-06-10:0");
}

TEST_F(HydrationViewsTest, RollingOverFilesAnyOtherDayAndNeedsADay)
{
    // Ten past midnight in Berlin is 22:10 on the 9th in UTC, so the expected "2026-06-10" depends
    // on days being counted in local time.
    setTime("2026-06-10", "00:10");
    const struct {
        const char* day;
        const char* history;
    } cases[] = {
        {"2026-06-09", "2026-06-10:0,2026-06-09:4,2026-06-01:2"},
        {"2026-06-12", "2026-06-12:4,2026-06-10:0,2026-06-01:2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        makeItem({{"count", "4"}, {"day", c.day}, {"history", "2026-06-01:2"}});
        // The old count already reads as 0 before anything is filed, so what is shown does not
        // wait for the roll-over.
        EXPECT_EQ(state().count, 0);
        HydrationState::rollOver(context());
        EXPECT_EQ(settings().value("count"), "0");
        EXPECT_EQ(settings().value("day"), "2026-06-10");
        EXPECT_EQ(settings().value("history"), c.history);
    }

    makeItem({{"count", "4"}});
    HydrationState::rollOver(context());
    makeItem({{"count", "4"}, {"day", "2026-06-10"}});
    HydrationState::rollOver(context());
    EXPECT_TRUE(writes.isEmpty());
}

TEST_F(HydrationViewsTest, TheNextReminderIsTheFirstStairAheadThatPassesTheCount)
{
    // The expected times fit the default goal of 8 spread evenly from 09:00 to 19:00, with the
    // glasses due rounded down at each stair. At 11:00 that is 8 * 2 / 10 = 1.6, so 1, which
    // passes a count of 0; at 12:00 it is 2.4, so 2, which passes a count of 1. With stairs every
    // 3 hours the last is 18:00 with 7.2, so 7, which does not pass a count of 7: no reminder is
    // left.
    const struct {
        const char* time;
        qint64 count;
        qint64 remind;
        std::optional<const char*> next;
    } cases[] = {
        {"10:30", 1, 1, "12:00"},
        {"10:30", 0, 1, "11:00"},
        {"18:30", 7, 1, "19:00"},
        {"08:30", 0, 1, std::nullopt},
        {"19:00", 0, 1, std::nullopt},
        {"11:30", 0, 1, std::nullopt}, // behind: drink now
        {"09:30", 7, 3, std::nullopt},
        {"12:30", 7, 3, std::nullopt},
        {"18:30", 7, 3, std::nullopt},
        {"10:30", 8, 1, std::nullopt},
        {"10:30", 0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.time) + " count " + std::to_string(c.count));
        setTime("2026-06-10", c.time);
        makeItem({{"count", QString::number(c.count)}, {"day", "2026-06-10"},
            {"remind", QString::number(c.remind)}});
        const std::optional<QDateTime> next = state().nextDrink(clock.now());
        // No time is expected before the day starts, at its end, when already behind, when the
        // goal is reached, when the reminder is off, or when no later stair passes the count.
        if (!c.next) {
            EXPECT_EQ(next, std::nullopt);
            continue;
        }
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(next->toTimeZone(QTimeZone("Europe/Berlin")).time(), QTime::fromString(*c.next));
    }
}

// These functions get the state, the next reminder and the time as arguments, so the test needs no
// model and no manual clock.
TEST(HydrationWidgetTexts, TitlesCaptionsAndCountdowns)
{
    const ScopedLocale locale("en_US");
    const QDateTime now(QDate(2026, 6, 10), QTime(10, 30, 30), Qt::UTC);
    // The unit of an amount follows the goal: 8 * 250 ml is shown in litres, so 750 ml reads 0.75,
    // while a goal of 750 ml keeps both in ml. In ounces 750 ml is 25.4 and 2000 ml is 67.6,
    // rounded to 25 and 68. When there is a next reminder, its countdown takes the place of the
    // count.
    const struct {
        HydrationState state;
        std::optional<QDateTime> next;
        const char* title;
        const char* caption;
    } cases[] = {
        {{.count = 0, .goal = 8}, std::nullopt, "0 / 8", "Hydration"},
        {{.count = 10, .goal = 8}, std::nullopt, "10 / 8", "Goal reached"},
        {{.count = 3, .goal = 8, .glass = 250, .showsAmount = true}, std::nullopt, "0.75 / 2 L", "Hydration"},
        {{.count = 3, .goal = 3, .glass = 250, .showsAmount = true}, std::nullopt, "750 / 750 ml",
            "Goal reached"},
        {{.count = 3, .goal = 8, .glass = 250, .unit = VolumeUnit::us, .showsAmount = true}, std::nullopt,
            "25 / 68 oz", "Hydration"},
        {{.count = 0, .goal = 8}, now.addSecs(1770), "29:30", "Next drink"},
        {{.count = 0, .goal = 8}, now.addMSecs(3845'000 - 300), "1:04:05", "Next drink"},
        {{.count = 2, .goal = 8, .isBehind = true}, std::nullopt, "2 / 8", "Time to drink"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(HydrationWidget::title(c.state, c.next, now), QString::fromUtf8(c.title));
        EXPECT_EQ(HydrationWidget::caption(c.state, c.next.has_value()), QString::fromUtf8(c.caption));
    }
    EXPECT_EQ(HydrationWidget::countdown(245), "4:05");
    EXPECT_EQ(HydrationWidget::countdown(0.3), "0:01");
    EXPECT_EQ(HydrationWidget::countdown(3600), "1:00:00");
}

TEST_F(HydrationViewsTest, TheTileCountsDownWhileAheadAndAsksToDrinkWhenBehind)
{
    setTime("2026-06-10", "10:30:30");
    // With no glass drunk and hourly stairs the next reminder is at 11:00, which is 29 minutes and
    // 30 seconds away.
    makeItem({{"remind", "1"}});
    auto tile = follow(std::make_unique<HydrationWidget>(context()));
    tile->resize(int(context().size.width()), int(context().size.height()));
    tile->show();
    ASSERT_TRUE(tile->isTicking());
    EXPECT_EQ(tile->period(), 1s);
    EXPECT_EQ(tile->readout()->title(), "29:30");
    EXPECT_EQ(tile->readout()->caption(), "Next drink");
    saveSnapshot(renderWidget(*tile), "countdown");

    scheduler.advance(1s);
    EXPECT_EQ(tile->readout()->title(), "29:29");
    // Brings the clock to exactly 11:00:00. The stair then counts as missed, so the tile goes back
    // to the count and asks to drink instead of counting down to 12:00.
    scheduler.advance(29min + 29s);
    EXPECT_EQ(tile->readout()->title(), "0 / 8");
    EXPECT_EQ(tile->readout()->caption(), "Time to drink");
    EXPECT_TRUE(tile->water()->isBehind());
}

// A countdown of an hour or more reads whole on a side Dock at every icon size: hours, minutes and
// seconds.
TEST_F(HydrationViewsTest, ALongCountdownReadsWholeOnSideDocks)
{
    // With stairs every 3 hours the next one is at 12:00, and 12:00:00 - 9:06:40 = 2:53:20, long
    // enough to need the hours.
    setTime("2026-06-10", "09:06:40");
    for (const DockEdge edge : {DockEdge::left, DockEdge::right, DockEdge::bottom}) {
        for (const double unit : {32.0, 48.0, 64.0, 96.0, 128.0}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(edge)).arg(unit).toStdString());
            // The item and model are set directly because makeItem() takes no Dock settings. The
            // context looks the item up by id, so this member must be the one the model holds.
            item
                = widgetItem(WidgetKind::hydration, {{"count", "0"}, {"day", "2026-06-10"}, {"remind", "3"}});
            DockSettings dock;
            dock.edge = edge;
            dock.iconSize = unit;
            model = makeModel({item}, dock);
            HydrationWidget tile(context());
            tile.resize(context().size.toSize());
            tile.show();
            // Delivers the layout requests still queued, so that the drawn lines are those of the
            // final size.
            QApplication::sendPostedEvents();
            const QList<WidgetReadout::DrawnLine> lines = tile.readout()->drawnLines();
            QString shown;
            // The bar after each line keeps a countdown broken over two lines from passing as
            // whole; the ellipsis looked for below would mean it was cut.
            for (const WidgetReadout::DrawnLine& line : lines)
                shown += line.text + u'|';
            EXPECT_TRUE(shown.contains(QStringLiteral("2:53:20"))) << shown.toStdString();
            EXPECT_FALSE(shown.contains(QChar(0x2026))) << shown.toStdString();
            if (unit == 64)
                saveSnapshot(renderWidget(tile, Qt::black), QString::number(int(edge)));
        }
    }
}

TEST_F(HydrationViewsTest, TheTileTicksEverySecondWhileAnyReminderKeyExists)
{
    setTime("2026-06-10", "10:30:30");
    // It is the presence of the key that sets the pace, not its value: "0" and "-2" give no
    // countdown and still tick each second. Without the key the tile ticks once a minute.
    const struct {
        std::optional<QString> remind;
        std::chrono::milliseconds period;
        const char* title;
    } cases[] = {
        {std::nullopt, 60s, "0 / 8"},
        {"0", 1s, "0 / 8"},
        {"-2", 1s, "0 / 8"},
        {"1", 1s, "29:30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remind.value_or("none").toStdString());
        makeItem(c.remind ? QMap<QString, QString> {{"remind", *c.remind}} : QMap<QString, QString> {});
        auto tile = follow(std::make_unique<HydrationWidget>(context()));
        tile->show();
        EXPECT_EQ(tile->period(), c.period);
        EXPECT_EQ(tile->readout()->title(), c.title);
    }

    // Switching the reminder on from the menu speeds the tile up at once.
    makeItem();
    auto tile = follow(std::make_unique<HydrationWidget>(context()));
    tile->show();
    // The value comes first and the key second in setSetting().
    model->setSetting(QStringLiteral("1"), "remind", item.id);
    EXPECT_EQ(tile->period(), 1s);
    EXPECT_EQ(tile->readout()->title(), "29:30");
}

TEST_F(HydrationViewsTest, AClickAddsAGlassButNeverLowersTheCount)
{
    setTime("2026-06-10", "12:00");
    const struct {
        const char* stored;
        const char* after;
    } cases[] = {{nullptr, "1"}, {"3", "4"}, {"99", "99"}, {"150", "150"}};
    // Adding stops at 99. A stored 150 is above that and stays 150; capping the sum without regard
    // to the old count would take it down to 99. The history is written even when the count stays
    // the same.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        makeItem(c.stored ? QMap<QString, QString> {{"count", c.stored}, {"day", "2026-06-10"}}
                          : QMap<QString, QString> {});
        writes.clear();
        auto tile = follow(std::make_unique<HydrationWidget>(context()));
        tile->resize(100, 60);
        tile->show();
        // The click lands near the bottom right corner of the 100 by 60 tile, so it is not the
        // text that has to be hit.
        QTest::mouseClick(tile.get(), Qt::LeftButton, {}, QPoint(90, 55));
        EXPECT_EQ(settings().value("count"), c.after);
        EXPECT_EQ(settings().value("history"), QStringLiteral("2026-06-10:") + c.after);
    }
}

TEST_F(HydrationViewsTest, ANewDayIsFiledAtTheFirstTickAfterMidnight)
{
    // Without a reminder the tile ticks once a minute, so the 60 seconds below take it from
    // 23:59:30 to 00:00:30 on the next day.
    setTime("2026-06-10", "23:59:30");
    makeItem({{"count", "4"}, {"day", "2026-06-10"}});
    auto tile = follow(std::make_unique<HydrationWidget>(context()));
    tile->show();
    EXPECT_EQ(tile->readout()->title(), "4 / 8");
    EXPECT_FALSE(settings().contains("history"));

    scheduler.advance(60s);
    EXPECT_EQ(settings().value("day"), "2026-06-11");
    EXPECT_EQ(settings().value("count"), "0");
    EXPECT_EQ(settings().value("history"), "2026-06-11:0,2026-06-10:4");
    EXPECT_EQ(tile->readout()->title(), "0 / 8");

    // A tile that comes into sight files a stale day at once.
    tile->hide();
    // The tile is hidden while the day and then the count are changed, so nothing is filed between
    // the two writes. In a visible tile the stale day could be filed before its count is in place.
    model->setSetting(QStringLiteral("2026-06-09"), "day", item.id);
    model->setSetting(QStringLiteral("2"), "count", item.id);
    EXPECT_EQ(settings().value("day"), "2026-06-09");
    tile->show();
    // No time passes between show() and this check, so it is showing the tile that files the day
    // and not a tick.
    EXPECT_EQ(settings().value("day"), "2026-06-11");
    EXPECT_EQ(settings().value("history"), "2026-06-11:0,2026-06-10:4,2026-06-09:2");
}

TEST_F(HydrationViewsTest, TheWavesMoveOnlyWithWaterAndInSight)
{
    setTime("2026-06-10", "12:00");
    makeItem();
    auto tile = follow(std::make_unique<HydrationWidget>(context()));
    tile->resize(int(context().size.width()), int(context().size.height()));
    tile->show();
    // With no water there is nothing to move, so an empty glass costs no frames.
    EXPECT_EQ(runningAnimations(*tile), 0);
    EXPECT_FALSE(tile->water()->isWaving());
    saveSnapshot(renderWidget(*tile), "empty");

    HydrationState::store(3, context());
    EXPECT_TRUE(tile->water()->isWaving());
    EXPECT_TRUE(tile->splash()->isPlaying());
    EXPECT_TRUE(tile->splash()->isVisible());
    EXPECT_DOUBLE_EQ(tile->water()->fraction(), 3.0 / 8);
    EXPECT_EQ(tile->readout()->title(), "3 / 8");
    // The splash plays in real time, which the manual scheduler does not move, so the test has to
    // wait for it.
    QTRY_VERIFY_WITH_TIMEOUT(!tile->splash()->isPlaying(), 5000);
    // The ring at rest is not painted under every frame of the waves.
    EXPECT_FALSE(tile->splash()->isVisible());
    saveSnapshot(renderWidget(*tile), "three");

    tile->hide();
    // Out of sight the waves stop, and they start again on show() without a change of the count.
    EXPECT_FALSE(tile->water()->isWaving());
    EXPECT_EQ(runningAnimations(*tile), 0);
    tile->show();
    EXPECT_TRUE(tile->water()->isWaving());

    HydrationState::store(10, context());
    // The level stops at the brim: 10 of 8 would be 1.25 and is held at 1.0, while the caption
    // follows the real count.
    EXPECT_DOUBLE_EQ(tile->water()->fraction(), 1.0);
    EXPECT_EQ(tile->readout()->caption(), "Goal reached");
    QTRY_VERIFY_WITH_TIMEOUT(!tile->splash()->isPlaying(), 5000);
    saveSnapshot(renderWidget(*tile), "ten");

    HydrationState::store(0, context());
    // The water first has to sink from full to empty, so the end is waited for rather than
    // expected at once.
    QTRY_VERIFY_WITH_TIMEOUT(runningAnimations(*tile) == 0, 5000);
    EXPECT_FALSE(tile->water()->isWaving());
}

// A frame of the waves repaints the rows the surface swings in, not the glass: the readout over
// the still water and the empty glass is left alone. A level that rises repaints the rows between.
TEST_F(HydrationViewsTest, TheWavesRepaintOnlyTheRowsTheySwingIn)
{
    setTime("2026-06-10", "12:00");
    makeItem({{"count", "3"}, {"day", "2026-06-10"}});
    auto tile = follow(std::make_unique<HydrationWidget>(context()));
    tile->resize(int(context().size.width()), int(context().size.height()));
    tile->show();
    // Paint events arrive for a window that is on screen, so the recorder needs the tile exposed
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tile.get()));
    HydrationWater& water = *tile->water();
    ASSERT_TRUE(water.isWaving());
    // Waits for the splash and the level to settle. The waves are still moving when this reaches
    // zero, so what is painted from here on comes from them alone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return runningAnimations(*tile) == 0; }, patienceMs));
    // Rows count from the top while the level counts from the bottom: with a height of 80 a level
    // of 3/8 lies at row 80 - 30 = 50.
    const auto surfaceRow = [&](double level) { return int(water.height() - level * water.height()); };

    PaintRecorder frames(water);
    // Several frames are collected so that the painted area covers more than one position of the
    // swing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames.paints >= 3; }, patienceMs));
    const QRect band = water.waveBand(3.0 / 8);
    EXPECT_TRUE(band.contains(QPoint(water.width() / 2, surfaceRow(3.0 / 8))));
    EXPECT_LT(band.height(), water.height() / 2);
    // The box round everything painted has to fit in the band, so one repaint of the whole glass
    // would fail the test.
    EXPECT_TRUE(band.contains(frames.painted.boundingRect())) << frames.painted.boundingRect().y();

    // A second recorder starts with nothing painted, so the rows found below were repainted by the
    // rise from 3 to 6 glasses.
    PaintRecorder rising(water);
    HydrationState::store(6, context());
    // The last repaint can arrive after the animation has ended, so the wait also asks for paint
    // in the band at the new level.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return runningAnimations(*tile) == 0 && rising.painted.contains(water.waveBand(6.0 / 8)); },
        patienceMs));
    // The start, a level on the way (4/8) and the end. The middle row lies on neither surface at
    // rest.
    for (const int row : {surfaceRow(3.0 / 8), surfaceRow(0.5), surfaceRow(6.0 / 8)})
        EXPECT_TRUE(rising.painted.contains(QPoint(water.width() / 2, row))) << row;
}

// The waves are drawn from pictures moved sideways: a phase is a distance along the wave, in whole
// points and quarters, within one wavelength.
TEST(HydrationWater, APhaseIsAShiftOfThePictures)
{
    // One full turn of the phase is one wavelength, so turn * 10.25 / 100 is a shift of 10.25
    // points on a wave of 100.
    constexpr double turn = 2 * std::numbers::pi;
    // A step is whole points and then quarters, after rounding to the nearest quarter: 10.6
    // becomes 10.5 or {10, 2}, and 10.9 becomes 11 or {11, 0}. Negative phases and those beyond a
    // turn are brought into one wavelength first, so -0.25 becomes 99.75 or {99, 3}. As the
    // rounding comes after that, 99.99 gives {100, 0} and not {0, 0}. A wavelength of zero or a
    // phase that is not a number gives no shift.
    const struct {
        double phase;
        qreal wavelength;
        HydrationWater::PictureStep step;
    } cases[] = {
        {0, 100, {0, 0}},
        {turn * 10.25 / 100, 100, {10, 1}},
        {turn * 10.6 / 100, 100, {10, 2}},
        {turn * 10.9 / 100, 100, {11, 0}},
        {-turn * 0.25 / 100, 100, {99, 3}},
        {turn * (3 + 50.0 / 100), 100, {50, 0}},
        {turn * 0.9999, 100, {100, 0}},
        {1.0, 0, {0, 0}},
        {std::numeric_limits<double>::quiet_NaN(), 100, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        EXPECT_EQ(HydrationWater::pictureStep(c.phase, c.wavelength), c.step);
    }
}

TEST_F(HydrationViewsTest, TheMenuUndoesResetsAndPicksGoalAndReminder)
{
    setTime("2026-06-10", "12:00");
    // Neither 7 glasses nor 5 hours is among the choices, so both submenus start without a tick.
    makeItem({{"goal", "7"}, {"remind", "5"}});
    {
        QMenu menu;
        HydrationMenu {context()}.addTo(menu);
        EXPECT_FALSE(action(menu, "Undo Last Glass")->isEnabled());
        EXPECT_FALSE(action(menu, "Reset Today")->isEnabled());
        QMenu* goals = action(menu, "Daily Goal")->menu();
        QMenu* reminders = action(menu, "Reminder")->menu();
        EXPECT_EQ(goals->actions().size(), 4);
        EXPECT_EQ(action(*goals, "8 Glasses")->isCheckable(), true);
        EXPECT_TRUE(checked(*goals).isEmpty());
        EXPECT_TRUE(checked(*reminders).isEmpty());
        EXPECT_TRUE(menu.actions().last()->isSeparator());
        action(*goals, "8 Glasses")->trigger();
        EXPECT_EQ(settings().value("goal"), "8");
        action(*reminders, "Every 2 h")->trigger();
        EXPECT_EQ(settings().value("remind"), "2");
    }
    {
        // A menu shows the context it was made from, so a new one is built to see the ticks after
        // the writes.
        QMenu menu;
        HydrationMenu {context()}.addTo(menu);
        EXPECT_EQ(checked(*action(menu, "Daily Goal")->menu()), QStringList {"8 Glasses"});
        EXPECT_EQ(checked(*action(menu, "Reminder")->menu()), QStringList {"Every 2 h"});
        action(*action(menu, "Reminder")->menu(), "Off")->trigger();
        // Off removes the key instead of storing "0", and a missing key is what the next menu
        // ticks as Off.
        EXPECT_FALSE(settings().contains("remind"));
    }
    HydrationState::store(3, context());
    QMenu menu;
    HydrationMenu {context()}.addTo(menu);
    EXPECT_EQ(checked(*action(menu, "Reminder")->menu()), QStringList {"Off"});
    // Both entries are enabled because 3 glasses were stored before this menu was built.
    action(menu, "Undo Last Glass")->trigger();
    EXPECT_EQ(settings().value("count"), "2");
    action(menu, "Reset Today")->trigger();
    EXPECT_EQ(settings().value("count"), "0");
    // The history keeps one entry for a day: storing 3, 2 and 0 in turn leaves just the last.
    EXPECT_EQ(settings().value("history"), "2026-06-10:0");
}

TEST_F(HydrationViewsTest, ThePopoutStatusTable)
{
    // A reached goal wins over everything, also when it is passed or a reminder is set. Being
    // behind comes next, at 11:30 with the 11:00 stair missed. Otherwise the text gives what is
    // left, as 8 - 3 = 5.
    const struct {
        const char* time;
        qint64 count;
        std::optional<QString> remind;
        const char* status;
    } cases[] = {
        {"12:00", 8, std::nullopt, "Goal reached"},
        {"12:00", 9, "1", "Goal reached"},
        {"12:00", 3, std::nullopt, "5 more to go"},
        {"11:30", 0, "1", "Time to drink"},
        {"10:30", 0, "1", "8 more to go"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        setTime("2026-06-10", c.time);
        QMap<QString, QString> settings {{"count", QString::number(c.count)}, {"day", "2026-06-10"}};
        if (c.remind)
            settings.insert("remind", *c.remind);
        makeItem(settings);
        EXPECT_EQ(HydrationPopout::status(state()), c.status);
    }
}

TEST_F(HydrationViewsTest, ThePopoutShowsTodayLiveAndTheWeekAndActs)
{
    setTime("2026-06-10", "12:00");
    // The history says 1 for today while the count says 3, to tell which of them the chart takes.
    makeItem({{"count", "3"}, {"day", "2026-06-10"}, {"unit", "us"},
        {"history", "2026-06-10:1,2026-06-09:8,2026-06-03:5,2026-06-01:9"}});
    auto popout = follow(std::make_unique<HydrationPopout>(context()));
    popout->show();
    EXPECT_EQ(popout->countLabel()->text(), "3");
    // The amounts are converted from millilitres and then rounded: 3 * 250 ml is 25 fl oz, not
    // three times a glass rounded to 8.
    EXPECT_EQ(popout->phraseLabel()->text(), QStringLiteral("of 8 glasses · 25 fl oz of 68 fl oz"));
    EXPECT_EQ(popout->statusLabel()->text(), "5 more to go");
    const QList<PopoutBarChart::Bar> bars = popout->chart()->bars();
    ASSERT_EQ(bars.size(), 7);
    // Seven days ending today start on 4 June, so the entries of the 3rd and the 1st fall outside,
    // and a day without an entry gets a bar of 0.
    EXPECT_EQ(bars.first(), (PopoutBarChart::Bar {"2026-06-04", "Thu", 0, "0"}));
    EXPECT_EQ(bars[5], (PopoutBarChart::Bar {"2026-06-09", "Tue", 8, "8"}));
    // Today's bar takes the live count, so a glass shows there even when the history holds an
    // older number.
    EXPECT_EQ(bars.last(), (PopoutBarChart::Bar {"2026-06-10", "Wed", 3, "3"}));
    EXPECT_EQ(popout->chart()->goal(), 8);
    EXPECT_EQ(popout->goalMenu()->text(), "Daily Goal: 8");
    saveSnapshot(renderWidget(*popout, Qt::white));

    popout->addButton()->click();
    EXPECT_EQ(settings().value("count"), "4");
    EXPECT_EQ(popout->countLabel()->text(), "4");
    EXPECT_EQ(popout->chart()->bars().last().value, 4);
    // The second click has to start from the count the first one left: 4, then 3, then 2.
    popout->undoButton()->click();
    popout->undoButton()->click();
    EXPECT_EQ(settings().value("count"), "2");

    QMenu* goals = popout->goalMenu()->menu();
    // Nothing is ticked in this menu, though the goal in force is 8.
    EXPECT_TRUE(checked(*goals).isEmpty());
    action(*goals, "12 Glasses")->trigger();
    EXPECT_EQ(settings().value("goal"), "12");
    EXPECT_EQ(popout->goalMenu()->text(), "Daily Goal: 12");

    popout->resetButton()->click();
    EXPECT_EQ(settings().value("count"), "0");
    EXPECT_FALSE(popout->undoButton()->isEnabled());
    EXPECT_FALSE(popout->resetButton()->isEnabled());
    // At 0 there is nothing to undo or reset, but a glass can still be added.
    EXPECT_TRUE(popout->addButton()->isEnabled());

    // A goal that is not among the menu's usual choices is still named on the button.
    model->setSetting(QStringLiteral("7"), "goal", item.id);
    EXPECT_EQ(popout->goalMenu()->text(), "Daily Goal: 7");
    model->setSetting(QStringLiteral("99"), "count", item.id);
    // The popout's button has the same ceiling as a click on the tile, 99.
    popout->addButton()->click();
    EXPECT_EQ(settings().value("count"), "99");
}

TEST_F(HydrationViewsTest, TheCustomizePageWritesOneKeyPerPick)
{
    setTime("2026-06-10", "12:00");
    // Holds something other than the default for glass, display and reminder, so that picking the
    // default is a change that can be seen.
    const QMap<QString, QString> set {{"glass", "200"}, {"show", "amount"}, {"remind", "3"}, {"unit", "us"}};
    // An empty value means that the pick removes the key. That goes for 250 ml, glasses and no
    // reminder, while metric and 8 glasses are stored although they are what applies without a
    // key.
    const struct {
        CustomizePickerBase* (HydrationCustomize::*picker)() const;
        qsizetype index;
        const char* key;
        std::optional<QString> value;
        QMap<QString, QString> start;
    } cases[] = {
        {&HydrationCustomize::glassPicker, 2, "glass", std::nullopt, set},
        {&HydrationCustomize::glassPicker, 4, "glass", "330", {}},
        {&HydrationCustomize::unitPicker, 0, "unit", "metric", set},
        {&HydrationCustomize::unitPicker, 1, "unit", "us", {}},
        {&HydrationCustomize::showsPicker, 0, "show", std::nullopt, set},
        {&HydrationCustomize::showsPicker, 1, "show", "amount", {}},
        {&HydrationCustomize::goalPicker, 1, "goal", "8", {}},
        {&HydrationCustomize::goalPicker, 3, "goal", "12", {}},
        {&HydrationCustomize::reminderPicker, 0, "remind", std::nullopt, set},
        {&HydrationCustomize::reminderPicker, 2, "remind", "2", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.index));
        makeItem(c.start);
        HydrationCustomize page(context());
        QMenu* menu = (page.*c.picker)()->button()->menu();
        menu->actions()[c.index]->trigger();
        EXPECT_EQ(settings().contains(c.key), c.value.has_value());
        if (c.value) {
            EXPECT_EQ(settings().value(c.key), *c.value);
        }
        // The log must hold exactly one entry, so a pick that also touched another key or wrote
        // twice would fail here.
        EXPECT_EQ(
            writes, QStringList {c.value ? QString::fromLatin1(c.key) : u'-' + QString::fromLatin1(c.key)});
        // This page is not made through follow(), so the test hands it no new context after the
        // pick.
        EXPECT_EQ((page.*c.picker)()->shownTitle(), (page.*c.picker)()->titles()[c.index]);
    }
}

TEST_F(HydrationViewsTest, TheCustomizePageTitlesFollowTheGlassAndUnits)
{
    setTime("2026-06-10", "12:00");
    makeItem();
    {
        HydrationCustomize page(context());
        EXPECT_EQ(page.glassPicker()->shownTitle(), "250 ml");
        EXPECT_EQ(page.unitPicker()->shownTitle(), "Litres (ml, L)");
        EXPECT_EQ(page.showsPicker()->shownTitle(), "Glasses");
        EXPECT_EQ(page.goalPicker()->shownTitle(), "8 Glasses (2 L)");
        EXPECT_EQ(page.reminderPicker()->shownTitle(), "Off");
        // Opening the page must not store the defaults it shows.
        EXPECT_TRUE(settings().isEmpty());
        page.resize(page.sizeHint());
        saveSnapshot(renderWidget(page, Qt::white));
    }
    // A glass of 400 is not on offer, so its picker shows no title, yet the goals use it: 6 * 400
    // ml = 2.4 L. The 20 is raised to 50 first, giving 6 * 50 = 300 ml. "US" in capitals is
    // ignored and the locale's metric applies. Ounces are rounded from the total: 8 * 150 = 1200
    // ml is 40.6, so 41, and not 8 * 5 = 40.
    const struct {
        const char* glass;
        const char* unit;
        const char* shown;
        QStringList goals;
    } cases[] = {
        {"400", "metric", "",
            {"6 Glasses (2.4 L)", "8 Glasses (3.2 L)", "10 Glasses (4 L)", "12 Glasses (4.8 L)"}},
        {"20", "metric", "",
            {"6 Glasses (300 ml)", "8 Glasses (400 ml)", "10 Glasses (500 ml)", "12 Glasses (600 ml)"}},
        {"330", "US", "330 ml",
            {"6 Glasses (1.98 L)", "8 Glasses (2.64 L)", "10 Glasses (3.3 L)", "12 Glasses (3.96 L)"}},
        {"150", "us", "5 fl oz",
            {"6 Glasses (30 fl oz)", "8 Glasses (41 fl oz)", "10 Glasses (51 fl oz)",
                "12 Glasses (61 fl oz)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.glass);
        makeItem({{"glass", c.glass}, {"unit", c.unit}});
        HydrationCustomize page(context());
        EXPECT_EQ(page.glassPicker()->shownTitle(), c.shown);
        EXPECT_EQ(page.goalPicker()->titles(), c.goals);
    }

    // A change of units re-titles the page at once.
    makeItem();
    auto page = follow(std::make_unique<HydrationCustomize>(context()));
    // The second entry is US units. The stored glass is still 250 ml, which is 8.45 fl oz and
    // reads 8.
    page->unitPicker()->button()->menu()->actions()[1]->trigger();
    EXPECT_EQ(page->glassPicker()->shownTitle(), "8 fl oz");
    EXPECT_EQ(page->goalPicker()->shownTitle(), "8 Glasses (68 fl oz)");
    page->glassPicker()->button()->menu()->actions()[0]->trigger();
    // The glass is stored in millilitres whatever unit is shown, so the pick that reads 5 fl oz
    // writes 150.
    EXPECT_EQ(settings().value("glass"), "150");
    EXPECT_EQ(page->glassPicker()->shownTitle(), "5 fl oz");
}

// What a person looks at: the tile at 0, 3 and 10 of 8 and counting down, the popout and the page,
// on a bottom and a left Dock (saved when PELVANE_SNAPSHOT_DIR is set).
TEST_F(HydrationViewsTest, PicturesOnBothEdges)
{
    for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
        const QString side = edge == DockEdge::left ? QStringLiteral("left-") : QStringLiteral("bottom-");
        const struct {
            const char* name;
            const char* time;
            QMap<QString, QString> settings;
        } tiles[] = {
            {"tile-0", "12:00", {}},
            {"tile-3", "12:00", {{"count", "3"}, {"day", "2026-06-10"}}},
            {"tile-10", "12:00", {{"count", "10"}, {"day", "2026-06-10"}}},
            {"tile-countdown", "10:30:30", {{"count", "0"}, {"day", "2026-06-10"}, {"remind", "1"}}},
            {"tile-amount", "12:00", {{"count", "3"}, {"day", "2026-06-10"}, {"show", "amount"}}},
        };
        for (const auto& c : tiles) {
            SCOPED_TRACE(side.toStdString() + c.name);
            setTime("2026-06-10", c.time);
            // Skips makeItem() because the Dock's edge has to be given to the model; writes are
            // not logged in this test.
            item = widgetItem(WidgetKind::hydration, c.settings);
            DockSettings dock;
            dock.edge = edge;
            model = makeModel({item}, dock);
            // Lives for one round, so it is gone before the next round replaces the model it was
            // made from.
            HydrationWidget tile(context());
            tile.resize(context().size.toSize());
            tile.show();
            EXPECT_FALSE(tile.readout()->title().isEmpty());
            saveSnapshot(renderWidget(tile, Qt::black), side + c.name);
        }
        // Made from the model the last tile left behind, so popout and page show 3 glasses with
        // amounts switched on.
        HydrationPopout popout(context());
        popout.resize(popout.sizeHint());
        saveSnapshot(renderWidget(popout, QColor(236, 236, 236)), side + "popout");
        HydrationCustomize page(context());
        // The width is fixed at 320 and the height is what the page asks for, so the pictures of
        // both edges can be compared.
        page.resize(320, page.sizeHint().height());
        saveSnapshot(renderWidget(page, QColor(236, 236, 236)), side + "page");
    }
}
