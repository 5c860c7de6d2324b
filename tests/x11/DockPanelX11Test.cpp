// The Dock panel on a real X server with a window manager (run through scripts/with-x11).

#include "dock/window/DockHostingView.h"
#include "dock/window/DockPanel.h"
#include "dock/window/DockRootView.h"
#include "platform/Clock.h"
#include "platform/linux/QtScreens.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11MouseMonitor.h"
#include "platform/linux/X11PanelWindowSystem.h"
#include "platform/linux/X11Pointer.h"
#include "platform/linux/X11Reply.h"
#include "platform/linux/X11WindowList.h"
#include "widgets/kit/HoverTracker.h"
#include "x11/ForeignWindow.h"
#include "x11/UserInput.h"
#include "x11/WindowManagerSync.h"

#include "support/Patience.h"
#include "support/X11ActiveWindow.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <xcb/xcb_icccm.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

constexpr int timeoutMs = patienceMs;

// Stands in for the bar: a fixed size, counting the presses it gets.
class PressCountingBar final : public QWidget {
public:
    QSize sizeHint() const override { return {400, 60}; }
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        event->accept();
    }
};

uint32_t desktopOf(xcb_window_t window)
{
    xcb_ewmh_connection_t* ewmh = X11Connection::shared()->ewmh();
    uint32_t desktop = 0;
    xcb_ewmh_get_wm_desktop_reply(ewmh, xcb_ewmh_get_wm_desktop(ewmh, window), &desktop, nullptr);
    return desktop;
}

// The window manager has taken the window on: it lists it among its clients.
bool isManaged(xcb_window_t window)
{
    X11Connection* x11 = X11Connection::shared();
    xcb_ewmh_get_windows_reply_t clients {};
    if (!xcb_ewmh_get_client_list_reply(
            x11->ewmh(), xcb_ewmh_get_client_list(x11->ewmh(), x11->screenNumber()), &clients, nullptr))
        return false;
    const bool found = std::find(clients.windows, clients.windows + clients.windows_len, window)
        != clients.windows + clients.windows_len;
    xcb_ewmh_get_windows_reply_wipe(&clients);
    return found;
}

bool isSupported(xcb_atom_t atom)
{
    X11Connection* x11 = X11Connection::shared();
    xcb_ewmh_get_atoms_reply_t supported {};
    if (!xcb_ewmh_get_supported_reply(
            x11->ewmh(), xcb_ewmh_get_supported(x11->ewmh(), x11->screenNumber()), &supported, nullptr))
        return false;
    const bool found = std::find(supported.atoms, supported.atoms + supported.atoms_len, atom)
        != supported.atoms + supported.atoms_len;
    xcb_ewmh_get_atoms_reply_wipe(&supported);
    return found;
}

// A foreign window over the lower half of the screen, active, and the Dock panel along the bottom
// edge in front of it, with a 400 x 60 bar that alone takes the mouse.
class DockPanelOnX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
        ASSERT_NE(X11Connection::shared(), nullptr);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        moveTo(QPoint(screen.width() / 2, 10)); // over neither window, whatever the last test did

        foreign = std::make_unique<ForeignWindow>(
            QRect(0, screen.height() / 2, screen.width(), screen.height() / 2));
        ASSERT_TRUE(foreign->waitUntilMapped());
        foreign->activate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return activeWindow() == foreign->id(); }, timeoutMs));

        panel = std::make_unique<DockPanel>(windowSystem);
        auto* root = new DockRootView;
        bar = new PressCountingBar;
        root->setBar(bar);
        panel->setContentView(new DockHostingView(root));
        panel->setFrame(QRectF(0, 0, screen.width(), 150));
        panel->setIgnoresMouseEvents(false);
        QSignalSpy frames(root, &DockRootView::barFrameChanged);
        panel->orderFront();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        const QRectF barFrame((screen.width() - 400) / 2, 86, 400, 60);
        ASSERT_EQ(root->barFrame(), barFrame);
        panel->setInteractiveRect(root->barFrame());
        panel->setOpaqueRect(root->barFrame());
        ASSERT_TRUE(QTest::qWaitFor([&] { return isManaged(xcb_window_t(panel->winId())); }, timeoutMs));
        // Nor was the bar ever laid out elsewhere while the window was mapped and managed (under a
        // compositing manager of its own it is made a pixel lower in between and given its size again).
        for (const QList<QVariant>& frame : std::as_const(frames))
            ASSERT_EQ(frame.at(0).toRectF(), barFrame);
    }

    void TearDown() override
    {
        // A release still on its way would reach Qt after the panel is gone and leave it thinking a
        // button is held, which holds back the next test's enter and leave events.
        EXPECT_TRUE(
            QTest::qWaitFor([] { return QGuiApplication::mouseButtons() == Qt::NoButton; }, timeoutMs));
    }

    QPoint barCentre() const { return bar->mapToGlobal(bar->rect().center()); }
    QPoint panelBesideTheBar() const { return panel->mapToGlobal(QPoint(100, 100)); }

    SystemClock clock;
    X11PanelWindowSystem windowSystem {clock};
    std::unique_ptr<ForeignWindow> foreign;
    std::unique_ptr<DockPanel> panel;
    PressCountingBar* bar = nullptr;
};

} // namespace

TEST_F(DockPanelOnX11, IsADockOnEveryWorkspaceAboveNormalWindowsOrADesktopWidgetBelowThem)
{
    xcb_ewmh_connection_t* ewmh = X11Connection::shared()->ewmh();
    const auto window = xcb_window_t(panel->winId());
    // On every workspace: the window manager keeps it on all desktops, and sticky where it knows
    // that state (openbox does not, and drops it).
    const bool knowsSticky = isSupported(ewmh->_NET_WM_STATE_STICKY);
    EXPECT_EQ(windowTypes(window), QList<xcb_atom_t>({ewmh->_NET_WM_WINDOW_TYPE_DOCK}));
    auto states = windowStates(window);
    EXPECT_TRUE(states.contains(ewmh->_NET_WM_STATE_ABOVE));
    EXPECT_EQ(states.contains(ewmh->_NET_WM_STATE_STICKY), knowsSticky);
    EXPECT_EQ(desktopOf(window), 0xFFFFFFFF);

    panel->setLevel(DockPanel::Level::desktopWidget);
    // The panel now lives in a new native window.
    const auto widgetWindow = xcb_window_t(panel->winId());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return isManaged(widgetWindow) && windowStates(widgetWindow).contains(ewmh->_NET_WM_STATE_BELOW);
        },
        timeoutMs));
    states = windowStates(widgetWindow);
    EXPECT_FALSE(states.contains(ewmh->_NET_WM_STATE_ABOVE));
    EXPECT_EQ(states.contains(ewmh->_NET_WM_STATE_STICKY), knowsSticky);
    EXPECT_EQ(desktopOf(widgetWindow), 0xFFFFFFFF);
    EXPECT_EQ(windowTypes(widgetWindow), QList<xcb_atom_t>({ewmh->_NET_WM_WINDOW_TYPE_NORMAL}));
    EXPECT_TRUE(panel->isVisible());
}

// A window manager drops a window's state when the window is unmapped, whenever it gets to it, which
// may be after the window was shown again (a re-plugged monitor hides and shows the Dock): the panel
// comes back a dock all the same, above normal windows, on every workspace.
TEST_F(DockPanelOnX11, KeepsItsStateWhenHiddenAndShownAgainAtOnce)
{
    xcb_ewmh_connection_t* ewmh = X11Connection::shared()->ewmh();
    const auto window = xcb_window_t(panel->winId());
    const auto initial = windowStates(window);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        panel->hide();
        panel->show();
        QCoreApplication::processEvents();
        waitForWindowManager(foreign->id());
        // The states may be back before the window manager has taken the wish for every workspace,
        // which comes after them.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return windowStates(window) == initial && desktopOf(window) == 0xFFFFFFFF; }, timeoutMs))
            << "desktop " << desktopOf(window);
        EXPECT_EQ(windowTypes(window), QList<xcb_atom_t>({ewmh->_NET_WM_WINDOW_TYPE_DOCK}));
    }
}

// Records the sizes a window is laid out at.
class SizeLog final : public QObject {
public:
    QList<QSize> sizes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            sizes << static_cast<QResizeEvent*>(event)->size();
        return QObject::eventFilter(watched, event);
    }
};

// Under a compositing manager of its own a see-through window is made a pixel lower once mapped and
// given its size again. A panel the program moves or resizes as it shows it, before Qt has heard of
// the map or just after, ends where the program put it last, and is laid out at no size in between.
TEST_F(DockPanelOnX11, MovedAsItIsShownEndsWhereItWasPutLast)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRectF shown(0, 0, screen.width(), 150);
    const struct {
        const char* name;
        QRectF frame;
    } cases[] = {
        {"moved", QRectF(0, -24, screen.width(), 150)},
        {"resized", QRectF(0, 0, screen.width(), 170)},
        {"moved and resized", QRectF(40, -24, screen.width() - 80, 160)},
    };
    const X11WindowList windows;
    const auto onServer = [&](xcb_window_t id) -> std::optional<QRectF> {
        for (const WindowInfo& window : windows.onScreenWindows()) {
            if (window.id == id)
                return window.frame;
        }
        return std::nullopt;
    };
    SizeLog laidOut;
    panel->installEventFilter(&laidOut);
    for (const bool heard : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (heard ? ", once exposed" : ", before the map is heard"));
            panel->hide();
            panel->setFrame(shown);
            laidOut.sizes.clear();
            panel->orderFront();
            if (heard) {
                ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
            }
            panel->setFrame(c.frame);
            const auto window = xcb_window_t(panel->winId());
            std::optional<QRectF> frame;
            EXPECT_TRUE(QTest::qWaitFor([&] { return (frame = onServer(window)) == c.frame; }, timeoutMs))
                << "at " << (frame ? QDebug::toString(*frame).toStdString() : "nowhere");
            // Whatever the window manager and the compositing manager made of the map has been done.
            waitForWindowManager(foreign->id());
            QCoreApplication::processEvents();
            EXPECT_EQ(onServer(window), c.frame);
            for (const QSize& size : std::as_const(laidOut.sizes))
                EXPECT_TRUE(size == shown.size().toSize() || size == c.frame.size().toSize())
                    << size.height();
        }
    }
}

// The window spans the whole edge while it draws only the bar: a compositing manager's shadow around
// it would run across the screen. picom reads the wish on the top-level window, the window manager's
// frame, which a new native window gets anew.
TEST_F(DockPanelOnX11, AsksForNoShadowOnTheFrameTheWindowManagerGivesIt)
{
    xcb_connection_t* c = X11Connection::shared()->connection();
    const xcb_atom_t wish = X11Connection::shared()->atom("_COMPTON_SHADOW");
    const auto topLevel = [&](xcb_window_t window) {
        for (;;) {
            X11Reply<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
            if (!tree || tree->parent == tree->root)
                return window;
            window = tree->parent;
        }
    };
    const auto saysNoShadow = [&](xcb_window_t window) {
        X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            c, xcb_get_property(c, false, window, wish, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        return reply && xcb_get_property_value_length(reply.get()) == 4
            && *static_cast<const uint32_t*>(xcb_get_property_value(reply.get())) == 0;
    };

    const auto window = xcb_window_t(panel->winId());
    EXPECT_TRUE(QTest::qWaitFor([&] { return saysNoShadow(topLevel(window)); }, timeoutMs));
    EXPECT_TRUE(saysNoShadow(window));

    panel->setLevel(DockPanel::Level::desktopWidget);
    const auto widgetWindow = xcb_window_t(panel->winId());
    ASSERT_NE(widgetWindow, window);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return topLevel(widgetWindow) != widgetWindow && saysNoShadow(topLevel(widgetWindow)); },
        timeoutMs));
}

TEST_F(DockPanelOnX11, ClicksOutsideTheInteractiveRectReachTheWindowBelow)
{
    X11MouseMonitor monitor;
    ASSERT_TRUE(monitor.isAvailable());
    QSignalSpy events(&monitor, &MouseMonitor::buttonEvent);

    // The monitor reads the pointer when a press comes in, so each click waits for its report.
    clickAt(panelBesideTheBar());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            foreign->pump();
            return foreign->presses() == 1 && events.size() == 2;
        },
        timeoutMs));
    EXPECT_EQ(bar->presses, 0);

    clickAt(barCentre());
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->presses == 1 && events.size() == 4; }, timeoutMs));
    foreign->sync();
    EXPECT_EQ(foreign->presses(), 1);

    // The monitor tells the click on the other window from the one on the bar.
    ASSERT_EQ(events.size(), 4);
    const auto event = [&](int i) { return events.at(i).first().value<MouseButtonEvent>(); };
    EXPECT_EQ(event(0).kind, MouseButtonEvent::Kind::press);
    EXPECT_EQ(event(0).button, Qt::LeftButton);
    EXPECT_TRUE(event(0).isElsewhere);
    EXPECT_EQ(event(1).kind, MouseButtonEvent::Kind::release);
    EXPECT_EQ(event(2).kind, MouseButtonEvent::Kind::press);
    EXPECT_FALSE(event(2).isElsewhere);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(event(2).position, QPointF(barCentre().x(), screen.height() - barCentre().y()));

    // Ignoring the mouse lets every click through, and so does a panel faded out without a
    // compositing manager, which is not drawn at all.
    panel->setIgnoresMouseEvents(true);
    waitForServer();
    clickAt(barCentre());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            foreign->pump();
            return foreign->presses() == 2;
        },
        timeoutMs));
    panel->setIgnoresMouseEvents(false);
    if (!panel->isCompositing()) {
        panel->setAlphaValue(0);
        waitForServer();
        clickAt(barCentre());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                foreign->pump();
                return foreign->presses() == 3;
            },
            timeoutMs));
        panel->setAlphaValue(1);
    }
    waitForServer();
    clickAt(barCentre());
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->presses == 2; }, timeoutMs));
}

TEST_F(DockPanelOnX11, ClickingTheBarLeavesTheActiveWindowAloneAndHoverIsReportedAllTheSame)
{
    QList<bool> hover;
    new HoverTracker(bar, [&](bool inside) { hover << inside; });

    moveTo(barCentre());
    EXPECT_TRUE(QTest::qWaitFor([&] { return hover == QList<bool>({true}); }, timeoutMs));
    clickAt(barCentre());
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->presses == 1; }, timeoutMs));
    // Whatever the window manager and Qt would do about the click has happened.
    waitForWindowManager(foreign->id());
    QCoreApplication::processEvents();
    EXPECT_EQ(activeWindow(), foreign->id());
    EXPECT_FALSE(panel->isActiveWindow());
    EXPECT_EQ(QGuiApplication::applicationState(), Qt::ApplicationInactive);

    moveTo(panelBesideTheBar());
    EXPECT_TRUE(QTest::qWaitFor([&] { return hover == QList<bool>({true, false}); }, timeoutMs));
}

// What the Dock's rules will read: the screen, the windows in front of it, and the pointer.
TEST_F(DockPanelOnX11, ThePortsSeeTheScreenTheWindowsAndThePointerInScreenCoordinates)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRectF screenFrame(0, 0, screen.width(), screen.height());
    const QtScreens screens;
    ASSERT_EQ(screens.screens().size(), 1);
    EXPECT_EQ(screens.screens().first().frame, screenFrame);
    EXPECT_TRUE(screens.screens().first().displayID.has_value()); // the RandR output

    const X11WindowList windows;
    EXPECT_EQ(windows.frontmostProcess(), ForeignWindow::ownerPid);
    const auto find = [&](xcb_window_t id) -> std::optional<WindowInfo> {
        for (const WindowInfo& window : windows.onScreenWindows()) {
            if (window.id == id)
                return window;
        }
        return std::nullopt;
    };
    const auto dock = find(xcb_window_t(panel->winId()));
    ASSERT_TRUE(dock.has_value());
    EXPECT_FALSE(dock->isNormalLayer);
    EXPECT_EQ(dock->frame, QRectF(0, 0, screen.width(), 150));
    EXPECT_EQ(dock->pid, QCoreApplication::applicationPid());
    // Hidden, the panel sits partly beyond the screen edge; the window manager leaves it there.
    panel->setFrame(QRectF(0, -24, screen.width(), 150));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto moved = find(xcb_window_t(panel->winId()));
            return moved && moved->frame == QRectF(0, -24, screen.width(), 150);
        },
        timeoutMs));
    auto other = find(foreign->id());
    ASSERT_TRUE(other.has_value());
    EXPECT_TRUE(other->isNormalLayer);
    EXPECT_FALSE(other->isFullScreen);
    EXPECT_EQ(other->pid, ForeignWindow::ownerPid);
    EXPECT_LT(other->frame.top(), screen.height() / 2 + 1); // below the screen's middle, in y-up terms

    foreign->enterFullScreen();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            other = find(foreign->id());
            return other && other->isFullScreen && other->frame == screenFrame;
        },
        timeoutMs));
    EXPECT_TRUE(other->isNormalLayer);

    const X11Pointer pointer;
    // The server takes in what the mouse does in its own time after the request.
    moveTo(QPoint(100, 200));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return pointer.position() == QPointF(100, screen.height() - 200); }, timeoutMs));
    EXPECT_EQ(pointer.pressedButtons(), Qt::NoButton);
    pressButton(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pointer.pressedButtons() == Qt::LeftButton; }, timeoutMs));
    pressButton(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pointer.pressedButtons() == Qt::NoButton; }, timeoutMs));
}
