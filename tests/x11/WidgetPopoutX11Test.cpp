// The widget popout on a real X server with a window manager (run through scripts/with-x11): a click
// on a weather widget in a real Dock opens it above the bar, and it closes as a user expects; opened
// by a screen reader it takes the keyboard and gives it back.

#include "core/popout/PopoutPlacement.h"
#include "dock/bar/DockView.h"
#include "dock/window/DockPanel.h"
#include "dock/window/DockWindowController.h"
#include "model/DockModelFixture.h"
#include "platform/linux/X11CloseKeys.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11CurrentDesktop.h"
#include "platform/linux/X11Reply.h"
#include "support/Snapshot.h"
#include "widgets/host/WidgetHost.h"
#include "widgets/popout/PopoutPanel.h"
#include "widgets/popout/PopoutRoot.h"
#include "widgets/popout/WidgetPopoutController.h"
#include "x11/ForeignWindow.h"
#include "x11/UserInput.h"
#include "x11/X11DockServices.h"

#include "support/Patience.h"
#include "support/X11ActiveWindow.h"
#include <QAccessible>
#include <QApplication>
#include <QCursor>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;
using pelvane::testing::activeWindow;

namespace {

constexpr int timeoutMs = patienceMs;

// The managed windows bottom to top.
QList<xcb_window_t> stacking()
{
    X11Connection* x11 = X11Connection::shared();
    xcb_ewmh_get_windows_reply_t list {};
    QList<xcb_window_t> windows;
    if (xcb_ewmh_get_client_list_stacking_reply(x11->ewmh(),
            xcb_ewmh_get_client_list_stacking(x11->ewmh(), x11->screenNumber()), &list, nullptr)) {
        windows = QList<xcb_window_t>(list.windows, list.windows + list.windows_len);
        xcb_ewmh_get_windows_reply_wipe(&list);
    }
    return windows;
}

void click(const QPoint& at)
{
    clickAt(at);
}

class PopoutOnX11 : public pelvane::testing::DockModelTest {
protected:
    X11DockServices ports;
    X11CloseKeys closeKeys;
    X11CurrentDesktop desktop;
    WidgetPopoutController popouts {{ports.screens, ports.mouse, ports.panelSystem, closeKeys, desktop}};
    const DockItem timer = pelvane::testing::widgetItem(WidgetKind::weather);
    std::unique_ptr<DockModel> model;
    std::unique_ptr<DockWindowController> dock;
    QPoint onTimer;

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
        WidgetPopoutController::setShared(&popouts);
        model = makeModel({timer});
        dock = std::make_unique<DockWindowController>(ports.of(*model), new DockView(*model));
        dock->relayout(false);
        dock->panel().orderFront();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dock->panel()));
        DockWindowController* window = dock.get();
        popouts.setVisibleBar([window] { return window->visibleBar(); });
        popouts.setDockWindow(&dock->panel());
        auto* host = dock->panel().findChild<WidgetHost*>();
        ASSERT_NE(host, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dock->visibleBar().has_value(); }, timeoutMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return host->isVisible() && host->width() > 0; }, timeoutMs));
        onTimer = host->mapToGlobal(host->rect().center());
    }

    void TearDown() override
    {
        popouts.close();
        WidgetPopoutController::setShared(nullptr);
        EXPECT_TRUE(
            QTest::qWaitFor([] { return QGuiApplication::mouseButtons() == Qt::NoButton; }, timeoutMs));
    }

    void openByClick()
    {
        // The Dock takes the mouse once it has seen the pointer over the bar.
        moveTo(onTimer);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dock->isInteractive(); }, timeoutMs));
        click(onTimer);
        ASSERT_TRUE(QTest::qWaitFor([&] { return popouts.isShowing(timer.id); }, timeoutMs));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&popouts.panel()));
    }
};

} // namespace

TEST_F(PopoutOnX11, AClickOpensItAboveTheDockWithoutTakingTheActiveWindow)
{
    const xcb_window_t before = activeWindow();
    openByClick();
    PopoutPanel& panel = popouts.panel();

    const auto bar = dock->visibleBar();
    ASSERT_TRUE(bar);
    const auto anchor = popouts.anchorRect(timer.id);
    ASSERT_TRUE(anchor);
    const QList<ScreenInfo> all = ports.screens.screens();
    const QRectF area(all[0].frame.x(), all[0].frame.y(), all[0].frame.width(),
        all[0].visibleFrame.y() + all[0].visibleFrame.height() - all[0].frame.y());
    EXPECT_EQ(panel.frame(),
        PopoutPlacement::frame(popouts.root()->sizeHint(), *anchor, bar->frame, bar->edge, area, 8, 8));

    const xcb_window_t dockID = xcb_window_t(dock->panel().winId());
    const xcb_window_t popoutID = xcb_window_t(panel.winId());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto order = stacking();
            return order.contains(dockID) && order.indexOf(popoutID) > order.indexOf(dockID);
        },
        timeoutMs))
        << "above the Dock";

    // Hovering it changes nothing either.
    moveTo(panel.geometry().center());
    QTest::qWait(50);
    EXPECT_EQ(activeWindow(), before);

    if (QScreen* screen = QGuiApplication::primaryScreen())
        saveSnapshot(screen->grabWindow(0).toImage());
}

TEST_F(PopoutOnX11, ARootClickEscapeOrAnotherDesktopCloseIt)
{
    struct Case {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"a click on the desktop", [] { click(QPoint(20, 20)); }},
        {"Escape",
            [] {
                QProcess::execute("xdotool", {"key", "Escape"});
            }},
        {"another desktop",
            [] {
                QProcess::execute("xdotool", {"set_desktop", "1"});
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess::execute("xdotool", {"set_desktop", "0"});
        openByClick();
        c.act();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !popouts.isPanelVisible(); }, timeoutMs));
    }
    QProcess::execute("xdotool", {"set_desktop", "0"});
}

// A screen reader presses the tile while another application has the keyboard: the popout takes it
// with the focus on one of its controls, Tab keeps the focus among them, and Escape closes it and
// gives the keyboard back to that application.
// Disabled: under openbox the popout opened by an accessible press does not get the input focus yet
// (offscreen it does: WidgetPopoutControllerTest.OpenedByAScreenReaderItIsWorkedWithKeys).
TEST_F(PopoutOnX11, DISABLED_PressedByAScreenReaderItTakesTheKeyboardAndEscapeGivesItBack)
{
    ForeignWindow other {QRect(40, 40, 300, 200)};
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            clickAt(QPoint(190, 140));
            return activeWindow() == other.id();
        },
        timeoutMs));
    auto* host = dock->panel().findChild<WidgetHost*>();
    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(host)->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(popouts.isShowing(timer.id));
    PopoutPanel& panel = popouts.panel();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == panel.windowHandle(); }, timeoutMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return activeWindow() == xcb_window_t(panel.winId()); }, timeoutMs));
    const auto focusInPanel
        = [&] { return QApplication::focusWidget() && panel.isAncestorOf(QApplication::focusWidget()); };
    ASSERT_TRUE(focusInPanel());

    QWidget* first = QApplication::focusWidget();
    QProcess::execute("xdotool", {"key", "Tab"});
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return focusInPanel() && QApplication::focusWidget() != first; }, timeoutMs))
        << "Tab goes on to the next control";
    EXPECT_TRUE(popouts.isShowing(timer.id));

    QProcess::execute("xdotool", {"key", "Escape"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popouts.isPanelVisible(); }, timeoutMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return activeWindow() == other.id(); }, timeoutMs));
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return QGuiApplication::applicationState() == Qt::ApplicationInactive; }, timeoutMs));
}
