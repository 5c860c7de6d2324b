/*
 * Drives the event store service through a scripted store, a hand-moved clock and scheduler, and a
 * recording workspace, so that access, loading and timing can be checked without waiting or a real
 * calendar. A test sets what the store holds and how it answers, calls the service, then moves the
 * scheduler and compares the store's counters with what the service publishes. Reminders and
 * events share one connection but load separately, once a side has been activated. Reloads come
 * from a minute ticker that runs while a view is held, from store changes gathered over a short
 * delay, and from direct calls. Ticked reminders linger on timers of their own before they leave
 * the list.
 */
#include "widgets/calendar/EventStoreService.h"

#include "support/CapturingLog.h"
#include "support/FakeEventStore.h"
#include "support/FakeWorkspace.h"
#include "support/ManualScheduler.h"
#include "support/QtPrinters.h"
#include "support/ScopedTimeZone.h"
#include "widgets/calendar/EventStoreGuard.h"

#include <QSignalSpy>
#include <QTimeZone>
#include <QWidget>
#include <gtest/gtest.h>

namespace pelvane {

namespace {

using namespace std::chrono_literals;

// The creation date is nine o'clock plus the code of the id's first character in seconds, so "a"
// gets 97 s and "b" 98 s. Two items with the same id and title compare equal, which the checks of
// lastCompleted() rely on.
ReminderItem item(const char* id, const char* title = "Task")
{
    return ReminderItem {.id = QString::fromLatin1(id),
        .listIdentifier = QStringLiteral("list"),
        .title = QString::fromLatin1(title),
        // Made in the order of their ids.
        .creationDate = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC).addSecs(id[0])};
}

// Keeps the order of the list, so a comparison with the result checks sorting as well as
// membership.
QStringList ids(const QList<ReminderItem>& items)
{
    QStringList result;
    for (const ReminderItem& reminder : items)
        result << reminder.id;
    return result;
}

class EventStoreServiceTest : public ::testing::Test {
protected:
    // The body runs after the service member has been built, so the service sees these lists when
    // it first loads, not at construction. A test can still change them before its first
    // activate().
    EventStoreServiceTest()
    {
        store.reminderLists = {{QStringLiteral("list"), QStringLiteral("Tasks"), 0x0000ff}};
        store.eventCalendars = {{QStringLiteral("cal"), QStringLiteral("Work"), 0xff0000}};
        store.openReminders = {item("a"), item("b")};
    }

    // Activates the reminders side and lets it load.
    void loadReminders()
    {
        // Needs a store that answers at once, or the list would still be empty on the next line. A
        // failed ASSERT leaves this helper but not the test that called it.
        service.activate(EntityType::reminder);
        ASSERT_EQ(ids(service.reminders()), QStringList({"a", "b"}));
    }

    // The order of these members matters: the scheduler is built on the clock, and the service on
    // all of the others. Destruction runs backwards, so the service goes while everything it
    // refers to still exists.
    ManualClock clock;
    ManualScheduler scheduler {clock};
    FakeEventStore store;
    FakeWorkspace workspace;
    EventStoreService service {clock, scheduler, store, &workspace};
};

} // namespace

TEST_F(EventStoreServiceTest, ActivationsWhileUndecidedMakeOneRequestThatLoadsBothSides)
{
    // Holds the answer back until answerConnect(), so the three activations below all fall into
    // the undecided time.
    store.answersAtOnce = false;
    QSignalSpy access(&service, &EventStoreService::reminderAccessChanged);
    service.activate(EntityType::event);
    service.activate(EntityType::reminder);
    service.activate(EntityType::event);
    EXPECT_EQ(store.connectRequests, 1);
    EXPECT_EQ(service.eventAccess(), EventStoreAccess::notDetermined);

    store.answerConnect(true);
    EXPECT_EQ(service.eventAccess(), EventStoreAccess::granted);
    EXPECT_EQ(service.reminderAccess(), EventStoreAccess::granted);
    // One signal for the single step from undecided to granted, though three activations were
    // waiting for it.
    EXPECT_EQ(access.size(), 1);
    // The event side was activated twice while waiting and is still fetched once: the waiting
    // activations mark a side as wanted and do not queue loads.
    EXPECT_EQ(store.eventFetches.size(), 1);
    EXPECT_EQ(store.reminderFetches, 1);
    EXPECT_EQ(service.reminderLists().size(), 1);

    // Decided and loaded: another activation loads nothing.
    service.activate(EntityType::reminder);
    EXPECT_EQ(store.reminderFetches, 1);
}

TEST_F(EventStoreServiceTest, WithoutAccessTheListsAreEmptyAndAClickTriesAgain)
{
    store.connects = false;
    service.activate(EntityType::event);
    EXPECT_EQ(service.eventAccess(), EventStoreAccess::denied);
    EXPECT_TRUE(service.events().isEmpty());
    EXPECT_TRUE(service.eventCalendars().isEmpty());
    // Without access the store is not even asked for events.
    EXPECT_TRUE(store.eventFetches.isEmpty());

    // Nothing was loaded, so each activation tries to load, but asks nobody.
    service.activate(EntityType::event);
    // A refusal counts as an answer, so activate() does not ask again. A new request takes a
    // click, as below, or the minute ticker.
    EXPECT_EQ(store.connectRequests, 1);

    store.connects = true;
    // While access is denied, a click does two things: it opens the settings page of the clicked
    // side and asks the store again. The second request succeeds here and loads the calendars in
    // the same call.
    service.requestAccessOrOpenSettings(EntityType::event);
    EXPECT_EQ(workspace.openedURLs,
        QStringList({"x-apple.systempreferences:com.apple.preference.security?Privacy_Calendars"}));
    EXPECT_EQ(store.connectRequests, 2);
    EXPECT_EQ(service.eventAccess(), EventStoreAccess::granted);
    EXPECT_EQ(service.eventCalendars().size(), 1);

    // With access the click only opens the settings.
    service.requestAccessOrOpenSettings(EntityType::reminder);
    EXPECT_EQ(workspace.openedURLs.last(),
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Reminders"));
    // Access was granted through the event side, and it covers the reminder side too, so this
    // click sends no third request.
    EXPECT_EQ(store.connectRequests, 2);
}

// The data server going away (ended, restarted, updated) withdraws no access: the tiles keep what
// they showed, through the store's news, a refresh command and the minute alike.
TEST_F(EventStoreServiceTest, ALostConnectionKeepsAccessAndWhatWasLoaded)
{
    store.occurrences
        = {{CalendarEventItem {.id = QStringLiteral("e"), .title = QStringLiteral("Standup")}, {}}};
    // Holds the service as a view would. Without it the ticker would stand still, and the advance
    // by tickInterval below would not test the minute.
    service.acquire();
    loadReminders();
    service.activate(EntityType::event);
    ASSERT_EQ(service.events().size(), 1);
    // The spies start after the first loads, so the counts of zero below cover just the time after
    // the connection was lost.
    QSignalSpy eventAccess(&service, &EventStoreService::eventAccessChanged);
    QSignalSpy reminderAccess(&service, &EventStoreService::reminderAccessChanged);
    QSignalSpy eventLoads(&service, &EventStoreService::eventsChanged);
    QSignalSpy reminderLoads(&service, &EventStoreService::remindersChanged);

    // Makes new connection attempts fail as well; otherwise the tick could reconnect and the test
    // would no longer show a lasting loss.
    store.connects = false;
    store.setState(EventStore::State::failed);
    // Lets the delayed reload that follows the store's news come due. The two direct reloads and
    // the tick after it are the other ways to a load.
    scheduler.advance(EventStoreService::changeCoalescing);
    service.reload(EntityType::event);
    service.reload(EntityType::reminder);
    scheduler.advance(EventStoreService::tickInterval);
    EXPECT_EQ(service.eventAccess(), EventStoreAccess::granted);
    EXPECT_EQ(service.reminderAccess(), EventStoreAccess::granted);
    EXPECT_EQ(eventAccess.size(), 0);
    EXPECT_EQ(reminderAccess.size(), 0);
    EXPECT_EQ(eventLoads.size(), 0);
    EXPECT_EQ(reminderLoads.size(), 0);
    EXPECT_EQ(service.events().size(), 1);
    EXPECT_EQ(service.eventCalendars().size(), 1);
    EXPECT_EQ(ids(service.reminders()), QStringList({"a", "b"}));
    EXPECT_EQ(service.reminderLists().size(), 1);

    // Adding waits for the store: it is refused, and nothing else changes.
    std::optional<bool> added;
    service.addReminder(QStringLiteral("Call"), std::nullopt, [&](bool saved) { added = saved; });
    // The optional tells three outcomes apart: no answer yet, refused and saved. It must hold
    // false here, so the callback has run before addReminder() returned.
    EXPECT_EQ(added, false);
    EXPECT_EQ(ids(service.reminders()), QStringList({"a", "b"}));
}

TEST_F(EventStoreServiceTest, AccessComingBackLoadsEveryShownSideAtOnce)
{
    store.occurrences
        = {{CalendarEventItem {.id = QStringLiteral("e"), .title = QStringLiteral("Standup")}, {}}};
    // The data server cannot be reached at the start: both sides are empty, with the prompt.
    store.connects = false;
    service.activate(EntityType::reminder);
    service.activate(EntityType::event);
    ASSERT_EQ(service.eventAccess(), EventStoreAccess::denied);
    ASSERT_TRUE(service.reminders().isEmpty());
    ASSERT_TRUE(service.events().isEmpty());

    // A click on one side's tile reaches it: the other side's tile fills as well, before any minute
    // passes.
    store.connects = true;
    // Taken before the click, so the check below shows that the reminder side loads exactly once
    // because of it.
    const int reminderFetches = store.reminderFetches;
    // The click is for events, but the connection is shared: the grant loads each side that was
    // activated before, reminders included.
    service.requestAccessOrOpenSettings(EntityType::event);
    EXPECT_EQ(service.eventAccess(), EventStoreAccess::granted);
    EXPECT_EQ(service.reminderAccess(), EventStoreAccess::granted);
    EXPECT_EQ(service.events().size(), 1);
    EXPECT_EQ(store.reminderFetches, reminderFetches + 1);
    EXPECT_EQ(ids(service.reminders()), QStringList({"a", "b"}));
    EXPECT_EQ(service.reminderLists().size(), 1);
}

TEST_F(EventStoreServiceTest, AStoreThatComesBackByItselfLoadsEveryWantedSideWithoutAClick)
{
    store.occurrences
        = {{CalendarEventItem {.id = QStringLiteral("e"), .title = QStringLiteral("Standup")}, {}}};
    loadReminders();
    service.activate(EntityType::event);
    store.setState(EventStore::State::failed);
    // Passes the delay after the failure, so the lists checked next have outlived a reload
    // attempt, not just the change of state.
    scheduler.advance(EventStoreService::changeCoalescing);
    ASSERT_EQ(service.events().size(), 1);
    ASSERT_EQ(ids(service.reminders()), QStringList({"a", "b"}));

    // Changed while the store was away, and back on the bus: the store reached it, no click, no
    // minute.
    store.occurrences.append(
        {CalendarEventItem {.id = QStringLiteral("f"), .title = QStringLiteral("Review")}, {}});
    store.openReminders.append(item("c"));
    // Compared at the end to show that the service sent no request of its own; the store's change
    // of state was enough.
    const int connects = store.connectRequests;
    store.setState(EventStore::State::connected);
    EXPECT_EQ(service.eventAccess(), EventStoreAccess::granted);
    EXPECT_EQ(service.reminderAccess(), EventStoreAccess::granted);
    // The new content arrives with the delayed reload, so the lists are compared after this step.
    scheduler.advance(EventStoreService::changeCoalescing);
    EXPECT_EQ(service.events().size(), 2);
    EXPECT_EQ(service.eventCalendars().size(), 1);
    EXPECT_EQ(ids(service.reminders()), QStringList({"a", "b", "c"}));
    EXPECT_EQ(store.connectRequests, connects);
}

TEST_F(EventStoreServiceTest, WhileTheStoreCannotReachItsCalendarsEveryMinuteInSightAsksAgain)
{
    // The first connection fails.
    store.connects = false;
    // Taken before the activations, so the ticker counts from the failed attempt: 59 s bring no
    // new request, and the 60th second brings the second one.
    service.acquire();
    service.activate(EntityType::event);
    service.activate(EntityType::reminder);
    ASSERT_EQ(service.eventAccess(), EventStoreAccess::denied);
    // Both sides were activated, but the one refusal answers for both.
    ASSERT_EQ(store.connectRequests, 1);
    scheduler.advance(59s);
    EXPECT_EQ(store.connectRequests, 1);
    scheduler.advance(1s);
    EXPECT_EQ(store.connectRequests, 2);
    EXPECT_EQ(service.eventAccess(), EventStoreAccess::denied);
    EXPECT_TRUE(store.eventFetches.isEmpty());

    // It is there a minute later: both sides load, with no click.
    store.connects = true;
    scheduler.advance(60s);
    EXPECT_EQ(store.connectRequests, 3);
    EXPECT_EQ(service.eventAccess(), EventStoreAccess::granted);
    EXPECT_EQ(service.eventCalendars().size(), 1);
    EXPECT_EQ(ids(service.reminders()), QStringList({"a", "b"}));

    // Connected, the minute reloads and asks nothing.
    scheduler.advance(60s);
    EXPECT_EQ(store.connectRequests, 3);

    // Lost and slow to answer: one question at a time, however many minutes it takes.
    store.answersAtOnce = false;
    store.setState(EventStore::State::failed);
    scheduler.advance(60s);
    EXPECT_EQ(store.connectRequests, 4);
    // The fourth request is still open, so the three ticks in this time add none.
    scheduler.advance(3min);
    EXPECT_EQ(store.connectRequests, 4);
    // Set before the answer is given, so that the loads it sets off, and the request made by
    // acquire() further down, are answered at once.
    store.answersAtOnce = true;
    store.answerConnect(true);
    EXPECT_EQ(service.reminderAccess(), EventStoreAccess::granted);
    EXPECT_EQ(ids(service.reminders()), QStringList({"a", "b"}));

    // Out of sight nothing asks: nothing wakes the program at rest. Back in sight it asks at once.
    service.release();
    store.setState(EventStore::State::failed);
    scheduler.advance(10min);
    EXPECT_EQ(store.connectRequests, 4);
    service.acquire();
    EXPECT_EQ(store.connectRequests, 5);
    EXPECT_EQ(service.eventAccess(), EventStoreAccess::granted);
}

TEST_F(EventStoreServiceTest, ALoadOvertakenByALaterOneIsDropped)
{
    // This load is fetch 0 in the store's count, so the two reloads below are fetches 1 and 2.
    loadReminders();
    store.answersAtOnce = false;
    service.reload(EntityType::reminder);
    // Added meanwhile; the later load has it.
    service.reload(EntityType::reminder);
    store.answerReminders(2, {item("a"), item("b"), item("new")});
    // The older answer lands last. If it were published, "new" would vanish from the list until
    // the next load.
    store.answerReminders(1, {item("a"), item("b")});
    EXPECT_EQ(ids(service.reminders()), QStringList({"a", "b", "new"}));

    // Loads that land in order are all published.
    QSignalSpy loads(&service, &EventStoreService::remindersChanged);
    service.reload(EntityType::reminder);
    service.reload(EntityType::reminder);
    store.answerReminders(3, {item("a")});
    store.answerReminders(4, {item("b")});
    // Fetch 3 is published although fetch 4 was already under way. An answer is dropped when a
    // later one has landed, not merely when a later one has been asked for; otherwise steady
    // reloading could keep the list from ever changing.
    EXPECT_EQ(loads.size(), 2);
    EXPECT_EQ(ids(service.reminders()), QStringList({"b"}));
}

TEST_F(EventStoreServiceTest, EventLoadsAlsoDropOvertakenAnswers)
{
    store.answersAtOnce = false;
    service.activate(EntityType::event);
    // The grant starts fetch 0 and the reload below is fetch 1; both stay open because the store
    // answers nothing by itself.
    store.answerConnect(true);
    service.reload(EntityType::event);
    store.answerEvents(1, {{.item = {.id = QStringLiteral("new")}}});
    store.answerEvents(0, {{.item = {.id = QStringLiteral("old")}}});
    ASSERT_EQ(service.events().size(), 1);
    EXPECT_EQ(service.events()[0].id, QStringLiteral("new"));
}

TEST_F(EventStoreServiceTest, EventsGetTheirMeetingLinksAndComeByStart)
{
    const QDateTime nine(QDate(2026, 1, 5), QTime(9, 0), Qt::UTC);
    store.occurrences = {
        {.item = {.id = QStringLiteral("late"), .startDate = nine.addSecs(3600)},
            .linkTexts = {std::nullopt, QStringLiteral("zoom.us/j/5"), std::nullopt}},
        {.item = {.id = QStringLiteral("early"), .startDate = nine}, .linkTexts = {}},
    };
    service.activate(EntityType::event);
    ASSERT_EQ(service.events().size(), 2);
    EXPECT_EQ(service.events()[0].id, QStringLiteral("early"));
    EXPECT_EQ(service.events()[0].videoURL, std::nullopt);
    EXPECT_EQ(service.events()[1].videoURL, QStringLiteral("http://zoom.us/j/5"));
}

TEST_F(EventStoreServiceTest, TheWindowIsTodayAndTomorrowInLocalDays)
{
    // Makes Berlin the local zone while the test runs, so the service's local midnights are the
    // ones expected here, whatever the machine's own zone.
    const ScopedTimeZone berlin("Europe/Berlin");
    const QTimeZone zone("Europe/Berlin");
    // The window runs from today's midnight to the midnight that ends tomorrow. Clocks go forward
    // on 29 March 2026, a day of 23 hours, so the 28th gives 24 + 23 = 47 and the 29th gives 23 +
    // 24 = 47. The 30th, taken at midnight itself, gives 48. On 25 October they go back, so the
    // 24th gives 24 + 25 = 49.
    const struct {
        QDateTime now;
        qint64 hours;
    } cases[] = {
        {QDateTime(QDate(2026, 3, 28), QTime(12, 0), zone), 47},
        {QDateTime(QDate(2026, 3, 29), QTime(12, 0), zone), 47},
        {QDateTime(QDate(2026, 3, 30), QTime(0, 0), zone), 48},
        {QDateTime(QDate(2026, 10, 24), QTime(23, 0), zone), 49},
    };
    service.activate(EntityType::event);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
        clock.setNow(c.now);
        service.reload(EntityType::event);
        // The activation above has fetched too, and each case adds another fetch, so the last
        // entry is the one for this case.
        const auto& [start, end] = store.eventFetches.last();
        EXPECT_EQ(start, QDateTime(c.now.date(), QTime(0, 0), zone));
        // secsTo() counts the time that really passes, so a window of a fixed 48 hours would fail
        // in three of the four cases.
        EXPECT_EQ(start.secsTo(end), c.hours * 3600);
    }
}

TEST_F(EventStoreServiceTest, TheTickerAndStoreChangesReloadOnlyTheWantedSides)
{
    // A view in sight keeps the minute's reload going.
    service.acquire();
    service.activate(EntityType::reminder);
    ASSERT_EQ(store.reminderFetches, 1);
    scheduler.advance(59s);
    EXPECT_EQ(store.reminderFetches, 1);
    scheduler.advance(1s);
    EXPECT_EQ(store.reminderFetches, 2);
    // The events were not activated, so the ticks pass them by.
    EXPECT_TRUE(store.eventFetches.isEmpty());
    scheduler.advance(60s);
    EXPECT_EQ(store.reminderFetches, 3);

    // A burst of changes reloads once, a quarter of a second after the first.
    for (int i = 0; i < 4; ++i) {
        store.announceChange();
        scheduler.advance(50ms);
    }
    EXPECT_EQ(store.reminderFetches, 3);
    scheduler.advance(50ms);
    EXPECT_EQ(store.reminderFetches, 4);
    // A further second shows that the later changes of the burst left no reload of their own
    // behind.
    scheduler.advance(1s);
    EXPECT_EQ(store.reminderFetches, 4);

    service.activate(EntityType::event);
    store.announceChange();
    scheduler.advance(EventStoreService::changeCoalescing);
    // One fetch from the activation and one from the change. The reminders gain just the one from
    // the change, as activating events does not reload them.
    EXPECT_EQ(store.eventFetches.size(), 2);
    EXPECT_EQ(store.reminderFetches, 5);
}

TEST_F(EventStoreServiceTest, TheMinuteReloadRunsOnlyWhileAViewIsInSight)
{
    service.activate(EntityType::event);
    ASSERT_EQ(store.eventFetches.size(), 1);
    // Activated, but nothing in sight: nothing wakes the program, store changes still reload.
    scheduler.advance(10min);
    EXPECT_EQ(store.eventFetches.size(), 1);
    EXPECT_FALSE(service.isTicking());
    store.announceChange();
    scheduler.advance(EventStoreService::changeCoalescing);
    EXPECT_EQ(store.eventFetches.size(), 2);

    // Back in sight long after the last load: at once, then every minute.
    scheduler.advance(5min);
    // The last load is five minutes old, more than a tick, so acquire() loads at once and does not
    // wait for the next minute.
    service.acquire();
    EXPECT_EQ(store.eventFetches.size(), 3);
    scheduler.advance(60s);
    EXPECT_EQ(store.eventFetches.size(), 4);

    // A second view coming and going changes nothing; the last one leaving stops the ticks.
    service.acquire();
    service.release();
    scheduler.advance(60s);
    EXPECT_EQ(store.eventFetches.size(), 5);
    service.release();
    EXPECT_EQ(service.viewers(), 0);
    scheduler.advance(10min);
    EXPECT_EQ(store.eventFetches.size(), 5);

    // Back within the minute: the next reload keeps the minute of the last one.
    store.announceChange();
    scheduler.advance(EventStoreService::changeCoalescing);
    ASSERT_EQ(store.eventFetches.size(), 6);
    scheduler.advance(20s);
    // The last load is 20 s old, so nothing loads now and the next one is due after the remaining
    // 60 - 20 = 40 s. Views that come and go quickly therefore cause no extra loads.
    service.acquire();
    EXPECT_EQ(store.eventFetches.size(), 6);
    scheduler.advance(40s - 1ms);
    EXPECT_EQ(store.eventFetches.size(), 6);
    scheduler.advance(1ms);
    EXPECT_EQ(store.eventFetches.size(), 7);
    // An unpaired release is ignored.
    service.release();
    // The count stops at zero. Below zero, the next acquire() would bring it back to zero only,
    // and a view in sight would have no ticker.
    service.release();
    EXPECT_EQ(service.viewers(), 0);
}

TEST_F(EventStoreServiceTest, AViewHoldsTheTickerWhileInSightAndNeeded)
{
    service.activate(EntityType::event);
    {
        QWidget view;
        // Declared after the view, so it is destroyed first, while the widget it watches still
        // exists.
        EventStoreGuard guard(view, &service);
        EXPECT_EQ(service.viewers(), 0);
        view.show();
        EXPECT_EQ(service.viewers(), 1);
        EXPECT_TRUE(service.isTicking());
        // The view is still visible here: being in sight is not enough, it must also be needed to
        // hold the ticker.
        guard.setNeeded(false);
        EXPECT_EQ(service.viewers(), 0);
        EXPECT_FALSE(service.isTicking());
        guard.setNeeded(true);
        EXPECT_EQ(service.viewers(), 1);
        view.hide();
        EXPECT_EQ(service.viewers(), 0);
        // Shown again so that the scope ends while the guard holds the service, which tests the
        // release on destruction.
        view.show();
        EXPECT_EQ(service.viewers(), 1);
    }
    // Gone while held: given back once.
    EXPECT_EQ(service.viewers(), 0);
    EXPECT_FALSE(service.isTicking());
}

TEST_F(EventStoreServiceTest, ATickedReminderLingersFourSecondsThenLeaves)
{
    loadReminders();
    // The save goes to the store right away; the four seconds delay just the reminder's leaving
    // the list, not the saving.
    service.complete(item("a"));
    ASSERT_EQ(store.saves.size(), 1);
    EXPECT_EQ(store.saves[0].id, QStringLiteral("a"));
    EXPECT_TRUE(store.saves[0].completed);
    EXPECT_TRUE(service.completed().contains(QStringLiteral("a")));
    EXPECT_EQ(service.lastCompleted(), item("a"));

    // The store no longer lists it as open; the service still does while it lingers.
    store.openReminders = {item("b")};
    service.reload(EntityType::reminder);
    // The reload brought only "b". The service adds the lingering "a" to what the store sent, so a
    // row does not disappear under the user while undo is still possible.
    EXPECT_EQ(ids(service.reminders()), QStringList({"a", "b"}));

    // A second tick of a lingering reminder does nothing.
    service.complete(item("a"));
    EXPECT_EQ(store.saves.size(), 1);

    const int fetches = store.reminderFetches;
    // 3999 ms and then 1 ms pin the end to exactly four seconds after the tick.
    scheduler.advance(3999ms);
    EXPECT_TRUE(service.completed().contains(QStringLiteral("a")));
    scheduler.advance(1ms);
    EXPECT_TRUE(service.completed().isEmpty());
    EXPECT_EQ(service.lastCompleted(), std::nullopt);
    // The end of the linger loads once more, and that list no longer gets "a" added.
    EXPECT_EQ(store.reminderFetches, fetches + 1);
    EXPECT_EQ(ids(service.reminders()), QStringList({"b"}));
}

// A reminder's row may outlive the service: its tick and its undo go through the service while it
// lives and do nothing once it is gone.
TEST_F(EventStoreServiceTest, ARowsTickAndUndoReachTheServiceOnlyWhileItLives)
{
    // A second service on the same store, owned here so that the test can end it early. It is
    // built without a workspace, as ticking and undoing open nothing.
    auto own = std::make_unique<EventStoreService>(clock, scheduler, store);
    own->activate(EntityType::reminder);
    const auto tick = EventStoreService::completing(own.get());
    const auto undo = EventStoreService::undoingCompletion(own.get());
    tick(item("a"));
    EXPECT_TRUE(own->completed().contains(QStringLiteral("a")));
    undo(QStringLiteral("a"));
    EXPECT_TRUE(own->completed().isEmpty());
    const qsizetype saves = store.saves.size();

    // The two callables outlive the service they were made from. They must notice that it is gone
    // and not call into it, which the unchanged number of saves shows.
    own.reset();
    tick(item("b"));
    undo(QStringLiteral("b"));
    EXPECT_EQ(store.saves.size(), saves);
}

TEST_F(EventStoreServiceTest, TwoTicksASecondApartEachLingerTheirOwnTime)
{
    loadReminders();
    service.complete(item("a"));
    scheduler.advance(1s);
    service.complete(item("b"));
    EXPECT_EQ(service.lastCompleted(), item("b"));
    const int fetches = store.reminderFetches;

    // Four seconds after the tick of "a" but three after that of "b": one timer for both would
    // take them away together. "b" stays the last completed until its own time ends a second
    // later.
    scheduler.advance(3s);
    EXPECT_FALSE(service.completed().contains(QStringLiteral("a")));
    EXPECT_TRUE(service.completed().contains(QStringLiteral("b")));
    EXPECT_EQ(service.lastCompleted(), item("b"));
    // Each reminder that leaves brings its own reload, so the count is one higher here and two
    // higher at the end.
    EXPECT_EQ(store.reminderFetches, fetches + 1);

    scheduler.advance(1s);
    EXPECT_TRUE(service.completed().isEmpty());
    EXPECT_EQ(service.lastCompleted(), std::nullopt);
    EXPECT_EQ(store.reminderFetches, fetches + 2);
}

TEST_F(EventStoreServiceTest, TickUndoAndTickAgainLingersFourSecondsFromTheLastTick)
{
    loadReminders();
    service.complete(item("a"));
    scheduler.advance(1s);
    // Undo saves the reminder again as not completed and ends its linger, timer included.
    service.undoCompletion(QStringLiteral("a"));
    EXPECT_TRUE(service.completed().isEmpty());
    EXPECT_EQ(service.lastCompleted(), std::nullopt);
    ASSERT_EQ(store.saves.size(), 2);
    EXPECT_FALSE(store.saves[1].completed);

    scheduler.advance(1s);
    service.complete(item("a"));
    // The first tick's four seconds are over here.
    scheduler.advance(2s);
    EXPECT_TRUE(service.completed().contains(QStringLiteral("a")));
    scheduler.advance(2s);
    EXPECT_TRUE(service.completed().isEmpty());
}

TEST_F(EventStoreServiceTest, UndoOfAReminderThatDoesNotLingerTouchesNothing)
{
    loadReminders();
    const int fetches = store.reminderFetches;
    // Nothing was ticked, so there is nothing to take back: no save goes out and no load follows.
    service.undoCompletion(QStringLiteral("a"));
    EXPECT_TRUE(store.saves.isEmpty());
    EXPECT_EQ(store.reminderFetches, fetches);
}

TEST_F(EventStoreServiceTest, AFailedSaveIsLoggedAndShowsTheStoresStateAtOnce)
{
    CapturingLog log;
    loadReminders();
    // Keeps the save open until answerSave(), so the reminder is lingering when the failure
    // arrives.
    store.holdsSaves = true;
    service.complete(item("a"));
    const int fetches = store.reminderFetches;
    store.answerSave(Error {QStringLiteral("disk full")});
    EXPECT_EQ(log.lines(), QStringList({"pelvane: could not save reminder: disk full"}));
    EXPECT_TRUE(service.completed().isEmpty());
    EXPECT_EQ(service.lastCompleted(), std::nullopt);
    // The failure ends the linger early and loads at once, so the reminder shows as the store has
    // it, without waiting for the four seconds.
    EXPECT_EQ(store.reminderFetches, fetches + 1);
    // Its timer went with it: nothing more loads when the four seconds are over.
    scheduler.advance(5s);
    EXPECT_EQ(store.reminderFetches, fetches + 1);

    // A failed undo is logged and shows the store's state as well.
    store.holdsSaves = false;
    service.complete(item("b"));
    // Set after the tick, so the save of the tick succeeds and the one of the undo fails.
    store.saveError = Error {QStringLiteral("gone")};
    service.undoCompletion(QStringLiteral("b"));
    EXPECT_EQ(log.lines().last(), QStringLiteral("pelvane: could not save reminder: gone"));
    // The successful tick adds no load; the one added here comes from the failed undo.
    EXPECT_EQ(store.reminderFetches, fetches + 2);
}

TEST_F(EventStoreServiceTest, AddingAnswersWhetherTheReminderWasSaved)
{
    CapturingLog log;
    const struct {
        const char* name;
        const char* title;
        bool access;
        std::optional<Error> error;
        bool saved;
        const char* stored; // none: nothing asked of the store
    } cases[] = {
        {"blank", " \n\t ", true, std::nullopt, false, nullptr},
        {"no access", "Milk", false, std::nullopt, false, nullptr},
        {"trimmed", "  Milk \n", true, std::nullopt, true, "Milk"},
        {"failed save", "Eggs", true, Error {QStringLiteral("no list")}, false, "Eggs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This store and the service below hide the fixture's members of the same names. Each case
        // gets new ones, so saves are counted from zero and access is decided afresh.
        FakeEventStore store;
        store.connects = c.access;
        store.saveError = c.error;
        EventStoreService service {clock, scheduler, store};
        service.activate(EntityType::reminder);
        const int fetches = store.reminderFetches;
        std::optional<bool> answer;
        service.addReminder(
            QString::fromUtf8(c.title), QStringLiteral("list"), [&](bool saved) { answer = saved; });
        EXPECT_EQ(answer, c.saved);
        // A blank title, which trims to nothing, and a missing connection are both refused before
        // the store is asked, yet the callback still answers false.
        if (!c.stored) {
            EXPECT_TRUE(store.saves.isEmpty());
            continue;
        }
        ASSERT_EQ(store.saves.size(), 1);
        EXPECT_EQ(store.saves[0].title, QString::fromLatin1(c.stored));
        EXPECT_EQ(store.saves[0].listID, QStringLiteral("list"));
        // A saved reminder is loaded back from the store once. A failed add loads nothing, unlike
        // a failed tick.
        EXPECT_EQ(store.reminderFetches, fetches + (c.saved ? 1 : 0));
    }
    // The log spans all four cases and holds one line: refusals made by the service itself are not
    // logged, a failure reported by the store is.
    EXPECT_EQ(log.lines(), QStringList({"pelvane: could not save reminder: no list"}));
}

TEST_F(EventStoreServiceTest, AnAddAnswersOnlyOnceTheStoreHas)
{
    store.holdsSaves = true;
    service.activate(EntityType::reminder);
    std::optional<bool> answer;
    service.addReminder(QStringLiteral("Milk"), std::nullopt, [&](bool saved) { answer = saved; });
    EXPECT_EQ(answer, std::nullopt);
    // No list was chosen, and the service passes that on as it is rather than picking a list
    // itself.
    EXPECT_EQ(store.saves[0].listID, std::nullopt);
    store.answerSave();
    EXPECT_EQ(answer, true);
}

TEST_F(EventStoreServiceTest, OpensTheCalendarAndTasksApplications)
{
    // Just the event side has an application at first, so the request for reminders below opens
    // nothing and does not fall back to the calendar.
    store.applications = {{EntityType::event, QStringLiteral("file:///apps/calendar.desktop")}};
    service.openCalendar(CalendarEventItem {.id = QStringLiteral("x")});
    service.openApp(QStringLiteral("com.apple.reminders"));
    EXPECT_TRUE(workspace.openedURLs.isEmpty());
    EXPECT_EQ(workspace.openedApplications, QStringList({"file:///apps/calendar.desktop"}));

    store.applications.insert(EntityType::reminder, QStringLiteral("file:///apps/todo.desktop"));
    service.openApp(QStringLiteral("com.apple.reminders"));
    service.openApp(QStringLiteral("com.apple.iCal"));
    EXPECT_EQ(workspace.openedApplications,
        QStringList(
            {"file:///apps/calendar.desktop", "file:///apps/todo.desktop", "file:///apps/calendar.desktop"}));

    store.applications.clear();
    // No event is given and no application is known, so nothing opens and the list stays at three
    // entries.
    service.openCalendar(std::nullopt);
    EXPECT_EQ(workspace.openedApplications.size(), 3);
}

} // namespace pelvane
