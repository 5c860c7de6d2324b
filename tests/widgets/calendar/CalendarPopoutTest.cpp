/*
 * Exercises the calendar popout as a user meets it, opened through the application's popout
 * controller over a fake event store, at 10:00 on a Monday in Berlin. A test fills the store,
 * activates the service, adds an item and opens it, then reads back section titles and row texts
 * or clicks on what it finds. Clicks are followed to the workspace, the item's settings and the
 * controller's current page. That page can change under a test, so after navigation or a changed
 * setting the view is taken from the controller again. Layout does not run by itself here and has
 * to be asked for with settle().
 */
#include "widgets/calendar/CalendarPopout.h"

#include "support/GermanCatalogue.h"
#include "support/Snapshot.h"
#include "widgets/calendar/CalendarChecklist.h"
#include "widgets/calendar/CalendarFixtures.h"
#include "widgets/calendar/CalendarMenu.h"
#include "widgets/calendar/CalendarPopoutRow.h"
#include "widgets/calendar/VideoCallButton.h"
#include "widgets/kit/CustomizeSection.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/PopoutCheckbox.h"
#include "widgets/kit/PopoutPushButton.h"
#include "widgets/popout/PopoutButton.h"
#include "widgets/popout/PopoutHeader.h"
#include "widgets/popout/PopoutNavigation.h"
#include "widgets/popout/PopoutRoot.h"
#include "widgets/popout/PopoutSection.h"

#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

using Settings = QMap<QString, QString>;
using namespace std::chrono_literals;

class CalendarPopoutTest : public CalendarTest {
protected:
    // Opens the item's popout through the application's controller.
    CalendarPopout* open(const DockItem& item)
    {
        controller.show(contextOf(item));
        settle();
        // Null when nothing was opened or when the view on show is of another type, so the tests
        // assert the result before they rely on it.
        return controller.root() ? qobject_cast<CalendarPopout*>(controller.root()->view()) : nullptr;
    }
    // Lays out what was built since, as the event loop would before anyone could click.
    static void settle()
    {
        // Layout requests alone are delivered, which leaves deferred deletions waiting. Laying out
        // one widget can post a request for another, hence the repeated rounds.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    static QStringList sectionTitles(const CalendarPopout& popout)
    {
        QStringList titles;
        for (const PopoutSection* section : popout.sections())
            titles << section->titleLabel()->text();
        return titles;
    }
    // Each section's rows as "title: time".
    static QStringList rows(const CalendarPopout& popout)
    {
        QStringList result;
        // The rows of all sections come in one list, so an event that belongs to two sections
        // appears twice.
        for (const CalendarPopoutRow* row : popout.rows())
            result << row->event().title + QStringLiteral(": ") + row->detailText();
        return result;
    }
};

// Opening never asks for access. Without the desktop's calendar service (nothing on Linux refuses
// access) the popout names what is missing and that the day fills by itself once it runs; no button
// offers what could not help, the one left opens the calendar application. Then the service comes.
TEST_F(CalendarPopoutTest, OpeningNeverAsksAndWithoutTheServiceItSaysWhatIsMissing)
{
    const DockItem item = addItem();
    // Opened before the service is activated: this is the state in which the popout could be
    // tempted to ask for access, and the store must have seen no request.
    CalendarPopout* popout = open(item);
    ASSERT_TRUE(popout);
    EXPECT_EQ(store.connectRequests, 0);
    EXPECT_TRUE(popout->sections().isEmpty());
    EXPECT_FALSE(popout->calendarsButton());
    EXPECT_FALSE(popout->missingServiceText()) << "still being reached, nothing is missing yet";

    // The store now fails to connect, which turns the undetermined access into denied. The popout
    // is already open and has to take up the change in place.
    store.connects = false;
    service.activate(EntityType::event);
    ASSERT_EQ(service.eventAccess(), EventStoreAccess::denied);
    settle();
    ASSERT_TRUE(popout->missingServiceText());
    EXPECT_TRUE(popout->missingServiceText()->isVisibleTo(popout));
    EXPECT_EQ(popout->missingServiceText()->text(),
        "Calendars and reminders are read from the desktop’s calendar service (Evolution Data Server), "
        "which is not running or not installed. They appear here by themselves once it runs.");
    EXPECT_TRUE(popout->sections().isEmpty());
    // Beside the top bar's symbols (customize, close), the one button with a title.
    QStringList buttons;
    // findChildren() also returns hidden buttons, so visibility is checked relative to the popout.
    // Symbol buttons drop out because they have no text.
    for (const QAbstractButton* button : popout->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(popout) && !button->text().isEmpty())
            buttons << button->text();
    }
    EXPECT_EQ(buttons, QStringList {"Open Calendar"});
    saveSnapshot(renderWidget(*popout, Qt::white));

    // The store comes up by itself, with no request from the service. The service gathers store
    // changes for a short time before acting on them, so the clock has to pass that delay before
    // the popout can fill.
    store.connects = true;
    store.setState(EventStore::State::connected);
    scheduler.advance(EventStoreService::changeCoalescing);
    settle();
    EXPECT_FALSE(popout->missingServiceText());
    EXPECT_EQ(sectionTitles(*popout), QStringList({"Today", "Tomorrow"}));
    // The one request is that of the activation above, which failed.
    EXPECT_EQ(store.connectRequests, 1) << "nothing asked again";
}

TEST_F(CalendarPopoutTest, TheMissingServiceIsNamedInGerman)
{
    QTranslator german;
    ASSERT_TRUE(loadGermanCatalogue(german));
    // Installed before the popout is built, so its texts are translated as they are created.
    QCoreApplication::installTranslator(&german);
    store.connects = false;
    service.activate(EntityType::event);
    CalendarPopout* popout = open(addItem());
    ASSERT_TRUE(popout && popout->missingServiceText());
    EXPECT_EQ(popout->missingServiceText()->text(),
        "Kalender und Erinnerungen werden aus dem Kalenderdienst des Desktops (Evolution Data Server) "
        "gelesen, der nicht läuft oder nicht installiert ist. Sobald er läuft, erscheinen sie hier von "
        "selbst.");
    EXPECT_EQ(EventStoreService::noServiceText(), "Kein Kalenderdienst");
    // Its five lines in German are shown whole: the popout is as tall as they are at its width.
    settle();
    const QLabel* text = popout->missingServiceText();
    // heightForWidth() gives the height the wrapped text needs at the label's present width. A
    // smaller label would cut off its last lines.
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    QCoreApplication::removeTranslator(&german);
}

TEST_F(CalendarPopoutTest, TodaysAndTomorrowsEventsBetweenLocalMidnights)
{
    // Each event tests one edge of the day, which runs from midnight up to but not including the
    // next. The night shift reaches into Monday until 1:00 and belongs to it, while the event
    // ending at 0:00 on Monday does not. The holiday ends at 0:00 on Wednesday, so it covers
    // Monday and Tuesday. The event starting at 0:00 on Tuesday is tomorrow's alone.
    store.occurrences = {
        event("Night shift", at(-1, 22), at(0, 1)),
        event("Ended at midnight", at(-1, 20), at(0, 0)),
        event("Holiday", at(0, 0), at(2, 0), "home", true),
        event("Standup", at(0, 9, 30), at(0, 10, 15)),
        event("Lunch", at(0, 12), at(0, 13), "elsewhere"),
        event("Starts at midnight", at(1, 0), at(1, 1)),
    };
    service.activate(EntityType::event);
    const DockItem item = addItem();
    CalendarPopout* popout = open(item);
    ASSERT_TRUE(popout);
    saveSnapshot(renderWidget(*popout, Qt::white));
    EXPECT_EQ(popout->header()->titleLabel()->text(), "Monday");
    EXPECT_EQ(popout->header()->subtitleLabel()->text(), "January 5");
    EXPECT_EQ(sectionTitles(*popout), QStringList({"All Day", "Today", "Tomorrow"}));
    // Today's all-day events have a section of their own, while tomorrow's stand at the head of
    // its list, so the holiday shows up twice. Timed events follow by start. The standup began at
    // 9:30 and ends at 10:15, so at 10:00 its start reads "Now".
    EXPECT_EQ(rows(*popout),
        QStringList({
            "Holiday: All day · Home",
            "Night shift: 10:00 PM – 1:00 AM · Work",
            "Standup: Now – 10:15 AM · Work",
            // A calendar the service does not list: no name.
            "Lunch: 12:00 PM – 1:00 PM",
            "Holiday: All day · Home",
            "Starts at midnight: 12:00 AM – 1:00 AM · Work",
        }));
    const QList<CalendarPopoutRow*>& shown = popout->rows();
    // The night shift ended at 1:00. The holiday in row 0 covers the present moment too, but an
    // all-day event is not marked as ongoing.
    EXPECT_TRUE(shown[1]->isEnded());
    EXPECT_TRUE(shown[2]->isOngoing());
    EXPECT_FALSE(shown[0]->isOngoing());

    // A minute after the standup ended it shows its times; all-day events left out, the section goes.
    set(item, QStringLiteral("allDay"), QStringLiteral("hide"));
    // From 10:00 to 10:16, one minute past the end of the standup.
    scheduler.advance(16min);
    popout = qobject_cast<CalendarPopout*>(controller.root()->view());
    EXPECT_EQ(sectionTitles(*popout), QStringList({"Today", "Tomorrow"}));
    // Without the holiday every row of today moves up by one, so the standup is now row 1 and no
    // longer row 2.
    EXPECT_EQ(popout->rows()[1]->detailText(), "9:30 AM – 10:15 AM · Work");
    EXPECT_TRUE(popout->rows()[1]->isEnded());
}

TEST_F(CalendarPopoutTest, AnEmptyDayAndNoCalendars)
{
    store.eventCalendars.clear();
    service.activate(EntityType::event);
    const DockItem item = addItem();
    CalendarPopout* popout = open(item);
    ASSERT_TRUE(popout);
    EXPECT_EQ(sectionTitles(*popout), QStringList({"Today", "Tomorrow"}));
    int noEvents = 0;
    // Both sections stay when they are empty, each with its own "No events" line, which makes two.
    // Each visible match adds 1 to the sum.
    for (const QLabel* label : popout->findChildren<QLabel*>())
        noEvents += label->isVisibleTo(popout) && label->text() == u"No events";
    EXPECT_EQ(noEvents, 2);

    clickAt(*popout->calendarsButton());
    settle();
    // The click puts the checklist page in place of the popout's first view, so the controller's
    // current view is now of another type.
    auto* page = qobject_cast<CalendarChecklist*>(controller.root()->view());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->boxes().isEmpty());
    // Without calendars the section is not left blank: a single line of text stands where the
    // check boxes would be.
    EXPECT_EQ(page->section()->visibleRows().size(), 1);
    EXPECT_EQ(qobject_cast<QLabel*>(page->section()->visibleRows()[0])->text(), "No calendars");
}

TEST_F(CalendarPopoutTest, ARowOpensItsEventAndItsVideoButtonTheLinkBothClosing)
{
    store.applications = {{EntityType::event, QStringLiteral("file:///apps/calendar.desktop")}};
    // The store lists the later call first, but the rows are sorted by start, so the call of 8:00
    // becomes row 0. It ended at 9:00, while the one from 10:00 to 11:00 is running and offers its
    // link, which the service finds in the notes.
    store.occurrences = {
        event("Call", at(0, 10), at(0, 11), "work", false, QStringLiteral("https://zoom.us/j/42")),
        event("Earlier call", at(0, 8), at(0, 9), "work", false, QStringLiteral("https://zoom.us/j/41")),
    };
    service.activate(EntityType::event);
    const DockItem item = addItem();
    CalendarPopout* popout = open(item);
    ASSERT_TRUE(popout);
    ASSERT_EQ(popout->rows().size(), 2);
    // The ended one has no button.
    EXPECT_EQ(popout->rows()[0]->event().title, "Earlier call");
    EXPECT_FALSE(popout->rows()[0]->videoButton());
    VideoCallButton* video = popout->rows()[1]->videoButton();
    ASSERT_TRUE(video);
    clickAt(*video);
    EXPECT_EQ(workspace.openedURLs, QStringList {"https://zoom.us/j/42"});
    // The click on the button must not reach the row as well, or the calendar application would
    // open beside the link.
    EXPECT_TRUE(workspace.openedApplications.isEmpty());
    EXPECT_FALSE(controller.isShowing(item.id));

    // The first click closed the popout, so it is opened again and the old pointer is replaced.
    popout = open(item);
    // The point has to land on the row itself and not on its video button. The check that still
    // one link was opened would notice a miss.
    clickAt(*popout->rows()[1], QPointF(20, 10));
    EXPECT_EQ(workspace.openedApplications, QStringList {"file:///apps/calendar.desktop"});
    EXPECT_EQ(workspace.openedURLs.size(), 1);
    EXPECT_FALSE(controller.isShowing(item.id));
}

// With no calendar application installed nothing pretends to open one: the footer says so where the
// button would be, and a click on an event leaves the popout open and starts nothing.
TEST_F(CalendarPopoutTest, WithoutACalendarApplicationTheFooterSaysSoAndNothingStarts)
{
    // Cleared before the popout is opened, since the fixture starts with an application installed.
    store.applications.clear();
    store.occurrences = {event("Call", at(0, 11), at(0, 12))};
    service.activate(EntityType::event);
    const DockItem item = addItem();
    CalendarPopout* popout = open(item);
    ASSERT_TRUE(popout);
    // The button is left out altogether and not just disabled. Its place is taken by a text, which
    // is looked for among the visible labels below.
    EXPECT_EQ(popout->openButton(), nullptr);
    QStringList shown;
    for (const QLabel* label : popout->findChildren<QLabel*>()) {
        if (label->isVisibleTo(popout))
            shown << label->text();
    }
    EXPECT_TRUE(shown.contains("No calendar application is installed")) << shown.join(u'|').toStdString();
    ASSERT_EQ(popout->rows().size(), 1);
    clickAt(*popout->rows()[0], QPointF(20, 10));
    EXPECT_TRUE(workspace.openedApplications.isEmpty());
    EXPECT_TRUE(controller.isShowing(item.id));

    // The menu gives the same answer: its first entry, otherwise "Open Calendar", carries this
    // text and cannot be chosen.
    QMenu menu;
    CalendarMenu {contextOf(item)}.addTo(menu);
    ASSERT_FALSE(menu.actions().isEmpty());
    EXPECT_EQ(menu.actions().first()->text(), "No calendar application is installed");
    EXPECT_FALSE(menu.actions().first()->isEnabled());
}

TEST_F(CalendarPopoutTest, UncheckingACalendarOnItsPageHidesItEverywhere)
{
    store.occurrences
        = {event("Dentist", at(0, 15), at(0, 16), "home"), event("Review", at(0, 16), at(0, 17))};
    service.activate(EntityType::event);
    const DockItem item = addItem();
    CalendarPopout* popout = open(item);
    ASSERT_TRUE(popout && popout->calendarsButton());
    EXPECT_EQ(popout->calendarsButton()->text(), "Calendars…");
    clickAt(*popout->calendarsButton());
    settle();
    auto* page = qobject_cast<CalendarChecklist*>(controller.root()->view());
    ASSERT_TRUE(page);
    saveSnapshot(renderWidget(*page, Qt::white));
    ASSERT_EQ(page->boxes().size(), 2);
    // The service's order: by title.
    EXPECT_EQ(page->boxes()[0]->title(), "Home");
    EXPECT_TRUE(page->boxes()[0]->isOn());
    clickAt(*page->boxes()[0]);
    // The page stores the identifier "home" and not the title "Home" shown beside the box.
    EXPECT_EQ(own->layout().findItem(item.id)->settings.value("hiddenCalendars"), "home");
    // Taken from the controller again, as the changed setting may have led to a new view.
    page = qobject_cast<CalendarChecklist*>(controller.root()->view());
    EXPECT_FALSE(page->boxes()[0]->isOn());

    // The menu shows it unchecked.
    QMenu menu;
    CalendarMenu {contextOf(item)}.addTo(menu);
    QMenu* calendars = nullptr;
    // The calendar list is found as the entry that has a submenu, whatever its title is.
    for (QAction* action : menu.actions())
        if (action->menu())
            calendars = action->menu();
    ASSERT_TRUE(calendars);
    ASSERT_EQ(calendars->actions().size(), 2);
    EXPECT_EQ(calendars->actions()[0]->text(), "Home");
    EXPECT_FALSE(calendars->actions()[0]->isChecked());
    EXPECT_TRUE(calendars->actions()[1]->isChecked());

    // Back on the root the dentist is gone; checking it again removes the option.
    controller.navigation()->pop();
    popout = qobject_cast<CalendarPopout*>(controller.root()->view());
    ASSERT_TRUE(popout);
    settle();
    QStringList titles;
    for (const CalendarPopoutRow* row : popout->rows())
        titles << row->event().title;
    EXPECT_EQ(titles, QStringList {"Review"});
    // This menu was built while Home was hidden, so triggering its unchecked entry checks it. With
    // no hidden calendar left the setting is removed and not stored as an empty list.
    calendars->actions()[0]->trigger();
    EXPECT_FALSE(own->layout().findItem(item.id)->settings.contains("hiddenCalendars"));
}

TEST_F(CalendarPopoutTest, TheDayAndMonthFollowTheLocale)
{
    const QDate date(2026, 12, 15);
    // Order, punctuation and month name must all come from the locale passed in, since the fixture
    // keeps the default locale at en_US throughout.
    const struct {
        const char* locale;
        const char* text;
    } cases[] = {{"en_US", "December 15"}, {"de_DE", "15. Dezember"}, {"en_GB", "15 December"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(CalendarPopout::dayMonthText(date, QLocale(QString::fromLatin1(c.locale))), c.text);
    }
    // 15 December 2026 is a Tuesday, and the German name shows that the weekday follows the given
    // locale as well.
    EXPECT_EQ(CalendarPopout::weekdayTitle(date, QLocale(QStringLiteral("de_DE"))), "Dienstag");
}

} // namespace
