// The Dock beside another program's panel on a real X server with a window manager (run through
// scripts/with-x11): a dock window of another process that reserves a band along the bottom, started
// before or after the Dock and then ended. The Dock sits on it while it runs and at the screen's edge
// otherwise, or on the window manager's own panel there (icewm's task bar, which no client's strut
// tells of), and its own band always reaches from the screen's edge to just above the bar.

#include "dock/window/DockPanel.h"
#include "dock/window/DockWindowController.h"
#include "platform/linux/X11Connection.h"
#include "support/Patience.h"
#include "support/SizedBar.h"
#include "x11/DockWindowOnX11.h"
#include "x11/ServerWindows.h"
#include "x11/StandInPanel.h"
#include "x11/WindowManagerRestart.h"

#include <QGuiApplication>
#include <QSaveFile>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <xcb/xcb_ewmh.h>

#include <functional>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

constexpr int timeoutMs = patienceMs;

// The bottom of the Dock's strut; 0 without one.
uint32_t bottomStrut(xcb_window_t window)
{
    xcb_ewmh_connection_t* ewmh = X11Connection::shared()->ewmh();
    xcb_ewmh_wm_strut_partial_t strut {};
    if (!xcb_ewmh_get_wm_strut_partial_reply(
            ewmh, xcb_ewmh_get_wm_strut_partial(ewmh, window), &strut, nullptr))
        return 0;
    return strut.bottom;
}

int workAreaBottom()
{
    return workArea().y() + workArea().height();
}
int workAreaTop()
{
    return workArea().y();
}

class DockPanelsOnX11 : public DockWindowOnX11 {
protected:
    // A panel 40 high along the bottom of the 1280 x 800 screen.
    static constexpr QRect panelGeometry {0, 760, 1280, 40};
    // The bar of SizedBar hangs 4 above what it sits on, and the Dock keeps windows out up to 6 above
    // its top: 70 from the edge, or the panel's 40 more on the panel.
    static constexpr qreal barLift = 4;
    static constexpr uint32_t band = 70;

    std::unique_ptr<DockModel> model = makeModel({}, DockSettings {});
    // What the window manager keeps along the bottom for a panel of its own: the work area's end on a
    // desktop without the panels and the Dock (a window manager that writes none keeps nothing).
    int ownBottom = 0;

    // The work area's bottom with the window manager's own panel alone.
    static int bareBottom()
    {
        const QRect area = workArea();
        return area.isEmpty() ? 800 : area.y() + area.height();
    }

    void TearDown() override
    {
        // The next test starts on a desktop without the panels and the Dock's band.
        EXPECT_TRUE(QTest::qWaitFor(
            [this] {
                const QScreen* screen = QGuiApplication::primaryScreen();
                return bareBottom() == 800 - ownBottom && workAreaTop() == 0
                    && screen->availableGeometry() == screen->geometry().adjusted(0, 0, 0, -ownBottom);
            },
            timeoutMs));
        DockWindowOnX11::TearDown();
    }

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 800));
        ASSERT_TRUE(model->layout().settings.keepsWindowsClear);
        ownBottom = 800 - bareBottom();
        ASSERT_LT(ownBottom, 40) << "the window manager's own panel is to lie under the test's panel";
    }

    // Waits until the bar sits `base` above the screen's bottom edge (or on the window manager's own
    // panel, where that reaches further) and the Dock's strut reaches from the edge to just above it.
    void expectOn(DockWindowController& controller, uint32_t base, const char* when)
    {
        base = std::max(base, uint32_t(ownBottom));
        const xcb_window_t panel = xcb_window_t(controller.panel().winId());
        const auto placed = [&] {
            return controller.barFrameOnScreen().y() == base + barLift && bottomStrut(panel) == base + band;
        };
        EXPECT_TRUE(QTest::qWaitFor(placed, timeoutMs))
            << when << ": bar at " << QDebug::toString(controller.barFrameOnScreen()).toStdString()
            << ", strut " << bottomStrut(panel);
        // And it stays there once the window manager has answered: the work area it writes moves
        // nothing.
        EXPECT_TRUE(QTest::qWaitFor([&] { return workAreaBottom() == 800 - int(base + band); }, timeoutMs))
            << when << ": work area ends at " << workAreaBottom();
        QCoreApplication::processEvents();
        EXPECT_TRUE(placed()) << when << ": moved to "
                              << QDebug::toString(controller.barFrameOnScreen()).toStdString();
    }
};

} // namespace

TEST_F(DockPanelsOnX11, SitsOnAPanelStartedBeforeItAndComesDownWhenItEnds)
{
    StandInPanel panel(panelGeometry, "bottom");
    ASSERT_TRUE(panel.isShown());
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return QGuiApplication::primaryScreen()->availableGeometry() == QRect(0, 0, 1280, 760); },
        timeoutMs));
    // The panel hides the window manager's own one from the work area, and then the Dock's band does:
    // the Dock comes down onto it all the same.
    const auto dock = showDock(*model, new SizedBar);
    expectOn(*dock, 40, "panel started before");
    panel.end();
    expectOn(*dock, 0, "panel ended");
}

TEST_F(DockPanelsOnX11, MovesOntoAPanelStartedAfterItAndBackWhenItEnds)
{
    const auto dock = showDock(*model, new SizedBar);
    expectOn(*dock, 0, "alone");
    {
        StandInPanel panel(panelGeometry, "bottom");
        ASSERT_TRUE(panel.isShown());
        expectOn(*dock, 40, "panel started after");
        // A second start of the same panel changes nothing.
        StandInPanel again(panelGeometry, "bottom");
        ASSERT_TRUE(again.isShown());
        expectOn(*dock, 40, "a second panel of the same size");
    }
    expectOn(*dock, 0, "panels ended");
}

// A panel at another edge shortens nothing of a bottom Dock's band and leaves it at the edge.
TEST_F(DockPanelsOnX11, StaysAtTheEdgeBesideAPanelAtTheTop)
{
    const auto dock = showDock(*model, new SizedBar);
    StandInPanel top(QRect(0, 0, 1280, 30), "top");
    ASSERT_TRUE(top.isShown());
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return QGuiApplication::primaryScreen()->availableGeometry().top() == 30; }, timeoutMs));
    expectOn(*dock, 0, "panel at the top");
}

// A panel reloading its settings (tint2 on SIGUSR1) destroys its window and makes another under the same
// id, of another size. The Dock, busy meanwhile, looks only once the window manager has listed the new
// window: it sits on the panel as it is now, its band the panel's and the bar's.
TEST_F(DockPanelsOnX11, SitsOnAPanelMadeAnewUnderTheSameIdWhileItLookedAway)
{
    StandInPanel panel(panelGeometry, "bottom", 60);
    ASSERT_TRUE(panel.isShown());
    const quint32 id = panel.id();
    const auto dock = showDock(*model, new SizedBar);
    expectOn(*dock, 40, "panel started before");
    for (const uint32_t thickness : {60u, 40u}) {
        ASSERT_EQ(panel.reload(), id) << "the panel's window made anew under another id";
        expectOn(*dock, thickness, thickness == 60 ? "reloaded thicker" : "reloaded thinner");
    }
    panel.end();
    expectOn(*dock, 0, "panel ended");
}

// icewm's task bar, a window manager's own panel in no client list, moved to the top and hidden in
// icewm's preferences (icewm starts itself again to read them), and shown again, and then hidden and
// shown while icewm runs: a bottom Dock on it comes down to the edge and goes back onto it.
TEST_F(DockPanelsOnX11, FollowsTheWindowManagersOwnTaskBarMovedHiddenAndShown)
{
    const QString folder = qEnvironmentVariable("ICEWM_PRIVCFG");
    if (!windowManagerName().startsWith("IceWM") || folder.isEmpty())
        GTEST_SKIP() << "a window manager with a task bar of its own (PELVANE_TEST_WM=icewm)";
    const int taskBar = ownBottom;
    ASSERT_GT(taskBar, 0);
    const auto restartWith = [&](const QByteArray& preferences) {
        QSaveFile file(folder + QStringLiteral("/preferences"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(preferences);
        ASSERT_TRUE(file.commit());
        ASSERT_TRUE(restartWindowManager());
    };
    // The next test finds icewm as it was.
    struct Restore {
        std::function<void()> back;
        ~Restore() { back(); }
    } restore {[&] { restartWith({}); }};

    const auto dock = showDock(*model, new SizedBar);
    expectOn(*dock, 0, "on the task bar");
    const struct {
        const char* name;
        QByteArray preferences;
        int bottom; // the task bar's band at the bottom and at the top
        int top;
    } steps[] = {
        {"moved to the top", "TaskBarAtTop=1\n", 0, taskBar},
        {"back at the bottom", {}, taskBar, 0},
        {"hidden", "ShowTaskBar=0\n", 0, 0},
        {"shown", {}, taskBar, 0},
    };
    for (const auto& step : steps) {
        restartWith(step.preferences);
        ownBottom = step.bottom;
        expectOn(*dock, 0, step.name);
        EXPECT_TRUE(QTest::qWaitFor([&] { return workAreaTop() == step.top; }, timeoutMs))
            << step.name << ": work area from " << workAreaTop();
    }

    // Hidden and shown again while icewm runs (its collapse key), the Dock's band covering it.
    ASSERT_TRUE(showWindowManagersTaskBar(false));
    ownBottom = 0;
    expectOn(*dock, 0, "hidden while icewm runs");
    ASSERT_TRUE(showWindowManagersTaskBar(true));
    ownBottom = taskBar;
    expectOn(*dock, 0, "shown while icewm runs");
}
