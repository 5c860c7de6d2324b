// The Dock over another program's full-screen window, on a real X server with a window manager (run
// through scripts/with-x11; openbox, and xfwm4 and i3 with PELVANE_TEST_WM): window managers keep the
// full-screen window in front above every dock, yet the bar that comes out at the edge shows above it,
// with the popouts over the bar, and goes back below it as it hides. Once the full screen ends the Dock
// is the dock it was, keeping its band clear. Read from the screen's pixels.

#include "dock/window/DockPanel.h"
#include "dock/window/DockWindowController.h"
#include "model/DockModelFixture.h"
#include "platform/ScreenCoordinates.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Reply.h"
#include "support/Patience.h"
#include "widgets/popout/PopoutPanel.h"
#include "x11/DockWindowOnX11.h"
#include "x11/ForeignWindow.h"
#include "x11/ScreenShots.h"
#include "x11/ServerWindows.h"
#include "x11/UserInput.h"
#include "x11/WindowManagerSync.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <xcb/xcb_icccm.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

constexpr int timeoutMs = patienceMs;

// What each window shows, one colour each.
const QColor barColour(200, 40, 160);
const QColor popoutColour(40, 200, 90);
const QColor videoColour(20, 90, 230);

// A stand-in for the bar view, or a popout's content, painted in one colour.
class SolidView final : public QWidget {
public:
    SolidView(QColor colour, QSize size)
        : m_colour(colour)
        , m_size(size)
    { }
    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_colour); }

private:
    QColor m_colour;
    QSize m_size;
};

// Whether the screen shows `colour` at `point` (Qt's global coordinates, one device pixel a point), as
// soon as it does.
bool showsSoon(QPoint point, QColor colour)
{
    return QTest::qWaitFor([&] { return QColor(screenShot().pixel(point)) == colour; }, timeoutMs);
}

std::string colourAt(QPoint point)
{
    return QColor(screenShot().pixel(point)).name().toStdString();
}

// The window as the window manager takes care of it: mapped by it, not left alone, a dock, and keeping
// the band it reserves.
struct WindowState {
    bool viewable = false;
    bool leftAlone = false;
    bool managed = false;
    bool dock = false;
    bool reserves = false;

    friend bool operator==(const WindowState&, const WindowState&) = default;
    friend std::ostream& operator<<(std::ostream& out, const WindowState& s)
    {
        return out << "viewable " << s.viewable << ", left alone " << s.leftAlone << ", managed " << s.managed
                   << ", dock " << s.dock << ", reserves " << s.reserves;
    }
};

WindowState stateOf(xcb_window_t window)
{
    X11Connection* x11 = X11Connection::shared();
    xcb_connection_t* c = x11->connection();
    WindowState state;
    X11Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    if (attributes) {
        state.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        state.leftAlone = attributes->override_redirect;
    }
    const xcb_atom_t wmState = x11->atom("WM_STATE");
    X11Reply<xcb_get_property_reply_t> managed(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, wmState, wmState, 0, 1), nullptr));
    state.managed = managed && xcb_get_property_value_length(managed.get()) >= 4
        && *static_cast<const uint32_t*>(xcb_get_property_value(managed.get())) == XCB_ICCCM_WM_STATE_NORMAL;
    state.dock = windowTypes(window).contains(x11->ewmh()->_NET_WM_WINDOW_TYPE_DOCK);
    X11Reply<xcb_get_property_reply_t> strut(xcb_get_property_reply(c,
        xcb_get_property(c, 0, window, x11->ewmh()->_NET_WM_STRUT_PARTIAL, XCB_ATOM_CARDINAL, 0, 12),
        nullptr));
    state.reserves = strut && xcb_get_property_value_length(strut.get()) == 48;
    return state;
}

// The Dock as the window manager keeps it: one that keeps docks in bars of its own (i3) leaves it alone
// whatever it shows over, and its band is reserved by a window of its own.
WindowState managedDock()
{
    if (windowManagerName() == "i3")
        return {.viewable = true, .leftAlone = true, .dock = true};
    return {.viewable = true, .managed = true, .dock = true};
}

WindowState reservingDock()
{
    WindowState state = managedDock();
    state.reserves = !state.leftAlone;
    return state;
}

class DockOverFullScreenOnX11 : public DockWindowOnX11 {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
        ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 1);
    }

    // The Dock with its bar painted in one colour, keeping its band clear, shown with the pointer at
    // the screen's centre.
    std::unique_ptr<DockWindowController> showSolidDock()
    {
        putPointerAt(centre());
        DockSettings settings;
        settings.keepsWindowsClear = true;
        model = makeModel({}, settings);
        auto dock = showDock(*model, bar = new SolidView(barColour, {400, 60}));
        barCentre = bar->mapToGlobal(bar->rect().center());
        EXPECT_TRUE(showsSoon(barCentre, barColour)) << colourAt(barCentre);
        return dock;
    }

    // Another program's window, shown full screen and in front.
    std::unique_ptr<ForeignWindow> showVideo()
    {
        auto video = std::make_unique<ForeignWindow>(screen(), videoColour.rgb() & 0xFFFFFF, "Video");
        EXPECT_TRUE(video->waitUntilMapped());
        video->activate();
        video->enterFullScreen();
        return video;
    }

    static QRect screen() { return QGuiApplication::primaryScreen()->geometry(); }
    static QPoint centre() { return screen().center(); }
    // On the screen's edge below the bar's middle.
    QPoint edgeBelowBar() const { return {barCentre.x(), screen().bottom()}; }

    std::unique_ptr<DockModel> model;
    SolidView* bar = nullptr;
    QPoint barCentre;
};

} // namespace

TEST_F(DockOverFullScreenOnX11, ComesOutAboveAFullScreenWindowAndGoesBackBelowItAsItHides)
{
    const auto dock = showSolidDock();
    DockWindowController& controller = *dock;
    const auto panel = xcb_window_t(controller.panel().winId());
    EXPECT_TRUE(QTest::qWaitFor([&] { return stateOf(panel) == reservingDock(); }, timeoutMs))
        << stateOf(panel);

    const auto video = showVideo();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return controller.isInFullscreen() && !controller.isRevealed(); }, timeoutMs));
    EXPECT_TRUE(showsSoon(barCentre, videoColour)) << colourAt(barCentre);

    // Twice: a bar that came out over the full-screen window once comes out over it again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        putPointerAt(edgeBelowBar());
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller.isRevealed(); }, timeoutMs));
        EXPECT_TRUE(showsSoon(barCentre, barColour)) << colourAt(barCentre);

        putPointerAt(centre());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.isRevealed(); }, timeoutMs));
        EXPECT_TRUE(showsSoon(barCentre, videoColour)) << colourAt(barCentre);
        // Back in the window manager's hands as a dock, below the full-screen window; its band stays
        // given up while the full screen lasts.
        EXPECT_TRUE(QTest::qWaitFor([&] { return stateOf(panel) == managedDock(); }, timeoutMs))
            << stateOf(panel);
        EXPECT_TRUE(controller.isInFullscreen());
    }

    // Out at the edge as the full screen ends, the bar stays out, the dock it was, keeping its band clear.
    putPointerAt(edgeBelowBar());
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.isRevealed(); }, timeoutMs));
    EXPECT_TRUE(showsSoon(barCentre, barColour)) << colourAt(barCentre);
    video->leaveFullScreen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.isInFullscreen(); }, timeoutMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return stateOf(panel) == reservingDock(); }, timeoutMs))
        << stateOf(panel);
    putPointerAt(centre());
    EXPECT_TRUE(showsSoon(barCentre, barColour)) << colourAt(barCentre);
    EXPECT_TRUE(controller.isRevealed());
}

// A popout over the bar shows above the full-screen window with it: one open as the full screen begins
// under a pointer on the bar, and one opened then.
TEST_F(DockOverFullScreenOnX11, APopoutOverTheBarShowsAboveTheFullScreenWindowToo)
{
    const auto dock = showSolidDock();
    DockWindowController& controller = *dock;
    putPointerAt(barCentre);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.isInteractive(); }, timeoutMs));

    PopoutPanel popout(ports.panelSystem);
    popout.setOwner(&controller.panel());
    popout.setContentView(new SolidView(popoutColour, {200, 120}));
    const QRectF barOnScreen = controller.barFrameOnScreen();
    popout.setFrame(QRectF(barOnScreen.center().x() - 100, barOnScreen.bottom() + 40, 200, 120));
    const QPoint popoutCentre = popout.geometry().center();
    popout.orderFront();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popout));
    EXPECT_TRUE(showsSoon(popoutCentre, popoutColour)) << colourAt(popoutCentre);

    // The pointer on the bar keeps it out as the full screen begins.
    const auto video = showVideo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.isInFullscreen(); }, timeoutMs));
    EXPECT_TRUE(controller.isRevealed());
    EXPECT_TRUE(showsSoon(barCentre, barColour)) << colourAt(barCentre);
    EXPECT_TRUE(showsSoon(popoutCentre, popoutColour)) << colourAt(popoutCentre);

    popout.hide();
    EXPECT_TRUE(showsSoon(popoutCentre, videoColour)) << colourAt(popoutCentre);
    popout.orderFront();
    EXPECT_TRUE(showsSoon(popoutCentre, popoutColour)) << colourAt(popoutCentre);
    EXPECT_TRUE(showsSoon(barCentre, barColour)) << colourAt(barCentre);

    // The bar hides once the popout is gone, and the full-screen window shows where both were.
    popout.hide();
    putPointerAt(centre());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.isRevealed(); }, timeoutMs));
    EXPECT_TRUE(showsSoon(barCentre, videoColour)) << colourAt(barCentre);
    EXPECT_TRUE(showsSoon(popoutCentre, videoColour)) << colourAt(popoutCentre);
}
