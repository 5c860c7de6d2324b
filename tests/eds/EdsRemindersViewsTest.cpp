#include "widgets/calendar/RemindersPopout.h"
#include "widgets/calendar/RemindersWidget.h"

#include "eds/DataServerBus.h"
#include "eds/EdsFiles.h"
#include "model/DockModelFixture.h"
#include "platform/linux/EdsEventStore.h"
#include "support/Patience.h"
#include "support/RoundedCutHost.h"
#include "widgets/calendar/EventStoreService.h"
#include "widgets/calendar/FittedLines.h"
#include "widgets/calendar/ReminderCheckButton.h"
#include "widgets/calendar/ReminderRow.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <csignal>

// The reminders views against the private data server of scripts/with-eds: what a click or Return
// does reaches the fixture's files. Each test leaves the tasks it ticks as it found them and adds
// only tasks no other test looks for.

namespace pelvane {

namespace {

using namespace pelvane::testing;

class EdsRemindersViewsTest : public DockModelTest {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("PELVANE_EDS_HOME"))
            GTEST_SKIP() << "runs only under scripts/with-eds";
        EventStoreService::setShared(&service);
    }
    void TearDown() override { EventStoreService::setShared(nullptr); }

    // Waits for the data server's answer to the reminders' activation; false when it could not be
    // started at all.
    bool remindersGranted()
    {
        return QTest::qWaitFor([&] { return service.reminderAccess() != EventStoreAccess::notDetermined; },
                   2 * patienceMs)
            && service.reminderAccess() != EventStoreAccess::denied;
    }

    WidgetContext context(const QString& list)
    {
        item = widgetItem(WidgetKind::reminders, {{QStringLiteral("list"), list}});
        model = makeModel({item});
        return WidgetContext::make(*model->layout().findItem(item.id), *model);
    }

    static void clickOn(QWidget& view)
    {
        QWidget* top = view.window();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, view.mapTo(top, view.rect().center()));
    }

    EdsEventStore store;
    EventStoreService service {clock, scheduler, store};
    DockItem item;
    std::unique_ptr<DockModel> model;
};

} // namespace

TEST_F(EdsRemindersViewsTest, ACircleOnTheTileWritesTheTaskDone)
{
    RemindersWidget tile(context(QStringLiteral("errands")));
    tile.resize(tile.context().size.toSize());
    tile.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tile));
    ReminderRow* stamps = nullptr;
    const auto findRow = [&] {
        tile.motion().finish();
        for (ReminderRow* row : tile.rows()) {
            if (row->title()->text() == QStringLiteral("Buy stamps"))
                stamps = row;
        }
        return stamps != nullptr;
    };
    if (!remindersGranted())
        GTEST_SKIP() << "Evolution Data Server could not be started on the private bus";
    ASSERT_TRUE(QTest::qWaitFor(findRow, patienceMs));
    const QString file = QStringLiteral("tasks/errands/tasks.ics");
    const auto done = [&] {
        return taskBlock(file, QStringLiteral("stamps")).contains(QStringLiteral("STATUS:COMPLETED"));
    };
    ASSERT_FALSE(done());

    clickOn(*stamps->checkButton());
    ASSERT_TRUE(QTest::qWaitFor(done, patienceMs));
    EXPECT_FALSE(taskBlock(file, QStringLiteral("post-letter")).contains(QStringLiteral("STATUS:COMPLETED")));

    // Undone from the same circle while it lingers, as the other tests expect to find it.
    ASSERT_TRUE(stamps->isDone());
    clickOn(*stamps->checkButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !done(); }, patienceMs));
}

TEST_F(EdsRemindersViewsTest, ReturnInThePopoutsFieldWritesANewTask)
{
    service.activate(EntityType::reminder);
    if (!remindersGranted())
        GTEST_SKIP() << "Evolution Data Server could not be started on the private bus";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.reminderLists().isEmpty(); }, patienceMs));
    RemindersPopout popout(context(QStringLiteral("shopping")));
    popout.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popout));
    popout.addField()->setText(QStringLiteral("Fresh bread"));
    QTest::keyClick(popout.addField(), Qt::Key_Return);

    const QString file = QStringLiteral("tasks/shopping/tasks.ics");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !taskBlock(file, QStringLiteral("Fresh bread")).isEmpty(); }, patienceMs));
    EXPECT_TRUE(
        taskBlock(file, QStringLiteral("Fresh bread")).contains(QStringLiteral("\nSUMMARY:Fresh bread\n")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return popout.addField()->text().isEmpty(); }, patienceMs))
        << "saved, the field empties";
    EXPECT_FALSE(popout.didFail());
}

} // namespace pelvane

namespace pelvane {

// The tile of all lists in the bar's rounded cut, with the fixture's three open tasks: it draws
// with no Qt message as they arrive, as the data server's registry goes away and as it comes back.
TEST_F(EdsRemindersViewsTest, TheTileDrawsWithNoQtMessageAsTheRegistryGoesAndComesBack)
{
    RemindersWidget tile(context(QString()));
    tile.resize(tile.context().size.toSize());
    RoundedCutHost host(tile);
    ASSERT_TRUE(host.isExposed());
    const auto shows = [&](qsizetype rows) {
        return QTest::qWaitFor(
            [&] {
                host.repaintAll();
                return tile.rows().size() == rows && !tile.motion().isAnimating();
            },
            3 * patienceMs);
    };
    if (!remindersGranted())
        GTEST_SKIP() << "Evolution Data Server could not be started on the private bus";
    ASSERT_TRUE(shows(3));

    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    ASSERT_TRUE(bus);
    ASSERT_TRUE(signalOwner(registryService, SIGTERM));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            host.repaintAll();
            return !bus->isServiceRegistered(registryService).value();
        },
        patienceMs))
        << "the registry did not leave the bus";
    scheduler.advance(EventStoreService::changeCoalescing);
    // A data server away keeps what the tile showed.
    ASSERT_TRUE(shows(3));
    EXPECT_EQ(service.reminderAccess(), EventStoreAccess::granted);

    const QDBusReply<void> started = bus->startService(registryService);
    ASSERT_TRUE(started.isValid()) << started.error().message().toStdString();
    scheduler.advance(EventStoreService::changeCoalescing);
    EXPECT_TRUE(shows(3));
}

} // namespace pelvane
