/*
 * Drives the alarm tile, its menu and its editor window against a model and an alarm clock whose
 * time moves when a test says so. The fixture fills the model with alarm items; a test takes a
 * context from it, builds a tile, menu or editor, and compares what that shows with what the model
 * and the alarm clock hold. Switches and saves go to the model, rings and snoozes to the alarm
 * clock. Ring changes reach a tile by signal, but a settings change made behind it needs a new
 * context. Closed editors are deleted later, so tests flush those deletions.
 */
#include "widgets/time/AlarmEditorWindow.h"
#include "widgets/time/AlarmMenu.h"
#include "widgets/time/AlarmSettings.h"
#include "widgets/time/AlarmWidget.h"

#include "app/AppLanguage.h"
#include "core/time/Region.h"
#include "model/DockModelFixture.h"
#include "support/GermanMarkingTranslator.h"
#include "support/RoundedCutHost.h"
#include "support/ScopedLocale.h"
#include "support/Snapshot.h"
#include "support/TileFit.h"
#include "support/UnmarkedTexts.h"
#include "widgets/kit/SymbolView.h"
#include "widgets/kit/WidgetReadout.h"
#include "widgets/time/AlarmClock.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

using namespace pelvane;
using namespace pelvane::testing;
using namespace std::chrono_literals;

namespace {

using Settings = QMap<QString, QString>;

// Alarm items in a model on the manual clock, watched by an alarm clock, in English; the wall clock
// reads 7:00 local time on a Monday.
class AlarmViewsTest : public DockModelTest {
protected:
    ScopedLocale english {"en_US"};
    AlarmClock alarms {clock, scheduler, sounds};
    std::unique_ptr<DockModel> model;
    // The items as first made, in model order, kept for their ids. Their settings go stale once a
    // test changes the model; context() and settings() read the current ones.
    QList<DockItem> items;

    // The alarm clock attaches to the model at once, or later, as the application's does after it
    // has built the bar.
    void makeItems(const QList<Settings>& settings, bool attach = true)
    {
        // The time is set before the model and the alarm clock see any item, so "07:30" is still
        // ahead today and "06:00" is already past.
        clock.setNow(QDateTime(QDate(2026, 1, 5), QTime(7, 0)));
        for (const Settings& s : settings)
            items << widgetItem(WidgetKind::alarm, s);
        model = makeModel(items);
        if (attach)
            alarms.attach(*model);
    }
    // One item per case, with the case's settings.
    template <typename Cases> void makeItemsOf(const Cases& cases)
    {
        // Keeps the order of the cases, so items[i] belongs to cases[i] in the loops that follow.
        QList<Settings> all;
        for (const auto& c : cases)
            all << c.settings;
        makeItems(all);
    }
    void TearDown() override
    {
        // An editor left open by a failed test still refers to the model. Reject it without saving
        // and flush its deletion here, while the fixture's members still exist.
        for (const DockItem& item : items) {
            if (auto* editor = AlarmEditorWindow::find(item.id))
                editor->reject();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Looks the item up in the model's layout at the time of the call, so a context taken after a
    // tap carries the new settings. The item must still be in the layout, as the result of the
    // lookup is dereferenced.
    WidgetContext context(qsizetype index = 0, DockEdge edge = DockEdge::bottom) const
    {
        WidgetContext c = WidgetContext::make(*model->layout().findItem(items[index].id), *model);
        c.edge = edge;
        // The size depends on the edge, so it is worked out after the edge is replaced.
        c.size = size(c.unit, c.style, edge);
        return c;
    }
    Settings settings(qsizetype index = 0) const
    {
        return model->layout().findItem(items[index].id)->settings;
    }
    QStringList menuTexts(qsizetype index = 0) const
    {
        // A new menu is built for every call, so the texts reflect the state at that moment and
        // not that of an earlier menu.
        QMenu menu;
        AlarmMenu {context(index)}.addTo(menu);
        return shownTexts(menu);
    }
    // The entries a menu shows now.
    static QStringList shownTexts(const QMenu& menu)
    {
        // Hidden entries are skipped, because a menu that is already open changes by showing and
        // hiding them. An entry without text, as a separator is, gives the empty string that ends
        // the expected lists.
        QStringList texts;
        for (QAction* entry : menu.actions()) {
            if (entry->isVisible())
                texts << entry->text();
        }
        return texts;
    }
};

TEST_F(AlarmViewsTest, StatusLinesPutASnoozeFirstAndOffLast)
{
    // Weekdays count from 1 for Sunday, so the days "2,4,6" of the repeating case read as Mon,
    // Wed, Fri.
    const Settings gym {{"time", "07:30"}, {"enabled", "1"}, {"label", "Gym"}};
    const struct {
        const char* name;
        Settings settings;
        bool snoozed;
        QStringList lines;
    } cases[] = {
        {"snoozed", gym, true, {"Snoozed until 7:09 AM", "Gym"}},
        {"snoozed and off", {{"time", "07:30"}, {"label", "Gym"}}, true, {"Snoozed until 7:09 AM", "Gym"}},
        {"repeating", {{"time", "07:30"}, {"enabled", "1"}, {"label", "Gym"}, {"days", "2,4,6"}}, false,
            {"Gym", "Mon, Wed, Fri"}},
        {"later today", {{"time", "07:30"}, {"enabled", "1"}}, false, {"Today"}},
        {"past for today", {{"time", "06:00"}, {"enabled", "1"}}, false, {"Tomorrow"}},
        {"off", {{"time", "07:30"}, {"label", "Gym"}}, false, {"Gym", "Off"}},
        {"empty label", {{"time", "07:30"}, {"label", ""}}, false, {"Off"}},
        {"label of spaces", {{"time", "07:30"}, {"label", "  "}}, false, {"  ", "Off"}},
    };
    makeItemsOf(cases);
    for (qsizetype i = 0; i < std::ssize(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        // The clock stands at 7:00 and a snooze lasts nine minutes, hence "7:09 AM" in the
        // expected lines. It works for an alarm that is switched off too, and then hides the "Off"
        // line.
        if (cases[i].snoozed)
            alarms.snooze(items[i].id);
        const WidgetContext c = context(i);
        // An empty label gives no line at all, while a label of two spaces is kept as it is.
        EXPECT_EQ(AlarmSettings::info(c, AlarmSchedule(c.item.settings), clock.now()), cases[i].lines);
    }
    // The tile joins them with a middle dot on a bottom Dock.
    AlarmWidget tile(context(2));
    EXPECT_EQ(tile.title(), QStringLiteral("7:30 AM"));
    EXPECT_EQ(tile.caption(), QStringLiteral("Gym · Mon, Wed, Fri"));
    // On a side Dock the title leaves out the AM or PM that the bottom Dock shows.
    EXPECT_EQ(AlarmWidget(context(2, DockEdge::left)).title(), QStringLiteral("7:30"));
}

TEST_F(AlarmViewsTest, EachStateHasItsMenuAndItsTap)
{
    const struct {
        const char* name;
        Settings settings;
        // Brings the alarm into the state under test, before the tile is built.
        std::function<void(const QUuid&)> arrange;
        AlarmWidget::State state;
        QStringList menu;
        std::function<void(const QUuid&)> checkTap;
    } cases[] = {
        {"not set", {}, [](const QUuid&) {}, AlarmWidget::State::notSet, {"Edit…", "Enable", ""},
            [&](const QUuid& id) {
                // Without a time there is nothing to switch on: the tap opens the editor and
                // leaves the settings alone.
                EXPECT_NE(AlarmEditorWindow::find(id), nullptr);
                EXPECT_FALSE(settings(0).contains("enabled"));
            }},
        {"on", {{"time", "08:00"}, {"enabled", "1"}}, [](const QUuid&) {}, AlarmWidget::State::on,
            {"Edit…", "Disable", ""}, [&](const QUuid&) { EXPECT_EQ(settings(1).value("enabled"), "0"); }},
        {"off", {{"time", "8:5"}, {"enabled", "0"}}, [](const QUuid&) {}, AlarmWidget::State::off,
            {"Edit…", "Enable", ""},
            [&](const QUuid&) {
                EXPECT_EQ(settings(2).value("enabled"), "1");
                // Switching also rewrites the stored time in full form, so "8:5" becomes "08:05".
                EXPECT_EQ(settings(2).value("time"), "08:05");
            }},
        {"ringing", {{"time", "07:00"}, {"enabled", "1"}},
            [&](const QUuid& id) {
                // Sets the ring directly, without running the clock up to the alarm's time.
                alarms.setRinging({{id, clock.now()}});
            },
            AlarmWidget::State::ringing, {"Stop", "Snooze 9 min", "Edit…", "Disable", ""},
            [&](const QUuid& id) {
                // A tap on a ringing tile ends the ring and leaves the switch on. The same tap on
                // a quiet alarm would have written "0".
                EXPECT_FALSE(alarms.isRinging(id));
                EXPECT_EQ(settings(3).value("enabled"), "1");
            }},
        {"snoozed", {{"time", "07:00"}, {"enabled", "1"}}, [&](const QUuid& id) { alarms.snooze(id); },
            AlarmWidget::State::on, {"Cancel Snooze", "Edit…", "Disable", ""},
            [&](const QUuid& id) {
                EXPECT_FALSE(alarms.snoozed().contains(id)) << "a switch ends the snooze";
                EXPECT_EQ(settings(4).value("enabled"), "0");
            }},
    };
    // The checks name their item by number, such as settings(3) for the ringing case, so the order
    // of the cases matters.
    makeItemsOf(cases);
    for (qsizetype i = 0; i < std::ssize(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const QUuid id = items[i].id;
        cases[i].arrange(id);
        AlarmWidget tile(context(i));
        tile.resize(tile.context().size.toSize());
        tile.show();
        EXPECT_EQ(tile.state(), cases[i].state);
        // The menu is read before the click, which changes the state that it describes.
        EXPECT_EQ(menuTexts(i), cases[i].menu);
        QTest::mouseClick(&tile, Qt::LeftButton);
        cases[i].checkTap(id);
    }
}

// The bar's tiles are built before the application attaches the alarm clock. A tile and an open menu
// made then show "Stop" in the very check the alarm begins ringing, and leave it in the one it ends.
TEST_F(AlarmViewsTest, ATileMadeBeforeTheAlarmClockShowsTheRingInItsTick)
{
    // The alarm is due at 7:01, 60 s after the start. Passing false leaves the alarm clock
    // unattached until the tile and the menu exist.
    makeItems({{{"time", "07:01"}, {"enabled", "1"}, {"days", "1,2,3,4,5,6,7"}, {"label", "Gym"}}}, false);
    AlarmWidget tile(context());
    tile.resize(tile.context().size.toSize());
    tile.show();
    QMenu menu;
    AlarmMenu {context()}.addTo(menu);
    alarms.attach(*model);

    // The same menu object is read throughout, so these lists show its entries changing in place.
    const QStringList quiet {"Edit…", "Disable", ""};
    const QStringList ringing {"Stop", "Snooze 9 min", "Edit…", "Disable", ""};
    // One second short of the alarm: it is 7:00:59 and nothing has changed yet.
    scheduler.advance(59s);
    EXPECT_EQ(tile.state(), AlarmWidget::State::on);
    EXPECT_EQ(tile.caption(), QStringLiteral("Gym · Every day"));
    EXPECT_EQ(shownTexts(menu), quiet);
    scheduler.advance(1s);
    ASSERT_TRUE(alarms.isRinging(items[0].id));
    EXPECT_EQ(tile.state(), AlarmWidget::State::ringing);
    EXPECT_EQ(tile.title(), QStringLiteral("Stop"));
    EXPECT_TRUE(tile.isPulsing());
    EXPECT_EQ(shownTexts(menu), ringing);

    // The ring ends by itself a minute after it began, between two of the tile's minutes.
    scheduler.advance(60s);
    // A ring still lasts at 60 s and is over at 61 s, so the tile has to change at 7:02:01. A
    // redraw on the whole minute alone would miss that.
    EXPECT_EQ(tile.state(), AlarmWidget::State::ringing);
    scheduler.advance(1s);
    ASSERT_FALSE(alarms.isRinging(items[0].id));
    EXPECT_EQ(tile.state(), AlarmWidget::State::on);
    EXPECT_EQ(tile.caption(), QStringLiteral("Gym · Every day"));
    EXPECT_FALSE(tile.isPulsing());
    EXPECT_EQ(shownTexts(menu), quiet);
}

// A tap does what the alarm is at the moment of the tap, whatever the tile last drew: while it rings
// it stops it and changes nothing else; otherwise it switches it as its settings say now.
TEST_F(AlarmViewsTest, ATapActsOnTheAlarmAsItIsAtThatMoment)
{
    const Settings on {{"time", "07:30"}, {"enabled", "1"}};
    const struct {
        const char* name;
        // What changes after the tile drew, without the tile hearing of it.
        std::function<void(const QUuid&)> unheard;
        QString enabledAfter;
    } cases[] = {
        {"began ringing",
            [&](const QUuid& id) {
                // Starts from the current rings, because setRinging replaces the whole map and the
                // second item has to keep ringing for its own case.
                AlarmClock::Ringing ringing = alarms.ringing();
                ringing.insert(id, clock.now());
                alarms.setRinging(ringing);
            },
            "1"},
        {"stopped ringing",
            [&](const QUuid& id) {
                AlarmClock::Ringing ringing = alarms.ringing();
                // With the ring gone, the tap is an ordinary switch. The alarm was on, so it ends
                // at "0" although the tile still reads as ringing.
                ringing.remove(id);
                alarms.setRinging(ringing);
            },
            "0"},
        {"switched off by the alarm clock",
            [&](const QUuid& id) { model->setSetting(QStringLiteral("0"), QStringLiteral("enabled"), id); },
            "1"},
    };
    makeItems({on, on, on});
    // The second alarm rings before its tile is built, so that tile first draws the ringing state.
    alarms.setRinging({{items[1].id, clock.now()}});
    for (qsizetype i = 0; i < std::ssize(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const QUuid id = items[i].id;
        AlarmWidget tile(context(i));
        tile.resize(tile.context().size.toSize());
        tile.show();
        const AlarmWidget::State drawn = tile.state();
        {
            // Silences the alarm clock just for the change. The block ends with this scope, so the
            // click below works with signals on again.
            const QSignalBlocker unheard(alarms);
            cases[i].unheard(id);
        }
        // Without this the case would prove nothing: the tile has to be out of date when it is
        // tapped.
        ASSERT_EQ(tile.state(), drawn) << "the tile still shows what it drew";
        QTest::mouseClick(&tile, Qt::LeftButton);
        EXPECT_FALSE(alarms.isRinging(id));
        EXPECT_EQ(settings(i).value("enabled"), cases[i].enabledAfter);
        // Whatever the tap did, the time must come through unchanged.
        EXPECT_EQ(settings(i).value("time"), QStringLiteral("07:30"));
    }
}

// The system clock set back five minutes while the alarm rings: the tile reads "Stop" until the ring
// ends a minute after it began, and the alarm does not ring again as the clock passes its time anew.
TEST_F(AlarmViewsTest, AClockSetBackWhileRingingRingsOnceAndTheTileFollows)
{
    makeItems({{{"time", "07:01"}, {"enabled", "1"}, {"days", "1,2,3,4,5,6,7"}}});
    AlarmWidget tile(context());
    tile.resize(tile.context().size.toSize());
    tile.show();
    // Reaches 7:01:00, the second in which the ring begins.
    scheduler.advance(60s);
    ASSERT_EQ(tile.state(), AlarmWidget::State::ringing);

    // The clock goes from 7:01:00 back to 6:56:00. It passes 7:01 again 300 s later, well inside
    // the 600 s of the loop, so a second ring would be seen.
    clock.setNow(clock.now().addSecs(-300));
    // Starts at 1 for the second already seen ringing above. Seconds 1 to 60 of the loop add 60
    // more, which makes the expected 61.
    int ringingSeconds = 1;
    for (int second = 1; second <= 10 * 60; ++second) {
        scheduler.advance(1s);
        // Compared at every step, so the tile may neither lag behind the alarm clock nor run ahead
        // of it.
        EXPECT_EQ(tile.state() == AlarmWidget::State::ringing, alarms.isRinging(items[0].id)) << second;
        ringingSeconds += tile.state() == AlarmWidget::State::ringing;
    }
    EXPECT_EQ(ringingSeconds, 61) << "one ring of a minute, not two";
    EXPECT_EQ(tile.state(), AlarmWidget::State::on);
}

TEST_F(AlarmViewsTest, TheTileShowsItsStateAndRedrawsEveryMinuteWhileShown)
{
    // The first item has no settings and counts as not set. The second has a time but no "enabled"
    // entry, which reads as off.
    makeItems({{}, {{"time", "07:30"}, {"label", "Gym"}}});
    AlarmWidget unset(context(0));
    EXPECT_EQ(unset.title(), QStringLiteral("Alarm"));
    EXPECT_EQ(unset.caption(), QStringLiteral("Set a time"));
    EXPECT_EQ(unset.symbol()->symbol(), QStringLiteral("alarm"));
    EXPECT_FALSE(unset.symbol()->color());

    AlarmWidget tile(context(1));
    EXPECT_EQ(tile.state(), AlarmWidget::State::off);
    // A tile that is not shown runs no minute timer; showing it starts the timer and hiding it
    // stops it.
    EXPECT_FALSE(tile.isTicking());
    tile.resize(tile.context().size.toSize());
    tile.show();
    EXPECT_TRUE(tile.isTicking());

    // The alarm is switched off, yet a ring takes precedence over the switch in what the tile
    // shows.
    alarms.setRinging({{items[1].id, clock.now()}});
    EXPECT_EQ(tile.state(), AlarmWidget::State::ringing);
    EXPECT_EQ(tile.title(), QStringLiteral("Stop"));
    EXPECT_EQ(tile.symbol()->symbol(), QStringLiteral("alarm.waves.left.and.right.fill"));
    EXPECT_GE(tile.pulse(), AlarmWidget::pulseLow);
    EXPECT_TRUE(tile.isPulsing());
    // Hiding pauses the pulse although the alarm rings on, and showing the tile again resumes it.
    tile.hide();
    EXPECT_FALSE(tile.isPulsing());
    tile.show();
    EXPECT_TRUE(tile.isPulsing());
    alarms.setRinging({});
    EXPECT_FALSE(tile.isPulsing());
    // Once the ring is gone the state comes from the settings again, which still say off.
    EXPECT_EQ(tile.state(), AlarmWidget::State::off);
    EXPECT_EQ(tile.caption(), QStringLiteral("Gym · Off"));
    tile.hide();
    EXPECT_FALSE(tile.isTicking());
}

TEST_F(AlarmViewsTest, AnUnsetTileReadsWholeOnEveryEdgeAndSize)
{
    makeItems({{}});
    for (const double unit : {32.0, 64.0}) {
        for (const DockEdge edge : {DockEdge::left, DockEdge::bottom, DockEdge::right}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2").arg(rawName(edge)).arg(unit).toStdString());
            WidgetContext c = context(0, edge);
            // The context was sized for its own unit, so the size is computed anew after the unit
            // changes. Otherwise the tile would keep its old measure at both 32 and 64.
            c.unit = unit;
            c.size = size(unit, c.style, edge);
            AlarmWidget tile(c);
            tile.resize(c.size.toSize());
            tile.show();
            // The texts have to fit at the full headline font, not by shrinking it.
            EXPECT_EQ(tile.readout()->titleFont(), c.headlineFont());
            // An empty list means that neither text was found cut, with the symbol taken into
            // account.
            EXPECT_EQ(
                cutParts(tile, *tile.readout(), {"Alarm", "Set a time"}, tile.symbol()), QStringList {});
            saveSnapshot(renderWidget(tile, Qt::white), QStringLiteral("%1-%2").arg(rawName(edge)).arg(unit));
        }
    }
}

TEST_F(AlarmViewsTest, ASwitchedOffAlarmDimsItsIconWithItsTexts)
{
    // The first and third items both lack "enabled", but the third has no time either. It counts
    // as not set and keeps full opacity, as just an alarm that is set and off is dimmed.
    makeItems({{{"time", "07:30"}}, {{"time", "07:30"}, {"enabled", "1"}}, {}});
    const struct {
        const char* state;
        qreal opacity;
    } cases[] = {{"off", AlarmWidget::dimmedOpacity}, {"on", 1}, {"not set", 1}};
    for (qsizetype i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].state);
        for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
            AlarmWidget tile(context(i, edge));
            EXPECT_EQ(tile.symbolOpacity(), cases[i].opacity);
        }
    }
    // Switching on brightens the icon of the same tile.
    AlarmWidget tile(context(0));
    tile.show();
    QTest::mouseClick(&tile, Qt::LeftButton);
    // The tap changed the model, and this hands the tile the new settings to draw from.
    tile.setContext(context(0));
    EXPECT_EQ(tile.symbolOpacity(), 1);
}

// In the bar the tile lies inside the widget's rounded cut: switched off, on and off again, its
// symbol and texts dim and brighten there, drawn part by part and whole, with no Qt message.
TEST_F(AlarmViewsTest, DimmingDrawsInsideTheRoundedCutWithNoQtMessage)
{
    makeItems({{{"time", "07:30"}}});
    for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
        SCOPED_TRACE(int(edge));
        AlarmWidget tile(context(0, edge));
        tile.resize(tile.context().size.toSize());
        RoundedCutHost host(tile);
        // A window that is not exposed gets no paint events, and the repaints below would then
        // test nothing.
        ASSERT_TRUE(host.isExposed());
        // One tile goes through all three values, so both the dimming and the brightening happen
        // on a tile that has been drawn before.
        for (const char* enabled : {"0", "1", "0"}) {
            model->setSetting(QString::fromLatin1(enabled), QStringLiteral("enabled"), items[0].id);
            tile.setContext(context(0, edge));
            host.repaintAll();
            // Compares the characters; the == operator on two C strings would compare their
            // addresses.
            const qreal dimmed = qstrcmp(enabled, "0") == 0 ? AlarmWidget::dimmedOpacity : 1;
            EXPECT_EQ(tile.symbolOpacity(), dimmed);
            EXPECT_EQ(tile.readout()->opacity(), dimmed);
        }
    }
}

TEST_F(AlarmViewsTest, OnlyARingingTileIsFilledWithTheBrandColour)
{
    makeItems({{}, {{"time", "07:30"}, {"enabled", "1"}, {"label", "Gym"}},
        {{"time", "07:30"}, {"label", "Gym"}}, {{"time", "07:30"}, {"enabled", "1"}}});
    alarms.setRinging({{items[3].id, clock.now()}});
    // In the order of the items above, with the ringing one at index 3.
    const char* names[] = {"notSet", "on", "off", "ringing"};
    for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
        for (qsizetype i = 0; i < items.size(); ++i) {
            AlarmWidget tile(context(i, edge));
            tile.resize(tile.context().size.toSize());
            const QImage image = renderWidget(tile, Qt::white);
            saveSnapshot(image, QStringLiteral("%1-%2").arg(rawName(edge), QLatin1String(names[i])));
            // A corner pixel: the card's faint fill, or the pulsing brand fill at 55 % or more.
            const QColor corner = image.pixelColor(2, image.height() / 2);
            // The tile is drawn over white, so a faint fill leaves all three channels high. The
            // brand fill keeps red high and pulls green and blue down, and the limits leave room
            // for any phase of the pulse.
            const bool reddish = corner.red() > 200 && corner.green() < 180 && corner.blue() < 160;
            EXPECT_EQ(reddish, i == 3) << names[i] << " " << corner.name().toStdString();
        }
    }
}

TEST_F(AlarmViewsTest, ToggleWritesAReadableTimeAndEndsASnooze)
{
    // "seven" cannot be read as a time, so the switch has to replace it with the default.
    makeItems({{{"time", "seven"}, {"enabled", "1"}}});
    alarms.snooze(items[0].id);
    AlarmSettings::toggle(context());
    // Compares the whole map: 7:00 is written in place of the unreadable time, the switch goes
    // from on to off, and no other key appears.
    EXPECT_EQ(settings(), (Settings {{"time", "07:00"}, {"enabled", "0"}}));
    EXPECT_TRUE(alarms.snoozed().isEmpty());
}

TEST(AlarmSettings, WeekdayNamesFollowTheLanguageAndTheWeekTheRegion)
{
    // Language and region differ on purpose: German names, with a week that starts on Sunday as in
    // the United States. A German week would start on Monday.
    const QLocale us("en_US");
    const Calendar region {QTimeZone::utc(), Calendar::weekday(us.firstDayOfWeek()), us};
    const Calendar calendar = AlarmSettings::calendar(QLocale(QLocale::German), region);
    EXPECT_EQ(AlarmSchedule::orderedWeekdays(calendar).front(), 1); // Sunday
    EXPECT_EQ(calendar.locale.dayName(Qt::Sunday, QLocale::NarrowFormat), QStringLiteral("S"));
    // This is the check that tells the languages apart, since the narrow Sunday is "S" in English
    // as well.
    EXPECT_EQ(calendar.shortWeekdaySymbol(2), QStringLiteral("Mo."));
}

// Started under a C locale (LANG=C.UTF-8, as in a container or a service's environment) the program
// reads English: the editor's day letters are the English ones, not the C locale's numbers, and its
// time shows hours and minutes (in the region's 24 hours) without the C locale's seconds.
TEST_F(AlarmViewsTest, UnderACLocaleTheEditorReadsAsEnglish)
{
    makeItems({{{"time", "07:05"}, {"days", "2,3"}}});
    // Replaces the fixture's English locale until the end of the test with the one the program
    // would choose under C.
    const ScopedLocale run(AppLanguage::runLocale(QLocale::c(), AppLanguage::english));
    // The region is shared by the whole process, so the earlier value is kept and put back at the
    // end.
    const std::optional<QLocale> before = Region::current();
    Region::setCurrent(QLocale::c());
    AlarmEditorWindow* editor = AlarmEditorWindow::show(context(0));
    ASSERT_NE(editor, nullptr);
    QStringList letters;
    for (const QToolButton* button : editor->dayButtons())
        letters << button->text();
    EXPECT_EQ(letters.join(u' '), "M T W T F S S") << "the C locale's weeks begin on Monday";
    // The letters T and S each stand for two days, so the full name is given to assistive
    // technology.
    EXPECT_EQ(editor->dayButtons()[0]->accessibleName(), "Monday");
    const QTimeEdit* time = editor->timeField();
    EXPECT_EQ(time->displayFormat(), "HH:mm");
    EXPECT_EQ(time->text(), "07:05");
    editor->close();
    // Deletes the editor while the C region is still in force, before the old one returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Region::setCurrent(before);
}

TEST_F(AlarmViewsTest, EveryTextOfTheEditorIsTranslatable)
{
    makeItems({{{"label", "Gym"}}});
    // The day letters and the time come from the locale, which speaks the application's language.
    QStringList fixed {QStringLiteral("Gym"), QStringLiteral("AM"), QStringLiteral("PM")};
    // Collects the names in three lengths, as a button shows the narrow one and carries the long
    // one as its accessible name.
    const Calendar calendar = AlarmSettings::calendar();
    for (int day = 1; day <= 7; ++day)
        fixed << calendar.locale.dayName(Calendar::dayOfWeek(day), QLocale::NarrowFormat)
              << calendar.locale.dayName(Calendar::dayOfWeek(day), QLocale::LongFormat)
              << calendar.shortWeekdaySymbol(day);
    for (const Marking marking : markings) {
        SCOPED_TRACE(markingName(marking));
        // Installed before the editor is built, so that its texts pass through the marking
        // translator. A text that comes out unmarked was not translated.
        const auto translator = markingTranslator(marking);
        AlarmEditorWindow* editor = AlarmEditorWindow::show(context(0));
        ASSERT_NE(editor, nullptr);
        UnmarkedTexts texts(fixed);
        EXPECT_TRUE(texts.walk(*editor).found().isEmpty()) << texts.found().join(u'\n').toStdString();
        editor->close();
        // The editor has to be gone before the next round, because show() returns the window
        // already open for an item, with the texts of the previous translator.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(AlarmViewsTest, EditorsCountOnceEachAndSaveSwitchesTheAlarmOn)
{
    makeItems({{{"time", "06:15"}, {"days", "2,3"}, {"label", "Old"}}, {}});
    AlarmEditorWindow* first = AlarmEditorWindow::show(context(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Alarm"));
    EXPECT_EQ(first->size(), AlarmEditorWindow::windowSize);
    // Asking again for the same item gives the same window and does not raise the foreground
    // count, which goes up once per open editor.
    EXPECT_EQ(AlarmEditorWindow::show(context(0)), first);
    EXPECT_EQ(foreground.depth(), 1);
    AlarmEditorWindow* second = AlarmEditorWindow::show(context(1));
    EXPECT_EQ(foreground.depth(), 2);
    // A new alarm opens at 7:00, with no day and the placeholder, in the region's week order.
    EXPECT_EQ(second->timeField()->time(), QTime(7, 0));
    EXPECT_TRUE(second->weekdays().isEmpty());
    EXPECT_EQ(second->labelField()->placeholderText(), QStringLiteral("Alarm"));
    EXPECT_EQ(second->note()->text(), QStringLiteral("Rings once, then switches off."));
    // The week starts where the user's region starts it; its letters speak the interface's language.
    const int firstDay = Calendar::weekday(QLocale::system().firstDayOfWeek());
    // Compared with the system's region rather than a fixed day, so the test holds on a machine
    // with any week start.
    EXPECT_EQ(second->dayOrder().front(), firstDay);
    EXPECT_EQ(second->dayButtons().front()->text(),
        QLocale().dayName(Calendar::dayOfWeek(firstDay), QLocale::NarrowFormat));

    // Gives the save below a snooze to end.
    alarms.snooze(items[0].id);
    // This alarm repeats on two days, so its note differs from the one-shot note of the new alarm.
    EXPECT_EQ(first->note()->text(), QStringLiteral("Rings while pelvane is running."));
    for (const int day : {2, 3}) // clear both days
        first
            ->dayButtons()[std::size_t(std::ranges::find(first->dayOrder(), day) - first->dayOrder().begin())]
            ->click();
    // The 30 seconds are there to be dropped: the stored time is "05:45".
    first->timeField()->setTime(QTime(5, 45, 30));
    // The tab and the spaces around the word are trimmed on saving.
    first->labelField()->setText(QStringLiteral("\t Run  "));
    QTest::keyClick(first->labelField(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(AlarmEditorWindow::find(items[0].id), nullptr);
    // With both days cleared the "days" key is gone, not left empty. Saving also adds "enabled",
    // which the item did not have before.
    EXPECT_EQ(settings(0), (Settings {{"time", "05:45"}, {"label", "Run"}, {"enabled", "1"}}));
    EXPECT_TRUE(alarms.snoozed().isEmpty());
    EXPECT_EQ(foreground.depth(), 1);
    // The second editor is still open, so the program stays a regular application. It becomes an
    // accessory again when the last editor closes.
    EXPECT_EQ(policy.policy, ActivationPolicy::Policy::regular);

    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(foreground.depth(), 0);
    EXPECT_EQ(policy.policy, ActivationPolicy::Policy::accessory);
}

TEST_F(AlarmViewsTest, CancelEscapeAndTheCloseButtonWriteNothing)
{
    makeItems({{{"time", "06:15"}, {"label", "Keep"}}});
    const Settings before = settings();
    // Three ways out that must all discard: rejecting, Escape typed in the label field, and
    // closing the window.
    const std::function<void(AlarmEditorWindow&)> ways[] = {
        [](AlarmEditorWindow& editor) { editor.reject(); },
        [](AlarmEditorWindow& editor) { QTest::keyClick(editor.labelField(), Qt::Key_Escape); },
        [](AlarmEditorWindow& editor) { editor.close(); },
    };
    for (const auto& close : ways) {
        AlarmEditorWindow* editor = AlarmEditorWindow::show(context());
        // Change the label and a day first, so that a way out that saved would leave a trace in
        // the settings.
        editor->labelField()->setText(QStringLiteral("Changed"));
        editor->dayButtons().front()->click();
        close(*editor);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(AlarmEditorWindow::find(items[0].id), nullptr);
        // Every way out has to give back the foreground count its editor took, or the program
        // would stay in the foreground.
        EXPECT_EQ(foreground.depth(), 0);
    }
    // Checked once after all three rounds, since a write in any of them would still be visible
    // here.
    EXPECT_EQ(settings(), before);
}

} // namespace
