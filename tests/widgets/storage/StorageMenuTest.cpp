/*
 * Checks how the storage menu and the popout's button start, show and cancel a scan of a temporary
 * home folder. Entries are triggered while the menu is alive, but the question to scan appears
 * only later from the event loop, so the tests first check that no alert is there and then wait
 * for one. The foreground depth shows how many alerts and windows hold the application in front. A
 * scan may still be running when a test ends, so the fixture waits for it before the service goes.
 */
#include "widgets/storage/StorageMenu.h"

#include "model/DockModelFixture.h"
#include "support/FakeVolumeSource.h"
#include "support/Patience.h"
#include "widgets/kit/PopoutDismiss.h"
#include "widgets/popout/PopoutButton.h"
#include "widgets/popout/PopoutSection.h"
#include "widgets/storage/StoragePopout.h"
#include "widgets/storage/StorageResultsWindow.h"
#include "widgets/storage/StorageService.h"

#include <QMenu>
#include <QTest>

namespace pelvane {

namespace {

// The storage menu and popout of a widget item in a model, over the application's storage service.
class StorageMenuTest : public testing::DockModelTest {
protected:
    StorageMenuTest() { StorageService::setShared(&service); }
    ~StorageMenuTest() override
    {
        // The results window goes first, while the service it shows is still in place.
        delete StorageResultsWindow::current();
        service.waitUntilIdle();
        StorageService::setShared(nullptr);
    }

    // The menu's entries, "-" for a separator; `choose` is triggered when given.
    QStringList entries(const QString& choose = {})
    {
        // The menu is local, so it is gone when this returns, and a question raised later cannot
        // overlap it.
        QMenu menu;
        StorageMenu {WidgetContext::make(item, *model)}.addTo(menu);
        QStringList texts;
        for (QAction* action : menu.actions()) {
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (action->text() == choose)
                action->trigger();
        }
        return texts;
    }

    // Declared before the service that scans it, so the folder is removed only after the service
    // is destroyed.
    QTemporaryDir home;
    std::shared_ptr<FakeVolumeSource> source = std::make_shared<FakeVolumeSource>();
    StorageService service {clock, scheduler, source, home.path()};
    DockItem item = testing::widgetItem(WidgetKind::storage);
    std::unique_ptr<DockModel> model = makeModel({item});
};

} // namespace

TEST_F(StorageMenuTest, OffersTheScanActionsOfTheScansState)
{
    EXPECT_EQ(entries(), (QStringList {"Scan Home Folder…", "Open Storage Settings", "Refresh", "-"}));
    service.startScan();
    EXPECT_EQ(entries(),
        (QStringList {"Show Scan Progress…", "Cancel Scan", "Open Storage Settings", "Refresh", "-"}));
    // Waiting ends the work and sending the posted events delivers what it left for this thread;
    // the menu is read after both.
    service.waitUntilIdle();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(entries(),
        (QStringList {
            "Show Scan Results…", "Scan Home Folder Again…", "Open Storage Settings", "Refresh", "-"}));

    // Cancelling a repeated scan must leave it idle at once, without a wait.
    service.startScan();
    entries(QStringLiteral("Cancel Scan"));
    EXPECT_TRUE(service.scan().isIdle());
}

TEST_F(StorageMenuTest, AsksToScanOnlyOnceTheMenuIsGone)
{
    // Answer 0 is the button that scans and 1 is "Cancel".
    dialogs.alertAnswers = {AlertAnswer {0, {}}};
    entries(QStringLiteral("Scan Home Folder…"));
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.alerts.isEmpty(); }, patienceMs));
    // The alert alone held the foreground while it was open; the depth of one at the end belongs
    // to the results window.
    EXPECT_EQ(depthsWhileOpen, QList<qint64> {1});
    EXPECT_NE(service.scan().progress(), nullptr);
    ASSERT_NE(StorageResultsWindow::current(), nullptr);
    EXPECT_EQ(foreground.depth(), 1);
}

TEST_F(StorageMenuTest, ThePopoutsScanButtonClosesItAndThenAsksOnceLikeTheMenu)
{
    // The refusal comes first because a started scan would change the button's text, which is
    // asserted below.
    const struct {
        int answer;
        bool scans;
    } cases[] = {{1, false}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        dialogs.alerts.clear();
        depthsWhileOpen.clear();
        dialogs.alertAnswers = {AlertAnswer {c.answer, {}}};
        StoragePopout popout(WidgetContext::make(item, *model));
        int closed = 0;
        // Stands in for the popout's host: it counts the dismissals and checks that no question is
        // up yet.
        ViewEnvironment::set(&popout, dismissPopout, PopoutDismiss {[&] {
            EXPECT_TRUE(dialogs.alerts.isEmpty()) << "the popout closes before the question";
            ++closed;
        }});
        const QList<PopoutButton*> buttons = popout.scanSection()->findChildren<PopoutButton*>();
        ASSERT_EQ(buttons.size(), 1);
        ASSERT_EQ(buttons[0]->text(), QStringLiteral("Scan Home Folder…"));
        buttons[0]->click();
        EXPECT_EQ(closed, 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.alerts.isEmpty(); }, patienceMs));
        // One more pass of events gives a second question the chance to appear before they are
        // counted.
        QCoreApplication::processEvents();
        ASSERT_EQ(dialogs.alerts.size(), 1) << "asked once";
        EXPECT_EQ(dialogs.alerts[0].message, QStringLiteral("Scan your home folder?"));
        EXPECT_EQ(depthsWhileOpen, QList<qint64> {1});
        EXPECT_EQ(service.scan().isIdle(), !c.scans);
        EXPECT_EQ(StorageResultsWindow::current() != nullptr, c.scans);
        EXPECT_EQ(foreground.depth(), c.scans ? 1 : 0);
    }
}

TEST_F(StorageMenuTest, SettingsOpenNothingHereAndRefreshReadsTheVolumes)
{
    entries(QStringLiteral("Open Storage Settings"));
    EXPECT_EQ(workspace.openedURLs, QStringList {"x-apple.systempreferences:com.apple.settings.Storage"});
    entries(QStringLiteral("Refresh"));
    // The read is answered before the destructor waits for the service to become idle.
    EXPECT_TRUE(source->waitForReads(1));
    source->answer(0, {});
}

} // namespace pelvane
