// A folder's stack on a real X server with a window manager (run through scripts/with-x11): a click on
// a folder of ten thousand entries in a real Dock shows its stack above the tile, and Escape pressed
// while another application's window has the keyboard closes it.

#include "dock/bar/DockView.h"
#include "dock/bar/FolderEntryView.h"
#include "dock/folders/FolderStackController.h"
#include "dock/folders/FolderStackGrid.h"
#include "dock/folders/FolderStackPopover.h"
#include "dock/folders/FolderStackView.h"
#include "dock/window/DockPanel.h"
#include "dock/window/DockWindowController.h"
#include "model/DockModelFixture.h"
#include "platform/linux/X11EscapeKeyMonitor.h"
#include "support/Patience.h"
#include "support/Snapshot.h"
#include "support/X11ActiveWindow.h"
#include "x11/ForeignWindow.h"
#include "x11/UserInput.h"
#include "x11/X11DockServices.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <iostream>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

constexpr int timeoutMs = patienceMs;
constexpr int entryCount = 10000;

class FolderStackOnX11 : public DockModelTest {
protected:
    X11DockServices ports;
    X11EscapeKeyMonitor escapeKeys;
    DockItem folder;
    std::unique_ptr<DockModel> model;
    std::unique_ptr<DockWindowController> dock;
    std::unique_ptr<FolderStackController> stacks;
    QPoint onFolder;

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
        const QString path = dir.filePath(QStringLiteral("Big"));
        ASSERT_TRUE(QDir().mkpath(path));
        for (int i = 0; i < entryCount; ++i) {
            QFile file(path + QStringLiteral("/file %1.txt").arg(i));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        folder = makeItem(DockItem::Kind::folder(QUrl::fromLocalFile(path).toString()),
            {{QStringLiteral("color"), QStringLiteral("orange")}});
        model = makeModel({folder});
        dock = std::make_unique<DockWindowController>(ports.of(*model), new DockView(*model));
        dock->relayout(false);
        dock->panel().orderFront();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dock->panel()));
        stacks = std::make_unique<FolderStackController>(
            *model, FolderStackController::Services {ports.panelSystem, &escapeKeys});
        stacks->setDockWindow(&dock->panel());
        FolderEntryView* tile = dock->panel().findChild<FolderEntryView*>();
        ASSERT_NE(tile, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dock->visibleBar().has_value(); }, timeoutMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return tile->isVisible() && tile->width() > 0; }, timeoutMs));
        onFolder = tile->mapToGlobal(tile->hitRect().center().toPoint());
    }

    void TearDown() override
    {
        model->setOpenStackID(std::nullopt);
        EXPECT_TRUE(
            QTest::qWaitFor([] { return QGuiApplication::mouseButtons() == Qt::NoButton; }, timeoutMs));
    }

    // Clicks the folder; the time until its stack shows its cells, and the longest the event loop
    // went without turning meanwhile.
    std::pair<qint64, qint64> openByClick()
    {
        // From away from the bar, so that the Dock sees the pointer arrive.
        moveTo(onFolder - QPoint(0, 300));
        moveTo(onFolder);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dock->isInteractive(); }, timeoutMs));
        QElapsedTimer sinceTick;
        qint64 longestStall = 0;
        QTimer ticks;
        ticks.setInterval(5);
        QObject::connect(
            &ticks, &QTimer::timeout, [&] { longestStall = std::max(longestStall, sinceTick.restart()); });
        QElapsedTimer sinceClick;
        sinceClick.start();
        // xdotool runs to its end before the event loop turns again: the stalls are watched from
        // then on, while the click is handled.
        clickAt(onFolder);
        sinceTick.start();
        ticks.start();
        const bool shown = QTest::qWaitFor(
            [&] {
                const FolderStackPopover* popover = stacks->popover();
                return popover && popover->isVisible() && !popover->page()->isLoading();
            },
            timeoutMs);
        EXPECT_TRUE(shown);
        if (shown) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(stacks->popover()));
        }
        const qint64 elapsed = sinceClick.elapsed();
        // Watched on until the cells have faded in.
        if (shown) {
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return stacks->popover()->page()->grid()->graphicsEffect() == nullptr; }, timeoutMs));
        }
        return {elapsed, longestStall};
    }
};

} // namespace

TEST_F(FolderStackOnX11, AClickShowsTenThousandEntriesAboveTheTile)
{
    const xcb_window_t before = activeWindow();
    const auto [elapsed, stall] = openByClick();
    ASSERT_NE(stacks->popover(), nullptr);
    std::cout << "[ figures ] " << entryCount << " entries shown " << elapsed
              << " ms after the click; longest "
              << "event-loop stall " << stall << " ms" << std::endl;
    FolderStackView* page = stacks->popover()->page();
    EXPECT_EQ(page->entries().size(), entryCount);
    EXPECT_EQ(page->grid()->height(), 420);
    EXPECT_LE(stacks->popover()->frameGeometry().bottom(), onFolder.y());
    EXPECT_EQ(activeWindow(), before);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        saveSnapshot(screen->grabWindow(0).toImage());
}

TEST_F(FolderStackOnX11, EscapeInAnotherApplicationClosesIt)
{
    ForeignWindow other(QRect(100, 100, 300, 200));
    ASSERT_TRUE(other.waitUntilMapped());
    other.activate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeWindow() == other.id(); }, timeoutMs));
    openByClick();
    ASSERT_NE(stacks->popover(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeWindow() == other.id(); }, timeoutMs));

    xdotool({"key", "Escape"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !model->openStackID(); }, timeoutMs));
    EXPECT_EQ(stacks->popover(), nullptr);
    other.sync();
    EXPECT_EQ(other.keyPresses(), 1); // the key still went where it was going
}
