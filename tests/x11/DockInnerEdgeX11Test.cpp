// The Dock at the edge between two monitors side by side (scripts/with-x11 --monitors), at the scale
// the test program runs at (QT_SCALE_FACTOR): not one device pixel of the hidden bar's window or of
// the strip where the bar comes out lies on the other monitor, and the Dock monitor's last pixel
// column brings the bar out.

#include "dock/window/DockPanel.h"
#include "dock/window/DockWindowController.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Reply.h"
#include "support/Patience.h"
#include "support/SizedBar.h"
#include "x11/DockWindowOnX11.h"
#include "x11/ServerWindows.h"
#include "x11/UserInput.h"

#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

constexpr int timeoutMs = patienceMs;

QString describe(const QRect& rect)
{
    return QDebug::toString(rect);
}

class DockInnerEdgeOnX11 : public DockWindowOnX11 {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("PELVANE_TEST_MONITORS"))
            GTEST_SKIP() << "runs on two monitors: scripts/with-x11 --monitors";
    }
};

} // namespace

TEST_F(DockInnerEdgeOnX11, TheHiddenBarAndItsStripStayOnTheDocksMonitor)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    const struct {
        DockEdge edge;
        QRect dock; // the Dock's monitor
        QRect other; // the monitor beyond its edge
        QPoint last; // the Dock monitor's pixel at the edge, along the bar
        QPoint beyond; // the other monitor's pixel beside it
    } cases[] = {
        {DockEdge::left, {1920, 0, 1920, 1080}, {0, 0, 1920, 1080}, {1920, 540}, {1919, 540}},
        {DockEdge::right, {0, 0, 1920, 1080}, {1920, 0, 1920, 1080}, {1919, 540}, {1920, 540}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(rawName(c.edge).toStdString());
        std::optional<quint32> display;
        for (const ScreenInfo& screen : ports.screens.screens()) {
            if (screen.pixels == c.dock)
                display = screen.displayID;
        }
        ASSERT_TRUE(display) << "no monitor at " << describe(c.dock).toStdString();
        putPointerAt(c.dock.center());

        DockSettings settings;
        settings.edge = c.edge;
        settings.autoHide = true;
        settings.displayID = display;
        auto model = makeModel({}, settings);
        const auto dock = showDock(*model, new SizedBar({61, 400}));
        DockWindowController& controller = *dock;
        const auto panel = xcb_window_t(controller.panel().winId());
        controller.setRevealed(false);
        controller.relayout(false);

        // The strip: the last pixels of the Dock's monitor, none of the other's.
        const auto strip = ports.edgeTrigger.shownPixels();
        ASSERT_TRUE(strip);
        EXPECT_TRUE(c.dock.contains(*strip)) << describe(*strip).toStdString();
        EXPECT_FALSE(strip->intersects(c.other)) << describe(*strip).toStdString();
        EXPECT_TRUE(strip->contains(c.last)) << describe(*strip).toStdString();

        // The hidden bar's window, where the window manager put it.
        QRect window;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                window = onScreen(panel);
                return c.dock.contains(window);
            },
            timeoutMs))
            << describe(window).toStdString();
        EXPECT_FALSE(window.intersects(c.other)) << describe(window).toStdString();
        EXPECT_EQ(controller.panel().alphaValue(), 0);

        // On the other monitor's pixel beside the edge the bar stays hidden; on its own last pixel it
        // comes out.
        putPointerAt(c.beyond);
        QCoreApplication::processEvents();
        EXPECT_FALSE(controller.isRevealed());
        putPointerAt(c.last);
        EXPECT_TRUE(QTest::qWaitFor([&] { return controller.isRevealed(); }, timeoutMs));
    }
}
