// The settings window under a real window manager (scripts/with-x11), at the scale the test program
// runs at: at its first open its frame, the title bar included, lies within the monitor's work area
// and clear of the Dock's shown bar, with the band the Dock reserves and without it.

#include "app/SettingsWindow.h"
#include "dock/guard/WindowGuard.h"
#include "dock/window/DockPanel.h"
#include "dock/window/DockWindowController.h"
#include "platform/ScreenCoordinates.h"
#include "platform/linux/NativeGeometry.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Reply.h"
#include "support/FakeSettingsServices.h"
#include "support/Patience.h"
#include "support/SizedBar.h"
#include "x11/DockWindowOnX11.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <xcb/xcb_ewmh.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

constexpr int timeoutMs = patienceMs;

// The window's frame on the server, as the window manager says it lies around the window; none until
// it has framed the window.
std::optional<QRect> serverFrame(xcb_window_t window)
{
    X11Connection* x11 = X11Connection::shared();
    xcb_connection_t* c = x11->connection();
    xcb_ewmh_get_extents_reply_t extents {};
    if (!xcb_ewmh_get_frame_extents_reply(
            x11->ewmh(), xcb_ewmh_get_frame_extents(x11->ewmh(), window), &extents, nullptr))
        return std::nullopt;
    X11Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    X11Reply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, x11->root(), 0, 0), nullptr));
    if (!geometry || !origin)
        return std::nullopt;
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height)
        .adjusted(-int(extents.left), -int(extents.top), int(extents.right), int(extents.bottom));
}

} // namespace

TEST_F(DockWindowOnX11, SettingsWindowFramedWithinTheWorkAreaAndClearOfTheDockAtItsFirstOpen)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect monitor = nativeGeometry(*screen);
    for (const bool keepsClear : {true, false}) {
        SCOPED_TRACE(keepsClear ? "keeping windows clear" : "not keeping windows clear");
        DockSettings settings;
        settings.keepsWindowsClear = keepsClear;
        auto model = makeModel({}, settings);
        const auto dock = showDock(*model, new SizedBar);
        DockWindowController& controller = *dock;
        // The work area as the window manager leaves it with the band, or without one.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (screen->availableGeometry() != screen->geometry()) == keepsClear; }, timeoutMs))
            << QDebug::toString(screen->availableGeometry()).toStdString();
        const QRect workArea = nativeFromLogical(QRectF(screen->availableGeometry())).toRect();
        const QRectF bar = nativeFromLogical(
            ScreenCoordinates::ofPrimaryScreen().fromScreen(controller.barFrameOnScreen()));

        FakeSettingsServices fakes {dialogs, foreground};
        SettingsWindow window {*model, foreground, fakes.services()};
        window.setDockBar([&] { return controller.visibleBar(); });
        window.present(std::nullopt);
        const auto id = xcb_window_t(window.winId());
        std::optional<QRect> frame;
        const auto placed = [&] {
            frame = serverFrame(id);
            return frame && workArea.contains(*frame) && frame->bottom() < bar.top();
        };
        EXPECT_TRUE(QTest::qWaitFor(placed, timeoutMs))
            << "frame " << (frame ? QDebug::toString(*frame).toStdString() : "unknown") << " work area "
            << QDebug::toString(workArea).toStdString() << " bar " << QDebug::toString(bar).toStdString();
        EXPECT_TRUE(monitor.contains(frame.value_or(QRect())));
        window.close();
    }
}
