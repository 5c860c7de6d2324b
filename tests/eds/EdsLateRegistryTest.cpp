#include "platform/linux/EdsEventStore.h"
#include "widgets/calendar/CalendarMenu.h"
#include "widgets/calendar/CalendarPopout.h"
#include "widgets/calendar/CalendarWidget.h"
#include "widgets/calendar/EventStoreAccessPrompt.h"
#include "widgets/calendar/EventStoreService.h"
#include "widgets/calendar/RemindersWidget.h"

#include "eds/DataServerBus.h"
#include "model/DockModelFixture.h"
#include "support/Patience.h"

#include <QAction>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

// These tests run on the private session bus of `scripts/with-eds --without-registry`: the bus can
// start the data server's calendar factory but not its registry of calendars, as on a desktop without
// the data server, until a test puts the registry's service file in place, as a desktop that starts
// one later would. The first test leaves the registry off the bus; the last one starts it.

namespace pelvane {

namespace {

using namespace pelvane::testing;

const QString registryPath = QStringLiteral("/org/gnome/evolution/dataserver/SourceManager");

// Owns the registry's name on a connection of its own and takes every call to it without ever
// answering: a data server that hangs.
class SilentRegistry final : public QDBusVirtualObject {
public:
    SilentRegistry()
        : m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("silent")))
    {
        registered = m_connection.registerVirtualObject(registryPath, this, QDBusConnection::SubPath)
            && m_connection.registerService(registryService);
    }
    ~SilentRegistry() override
    {
        m_connection.unregisterService(registryService);
        m_connection.unregisterObject(registryPath, QDBusConnection::UnregisterTree);
        QDBusConnection::disconnectFromBus(QStringLiteral("silent"));
    }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override
    {
        ++calls;
        return true;
    }

    bool registered = false;
    int calls = 0;

private:
    QDBusConnection m_connection;
};

class EdsLateRegistry : public DockModelTest {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("PELVANE_EDS_SERVICES"))
            GTEST_SKIP() << "runs only under scripts/with-eds --without-registry";
        EventStoreService::setShared(&service);
        calendarItem = widgetItem(WidgetKind::calendar);
        remindersItem = widgetItem(WidgetKind::reminders);
        model = makeModel({calendarItem, remindersItem});
    }
    void TearDown() override { EventStoreService::setShared(nullptr); }

    WidgetContext contextOf(const DockItem& item) const
    {
        return WidgetContext::make(*model->layout().findItem(item.id), *model);
    }
    // The calendar tile's own entries in its context menu.
    QStringList calendarMenu()
    {
        QMenu menu;
        CalendarMenu {contextOf(calendarItem), &service}.addTo(menu);
        QStringList texts;
        for (const QAction* action : menu.actions())
            texts << action->text();
        return texts;
    }
    bool decided() const
    {
        return service.eventAccess() != EventStoreAccess::notDetermined
            && service.reminderAccess() != EventStoreAccess::notDetermined;
    }

    // The two tiles, shown at their sizes, and the calendar's popout.
    struct Views {
        explicit Views(EdsLateRegistry& test)
            : calendar(test.contextOf(test.calendarItem), test.clock, test.scheduler, &test.service)
            , reminders(test.contextOf(test.remindersItem), &test.service)
            , popout(test.contextOf(test.calendarItem), test.clock, test.scheduler, &test.service)
        {
            calendar.resize(calendar.context().size.toSize());
            calendar.show();
            reminders.resize(reminders.context().size.toSize());
            reminders.show();
        }
        CalendarWidget calendar;
        RemindersWidget reminders;
        CalendarPopout popout;
    };

    EdsEventStore store;
    EventStoreService service {clock, scheduler, store};
    DockItem calendarItem;
    DockItem remindersItem;
    std::unique_ptr<DockModel> model;
};

// What a user sees where the calendars cannot be read: never an empty day or "All done", nor an
// access to ask for; once the calendar service was found missing, that it is, on the tiles, in the
// popout and in the menu (while it is still being reached, the glyphs alone).
void expectPrompts(const CalendarWidget& calendar, const RemindersWidget& reminders,
    const CalendarPopout& popout, const QStringList& menu, bool missing = true)
{
    EXPECT_EQ(calendar.layout(), CalendarWidget::Layout::prompt);
    ASSERT_TRUE(calendar.prompt());
    EXPECT_EQ(calendar.prompt()->tellsMissingService(), missing);
    EXPECT_TRUE(reminders.showsPrompt());
    EXPECT_EQ(popout.missingServiceText() != nullptr, missing);
    if (missing) {
        EXPECT_TRUE(popout.missingServiceText()->text().contains(QStringLiteral("(Evolution Data Server)")));
    }
    EXPECT_FALSE(popout.calendarsButton());
    EXPECT_EQ(menu.contains(QStringLiteral("No calendar service")), missing) << menu.join(u'|').toStdString();
    EXPECT_FALSE(menu.contains(QStringLiteral("Calendars")));
}

} // namespace

// A data server that owns the registry's name but never answers is not there either: the views ask
// for access while it is silent and once it has timed out, and nothing counts as granted.
TEST_F(EdsLateRegistry, ASilentDataServerIsNotTakenForAnEmptyCalendar)
{
    SilentRegistry silent;
    ASSERT_TRUE(silent.registered);
    Views views(*this);
    CalendarWidget& calendar = views.calendar;
    RemindersWidget& reminders = views.reminders;
    CalendarPopout& popout = views.popout;
    ASSERT_TRUE(QTest::qWaitFor([&] { return silent.calls > 0; }, patienceMs));
    expectPrompts(calendar, reminders, popout, calendarMenu(), false);

    // The bus's own time-out for a call (25 s) ends the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return decided(); }, 3 * patienceMs));
    EXPECT_EQ(service.eventAccess(), EventStoreAccess::denied);
    EXPECT_EQ(service.reminderAccess(), EventStoreAccess::denied);
    EXPECT_EQ(store.state(), EventStore::State::failed);
    expectPrompts(calendar, reminders, popout, calendarMenu());
}

// No data server on the bus: the tiles, the popout and the menu ask for access and stay so through
// the minute's reload. A data server started later, by another program, is noticed on the bus (no
// click, no minute passing), and the views fill with the calendars by themselves.
TEST_F(EdsLateRegistry, WithoutTheDataServerTheViewsAskAndTheyFillWhenItComes)
{
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    ASSERT_TRUE(bus);
    ASSERT_FALSE(bus->isServiceRegistered(registryService).value());
    Views views(*this);
    CalendarWidget& calendar = views.calendar;
    RemindersWidget& reminders = views.reminders;
    CalendarPopout& popout = views.popout;
    ASSERT_TRUE(QTest::qWaitFor([&] { return decided(); }, patienceMs));
    EXPECT_EQ(service.eventAccess(), EventStoreAccess::denied);
    EXPECT_EQ(service.reminderAccess(), EventStoreAccess::denied);
    EXPECT_TRUE(service.eventCalendars().isEmpty());
    expectPrompts(calendar, reminders, popout, calendarMenu());

    // The minute's reload asks again, and hears nobody again.
    QSignalSpy eventLoads(&service, &EventStoreService::eventsChanged);
    scheduler.advance(EventStoreService::tickInterval);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !eventLoads.isEmpty(); }, patienceMs));
    EXPECT_EQ(service.eventAccess(), EventStoreAccess::denied);
    expectPrompts(calendar, reminders, popout, calendarMenu());

    // Another program starts the data server.
    const QString serviceFile = qEnvironmentVariable("PELVANE_EDS_REGISTRY_SERVICE");
    ASSERT_TRUE(QFile::copy(serviceFile,
        qEnvironmentVariable("PELVANE_EDS_SERVICES") + u'/' + QFileInfo(serviceFile).fileName()));
    const QDBusReply<void> started = bus->startService(registryService);
    ASSERT_TRUE(started.isValid()) << started.error().message().toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return service.eventAccess() == EventStoreAccess::granted
                && service.reminderAccess() == EventStoreAccess::granted;
        },
        patienceMs));
    scheduler.advance(EventStoreService::changeCoalescing);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !service.events().isEmpty() && !service.reminders().isEmpty(); }, 2 * patienceMs));

    // Nine in the morning (UTC) on the fixture's first day: its events of the coming day show.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !calendar.shownEvents().isEmpty(); }, patienceMs));
    EXPECT_NE(calendar.layout(), CalendarWidget::Layout::prompt);
    EXPECT_FALSE(reminders.showsPrompt());
    EXPECT_FALSE(popout.missingServiceText());
    const QStringList menu = calendarMenu();
    EXPECT_TRUE(menu.contains(QStringLiteral("Calendars"))) << menu.join(u'|').toStdString();
    EXPECT_FALSE(menu.contains(QStringLiteral("No calendar service")));
}

} // namespace pelvane
