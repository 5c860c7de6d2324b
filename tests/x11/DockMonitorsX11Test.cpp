// The real program on two monitors side by side, the primary one on the right, away from the desktop's
// origin (scripts/with-x11 --monitors): it starts at any scale, shows the Dock on the primary monitor,
// and keeps the Dock's window state while the Dock's monitor goes away and comes back.

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Reply.h"
#include "support/Patience.h"
#include "support/QtWarnings.h"
#include "x11/RealDock.h"
#include "x11/ServerWindows.h"
#include "x11/UserInput.h"
#include "x11/WindowManagerSync.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <xcb/xcb_ewmh.h>

#include <csignal>
#include <expected>
#include <functional>
#include <optional>

using namespace pelvane;
using namespace pelvane::testing;
using namespace std::chrono_literals;

namespace {

// The sanitizer build on a busy machine starts slowly.
constexpr int startTimeoutMs = 60'000;
// The primary monitor, in the server's pixels.
const QRect primaryMonitor(1920, 0, 1920, 1080);

struct WindowState {
    QList<xcb_atom_t> types;
    QList<xcb_atom_t> states;
    std::optional<uint32_t> desktop;

    friend bool operator==(const WindowState&, const WindowState&) = default;
};

// Runs a command of the X tools (xrandr) to its end.
bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(startTimeoutMs) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

class DockMonitorsOnX11 : public ::testing::Test {
protected:
    RealDock program;
    QProcess& pelvane = program.process();

    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("PELVANE_TEST_MONITORS"))
            GTEST_SKIP() << "runs on two monitors: scripts/with-x11 --monitors";
        ASSERT_TRUE(program.isValid());
    }

    void TearDown() override
    {
        if (pelvane.state() != QProcess::NotRunning) {
            pelvane.kill();
            pelvane.waitForFinished();
        }
        // The monitors as the script made them, for the next test.
        run(QStringLiteral("xrandr"),
            {QStringLiteral("--setmonitor"), QStringLiteral("right"),
                QStringLiteral("1920/508x1080/286+1920+0"), QStringLiteral("DUMMY0")});
    }

    // Starts the program in a home folder of its own, the first layout on a bottom Dock.
    void start(const QMap<QString, QString>& variables = {}, const QByteArray& layout = {})
    {
        program.start(layout, variables);
    }

    // The Dock's window of the program started, mapped; none until there is one.
    std::optional<xcb_window_t> dockWindow() const { return programWindow("Dock"); }

    // A mapped window of the program started with this title; none until there is one.
    std::optional<xcb_window_t> programWindow(const QByteArray& title) const { return program.window(title); }

    // Where the window lies on the server, in its pixels.
    static QRect nativeGeometry(xcb_window_t window)
    {
        X11Connection* x11 = X11Connection::shared();
        xcb_connection_t* c = x11->connection();
        X11Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
        X11Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, window, x11->root(), 0, 0), nullptr));
        if (!geometry || !origin)
            return {};
        return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    }

    static WindowState stateOf(xcb_window_t window)
    {
        return {windowTypes(window), windowStates(window),
            cardinal(window, X11Connection::shared()->ewmh()->_NET_WM_DESKTOP)};
    }

    // Waits for the Dock's window to be shown as a dock: of the dock type, above other windows.
    std::optional<xcb_window_t> waitForDock() const
    {
        xcb_ewmh_connection_t* ewmh = X11Connection::shared()->ewmh();
        std::optional<xcb_window_t> found;
        const bool shown = QTest::qWaitFor(
            [&] {
                // A program that ended shows no Dock any more.
                if (pelvane.state() == QProcess::NotRunning)
                    return true;
                found = dockWindow();
                if (!found)
                    return false;
                const WindowState state = stateOf(*found);
                return state.types.contains(ewmh->_NET_WM_WINDOW_TYPE_DOCK)
                    && state.states.contains(ewmh->_NET_WM_STATE_ABOVE);
            },
            startTimeoutMs);
        EXPECT_TRUE(shown) << "no window of the dock type above other windows";
        return found;
    }

    // The Dock, started at this scale, lies along the bottom of the primary monitor and the program
    // goes on running until it is asked to quit, which it then does cleanly.
    void expectDockOnThePrimaryMonitor(const QMap<QString, QString>& variables)
    {
        start(variables);
        const auto dock = waitForDock();
        ASSERT_TRUE(dock) << "no Dock window; the program "
                          << (pelvane.state() == QProcess::NotRunning ? "ended" : "runs");
        QRect frame;
        // The panel may be moved to its place after it is mapped.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                frame = nativeGeometry(*dock);
                return primaryMonitor.contains(frame);
            },
            startTimeoutMs))
            << "the Dock's window is not moved onto the primary monitor: " << frame.x() << "," << frame.y()
            << " " << frame.width() << "x" << frame.height();
        EXPECT_EQ(frame.bottom(), primaryMonitor.bottom());
        EXPECT_EQ(pelvane.state(), QProcess::Running);
        ::kill(static_cast<pid_t>(pelvane.processId()), SIGTERM);
        ASSERT_TRUE(pelvane.waitForFinished(startTimeoutMs));
        EXPECT_EQ(pelvane.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(pelvane.exitCode(), 0);
    }
};

} // namespace

TEST_F(DockMonitorsOnX11, StartsOnAScaledPrimaryMonitorAwayFromTheOrigin)
{
    expectDockOnThePrimaryMonitor({{QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2")}});
}

TEST_F(DockMonitorsOnX11, StartsWithTheDesktopsFontResolutionRaised)
{
    // Xft.dpi 144 scales Qt's windows by 1.5.
    X11Connection* x11 = X11Connection::shared();
    xcb_connection_t* c = x11->connection();
    const QByteArray resources = "Xft.dpi:\t144\n";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, x11->root(), XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 8,
        uint32_t(resources.size()), resources.constData());
    xcb_flush(c);
    expectDockOnThePrimaryMonitor({});
    xcb_delete_property(c, x11->root(), XCB_ATOM_RESOURCE_MANAGER);
    xcb_flush(c);
}

// Window managers forget a window's state when it is unmapped, and Qt makes a new native window when
// the window's screen goes away: the Dock must come back as it was, on every workspace, above the
// other windows, out of task bars and pagers.
TEST_F(DockMonitorsOnX11, KeepsItsWindowStateWhenItsMonitorGoesAndComesBack)
{
    start();
    const auto dock = waitForDock();
    ASSERT_TRUE(dock);
    xcb_ewmh_connection_t* ewmh = X11Connection::shared()->ewmh();
    WindowState initial;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            initial = stateOf(*dock);
            return initial.states.contains(ewmh->_NET_WM_STATE_SKIP_TASKBAR)
                && initial.states.contains(ewmh->_NET_WM_STATE_SKIP_PAGER) && initial.desktop == 0xFFFFFFFF;
        },
        startTimeoutMs));
    for (int cycle = 1; cycle <= 10; ++cycle) {
        SCOPED_TRACE(cycle);
        for (const QStringList& change :
            {QStringList {QStringLiteral("--delmonitor"), QStringLiteral("right")},
                QStringList {QStringLiteral("--setmonitor"), QStringLiteral("right"),
                    QStringLiteral("1920/508x1080/286+1920+0"), QStringLiteral("DUMMY0")}}) {
            ASSERT_TRUE(run(QStringLiteral("xrandr"), change));
            std::optional<xcb_window_t> now;
            const bool same = QTest::qWaitFor(
                [&] {
                    now = dockWindow();
                    return now && stateOf(*now) == initial;
                },
                startTimeoutMs);
            ASSERT_TRUE(now) << "no Dock window after: xrandr " << change.join(u' ').toStdString();
            EXPECT_TRUE(same) << "after: xrandr " << change.join(u' ').toStdString();
        }
    }
    EXPECT_EQ(pelvane.state(), QProcess::Running);
}

namespace {

// Two outputs of the dummy driver, each a monitor of its own: "DUMMY0" at the desktop's origin and
// the primary "DUMMY1" that goes off and comes back.
const QRect leftOutput(0, 0, 1920, 1080);
const QRect rightOutput(1920, 0, 1920, 1080);

// A bottom Dock that keeps windows clear of its bar and shows one battery widget, which has a popout.
const QByteArray batteryLayout = R"({
  "version": 2,
  "activeProfileID": "3F2A9C1E-7B4D-4E8A-9C21-5D6E7F8A9B0C",
  "profiles": [{"id": "3F2A9C1E-7B4D-4E8A-9C21-5D6E7F8A9B0C", "name": "Default", "items": [
    {"id": "5B4A3F2E-1D0C-4B9A-8F7E-6D5C4B3A2F1E", "kind": {"widget": {"_0": "battery"}}, "settings": {}}]}],
  "settings": {"edge": "bottom", "autoHide": false, "keepsWindowsClear": true, "showsTrash": false,
    "showsRunningApps": false, "magnifies": false}
})";

bool xrandr(const QStringList& arguments)
{
    return run(QStringLiteral("xrandr"), arguments);
}

// The output DUMMY1 given a mode beside DUMMY0, in place of the script's two monitors on one output;
// the script's set-up put back when it goes, for the other tests.
struct TwoOutputs {
    TwoOutputs()
    {
        xrandr({QStringLiteral("--delmonitor"), QStringLiteral("right")});
        xrandr({QStringLiteral("--delmonitor"), QStringLiteral("left")});
        // Known to the output after the first run on this server.
        xrandr({QStringLiteral("--addmode"), QStringLiteral("DUMMY1"), QStringLiteral("1920x1080")});
    }
    ~TwoOutputs()
    {
        xrandr({QStringLiteral("--output"), QStringLiteral("DUMMY1"), QStringLiteral("--off")});
        xrandr({QStringLiteral("--output"), QStringLiteral("DUMMY0"), QStringLiteral("--mode"),
            QStringLiteral("3840x1080"), QStringLiteral("--pos"), QStringLiteral("0x0"),
            QStringLiteral("--primary")});
        xrandr({QStringLiteral("--setmonitor"), QStringLiteral("left"),
            QStringLiteral("1920/508x1080/286+0+0"), QStringLiteral("none")});
    }
    TwoOutputs(const TwoOutputs&) = delete;
    TwoOutputs& operator=(const TwoOutputs&) = delete;
};

QSize rootSize()
{
    X11Connection* x11 = X11Connection::shared();
    xcb_connection_t* c = x11->connection();
    X11Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, x11->root()), nullptr));
    return geometry ? QSize(geometry->width, geometry->height) : QSize();
}

std::optional<xcb_ewmh_wm_strut_partial_t> strutOf(xcb_window_t window)
{
    xcb_ewmh_connection_t* ewmh = X11Connection::shared()->ewmh();
    xcb_ewmh_wm_strut_partial_t strut {};
    if (!xcb_ewmh_get_wm_strut_partial_reply(
            ewmh, xcb_ewmh_get_wm_strut_partial(ewmh, window), &strut, nullptr))
        return std::nullopt;
    return strut;
}

std::string describe(const QRect& r)
{
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()).toStdString();
}

// Where the Dock's window lies and its strut, when it lies along the whole bottom of `monitor`;
// otherwise why not.
struct Docked {
    QRect frame;
    std::optional<xcb_ewmh_wm_strut_partial_t> strut;
};
// `lift` above the monitor's bottom: on the window manager's own panel there.
std::expected<Docked, std::string> alongTheBottom(
    std::optional<xcb_window_t> dock, const QRect& monitor, int lift = 0)
{
    if (!dock)
        return std::unexpected(std::string("no Dock window"));
    const QRect frame = onScreen(*dock);
    if (!monitor.contains(frame) || frame.bottom() != monitor.bottom() - lift
        || frame.width() != monitor.width())
        return std::unexpected("Dock at " + describe(frame));
    return Docked {frame, strutOf(*dock)};
}

} // namespace

// A monitor turned off and on again, at any pace, after the monitors were stacked: each time the
// Dock lies at the bottom of the monitor it is on, keeps the band along that monitor's bottom and no
// more, the work area leaves the rest of the desktop to the windows, and its popout is either beside
// it or closed. PELVANE_TEST_REPLUG_ROUNDS repeats the whole set of pauses.
TEST_F(DockMonitorsOnX11, FollowsItsMonitorTurnedOffAndOnAgain)
{
    const TwoOutputs outputs;
    const QStringList stacked {QStringLiteral("--output"), QStringLiteral("DUMMY0"), QStringLiteral("--mode"),
        QStringLiteral("1920x1080"), QStringLiteral("--pos"), QStringLiteral("0x0"),
        QStringLiteral("--output"), QStringLiteral("DUMMY1"), QStringLiteral("--mode"),
        QStringLiteral("1920x1080"), QStringLiteral("--below"), QStringLiteral("DUMMY0"),
        QStringLiteral("--primary")};
    const QStringList on {QStringLiteral("--output"), QStringLiteral("DUMMY1"), QStringLiteral("--mode"),
        QStringLiteral("1920x1080"), QStringLiteral("--right-of"), QStringLiteral("DUMMY0"),
        QStringLiteral("--primary")};
    const QStringList off {QStringLiteral("--output"), QStringLiteral("DUMMY1"), QStringLiteral("--off")};
    ASSERT_TRUE(xrandr(stacked));

    start({}, batteryLayout);
    const auto first = waitForDock();
    ASSERT_TRUE(first);

    // What must hold with the Dock on this monitor, or why not.
    const auto docked = [&](const QRect& monitor) -> std::optional<std::string> {
        const auto dock = alongTheBottom(dockWindow(), monitor);
        if (!dock)
            return dock.error();
        const auto& [frame, strut] = *dock;
        if (!strut || strut->bottom == 0 || strut->bottom >= uint32_t(frame.height())
            || strut->bottom_start_x != uint32_t(monitor.left())
            || strut->bottom_end_x != uint32_t(monitor.right()) || strut->top != 0 || strut->left != 0
            || strut->right != 0)
            return "strut "
                + (strut ? std::to_string(strut->bottom) + " over " + std::to_string(strut->bottom_start_x)
                            + "-" + std::to_string(strut->bottom_end_x)
                         : std::string("none"));
        // Only the band is kept from the windows (openbox keeps one work area for all monitors).
        const QSize root = rootSize();
        const QRect expected(0, 0, root.width(), root.height() - int(strut->bottom));
        if (workArea() != expected)
            return "work area " + describe(workArea()) + " for a root of " + std::to_string(root.width())
                + "x" + std::to_string(root.height());
        if (const auto popout = programWindow("Popout"); popout && !monitor.contains(onScreen(*popout)))
            return "popout at " + describe(onScreen(*popout));
        return std::nullopt;
    };
    const auto expectDocked = [&](const QRect& monitor, const std::string& when) {
        std::optional<std::string> fault;
        const bool settled = QTest::qWaitFor([&] { return !(fault = docked(monitor)); }, patienceMs);
        EXPECT_TRUE(settled) << when << ": " << fault.value_or("");
        return settled;
    };

    // Stacked, on the lower monitor.
    ASSERT_TRUE(expectDocked(QRect(0, 1080, 1920, 1080), "stacked"));
    ASSERT_TRUE(xrandr(on));
    ASSERT_TRUE(expectDocked(rightOutput, "side by side"));

    const int rounds = qMax(1, qEnvironmentVariableIntValue("PELVANE_TEST_REPLUG_ROUNDS"));
    const std::chrono::milliseconds gaps[] = {50ms, 150ms, 500ms, 1000ms, 2500ms};
    for (int round = 1; round <= rounds; ++round) {
        for (const std::chrono::milliseconds gap : gaps) {
            const std::string when
                = "round " + std::to_string(round) + ", " + std::to_string(gap.count()) + " ms off";
            // The battery widget's popout, open above the bar: the bar holds only the widget, in the
            // middle of the monitor.
            const QPoint widget(rightOutput.center().x(), rightOutput.bottom() - 24);
            if (!programWindow("Popout"))
                xdotool({QStringLiteral("mousemove"), QString::number(widget.x()),
                    QString::number(widget.y()), QStringLiteral("click"), QStringLiteral("1")});
            ASSERT_TRUE(QTest::qWaitFor([&] { return programWindow("Popout").has_value(); }, patienceMs))
                << when << ": no popout";
            // Away from the Dock and the popout, so that nothing keeps either.
            xdotool({QStringLiteral("mousemove"), QStringLiteral("960"), QStringLiteral("300")});

            QElapsedTimer since;
            since.start();
            ASSERT_TRUE(xrandr(off));
            // Long enough for the Dock to have followed before the monitor comes back.
            if (gap >= 1000ms && !expectDocked(leftOutput, when + ", while off"))
                break;
            const auto left = gap - std::chrono::milliseconds(since.elapsed());
            if (left > 0ms)
                QTest::qWait(int(left.count()));
            ASSERT_TRUE(xrandr(on));
            if (!expectDocked(rightOutput, when + ", back on"))
                break;
        }
    }
    EXPECT_EQ(pelvane.state(), QProcess::Running);
}

// The two monitors of the one wide output change places (`xrandr --setmonitor`, as a user splitting a
// wide screen does): the desktop keeps its size, which is all Qt reads the monitors again on, and what
// it reads of such a monitor it keeps to itself. Each time the Dock follows its monitor.
TEST_F(DockMonitorsOnX11, FollowsItsMonitorMovedWithinTheSameDesktop)
{
    const auto place = [](const char* primary, const char* other) {
        xrandr({QStringLiteral("--delmonitor"), QStringLiteral("right")});
        xrandr({QStringLiteral("--delmonitor"), QStringLiteral("left")});
        return xrandr({QStringLiteral("--setmonitor"), QStringLiteral("right"),
                   QStringLiteral("1920/508x1080/286+") + QString::fromLatin1(primary),
                   QStringLiteral("DUMMY0")})
            && xrandr({QStringLiteral("--setmonitor"), QStringLiteral("left"),
                QStringLiteral("1920/508x1080/286+") + QString::fromLatin1(other), QStringLiteral("none")});
    };
    // As the script made them, also for the next test.
    struct Restore {
        std::function<bool(const char*, const char*)> place;
        ~Restore() { place("1920+0", "0+0"); }
    } restore {place};

    start({}, batteryLayout);
    ASSERT_TRUE(waitForDock());
    const auto expectDocked = [&](const QRect& monitor, const std::string& when) {
        std::string fault;
        const bool settled = QTest::qWaitFor(
            [&] {
                const auto dock = alongTheBottom(dockWindow(), monitor);
                fault = dock ? std::string() : dock.error();
                return dock.has_value();
            },
            patienceMs);
        EXPECT_TRUE(settled) << when << ": " << fault;
        return settled;
    };
    ASSERT_TRUE(expectDocked(rightOutput, "on the right"));
    ASSERT_TRUE(place("0+0", "1920+0"));
    ASSERT_EQ(rootSize(), QSize(3840, 1080));
    ASSERT_TRUE(expectDocked(leftOutput, "moved to the left"));
    ASSERT_TRUE(place("1920+0", "0+0"));
    EXPECT_TRUE(expectDocked(rightOutput, "moved back to the right"));
    EXPECT_EQ(pelvane.state(), QProcess::Running);
}

// Two outputs side by side change places (`xrandr --pos`), as a user arranging two monitors does: the
// desktop keeps its size, and Qt's screens stay where they were. Each time the Dock follows its
// monitor, its strut along that monitor's bottom.
TEST_F(DockMonitorsOnX11, FollowsItsOutputMovedWithinTheSameDesktop)
{
    const TwoOutputs outputs;
    // The primary output at `primary`, the other beside it.
    const auto place = [](const char* primary, const char* other) {
        return xrandr({QStringLiteral("--output"), QStringLiteral("DUMMY0"), QStringLiteral("--mode"),
            QStringLiteral("1920x1080"), QStringLiteral("--pos"), QString::fromLatin1(other),
            QStringLiteral("--output"), QStringLiteral("DUMMY1"), QStringLiteral("--mode"),
            QStringLiteral("1920x1080"), QStringLiteral("--pos"), QString::fromLatin1(primary),
            QStringLiteral("--primary")});
    };
    ASSERT_TRUE(place("1920x0", "0x0"));
    ASSERT_TRUE(QTest::qWaitFor([] { return rootSize() == QSize(3840, 1080); }, patienceMs));

    start({}, batteryLayout);
    ASSERT_TRUE(waitForDock());
    const auto expectDocked = [&](const QRect& monitor, const std::string& when) {
        std::string fault;
        const bool settled = QTest::qWaitFor(
            [&] {
                const auto dock = alongTheBottom(dockWindow(), monitor);
                fault = dock ? std::string() : dock.error();
                if (dock && (!dock->strut || dock->strut->bottom_start_x != uint32_t(monitor.left())))
                    fault = "strut not along the monitor's bottom";
                return fault.empty();
            },
            patienceMs);
        EXPECT_TRUE(settled) << when << ": " << fault;
        return settled;
    };
    ASSERT_TRUE(expectDocked(rightOutput, "on the right"));
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(place("0x0", "1920x0"));
        ASSERT_EQ(rootSize(), QSize(3840, 1080));
        ASSERT_TRUE(expectDocked(leftOutput, "moved to the left"));
        ASSERT_TRUE(place("1920x0", "0x0"));
        EXPECT_TRUE(expectDocked(rightOutput, "moved back to the right"));
    }
    EXPECT_EQ(pelvane.state(), QProcess::Running);
}

// The one output's mode changed to a taller one and back, then to a wider one, and the framebuffer made
// larger than the mode: each time the Dock lies at the bottom of the monitor, its strut is the same band
// measured from there (also where the framebuffer reaches below the monitor: window managers measure
// from the monitor's bottom), and the work area is the monitor less that band; the Dock never takes its
// own band for a panel. Where the window manager keeps a panel of its own along the bottom (icewm's task
// bar), the Dock sits on it.
TEST_F(DockMonitorsOnX11, StaysAtTheBottomThroughModeChanges)
{
    struct Restore {
        ~Restore()
        {
            xrandr({QStringLiteral("--output"), QStringLiteral("DUMMY0"), QStringLiteral("--mode"),
                QStringLiteral("3840x1080"), QStringLiteral("--fb"), QStringLiteral("3840x1080")});
            xrandr({QStringLiteral("--setmonitor"), QStringLiteral("left"),
                QStringLiteral("1920/508x1080/286+0+0"), QStringLiteral("none")});
        }
    } restore;
    xrandr({QStringLiteral("--delmonitor"), QStringLiteral("right")});
    xrandr({QStringLiteral("--delmonitor"), QStringLiteral("left")});
    // Known to the server after the first run on it.
    xrandr({QStringLiteral("--newmode"), QStringLiteral("1920x1200"), QStringLiteral("193.25"),
        QStringLiteral("1920"), QStringLiteral("2056"), QStringLiteral("2256"), QStringLiteral("2592"),
        QStringLiteral("1200"), QStringLiteral("1203"), QStringLiteral("1209"), QStringLiteral("1245"),
        QStringLiteral("-hsync"), QStringLiteral("+vsync")});
    xrandr({QStringLiteral("--addmode"), QStringLiteral("DUMMY0"), QStringLiteral("1920x1200")});
    const auto mode = [](const char* mode, const char* framebuffer = nullptr) {
        return xrandr({QStringLiteral("--output"), QStringLiteral("DUMMY0"), QStringLiteral("--mode"),
            QString::fromLatin1(mode), QStringLiteral("--fb"),
            QString::fromLatin1(framebuffer ? framebuffer : mode)});
    };
    ASSERT_TRUE(mode("1920x1080"));
    // What the window manager keeps along the bottom itself, once it has taken in the mode.
    int ownBottom = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QRect area = workArea();
            ownBottom = area.isEmpty() ? 0 : 1080 - (area.y() + area.height());
            return rootSize() == QSize(1920, 1080) && (area.isEmpty() || area.width() == 1920);
        },
        patienceMs));

    start({}, batteryLayout);
    ASSERT_TRUE(waitForDock());

    std::optional<uint32_t> band;
    // What must hold with the monitor at the desktop's origin, or why not.
    const auto docked = [&](const QRect& monitor) -> std::optional<std::string> {
        const auto dock = alongTheBottom(dockWindow(), monitor, ownBottom);
        if (!dock)
            return dock.error();
        const auto& [frame, strut] = *dock;
        if (!strut || strut->bottom == 0 || strut->bottom >= uint32_t(frame.height())
            || (band && strut->bottom != *band))
            return "strut " + (strut ? std::to_string(strut->bottom) : std::string("none"))
                + " for a root of " + std::to_string(rootSize().height()) + " high";
        const QRect expected(0, 0, monitor.width(), monitor.height() - int(strut->bottom));
        if (workArea() != expected)
            return "work area " + describe(workArea()) + ", not " + describe(expected);
        band = strut->bottom;
        return std::nullopt;
    };
    const struct {
        const char* mode;
        const char* framebuffer;
        QRect monitor;
    } steps[] = {
        {"1920x1080", nullptr, {0, 0, 1920, 1080}},
        {"1920x1200", nullptr, {0, 0, 1920, 1200}},
        {"1920x1080", nullptr, {0, 0, 1920, 1080}},
        {"3840x1080", nullptr, {0, 0, 3840, 1080}},
        {"1920x1080", "2400x1600", {0, 0, 1920, 1080}},
        {"1920x1080", nullptr, {0, 0, 1920, 1080}},
    };
    for (const auto& step : steps) {
        const std::string when
            = std::string(step.mode) + " in " + (step.framebuffer ? step.framebuffer : step.mode);
        ASSERT_TRUE(mode(step.mode, step.framebuffer)) << when;
        std::optional<std::string> fault;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !(fault = docked(step.monitor)); }, patienceMs))
            << when << ": " << fault.value_or("");
    }
    EXPECT_EQ(pelvane.state(), QProcess::Running);
}
