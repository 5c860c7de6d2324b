// The real program on two monitors side by side, the primary one on the right, away from the desktop's
// origin (scripts/with-x11 --monitors): it starts at any scale, shows the Dock on the primary monitor,
// and keeps the Dock's window state while the Dock's monitor goes away and comes back.

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Reply.h"
#include "support/Patience.h"
#include "support/QtWarnings.h"
#include "x11/ServerWindows.h"
#include "x11/WindowManagerSync.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <xcb/xcb_ewmh.h>

#include <csignal>
#include <functional>
#include <optional>

using namespace pelvane;
using namespace pelvane::testing;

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
    QTemporaryDir home;
    QProcess pelvane;
    std::optional<ProgramMessages> messages;

    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("PELVANE_TEST_MONITORS"))
            GTEST_SKIP() << "runs on two monitors: scripts/with-x11 --monitors";
        ASSERT_TRUE(home.isValid());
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
    void start(const QMap<QString, QString>& variables = {})
    {
        const QString runtime = home.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                 "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        // No welcome window: only the Dock.
        env.insert(QStringLiteral("PELVANE_LAYOUT"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // Libraries built without frame pointers (libdbus) need whole stacks to be matched by the
        // leak suppressions.
        const QString sanitizer = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
            sanitizer + (sanitizer.isEmpty() ? "" : ":") + QStringLiteral("fast_unwind_on_malloc=0"));
        for (auto it = variables.cbegin(); it != variables.cend(); ++it)
            env.insert(it.key(), it.value());
        // Each warning the program prints fails the test.
        messages.emplace(pelvane, env);
        pelvane.start(QStringLiteral(PELVANE_EXECUTABLE), {});
        ASSERT_TRUE(pelvane.waitForStarted(startTimeoutMs));
    }

    // The Dock's window of the program started, mapped; none until there is one.
    std::optional<xcb_window_t> dockWindow() const
    {
        X11Connection* x11 = X11Connection::shared();
        xcb_connection_t* c = x11->connection();
        const auto pid = uint32_t(pelvane.processId());
        // The window manager may have put it into a frame of its own.
        std::function<std::optional<xcb_window_t>(xcb_window_t, int)> search
            = [&](xcb_window_t parent, int depth) -> std::optional<xcb_window_t> {
            X11Reply<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr));
            if (!tree)
                return std::nullopt;
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
                const xcb_window_t child = children[i];
                if (cardinal(child, x11->ewmh()->_NET_WM_PID) == pid && netWmName(child) == "Dock") {
                    X11Reply<xcb_get_window_attributes_reply_t> attributes(
                        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, child), nullptr));
                    if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
                        return child;
                }
                if (depth > 0) {
                    if (const auto found = search(child, depth - 1))
                        return found;
                }
            }
            return std::nullopt;
        };
        return search(x11->root(), 2);
    }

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
