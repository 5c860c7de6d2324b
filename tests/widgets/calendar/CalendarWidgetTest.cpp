/*
 * Runs calendar tiles against a store, a clock and a scheduler that the tests control, and checks
 * what the tiles show, when they use the calendar service and what their clicks do. Events are put
 * into the store first; the service loads them, and the tile turns them into labels that the tests
 * read back from its child widgets. Time moves when a test advances the scheduler, which also
 * brings the ticks and the gathered store changes. An option changed on an item reaches an
 * existing tile once it is handed a new context. Roll animations are the exception: they run in
 * real time and have to be waited for.
 */
#include "widgets/calendar/CalendarWidget.h"

#include "support/GermanCatalogue.h"
#include "support/Patience.h"
#include "support/RunningAnimations.h"
#include "support/Snapshot.h"
#include "support/WholeTexts.h"
#include "widgets/calendar/CalendarAgenda.h"
#include "widgets/calendar/CalendarColumn.h"
#include "widgets/calendar/CalendarDateTile.h"
#include "widgets/calendar/CalendarFixtures.h"
#include "widgets/calendar/EventStoreAccessPrompt.h"
#include "widgets/calendar/VideoCallButton.h"
#include "widgets/host/WidgetRegistry.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/RollingText.h"
#include "widgets/kit/WindowConcealment.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

using Settings = QMap<QString, QString>;
using namespace std::chrono_literals;

const QString meeting = QStringLiteral("https://meet.google.com/abc-defg-hij");

// The tests share a present of Monday the 5th at 10:00, so at(0, 10, 45) is 45 minutes ahead and
// at(1, 10, 1) is a day and a minute ahead. Where a test advances the scheduler, later events have
// to be placed from clock.now() instead.
class CalendarWidgetTest : public CalendarTest {
protected:
    // The item's tile as the bar makes it, sized and shown.
    std::unique_ptr<CalendarWidget> show(const DockItem& item) { return show(contextOf(item)); }
    // The item's tile on a Dock at `edge` with icons `unit` points high, in the style `shown`.
    std::unique_ptr<CalendarWidget> show(
        const DockItem& item, DockEdge edge, double unit, const WidgetStyle& shown)
    {
        // The item is looked up again in the layout by its id, so the context carries the settings
        // stored there and not those of the caller's copy. The item must therefore already have
        // been added.
        return show(WidgetContext {
            *own->layout().findItem(item.id), own.get(), edge, unit, shown, size(unit, shown, edge)});
    }
    static std::unique_ptr<CalendarWidget> show(const WidgetContext& context)
    {
        // The registry hands back a plain pointer, which the unique_ptr owns from here on. The
        // cast relies on the calendar kind being made as a CalendarWidget.
        auto tile = std::unique_ptr<CalendarWidget>(
            static_cast<CalendarWidget*>(WidgetRegistry::view(WidgetKind::calendar, context)));
        tile->resize(context.size.toSize());
        tile->show();
        return tile;
    }
    // Hands the tile its item's context anew, as the host does after a change.
    void update(CalendarWidget& tile, const DockItem& item)
    {
        // The context goes first, because the new size is read from the tile's own context on the
        // next line.
        tile.setContext(contextOf(item));
        tile.resize(tile.context().size.toSize());
    }
    static QStringList titles(const QList<CalendarEventItem>& events)
    {
        QStringList result;
        for (const CalendarEventItem& event : events)
            result << event.title;
        return result;
    }
    // Minutes count from the present and may be negative: -15 to 1 is an event under way that ends
    // in a minute.
    struct Planned {
        const char* title;
        int startMinutes;
        int endMinutes;
        const char* calendar = "work";
    };
    // Events that many minutes from the clock's present, loaded by the service.
    void showEvents(const QList<Planned>& planned)
    {
        // The present is read once, so that all the events of one call are placed from the same
        // instant.
        const QDateTime now = clock.now();
        store.occurrences.clear();
        for (const Planned& p : planned)
            store.occurrences << event(
                p.title, now.addSecs(p.startMinutes * 60), now.addSecs(p.endMinutes * 60), p.calendar);
        service.reload(EntityType::event);
    }
    static bool rolls(const QObject& root)
    {
        // The search goes through all descendants, so a tile without any RollingText simply counts
        // as not rolling.
        const auto figures = root.findChildren<RollingText*>();
        return std::ranges::any_of(figures, &RollingText::isRolling);
    }
    static QStringList texts(const QWidget& root)
    {
        QStringList result;
        // Visibility is asked relative to `root`, so labels of a hidden layout part are left out,
        // while those of a tile that is itself hidden would still be read.
        for (const ElidedLabel* label : root.findChildren<ElidedLabel*>())
            if (label->isVisibleTo(&root))
                result << label->text();
        return result;
    }
};

TEST_F(CalendarWidgetTest, TheDateStyleNeverTouchesTheCalendarsAndAStyleSwitchActivatesAgain)
{
    // No calendars: every activation then loads, which makes each one visible.
    store.eventCalendars.clear();
    const DockItem item = addItem({{"style", "date"}});
    auto tile = show(item);
    EXPECT_EQ(tile->layout(), CalendarWidget::Layout::dateOnly);
    ASSERT_TRUE(tile->dateTile());
    EXPECT_EQ(tile->dateTile()->weekdayText(), "MON");
    EXPECT_EQ(tile->dateTile()->dayText(), "5");
    EXPECT_EQ(store.connectRequests, 0);
    EXPECT_FALSE(tile->holdsService());
    EXPECT_EQ(tile->date().secsTo(clock.now()), 0);

    // `connects` and `fetches` are running totals, not counts per step. Going from "date" to
    // "next" connects once and fetches once; each later switch to a style with events adds a fetch
    // but no connection. "date" leaves the total at 3, and the unknown style, laid out with
    // events, brings it to 4.
    const struct {
        const char* style;
        int connects;
        qsizetype fetches;
    } steps[] = {{"next", 1, 1}, {"agenda", 1, 2}, {"dateNext", 1, 3}, {"date", 1, 3}, {"unknown", 1, 4}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.style);
        set(item, QStringLiteral("style"), QString::fromLatin1(step.style));
        update(*tile, item);
        EXPECT_EQ(store.connectRequests, step.connects);
        EXPECT_EQ(store.eventFetches.size(), step.fetches);
    }
    // Another option of the same style asks nothing.
    set(item, QStringLiteral("allDay"), QStringLiteral("hide"));
    // The context is new but the style is not, so the fetch total has to stay at 4.
    update(*tile, item);
    EXPECT_EQ(store.eventFetches.size(), 4);
    // An unknown style lays out as "dateNext".
    EXPECT_TRUE(tile->dateTile());
    EXPECT_EQ(tile->layout(), CalendarWidget::Layout::bottom);
}

// Without the calendar service the tile reads so (the whole of it in its tooltip) and its click opens
// the popout, which says the rest: nothing on Linux grants access, so nothing is asked for.
TEST_F(CalendarWidgetTest, WithoutTheServiceTheTileSaysSoAndItsClickOpensThePopout)
{
    // Set before the first tile is made, so that the connection attempt made on showing it fails
    // and the access reads as denied.
    store.connects = false;
    for (const char* style : {"dateNext", "next", "agenda"}) {
        SCOPED_TRACE(style);
        const DockItem item = addItem({{"style", style}});
        auto tile = show(item);
        ASSERT_EQ(service.eventAccess(), EventStoreAccess::denied);
        ASSERT_EQ(tile->layout(), CalendarWidget::Layout::prompt);
        ASSERT_TRUE(tile->prompt());
        EXPECT_EQ(tile->prompt()->geometry(), tile->rect());
        EXPECT_EQ(tile->prompt()->textLines().join(u' '), "No calendar service");
        EXPECT_TRUE(tile->prompt()->toolTip().contains("(Evolution Data Server)"));
        // Nothing there changes with the time.
        EXPECT_FALSE(tile->isTicking());
        // The count is taken after the tile has been shown, since showing it may connect too; what
        // follows measures the clicks alone.
        const int connects = store.connectRequests;
        // The two clicks land in opposite corners, four pixels from the edges. Together with the
        // geometry check above this shows that the prompt covers the whole tile and that a click
        // outside its words counts as well.
        QTest::mouseClick(tile->prompt(), Qt::LeftButton, {}, QPoint(tile->width() - 4, 4));
        EXPECT_TRUE(controller.isShowing(item.id));
        QTest::mouseClick(tile->prompt(), Qt::LeftButton, {}, QPoint(4, tile->height() - 4));
        EXPECT_FALSE(controller.isShowing(item.id)) << "the same click closes it";
        EXPECT_EQ(store.connectRequests, connects);
        EXPECT_TRUE(workspace.openedURLs.isEmpty());
    }
    // The service comes: the tile switches by itself.
    store.connects = true;
    const DockItem item = addItem();
    auto tile = show(item);
    store.setState(EventStore::State::connected);
    // State changes are gathered for changeCoalescing before they take effect, so the scheduler
    // has to move that far before the tile is looked at.
    scheduler.advance(EventStoreService::changeCoalescing);
    EXPECT_EQ(tile->layout(), CalendarWidget::Layout::bottom);
    EXPECT_TRUE(tile->isTicking());
}

TEST_F(CalendarWidgetTest, ATileFillsAgainByItselfWhenItsCalendarsComeBack)
{
    store.occurrences = {event("Review", at(0, 11), at(0, 12))};
    const DockItem item = addItem({{"style", "next"}});
    auto tile = show(item);
    ASSERT_EQ(tile->layout(), CalendarWidget::Layout::bottom);
    ASSERT_EQ(tile->shownEvents().size(), 1);

    // The data server leaves the bus: the event stays, never the prompt, until it comes back; then
    // what changed meanwhile shows, unclicked.
    store.setState(EventStore::State::failed);
    scheduler.advance(EventStoreService::changeCoalescing);
    EXPECT_EQ(tile->layout(), CalendarWidget::Layout::bottom);
    EXPECT_EQ(tile->shownEvents().size(), 1);
    // The event is replaced while the store is down. Its new title later tells a real reload from
    // the old event merely having been kept.
    store.occurrences = {event("Planning", at(0, 11), at(0, 12))};
    store.setState(EventStore::State::connected);
    scheduler.advance(EventStoreService::changeCoalescing);
    EXPECT_EQ(tile->layout(), CalendarWidget::Layout::bottom);
    ASSERT_EQ(tile->shownEvents().size(), 1);
    EXPECT_EQ(tile->shownEvents()[0].title, QStringLiteral("Planning"));

    // Lost, and nobody brings it back: the tile in sight keeps the event and asks again within a
    // minute.
    store.connects = false;
    // `connects` was turned off before this failure, so an attempt to reconnect cannot succeed
    // until the test allows it.
    store.setState(EventStore::State::failed);
    scheduler.advance(EventStoreService::changeCoalescing);
    EXPECT_EQ(tile->layout(), CalendarWidget::Layout::bottom);
    EXPECT_EQ(tile->shownEvents().size(), 1);
    // Counted after the failure has been handled. One tickInterval later there must be exactly one
    // more request, neither none nor a burst of them.
    const int connects = store.connectRequests;
    store.connects = true;
    scheduler.advance(EventStoreService::tickInterval);
    EXPECT_EQ(store.connectRequests, connects + 1);
    EXPECT_EQ(tile->layout(), CalendarWidget::Layout::bottom);
    EXPECT_EQ(tile->shownEvents().size(), 1);
}

TEST_F(CalendarWidgetTest, AClickAnywhereTogglesThePopout)
{
    for (const char* style : {"date", "dateNext"}) {
        SCOPED_TRACE(style);
        const DockItem item = addItem({{"style", style}});
        auto tile = show(item);
        click(*tile);
        EXPECT_TRUE(controller.isShowing(item.id));
        click(*tile);
        EXPECT_FALSE(controller.isShowing(item.id));
    }
}

TEST_F(CalendarWidgetTest, TheAgendaShowsTheFirstThreeEventsOnEveryEdge)
{
    // Four events lie within the next 24 hours, so "Four" is missing because of the limit of three
    // and not because it is too far ahead.
    store.occurrences = {event("One", at(0, 10, 45), at(0, 12)), event("Two", at(0, 12), at(0, 13)),
        event("Three", at(0, 14), at(0, 15)), event("Four", at(0, 16), at(0, 17))};
    for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
        SCOPED_TRACE(rawName(edge).toStdString());
        const DockItem item = addItem({{"style", "agenda"}}, edge);
        auto tile = show(item);
        saveSnapshot(renderWidget(*tile, Qt::white), rawName(edge));
        EXPECT_EQ(titles(tile->shownEvents()), QStringList({"One", "Two", "Three"}));
        const QStringList shown = texts(*tile);
        EXPECT_TRUE(shown.contains("Three"));
        EXPECT_FALSE(shown.contains("Four"));
        EXPECT_TRUE(tile->dateTile());
        // CalendarAgenda is looked up on the bottom edge alone; for the left edge the shown events
        // and label texts checked above have to do. "One" starts at 10:45, hence "in 45 min".
        if (edge == DockEdge::bottom) {
            auto* agenda = tile->content()->findChild<CalendarAgenda*>();
            ASSERT_TRUE(agenda);
            EXPECT_EQ(agenda->titles().size(), 3);
            EXPECT_EQ(agenda->times()[0]->text(), "in 45 min");
        }
    }
}

TEST_F(CalendarWidgetTest, EachStyleShowsItsPartsOnEachEdge)
{
    store.occurrences = {event("Standup", at(0, 10, 20), at(0, 10, 40))};
    const struct {
        const char* style;
        DockEdge edge;
        bool dateTile;
    } cases[] = {
        {"dateNext", DockEdge::bottom, true},
        {"next", DockEdge::bottom, false},
        {"dateNext", DockEdge::right, true},
        {"next", DockEdge::left, false},
    };
    // The date tile depends on the style and not on the edge, while the title, the time and the
    // hold on the service are expected in all four cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + rawName(c.edge).toStdString());
        const DockItem item = addItem({{"style", c.style}}, c.edge);
        auto tile = show(item);
        EXPECT_EQ(bool(tile->dateTile()), c.dateTile);
        const QStringList shown = texts(*tile);
        EXPECT_TRUE(shown.contains("Standup"));
        EXPECT_TRUE(shown.contains("in 20 min"));
        EXPECT_TRUE(tile->holdsService());
    }
}

// The next event's time, in the title font, reads whole at the day's widest times with either
// marker and with the next day's weekday, on every edge at the smallest and a large icon size.
TEST_F(CalendarWidgetTest, TheNextEventsTimeReadsWholeAtTheWidestTimes)
{
    // Cut texts are collected over all 48 combinations (four starts, two styles, three edges, two
    // sizes) and reported together, so that one failing run names each of them.
    QStringList cut;
    // The last start is 23 hours and 58 minutes ahead: still inside the 24 hours that are shown,
    // yet on the next day, so its label carries a weekday as well.
    for (const QDateTime& start : {at(0, 12, 59), at(0, 22, 10), at(0, 23, 59), at(1, 9, 58)}) {
        store.occurrences = {event("Review", start, start.addSecs(1800))};
        for (const char* style : {"next", "dateNext"}) {
            for (const DockEdge edge : {DockEdge::bottom, DockEdge::left, DockEdge::right}) {
                const DockItem item = addItem({{"style", style}}, edge);
                // Qualified because the loop variable `style` hides the function of the same name.
                const WidgetStyle shown = pelvane::style(WidgetKind::calendar, QString::fromLatin1(style));
                for (const double unit : {32.0, 64.0}) {
                    const auto tile = show(item, edge, unit, shown);
                    EXPECT_TRUE(texts(*tile).contains("Review"));
                    for (const QString& text : cutTexts(*tile))
                        cut << QStringLiteral("%1 %2 %3 at %4: %5")
                                   .arg(QString::fromLatin1(style), rawName(edge))
                                   .arg(unit)
                                   .arg(start.toString(u"ddd HH:mm"), text);
                }
            }
        }
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

TEST_F(CalendarWidgetTest, NoEventsInTheNextDayShowsTheEmptyState)
{
    // Ended, and a day and a minute ahead.
    store.occurrences = {event("Past", at(0, 8), at(0, 10)), event("Later", at(1, 10, 1), at(1, 11))};
    for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
        const DockItem item = addItem({{"style", "next"}}, edge);
        auto tile = show(item);
        EXPECT_TRUE(tile->shownEvents().isEmpty());
        // The whole list is compared, so a leftover title or time label would fail here too.
        EXPECT_EQ(texts(*tile), QStringList({"No events", "Next 24 hours"}));
        EXPECT_FALSE(tile->videoButton());
    }
}

// "No events" over "Next 24 hours" in every style, on every edge and at every size, in English and
// in German ("Keine Termine", "Nächste 24 Stunden"): in a side Dock's narrow column each breaks
// between its words before it would be cut.
TEST_F(CalendarWidgetTest, TheEmptyStateReadsWholeInEveryLanguageOnEveryEdgeAndSize)
{
    // Declared outside the loops because the application keeps using it for as long as it is
    // installed, across all the tiles of the German pass.
    QTranslator german;
    ASSERT_TRUE(loadGermanCatalogue(german));
    QStringList cut;
    for (const bool inGerman : {false, true}) {
        // English runs first without a translator. Installing it before any tile of the second
        // pass is made lets those tiles take up the German words as they are built.
        if (inGerman)
            QCoreApplication::installTranslator(&german);
        for (const WidgetStyle& shown : styles(WidgetKind::calendar)) {
            for (const DockEdge edge : {DockEdge::bottom, DockEdge::left, DockEdge::right}) {
                const DockItem item = addItem({{"style", shown.id}}, edge);
                for (const double unit : {32.0, 40.0, 48.0, 56.0, 64.0, 80.0, 96.0}) {
                    const auto tile = show(item, edge, unit, shown);
                    // The "date" style shows no events and so has no empty state; it is still
                    // checked for cut texts below.
                    if (shown.id != u"date") {
                        EXPECT_TRUE(texts(*tile).contains(inGerman ? "Keine Termine" : "No events"))
                            << shown.id.toStdString() << " " << rawName(edge).toStdString() << " " << unit;
                    }
                    for (const QString& text : cutTexts(*tile))
                        cut << QStringLiteral("%1 %2 %3 %4: %5")
                                   .arg(inGerman ? QStringLiteral("de") : QStringLiteral("en"), shown.id,
                                       rawName(edge))
                                   .arg(unit)
                                   .arg(text);
                }
            }
        }
        // Without this the tests that run afterwards in the same process would read German labels
        // and fail on their English ones.
        if (inGerman)
            QCoreApplication::removeTranslator(&german);
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

TEST_F(CalendarWidgetTest, TheVideoButtonOnlyForTheFirstEventOfTheEventStylesOnABottomDock)
{
    // The link stands inside a sentence, and the click further down must open the bare address
    // without the words before it.
    const QString link = QStringLiteral("Join at ") + meeting;
    // In the last case the first event has no link and the second has one: the button must not
    // appear on behalf of a later event.
    const struct {
        const char* name;
        const char* style;
        DockEdge edge;
        bool firstHasLink;
        bool button;
    } cases[] = {
        {"dateNext at the bottom", "dateNext", DockEdge::bottom, true, true},
        {"next at the bottom", "next", DockEdge::bottom, true, true},
        {"agenda at the bottom", "agenda", DockEdge::bottom, true, false},
        {"dateNext on the left", "dateNext", DockEdge::left, true, false},
        {"next on the right", "next", DockEdge::right, true, false},
        {"only the second event has one", "dateNext", DockEdge::bottom, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.occurrences = {event("First", at(0, 11), at(0, 12), "work", false,
                                 c.firstHasLink ? std::optional(link) : std::nullopt),
            event("Second", at(0, 13), at(0, 14), "work", false, link)};
        // The store's events change from case to case, so the service is made to load them again
        // before the next tile is shown.
        service.reload(EntityType::event);
        const DockItem item = addItem({{"style", c.style}}, c.edge);
        auto tile = show(item);
        ASSERT_EQ(bool(tile->videoButton()), c.button);
        if (!c.button)
            continue;
        saveSnapshot(renderWidget(*tile, Qt::white), QString::fromLatin1(c.style));
        VideoCallButton* button = tile->videoButton();
        // The width follows 0.434 of the reference height, rounded up, with a tolerance of one
        // pixel.
        EXPECT_NEAR(button->width(), std::ceil(0.434 * tile->context().referenceHeight()), 1);
        EXPECT_EQ(button->toolTip(), "Join Video Call");
        // At the trailing end.
        EXPECT_GT(button->geometry().center().x(), tile->width() * 3 / 4);
        // Cleared in each case, since the workspace is shared by the whole test and the list is
        // compared in full below.
        workspace.openedURLs.clear();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        EXPECT_EQ(workspace.openedURLs, QStringList {meeting});
        // The button keeps its click to itself: the link opens, and the popout that a click
        // elsewhere on the tile would toggle stays closed.
        EXPECT_FALSE(controller.isShowing(item.id));
    }
}

TEST_F(CalendarWidgetTest, AMeetingLinkOpensOnlyAsAWebLinkWithAHost)
{
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://meet.google.com/abc-defg-hij", true},
        {"http://zoom.us/j/1", true},
        {"file:///etc/passwd", false},
        {"smb://server/share", false},
        {"javascript:alert(1)", false},
        {"https:///no-host", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        workspace.openedURLs.clear();
        bool after = false;
        // The callback refers to `after`, which is declared first and so outlives the button. It
        // has to run in all the cases, whether or not the address was opened.
        VideoCallButton button(QString::fromLatin1(c.url), 26, VideoCallButton::Look::popout, &workspace,
            [&after] { after = true; });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
        EXPECT_EQ(workspace.openedURLs, c.opens ? QStringList {c.url} : QStringList {});
        EXPECT_TRUE(after);
    }
}

TEST_F(CalendarWidgetTest, UpcomingEventsKeepTheItemsOptionsAndPreferTimedOnes)
{
    const auto item = [](const EventStore::Occurrence& o) { return o.item; };
    // At 10:00 all three events are upcoming or under way: the holiday lasts all day, "Ongoing"
    // runs from 9 to 11 and "Hidden meeting" starts at 11.
    const QList<CalendarEventItem> events = {
        item(event("Holiday", at(0, 0), at(1, 0), "home", true)),
        item(event("Hidden meeting", at(0, 11), at(0, 12), "work")),
        item(event("Ongoing", at(0, 9), at(0, 11), "home")),
    };
    const QDateTime now = at(0, 10);
    // The expected titles keep the order of the input, so "Hidden meeting" comes before "Ongoing"
    // although it starts later. The holiday is missing from "everything" because timed events are
    // left. With both calendars hidden nothing remains, since the holiday belongs to "home".
    const struct {
        const char* name;
        Settings settings;
        QStringList titles;
    } cases[] = {
        {"everything", {}, {"Hidden meeting", "Ongoing"}},
        {"work hidden", {{"hiddenCalendars", "work"}}, {"Ongoing"}},
        // A hidden calendar's timed event never stands in for the all-day ones.
        {"home hidden", {{"hiddenCalendars", "home"}}, {"Hidden meeting"}},
        {"both hidden", {{"hiddenCalendars", "home,work"}}, {}},
        {"all-day left out", {{"hiddenCalendars", "work"}, {"allDay", "hide"}}, {"Ongoing"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WidgetContext context = contextOf(addItem(c.settings));
        EXPECT_EQ(titles(CalendarWidget::upcomingEvents(events, context, now)), c.titles);
    }
    // Only all-day events left: they show.
    const WidgetContext onlyAllDay = contextOf(addItem({{"hiddenCalendars", "work"}}));
    EXPECT_EQ(titles(CalendarWidget::upcomingEvents({events[0]}, onlyAllDay, now)), QStringList {"Holiday"});
}

TEST_F(CalendarWidgetTest, TheLabelMovesOnWithTheHalfMinuteTicksAndTheTileRestsWhenHidden)
{
    store.occurrences = {event("Review", at(0, 10, 30), at(0, 11))};
    const DockItem item = addItem({{"style", "next"}});
    auto tile = show(item);
    EXPECT_TRUE(texts(*tile).contains("in 30 min"));
    // After 30 seconds 29 and a half minutes remain, which round up to 30, so the label stays. The
    // next half minute brings 29, and another 29 minutes reach the start itself, where the label
    // turns to "Now".
    scheduler.advance(30s);
    EXPECT_TRUE(texts(*tile).contains("in 30 min"));
    scheduler.advance(30s);
    EXPECT_TRUE(texts(*tile).contains("in 29 min"));
    scheduler.advance(29min);
    EXPECT_TRUE(texts(*tile).contains("Now"));
    // Hidden: no ticks, and the service's minute reload is let go.
    tile->hide();
    EXPECT_FALSE(tile->isTicking());
    EXPECT_FALSE(tile->holdsService());
    EXPECT_FALSE(service.isTicking());
}

TEST_F(CalendarWidgetTest, OutsideTextIsDrawnAsItStands)
{
    store.occurrences = {event("<b>x</b> & y", at(0, 11), at(0, 12))};
    for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
        const DockItem item = addItem({{"style", "dateNext"}}, edge);
        auto tile = show(item);
        EXPECT_TRUE(texts(*tile).contains("<b>x</b> & y"));
        // A QLabel detects rich text by default and would turn "<b>" into bold type, so none may
        // be visible in the tile.
        for (const QLabel* label : tile->findChildren<QLabel*>())
            EXPECT_FALSE(label->isVisibleTo(tile.get())) << label->text().toStdString();
    }
}

TEST_F(CalendarWidgetTest, InNextTheTimeRollsAsTheMinutesPassThenRestsAndTheOtherStylesJump)
{
    const struct {
        const char* style;
        DockEdge edge;
        bool rolls;
    } cases[] = {
        {"next", DockEdge::bottom, true},
        {"next", DockEdge::left, true},
        {"dateNext", DockEdge::bottom, false},
        {"dateNext", DockEdge::right, false},
        {"agenda", DockEdge::bottom, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + rawName(c.edge).toStdString());
        // Placed from the clock's present, because each case moves the clock on by a minute; with
        // fixed hours the second case would no longer start at "in 30 min".
        showEvents({{"Review", 30, 60}});
        const DockItem item = addItem({{"style", c.style}}, c.edge);
        auto tile = show(item);
        ASSERT_TRUE(texts(*tile).contains("in 30 min"));
        EXPECT_EQ(runningAnimations(*tile), 0);
        EXPECT_EQ(bool(tile->rollingTime()), c.rolls);
        // A tick that changes no label starts nothing.
        scheduler.advance(30s);
        EXPECT_FALSE(rolls(*tile));
        EXPECT_EQ(runningAnimations(*tile), 0);

        scheduler.advance(30s);
        EXPECT_TRUE(texts(*tile).contains("in 29 min"));
        EXPECT_EQ(rolls(*tile), c.rolls);
        if (c.rolls) {
            ASSERT_TRUE(tile->rollingTime());
            EXPECT_EQ(tile->rollingTime()->text(), "in 29 min");
            EXPECT_GT(runningAnimations(*tile), 0);
            // The roll runs in real time, which advancing the scheduler does not move, so the test
            // waits for it within a limit. The checks after it then find the tile at rest with the
            // new label.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !rolls(*tile); }, patienceMs));
        }
        EXPECT_EQ(runningAnimations(*tile), 0);
        EXPECT_TRUE(texts(*tile).contains("in 29 min"));
        tile->hide();
    }
}

TEST_F(CalendarWidgetTest, TheTimeRollsWhenTheNextEventChangesButLandsOutOfSightAndOnANewLayout)
{
    for (const DockEdge edge : {DockEdge::bottom, DockEdge::right}) {
        SCOPED_TRACE(rawName(edge).toStdString());
        // The standup ends in a minute and the review becomes the next event.
        showEvents({{"Standup", -15, 1, "team"}, {"Review", 30, 60}, {"Call", 40, 60, "team"}});
        const DockItem item = addItem({{"style", "next"}}, edge);
        auto tile = show(item);
        ASSERT_TRUE(texts(*tile).contains("Now"));
        scheduler.advance(60s);
        EXPECT_TRUE(texts(*tile).contains("Review"));
        EXPECT_TRUE(texts(*tile).contains("in 29 min"));
        // Asserted so that the check after hiding means something: a tile that was not rolling
        // would pass it without having landed anything.
        ASSERT_TRUE(rolls(*tile));

        // Hidden, the roll lands at once and the next change shows without one.
        tile->hide();
        EXPECT_FALSE(rolls(*tile));
        EXPECT_EQ(runningAnimations(*tile), 0);
        tile->show();
        // Showing the tile again must have resumed its ticks, or the label would still read "in 29
        // min". Two minutes have now passed since the events were placed.
        scheduler.advance(60s);
        EXPECT_TRUE(texts(*tile).contains("in 28 min"));
        ASSERT_TRUE(rolls(*tile));
        // The Dock concealed, likewise.
        WindowConcealment::of(*tile->window()).setConcealed(true);
        EXPECT_FALSE(rolls(*tile));
        EXPECT_EQ(runningAnimations(*tile), 0);
        // Revealing the window must not bring back the old text: the label landed on its new value
        // while concealed.
        WindowConcealment::of(*tile->window()).setConcealed(false);
        EXPECT_TRUE(texts(*tile).contains("in 28 min"));

        // A new context lays the tile out afresh: its label shows at once, though it changed.
        set(item, "hiddenCalendars", "work");
        update(*tile, item);
        EXPECT_TRUE(texts(*tile).contains("Call"));
        EXPECT_TRUE(texts(*tile).contains("in 38 min"));
        EXPECT_FALSE(rolls(*tile));
        EXPECT_EQ(runningAnimations(*tile), 0);
        tile->hide();
    }
}

} // namespace
