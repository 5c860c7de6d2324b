// The Dock window's rules on a real X server with a window manager (run through scripts/with-x11):
// the real pointer, buttons and screens drive them.

#include "dock/DockModelFixture.h"
#include "dock/window/DockPanel.h"
#include "dock/window/DockWindowController.h"
#include "platform/Clock.h"
#include "platform/linux/QtScreens.h"
#include "platform/linux/X11MouseMonitor.h"
#include "platform/linux/X11PanelWindowSystem.h"
#include "platform/linux/X11Pointer.h"
#include "platform/linux/X11WindowList.h"
#include "x11/UserInput.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

constexpr int timeoutMs = 5000;

class FixedBar final : public QWidget {
public:
    QSize sizeHint() const override { return {400, 60}; }
};

class DockWindowOnX11 : public pelvane::testing::DockModelTest {
protected:
    void TearDown() override
    {
        EXPECT_TRUE(
            QTest::qWaitFor([] { return QGuiApplication::mouseButtons() == Qt::NoButton; }, timeoutMs));
    }
};

} // namespace

TEST_F(DockWindowOnX11, ComesOutAtTheEdgeHidesAwayFromItAndClosesTheStackOnAClickElsewhere)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint awayFromTheDock(screen.width() / 2, 10);
    moveTo(awayFromTheDock);

    QtScreens screens;
    X11Pointer pointer;
    X11WindowList windows;
    X11MouseMonitor mouse;
    ASSERT_TRUE(mouse.isAvailable());
    X11PanelWindowSystem panelSystem;
    TimerScheduler timers;
    SystemClock systemClock;
    DockSettings settings;
    settings.autoHide = true;
    auto model = makeModel({}, settings);
    auto* bar = new FixedBar;
    DockWindowController controller(
        {*model, screens, pointer, windows, mouse, panelSystem, timers, systemClock}, bar);
    controller.relayout(false);
    controller.panel().orderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&controller.panel()));

    // Over the bar it takes the mouse and follows the pointer.
    moveTo(bar->mapToGlobal(bar->rect().center()));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return controller.isInteractive() && model->pointer().has_value(); }, timeoutMs));
    EXPECT_NEAR(*model->pointer(), 0, 1.5);
    EXPECT_FALSE(controller.panel().ignoresMouseEvents());

    // Away from it the bar hides; at the bottom edge below it, it comes out again.
    moveTo(QPoint(screen.width() / 2, screen.height() / 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controller.isRevealed(); }, timeoutMs));
    EXPECT_EQ(model->pointer(), std::nullopt);
    moveTo(QPoint(screen.width() / 2, screen.height() - 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller.isRevealed(); }, timeoutMs));

    // A click on the desktop closes the open stack.
    model->setOpenStackID(QUuid::createUuid());
    moveTo(awayFromTheDock);
    xdotool({"click", "1"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !model->openStackID().has_value(); }, timeoutMs));
}
