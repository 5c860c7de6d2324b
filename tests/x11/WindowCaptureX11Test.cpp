/*
 * Runs the X11 window list and window capture against real windows that the test process opens
 * itself. The helpers therefore ask for the windows of this process's own id and pick one out by
 * window id or by title. A test first waits until its windows are mapped, then until the last one
 * opened is listed, because the server and the window manager answer in their own time. Only then
 * does it read frames, minimize or capture.
 */
#include "x11/ForeignWindow.h"
#include "x11/WindowManagerSync.h"

#include "core/previews/PreviewGeometry.h"
#include "platform/Clock.h"
#include "platform/linux/X11PanelWindowSystem.h"
#include "platform/linux/X11WindowCapture.h"
#include "platform/linux/X11WindowSystem.h"
#include "support/Patience.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace pelvane::testing {
namespace {

constexpr int timeoutMs = patienceMs;
// Written as 0xRRGGBB. Captured pixels are compared with Qt::red and Qt::blue, so these have to
// stay the pure colours.
constexpr uint32_t red = 0xff0000;
constexpr uint32_t blue = 0x0000ff;

// Asks for the list anew on each call, so it can be polled; empty means not listed at this moment.
std::optional<WindowSystem::Window> windowOf(const WindowSystem& windows, xcb_window_t id)
{
    for (const WindowSystem::Window& window : windows.windows(qint32(QCoreApplication::applicationPid()))) {
        if (window.id == id)
            return window;
    }
    return std::nullopt;
}

// Captures the process's windows and waits for the answer.
QList<WindowCapture::Shot> captureAll(X11WindowCapture& capture)
{
    // Optional, so that an empty list still counts as an answer and ends the wait.
    std::optional<QList<WindowCapture::Shot>> shots;
    capture.capture(
        {qint32(QCoreApplication::applicationPid())}, [&](QList<WindowCapture::Shot> s) { shots = s; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return shots.has_value(); }, timeoutMs));
    // After a timeout the caller gets an empty list, and its own check for the shot then fails as
    // well.
    return shots.value_or(QList<WindowCapture::Shot> {});
}

// The first match wins, so windows open in the same test need different titles.
std::optional<WindowCapture::Shot> shotTitled(const QList<WindowCapture::Shot>& shots, const QString& title)
{
    for (const WindowCapture::Shot& shot : shots) {
        if (shot.title == title)
            return shot;
    }
    return std::nullopt;
}

TEST(WindowCaptureOnX11, ListsTitleAndClientFrame)
{
    X11WindowSystem windows;
    ForeignWindow window(QRect(120, 140, 320, 200), red, "Red Ünïcode");
    ASSERT_TRUE(window.waitUntilMapped());
    ASSERT_TRUE(QTest::qWaitFor([&] { return windowOf(windows, window.id()).has_value(); }, timeoutMs));
    const auto listed = windowOf(windows, window.id());
    EXPECT_EQ(listed->title, QStringLiteral("Red Ünïcode"));
    ASSERT_TRUE(listed->frame);
    EXPECT_EQ(listed->frame->size(), QSizeF(320, 200)) << "the client area, without the frame";
}

// Without a compositing manager only what shows can be read: the covered part stays blank and never
// shows the window over it. With one the covered window comes out whole.
TEST(WindowCaptureOnX11, ACoveredWindowNeverShowsTheWindowOverIt)
{
    X11WindowSystem windows;
    SystemClock clock;
    X11PanelWindowSystem panels(clock);
    X11WindowCapture capture(windows);
    ASSERT_TRUE(capture.isPermitted());
    ForeignWindow below(QRect(100, 100, 400, 300), red, "Below");
    ASSERT_TRUE(below.waitUntilMapped());
    // Covers the lower window entirely: x 60 to 580 over 100 to 500, y 60 to 460 over 100 to 400.
    ForeignWindow above(QRect(60, 60, 520, 400), blue, "Above");
    ASSERT_TRUE(above.waitUntilMapped());
    ASSERT_TRUE(QTest::qWaitFor([&] { return windowOf(windows, above.id()).has_value(); }, timeoutMs));
    waitForWindowManager(above.id());

    const QList<WindowCapture::Shot> shots = captureAll(capture);
    const auto shot = shotTitled(shots, QStringLiteral("Below"));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->frame.size(), QSizeF(400, 300));
    const QSize expected = PreviewGeometry::captureSize(QSizeF(400, 300)).value();
    if (panels.isCompositing()) {
        ASSERT_EQ(shot->image.size(), expected);
        EXPECT_EQ(shot->image.pixelColor(expected.width() / 2, expected.height() / 2), QColor(Qt::red));
    } else {
        ASSERT_EQ(shot->image.size(), expected);
        // A sample every 7 pixels each way is enough, since the upper window would show as a large
        // plain area.
        for (int y = 0; y < shot->image.height(); y += 7) {
            for (int x = 0; x < shot->image.width(); x += 7) {
                const QColor pixel = shot->image.pixelColor(x, y);
                // Opaque blue (0, 0, 255) fails here; a blank pixel passes by its alpha of 0, and
                // red (255, 0, 0) by its colour.
                ASSERT_FALSE(pixel.alpha() > 0 && pixel.blue() > 200 && pixel.red() < 50) << x << "," << y;
            }
        }
    }

    const auto front = shotTitled(shots, QStringLiteral("Above"));
    ASSERT_TRUE(front);
    ASSERT_FALSE(front->image.isNull()) << "a window in front is captured whatever runs";
    EXPECT_EQ(front->image.pixelColor(10, 10), QColor(Qt::blue));
}

TEST(WindowCaptureOnX11, AMinimizedWindowGivesAShotWithoutPicture)
{
    X11WindowSystem windows;
    X11WindowCapture capture(windows);
    ForeignWindow window(QRect(100, 100, 300, 200), red, "Hidden");
    ASSERT_TRUE(window.waitUntilMapped());
    ASSERT_TRUE(QTest::qWaitFor([&] { return windowOf(windows, window.id()).has_value(); }, timeoutMs));
    ASSERT_TRUE(windows.minimize(window.id()));
    // Minimizing is only a request to the window manager, so the capture waits until the list
    // shows the new state.
    ASSERT_TRUE(QTest::qWaitFor([&] { return windowOf(windows, window.id())->isMinimized; }, timeoutMs));
    const auto shot = shotTitled(captureAll(capture), QStringLiteral("Hidden"));
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->image.isNull());
}

} // namespace
} // namespace pelvane::testing
