#include "platform/linux/EdsEventStore.h"
#include "core/calendar/EventStoreRules.h"
#include "widgets/calendar/EventStoreService.h"

#include "eds/DataServerBus.h"
#include "eds/EdsFiles.h"
#include "support/ManualScheduler.h"
#include "support/Patience.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

#include <signal.h>

// These tests run against a private data server that scripts/with-eds starts with the fixture
// tests/fixtures/eds/basic; they share it, so each leaves the calendars as it found them or adds only
// what no other test looks for.

namespace pelvane {

namespace {

using namespace std::chrono_literals;

// Local noon, so that the loaded days are the fixture's 5 and 6 January in every time zone.
const QDateTime fixtureNoon {QDate(2026, 1, 5), QTime(12, 0)};

class EdsEventStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("PELVANE_EDS_HOME"))
            GTEST_SKIP() << "runs only under scripts/with-eds";
    }

    // Activates a side and waits for its first load; false (and the test skipped) when the data
    // server could not be started at all.
    bool activate(EntityType type)
    {
        QSignalSpy loads(&service,
            type == EntityType::event ? &EventStoreService::eventsChanged
                                      : &EventStoreService::remindersChanged);
        service.activate(type);
        if (!QTest::qWaitFor(
                [&] { return service.access(type) != EventStoreAccess::notDetermined; }, 2 * patienceMs))
            return false;
        if (service.access(type) == EventStoreAccess::denied)
            return false;
        return QTest::qWaitFor([&] { return !loads.isEmpty(); }, patienceMs);
    }

    const ReminderItem* reminder(const QString& title) const
    {
        const auto& items = service.reminders();
        const auto found = std::ranges::find(items, title, &ReminderItem::title);
        return found == items.end() ? nullptr : &*found;
    }

    // Waits until the next reminders load that starts from now has landed.
    bool reloadReminders()
    {
        QSignalSpy loads(&service, &EventStoreService::remindersChanged);
        service.reload(EntityType::reminder);
        return QTest::qWaitFor([&] { return !loads.isEmpty(); }, patienceMs);
    }

    ManualClock clock {fixtureNoon};
    ManualScheduler scheduler {clock};
    EdsEventStore store;
    EventStoreService service {clock, scheduler, store};
};

#define ACTIVATE_OR_SKIP(type)                                                                               \
    if (!activate(type))                                                                                     \
    GTEST_SKIP()                                                                                             \
        << "Evolution Data Server could not be started on the private bus; is evolution-data-server "        \
           "installed?"

} // namespace

TEST_F(EdsEventStoreTest, ListsTheFixtureCalendarsAndTaskListsWithTheirNamesAndColours)
{
    ACTIVATE_OR_SKIP(EntityType::event);
    ASSERT_TRUE(activate(EntityType::reminder));
    const auto find = [](const QList<EventStoreCalendar>& calendars, const char* id) {
        const auto found = std::ranges::find(calendars, QString::fromLatin1(id), &EventStoreCalendar::id);
        return found == calendars.end() ? std::optional<EventStoreCalendar>() : std::optional(*found);
    };
    const struct {
        const QList<EventStoreCalendar>* calendars;
        const char* id;
        const char* title;
        StoreColor color;
    } cases[] = {
        {&service.eventCalendars(), "work-cal", "Work", 0x3584e4},
        {&service.eventCalendars(), "home-cal", "Home", 0xe01b24},
        {&service.reminderLists(), "errands", "Errands", 0x33d17a},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto calendar = find(*c.calendars, c.id);
        ASSERT_TRUE(calendar);
        EXPECT_EQ(calendar->title, QString::fromLatin1(c.title));
        EXPECT_EQ(calendar->color, c.color);
    }
    // A list without a colour of its own gets the data server's.
    const auto shopping = find(service.reminderLists(), "shopping");
    ASSERT_TRUE(shopping);
    EXPECT_EQ(shopping->title, QStringLiteral("Shopping"));
    EXPECT_TRUE(shopping->color.has_value());
    // The data server's own calendar and task list of a fresh home.
    EXPECT_TRUE(find(service.eventCalendars(), "system-calendar"));
    EXPECT_TRUE(find(service.reminderLists(), "system-task-list"));
    EXPECT_FALSE(find(service.eventCalendars(), "errands"));
    // Ordered by title.
    for (const auto* calendars : {&service.eventCalendars(), &service.reminderLists()})
        EXPECT_TRUE(std::ranges::is_sorted(*calendars,
            [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.title, b.title) < 0; }));
}

TEST_F(EdsEventStoreTest, LoadsOccurrencesOfTodayAndTomorrow)
{
    ACTIVATE_OR_SKIP(EntityType::event);
    const QList<CalendarEventItem>& events = service.events();
    const auto of = [&](const char* identifier) {
        QList<CalendarEventItem> found;
        for (const CalendarEventItem& event : events)
            if (event.eventIdentifier == QString::fromLatin1(identifier))
                found.append(event);
        return found;
    };

    // A daily event: one occurrence a day, each with its own id.
    const auto standups = of("work-cal/standup");
    ASSERT_EQ(standups.size(), 2);
    EXPECT_NE(standups[0].id, standups[1].id);
    EXPECT_EQ(standups[0].id,
        standups[0].eventIdentifier + u'-' + QString::number(standups[0].startDate.toSecsSinceEpoch())
            + QStringLiteral(".0"));
    EXPECT_EQ(standups[1].startDate, standups[0].startDate.addDays(1));
    EXPECT_EQ(standups[0].startDate.toUTC().time(), QTime(10, 0));
    EXPECT_EQ(standups[0].endDate.toUTC().time(), QTime(10, 15));
    EXPECT_EQ(standups[0].title, QStringLiteral("Stand-up"));
    EXPECT_EQ(standups[0].calendarIdentifier, QStringLiteral("work-cal"));
    EXPECT_EQ(standups[0].color, StoreColor(0x3584e4));
    EXPECT_EQ(standups[0].videoURL, QStringLiteral("https://zoom.us/j/123"));

    // Its own zone decides when an event with a TZID starts.
    const auto review = of("work-cal/review");
    ASSERT_EQ(review.size(), 1);
    EXPECT_EQ(review[0].startDate, QDateTime(QDate(2026, 1, 5), QTime(14, 0), Qt::UTC));
    EXPECT_EQ(review[0].endDate, QDateTime(QDate(2026, 1, 5), QTime(15, 0), Qt::UTC));
    EXPECT_FALSE(review[0].isAllDay);
    EXPECT_EQ(review[0].videoURL, QStringLiteral("http://meet.google.com/abc-defg-hij"));

    // Day events run from local midnight to local midnight; one without an end lasts its day.
    const struct {
        const char* identifier;
        QDate day;
    } days[] = {{"home-cal/holiday", QDate(2026, 1, 5)}, {"home-cal/birthday", QDate(2026, 1, 6)}};
    for (const auto& c : days) {
        SCOPED_TRACE(c.identifier);
        const auto found = of(c.identifier);
        ASSERT_EQ(found.size(), 1);
        EXPECT_TRUE(found[0].isAllDay);
        EXPECT_EQ(found[0].startDate, c.day.startOfDay());
        EXPECT_EQ(found[0].endDate, c.day.addDays(1).startOfDay());
    }
    EXPECT_TRUE(std::ranges::is_sorted(events, {}, &CalendarEventItem::startDate));
}

TEST_F(EdsEventStoreTest, LoadsOpenTasksOnly)
{
    ACTIVATE_OR_SKIP(EntityType::reminder);
    for (const char* title : {"Done already", "Called off"})
        EXPECT_FALSE(reminder(QString::fromLatin1(title))) << title;
    const ReminderItem* post = reminder(QStringLiteral("Post letter"));
    const ReminderItem* stamps = reminder(QStringLiteral("Buy stamps"));
    const ReminderItem* milk = reminder(QStringLiteral("Milk"));
    ASSERT_TRUE(post && stamps && milk);
    EXPECT_EQ(post->id, QStringLiteral("errands/post-letter"));
    EXPECT_EQ(post->listIdentifier, QStringLiteral("errands"));
    EXPECT_EQ(post->dueDate, QDateTime(QDate(2026, 1, 5), QTime(17, 0), Qt::UTC));
    EXPECT_EQ(post->creationDate, QDateTime(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC));
    EXPECT_EQ(post->color, StoreColor(0x33d17a));
    EXPECT_EQ(milk->dueDate, QDate(2026, 1, 6).startOfDay());
    EXPECT_EQ(milk->listIdentifier, QStringLiteral("shopping"));
    EXPECT_EQ(stamps->dueDate, std::nullopt);
    EXPECT_TRUE(std::ranges::is_sorted(service.reminders(), isOrderedBefore));
}

TEST_F(EdsEventStoreTest, TickingOffWritesTheTaskDoneAndUndoWritesItBack)
{
    ACTIVATE_OR_SKIP(EntityType::reminder);
    const ReminderItem* post = reminder(QStringLiteral("Post letter"));
    ASSERT_TRUE(post);
    const QString file = QStringLiteral("tasks/errands/tasks.ics");
    const auto done = [&] {
        return taskBlock(file, QStringLiteral("post-letter")).contains(QStringLiteral("STATUS:COMPLETED"));
    };
    ASSERT_FALSE(done());

    service.complete(*post);
    ASSERT_TRUE(QTest::qWaitFor(done, patienceMs));
    // The other tasks of the list are left as they were.
    EXPECT_FALSE(taskBlock(file, QStringLiteral("stamps")).contains(QStringLiteral("STATUS:COMPLETED")));

    service.undoCompletion(QStringLiteral("errands/post-letter"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !done(); }, patienceMs));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return reminder(QStringLiteral("Post letter")) != nullptr; }, patienceMs));
}

TEST_F(EdsEventStoreTest, AddsTasksToTheListOrElseToTheDefaultList)
{
    ACTIVATE_OR_SKIP(EntityType::reminder);
    const struct {
        const char* title;
        std::optional<QString> list;
        const char* file;
    } cases[] = {
        {"Call the plumber", QStringLiteral("errands"), "tasks/errands/tasks.ics"},
        {"Water the plants", QStringLiteral("no-such-list"), "tasks/system/tasks.ics"},
        {"Renew passport", std::nullopt, "tasks/system/tasks.ics"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        std::optional<bool> answer;
        service.addReminder(QStringLiteral("  %1 ").arg(QString::fromLatin1(c.title)), c.list,
            [&](bool saved) { answer = saved; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, patienceMs));
        EXPECT_TRUE(*answer);
        const QString title = QString::fromLatin1(c.title);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !taskBlock(QString::fromLatin1(c.file), title).isEmpty(); }, patienceMs));
        const QString block = taskBlock(QString::fromLatin1(c.file), title);
        EXPECT_TRUE(block.contains(QStringLiteral("\nCREATED:")));
        EXPECT_TRUE(block.contains(QStringLiteral("\nDTSTAMP:")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return reminder(title) != nullptr; }, patienceMs));
    }
}

TEST_F(EdsEventStoreTest, AChangeByAnotherProgramReloadsOnce)
{
    ACTIVATE_OR_SKIP(EntityType::reminder);
    // Another client of the same data server.
    EdsEventStore other;
    std::optional<bool> connected;
    other.connect([&](bool ok) { connected = ok; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected.has_value(); }, patienceMs));
    ASSERT_TRUE(*connected);

    QSignalSpy changes(&store, &EventStore::changed);
    std::optional<std::optional<Error>> saved;
    other.addReminder(
        QStringLiteral("Book the venue"), QStringLiteral("shopping"), [&](auto error) { saved = error; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved.has_value(); }, patienceMs));
    ASSERT_FALSE(saved->has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !changes.isEmpty(); }, patienceMs));
    EXPECT_FALSE(reminder(QStringLiteral("Book the venue")));

    QSignalSpy loads(&service, &EventStoreService::remindersChanged);
    scheduler.advance(EventStoreService::changeCoalescing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loads.isEmpty(); }, patienceMs));
    EXPECT_EQ(loads.size(), 1);
    EXPECT_TRUE(reminder(QStringLiteral("Book the venue")));
}

// The data server's registry ends (an update, a crash, a session that restarts it) and another
// program starts it again: the tiles keep what they showed, never ask for access, and load anew as
// soon as it is back, not at a later minute.
TEST_F(EdsEventStoreTest, WhileTheRegistryIsAwayTheListsStayAndTheyLoadAtOnceWhenItIsBack)
{
    ACTIVATE_OR_SKIP(EntityType::event);
    ASSERT_TRUE(activate(EntityType::reminder));
    ASSERT_FALSE(service.events().isEmpty());
    ASSERT_FALSE(service.reminders().isEmpty());
    const QList<CalendarEventItem> events = service.events();
    const QList<ReminderItem> reminders = service.reminders();
    const QList<EventStoreCalendar> calendars = service.eventCalendars();
    QSignalSpy eventAccess(&service, &EventStoreService::eventAccessChanged);
    QSignalSpy reminderAccess(&service, &EventStoreService::reminderAccessChanged);

    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    ASSERT_TRUE(bus);
    for (const ProcessEnding& ending : processEndings) {
        SCOPED_TRACE(ending.name);
        ASSERT_TRUE(signalOwner(registryService, ending.signal));
        ASSERT_TRUE(QTest::qWaitFor([&] { return store.state() == EventStore::State::failed; }, patienceMs));

        // Away: what was shown stays, through the store's news and a refresh command alike.
        scheduler.advance(EventStoreService::changeCoalescing);
        service.reload(EntityType::event);
        service.reload(EntityType::reminder);
        QTest::qWait(50);
        EXPECT_EQ(service.eventAccess(), EventStoreAccess::granted);
        EXPECT_EQ(service.reminderAccess(), EventStoreAccess::granted);
        EXPECT_EQ(service.events(), events);
        EXPECT_EQ(service.reminders(), reminders);
        EXPECT_EQ(service.eventCalendars(), calendars);

        // Back, started by another program: both sides load, with nothing clicked and no minute
        // passed, and without the half minute a calendar's opening may wait for its backend.
        QSignalSpy eventLoads(&service, &EventStoreService::eventsChanged);
        QSignalSpy reminderLoads(&service, &EventStoreService::remindersChanged);
        QElapsedTimer back;
        back.start();
        const QDBusReply<void> started = bus->startService(registryService);
        ASSERT_TRUE(started.isValid()) << started.error().message().toStdString();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return store.state() == EventStore::State::connected; }, patienceMs));
        scheduler.advance(EventStoreService::changeCoalescing);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !eventLoads.isEmpty() && !reminderLoads.isEmpty(); }, 3 * patienceMs));
        EXPECT_LT(back.elapsed(), patienceMs * 2 / 3);
        EXPECT_EQ(service.events(), events);
        EXPECT_EQ(service.reminders(), reminders);
        EXPECT_EQ(service.eventCalendars(), calendars);
    }
    EXPECT_EQ(eventAccess.size(), 0);
    EXPECT_EQ(reminderAccess.size(), 0);

    // The calendar factory still reports to the registry that left: it is ended too, so that the
    // next test opens its calendars on one that the bus starts anew.
    if (const auto factory = ownerOf(calendarFactoryService)) {
        ::kill(*factory, SIGTERM);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !bus->isServiceRegistered(calendarFactoryService).value(); }, patienceMs))
            << "the calendar factory did not leave the bus";
    }
}

// The calendar factory ends under the opened calendars (a crash, an update): the store hears it,
// and the load it asks for opens the calendars anew, starting the factory again; nothing shows empty
// meanwhile, and a refresh after it reads the calendars again rather than the dead clients.
TEST_F(EdsEventStoreTest, WhenTheCalendarFactoryEndsTheCalendarsAreOpenedAnewAtOnce)
{
    ACTIVATE_OR_SKIP(EntityType::event);
    ASSERT_TRUE(activate(EntityType::reminder));
    const QList<CalendarEventItem> events = service.events();
    const QList<ReminderItem> reminders = service.reminders();
    ASSERT_FALSE(events.isEmpty());
    ASSERT_FALSE(reminders.isEmpty());

    for (const ProcessEnding& ending : processEndings) {
        SCOPED_TRACE(ending.name);
        QSignalSpy changes(&store, &EventStore::changed);
        QSignalSpy eventLoads(&service, &EventStoreService::eventsChanged);
        QSignalSpy reminderLoads(&service, &EventStoreService::remindersChanged);
        ASSERT_TRUE(signalOwner(calendarFactoryService, ending.signal));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !changes.isEmpty(); }, patienceMs));
        EXPECT_EQ(service.events(), events);
        scheduler.advance(EventStoreService::changeCoalescing);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !eventLoads.isEmpty() && !reminderLoads.isEmpty(); }, patienceMs));
        EXPECT_EQ(service.events(), events);
        EXPECT_EQ(service.reminders(), reminders);

        eventLoads.clear();
        service.reload(EntityType::event);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !eventLoads.isEmpty(); }, patienceMs));
        EXPECT_EQ(service.events(), events);
        EXPECT_EQ(service.eventAccess(), EventStoreAccess::granted);
    }
}

// As the process ends, a store left to the end goes without asking the data server anything: with the
// calendar factory stopped, closing its clients one call at a time would wait 25 s for each answer.
TEST_F(EdsEventStoreTest, LeftToTheEndItGoesWithoutWaitingForTheDataServer)
{
    ACTIVATE_OR_SKIP(EntityType::event);
    auto ending = std::make_unique<EdsEventStore>();
    {
        EventStoreService user {clock, scheduler, *ending};
        QSignalSpy loads(&user, &EventStoreService::eventsChanged);
        user.activate(EntityType::event);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !user.events().isEmpty(); }, patienceMs));
    }
    const auto factory = ownerOf(calendarFactoryService);
    ASSERT_TRUE(factory) << factory.error();
    ASSERT_EQ(::kill(*factory, SIGSTOP), 0);
    QElapsedTimer elapsed;
    elapsed.start();
    ending->leaveToTheEnd();
    ending.reset();
    const qint64 took = elapsed.elapsed();
    ::kill(*factory, SIGCONT);
    EXPECT_LT(took, patienceMs / 2);
}

// Run with DBUS_SESSION_BUS_ADDRESS naming a bus that is not there.
TEST(EdsWithoutBus, ADeadBusIsDeniedAtOnce)
{
    if (!qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").contains(QStringLiteral("/nonexistent")))
        GTEST_SKIP() << "runs only with a dead session bus address";
    ManualClock clock;
    ManualScheduler scheduler {clock};
    EdsEventStore store;
    EventStoreService service {clock, scheduler, store};
    service.activate(EntityType::event);
    service.activate(EntityType::reminder);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return service.eventAccess() != EventStoreAccess::notDetermined; }, patienceMs));
    EXPECT_EQ(service.eventAccess(), EventStoreAccess::denied);
    EXPECT_EQ(service.reminderAccess(), EventStoreAccess::denied);
    EXPECT_TRUE(service.events().isEmpty());
    EXPECT_TRUE(service.reminderLists().isEmpty());
}

} // namespace pelvane
