// The widget popout on a real X server with a window manager (run through scripts/with-x11): a click
// on a weather widget in a real Dock opens it above the bar, and it closes as a user expects; opened
// by a screen reader it takes the keyboard and gives it back.

#include "core/popout/PopoutPlacement.h"
#include "dock/bar/DockView.h"
#include "dock/window/DockPanel.h"
#include "dock/window/DockWindowController.h"
#include "model/DockModelFixture.h"
#include "platform/MouseMonitor.h"
#include "platform/ScreenCoordinates.h"
#include "platform/linux/X11CloseKeys.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11CurrentDesktop.h"
#include "platform/linux/X11Reply.h"
#include "support/Snapshot.h"
#include "widgets/host/WidgetHost.h"
#include "widgets/kit/FocusRing.h"
#include "widgets/popout/PopoutPanel.h"
#include "widgets/popout/PopoutRoot.h"
#include "widgets/popout/WidgetPopoutController.h"
#include "x11/DockWithPopouts.h"
#include "x11/ForeignWindow.h"
#include "x11/UserInput.h"
#include "x11/X11DockServices.h"

#include "support/Patience.h"
#include "support/X11ActiveWindow.h"
#include <QAccessible>
#include <QApplication>
#include <QCursor>

#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>

using namespace pelvane;
using namespace pelvane::testing;
using pelvane::testing::activeWindow;

namespace {

// Whether a focus ring is shown around its control, as far from it on every side.
bool ringIsAround(const FocusRing& ring)
{
    const QWidget* control = ring.control();
    const int margin = int(std::ceil(FocusRing::ringWidth));
    return ring.isVisible() && control
        && QRect(ring.mapToGlobal(QPoint(margin, margin)), ring.size() - QSize(2 * margin, 2 * margin))
        == QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
}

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

// Mapped with every window around it, so that it can have the keyboard.
bool isViewable(xcb_window_t window)
{
    xcb_connection_t* c = X11Connection::shared()->connection();
    X11Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Gives the window manager a pile of requests nobody sees (`managed` left out of pagers and put back),
// sent before whatever this application asks next: a window shown next is taken on only after them,
// as by a window manager busy with other work.
void keepWindowManagerBusy(xcb_window_t managed)
{
    X11Connection* x11 = X11Connection::shared();
    xcb_ewmh_connection_t* ewmh = x11->ewmh();
    for (int i = 0; i < 2000; ++i)
        xcb_ewmh_request_change_wm_state(ewmh, x11->screenNumber(), managed, XCB_EWMH_WM_STATE_TOGGLE,
            ewmh->_NET_WM_STATE_SKIP_PAGER, XCB_ATOM_NONE, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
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
    // Where another application's window stands, clear of the Dock.
    const QRect otherFrame {40, 40, 300, 200};

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
        WidgetPopoutController::setShared(&popouts);
        model = makeModel({timer});
        dock = showDockWithPopouts(ports, *model, popouts);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dock->panel()));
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

    // Gives `other` the keyboard with a click, as a user working in it does, and waits until the Dock
    // has heard the click to its end: a press heard late would count as one on another application
    // while a popout is open, and close it.
    void clickInto(const ForeignWindow& other)
    {
        QSignalSpy heard(&ports.mouse, &MouseMonitor::buttonEvent);
        int clicks = 0;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                ++clicks;
                clickAt(otherFrame.center());
                return activeWindow() == other.id();
            },
            timeoutMs));
        const auto releases = [&] {
            return std::count_if(heard.cbegin(), heard.cend(), [](const QList<QVariant>& arguments) {
                return arguments.at(0).value<MouseButtonEvent>().kind == MouseButtonEvent::Kind::release;
            });
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return releases() == clicks; }, timeoutMs));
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
// gives the keyboard back to that application: also when the window manager takes the popout's window
// on only after a while, and when the window is shown again.
TEST_F(PopoutOnX11, PressedByAScreenReaderItTakesTheKeyboardAndEscapeGivesItBack)
{
    ForeignWindow other {otherFrame};
    clickInto(other);
    auto* host = dock->panel().findChild<WidgetHost*>();
    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(host)->actionInterface();
    ASSERT_NE(actions, nullptr);
    PopoutPanel& panel = popouts.panel();
    const auto focusInPanel
        = [&] { return QApplication::focusWidget() && panel.isAncestorOf(QApplication::focusWidget()); };
    for (const bool busy : {true, false}) {
        SCOPED_TRACE(busy ? "shown late by a busy window manager" : "shown again at once");
        if (busy)
            keepWindowManagerBusy(other.id());
        actions->doAction(QAccessibleActionInterface::pressAction());
        ASSERT_TRUE(popouts.isShowing(timer.id));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return QGuiApplication::focusWindow() == panel.windowHandle(); }, timeoutMs));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return activeWindow() == xcb_window_t(panel.winId()); }, timeoutMs));
        ASSERT_TRUE(focusInPanel());
        // Its ring sits around the control that has the focus, once the popout is laid out and placed.
        const FocusRing* ring = FocusRing::of(QApplication::focusWidget());
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ringIsAround(*ring); }, timeoutMs));

        QWidget* first = QApplication::focusWidget();
        QProcess::execute("xdotool", {"key", "Tab"});
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return focusInPanel() && QApplication::focusWidget() != first; }, timeoutMs))
            << "Tab goes on to the next control";
        EXPECT_TRUE(popouts.isShowing(timer.id));

        QProcess::execute("xdotool", {"key", "Escape"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !popouts.isPanelVisible(); }, timeoutMs));
        EXPECT_TRUE(QTest::qWaitFor([&] { return activeWindow() == other.id(); }, timeoutMs));
        EXPECT_TRUE(QTest::qWaitFor(
            [] { return QGuiApplication::applicationState() == Qt::ApplicationInactive; }, timeoutMs));
    }
}

// With auto-hide on, "Show Details" from the widget's menu opens the popout only after the menu has
// closed, off the bar, which starts the bar's hide; the pointer then rests where the menu was. When
// the hide is due the popout keeps the bar, and with it the popout, shown.
TEST_F(PopoutOnX11, ShowDetailsFromTheMenuStaysUnderAPointerAtRestWithAutoHide)
{
    dock->setIsBusyElsewhere([this] { return popouts.isPanelVisible(); });
    dock->setOnConceal([this] { popouts.close(); });
    model->editLayout([](DockLayout& layout) { layout.settings.autoHide = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock->hidesAutomatically(); }, timeoutMs));
    moveTo(onTimer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock->isInteractive(); }, timeoutMs));
    rightClickAt(onTimer);
    QMenu* menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; },
        timeoutMs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QAction* details = menu->actions().value(0);
    ASSERT_TRUE(details && details->text() == QLatin1String("Show Details"));
    const QPoint onDetails = menu->mapToGlobal(menu->actionGeometry(menu->actions().first()).center());
    ASSERT_FALSE(
        dock->interactiveRect().contains(ScreenCoordinates::ofPrimaryScreen().toScreen(QPointF(onDetails))))
        << "the menu opens off the bar";
    clickAt(onDetails);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popouts.isShowing(timer.id); }, timeoutMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dock->isHidePending(); }, timeoutMs))
        << "the hide that began as the menu closed is due";
    EXPECT_TRUE(dock->isRevealed());
    EXPECT_TRUE(popouts.isShowing(timer.id));
    EXPECT_TRUE(popouts.panel().isVisible());

    // Closed, it lets the bar hide under the pointer that stayed away.
    popouts.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dock->isRevealed(); }, timeoutMs));
}

// A popout opened by a screen reader and closed before the window manager has shown it does not take
// the keyboard later: opened by a click next, it leaves the other application the keyboard.
TEST_F(PopoutOnX11, ClosedBeforeItShowsThePressedPopoutLeavesTheNextOneOpenedByAClickWithoutKeyboard)
{
    ForeignWindow other {otherFrame};
    clickInto(other);
    auto* host = dock->panel().findChild<WidgetHost*>();
    keepWindowManagerBusy(other.id());
    QAccessible::queryAccessibleInterface(host)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(popouts.isShowing(timer.id));
    popouts.close();

    openByClick();
    const xcb_window_t popoutID = xcb_window_t(popouts.panel().winId());
    ASSERT_TRUE(QTest::qWaitFor([&] { return isViewable(popoutID); }, timeoutMs));
    // A keyboard request left waiting would be carried out as the window becomes viewable; nothing
    // shows that none comes, so it is given a moment.
    QTest::qWait(100);
    EXPECT_EQ(activeWindow(), other.id());
    EXPECT_NE(QGuiApplication::focusWindow(), popouts.panel().windowHandle());
}
