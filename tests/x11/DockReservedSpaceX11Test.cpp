// The band the Dock keeps clear for its bar, on a real X server with a window manager (run through
// scripts/with-x11): the strut the window manager reads, and what it does with other windows.

#include "dock/window/DockPanel.h"
#include "dock/window/DockWindowController.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Reply.h"
#include "platform/linux/X11WindowFrames.h"
#include "support/Patience.h"
#include "support/SizedBar.h"
#include "x11/DockWindowOnX11.h"
#include "x11/ForeignWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <xcb/xcb_ewmh.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

constexpr int timeoutMs = patienceMs;

struct Struts {
    std::optional<xcb_ewmh_wm_strut_partial_t> partial;
    std::optional<QList<uint32_t>> plain; // left, right, top, bottom
};

Struts strutsOf(xcb_window_t window)
{
    X11Connection* x11 = X11Connection::shared();
    xcb_ewmh_connection_t* ewmh = x11->ewmh();
    Struts struts;
    xcb_ewmh_wm_strut_partial_t partial {};
    if (xcb_ewmh_get_wm_strut_partial_reply(
            ewmh, xcb_ewmh_get_wm_strut_partial(ewmh, window), &partial, nullptr))
        struts.partial = partial;
    xcb_ewmh_get_extents_reply_t plain {};
    if (xcb_ewmh_get_wm_strut_reply(ewmh, xcb_ewmh_get_wm_strut(ewmh, window), &plain, nullptr))
        struts.plain = QList<uint32_t> {plain.left, plain.right, plain.top, plain.bottom};
    return struts;
}

QList<uint32_t> values(const xcb_ewmh_wm_strut_partial_t& s)
{
    return {s.left, s.right, s.top, s.bottom, s.left_start_y, s.left_end_y, s.right_start_y, s.right_end_y,
        s.top_start_x, s.top_end_x, s.bottom_start_x, s.bottom_end_x};
}

} // namespace

// On the 1280 x 800 screen a bar 60 high hangs 4 above the bottom edge: the band runs up to 6 above
// it, 70 in all, along the whole bottom edge. A maximized window of another program ends there and
// stays there; the Dock does not move for the band it made. With auto-hide on there is no band, and
// the maximized window reaches the screen's edge again.
TEST_F(DockWindowOnX11, KeepsMaximizedWindowsAboveAShownBarAndNoBandWithAutoHide)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->geometry(), QRect(0, 0, 1280, 800));
    ASSERT_EQ(screen->availableGeometry(), screen->geometry()) << "another panel keeps space already";

    auto model = makeModel({}, DockSettings {});
    ASSERT_TRUE(model->layout().settings.keepsWindowsClear);
    const auto dock = showDock(*model, new SizedBar);
    DockWindowController& controller = *dock;
    const xcb_window_t panel = xcb_window_t(controller.panel().winId());
    const QRectF bar = controller.barFrameOnScreen();
    ASSERT_EQ(bar, QRectF(440, 4, 400, 60));
    const QRectF panelFrame = controller.panel().frame();

    Struts struts;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            struts = strutsOf(panel);
            return struts.partial.has_value();
        },
        timeoutMs));
    EXPECT_EQ(values(*struts.partial), (QList<uint32_t> {0, 0, 0, 70, 0, 0, 0, 0, 0, 0, 0, 1279}));
    EXPECT_EQ(struts.plain, (QList<uint32_t> {0, 0, 0, 70}));

    // The window manager leaves the band out of the screen's work area; the Dock stays at the edge.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return screen->availableGeometry() == QRect(0, 0, 1280, 730); }, timeoutMs))
        << "work area " << QDebug::toString(screen->availableGeometry()).toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(controller.barFrameOnScreen(), bar);
    EXPECT_EQ(controller.panel().frame(), panelFrame);
    EXPECT_EQ(values(*strutsOf(panel).partial)[3], 70u);

    X11WindowFrames frames;
    ForeignWindow other(QRect(100, 100, 600, 400));
    ASSERT_TRUE(other.waitUntilMapped());
    other.maximize();
    const auto frame = [&] {
        const auto window = frames.window(other.id());
        return window ? window->frame : QRectF();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame().width() == 1280; }, timeoutMs))
        << "not maximized: " << QDebug::toString(frame()).toStdString();
    EXPECT_EQ(frame().y(), 70) << QDebug::toString(frame()).toStdString();

    // Auto-hide on: the band is given back and the maximized window grows down to the edge.
    model->editLayout([](DockLayout& layout) { layout.settings.autoHide = true; });
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const Struts now = strutsOf(panel);
            return !now.partial && !now.plain;
        },
        timeoutMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame().y() == 0; }, timeoutMs))
        << QDebug::toString(frame()).toStdString();
    EXPECT_EQ(controller.barFrameOnScreen(), bar);
}
