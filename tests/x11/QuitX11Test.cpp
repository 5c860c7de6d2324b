// The real program quitting on a private X server with a window manager and a system tray (trayer),
// the bar hiding by itself: whatever is open and wherever the pointer is, an ending signal ends it
// with status 0 (under the sanitizers: nothing of it is used after it went), having written the
// layout.

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Reply.h"
#include "support/Patience.h"
#include "support/QtWarnings.h"
#include "x11/ServerWindows.h"
#include "x11/UserInput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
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

// In Qt's global coordinates, as the pointer is moved.
QPoint centerInPoints(const QRect& pixels)
{
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    return (QPointF(pixels.center()) / ratio).toPoint();
}

// A layout of one weather widget (it opens a popout on a click) on a bottom Dock that hides by itself.
// Its service has nowhere to reach: a port of this machine where nothing listens.
QByteArray hidingLayout()
{
    return R"({ "activeProfileID" : "6F1C1C55-7D43-4F73-9C47-2A9B1F0F6A01",
  "profiles" : [ { "id" : "6F1C1C55-7D43-4F73-9C47-2A9B1F0F6A01", "name" : "Work", "items" : [
    { "id" : "0B3E1F3A-54A1-4E0C-8D58-5E8F0C2B7A11", "kind" : { "widget" : { "_0" : "weather" } },
      "settings" : { } } ] } ],
  "settings" : { "autoHide" : true, "edge" : "bottom", "isDesktopWidget" : false, "iconSize" : 48,
                 "magnifies" : false, "showsRunningApps" : false, "showsTrash" : false },
  "version" : 2 })";
}

class QuitOnX11 : public ::testing::Test {
protected:
    QTemporaryDir home;
    QProcess trayer;
    QProcess pelvane;
    std::optional<ProgramMessages> messages;

    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        trayer.start(QStringLiteral("trayer"),
            {"--edge", "top", "--align", "right", "--widthtype", "request", "--height", "32", "--SetDockType",
                "true", "--SetPartialStrut", "false"});
        ASSERT_TRUE(trayer.waitForStarted());
    }

    void TearDown() override
    {
        for (QProcess* process : {&pelvane, &trayer}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
        }
    }

    QString layoutPath() const { return home.filePath(QStringLiteral(".local/share/pelvane/layout.json")); }

    // Starts the program in a home folder of its own with the hiding layout, and waits until its Dock
    // is shown and its icon sits in the tray.
    void start()
    {
        QDir().mkpath(QFileInfo(layoutPath()).path());
        QFile layout(layoutPath());
        ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
        layout.write(hidingLayout());
        layout.close();

        const QString runtime = home.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                 "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("PELVANE_LAYOUT"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        for (const char* name :
            {"PELVANE_OPEN_METEO_URL", "PELVANE_GEOCODING_URL", "PELVANE_REVERSE_GEOCODING_URL"})
            env.insert(QString::fromLatin1(name), QStringLiteral("http://127.0.0.1:9/"));
        const QString sanitizer = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
            sanitizer + (sanitizer.isEmpty() ? "" : ":") + QStringLiteral("fast_unwind_on_malloc=0"));
        // Each warning the program prints fails the test.
        messages.emplace(pelvane, env);
        pelvane.start(QStringLiteral(PELVANE_EXECUTABLE), {});
        ASSERT_TRUE(pelvane.waitForStarted(startTimeoutMs));

        ASSERT_TRUE(waitFor([&] { return window("Dock").has_value(); })) << "no Dock window";
        ASSERT_TRUE(waitFor([&] { return trayIcon().has_value(); })) << "no icon in the tray";
        // The bar has come out at its place.
        ASSERT_TRUE(waitFor([&] {
            const QRect bar = onScreen(*window("Dock"));
            return bar.bottom() == QGuiApplication::primaryScreen()->geometry().bottom();
        }));
        shownBar = onScreen(*window("Dock"));
    }

    bool waitFor(const std::function<bool()>& condition) const
    {
        return QTest::qWaitFor(
                   [&] { return pelvane.state() == QProcess::NotRunning || condition(); }, startTimeoutMs)
            && pelvane.state() != QProcess::NotRunning;
    }

    // The viewable windows of the program started that `accept` takes.
    std::optional<xcb_window_t> find(const std::function<bool(xcb_window_t)>& accept) const
    {
        const auto pid = uint32_t(pelvane.processId());
        return findOf([&](uint32_t owner) { return owner == pid; }, accept);
    }

    // The viewable windows of the processes `owner` takes that `accept` takes.
    static std::optional<xcb_window_t> findOf(
        const std::function<bool(uint32_t)>& owner, const std::function<bool(xcb_window_t)>& accept)
    {
        X11Connection* x11 = X11Connection::shared();
        xcb_connection_t* c = x11->connection();
        std::function<std::optional<xcb_window_t>(xcb_window_t)> search
            = [&](xcb_window_t parent) -> std::optional<xcb_window_t> {
            X11Reply<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr));
            if (!tree)
                return std::nullopt;
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
                const xcb_window_t child = children[i];
                X11Reply<xcb_get_window_attributes_reply_t> attributes(
                    xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, child), nullptr));
                if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
                    continue;
                const auto pid = cardinal(child, x11->ewmh()->_NET_WM_PID);
                if (pid && owner(*pid) && accept(child))
                    return child;
                if (const auto found = search(child))
                    return found;
            }
            return std::nullopt;
        };
        return search(x11->root());
    }

    std::optional<xcb_window_t> window(const QByteArray& name) const
    {
        return find([&](xcb_window_t window) { return netWmName(window) == name; });
    }

    // The icon's window, once the tray has taken it in.
    std::optional<xcb_window_t> trayIcon() const
    {
        return find([](xcb_window_t window) {
            const QRect rect = onScreen(window);
            return rect.width() <= 32 && rect.height() <= 32 && rect.top() < 32;
        });
    }

public:
    // What a case leaves open before the quit.
    void hideTheBar()
    {
        moveTo(centerInPoints(shownBar));
        moveTo(QGuiApplication::primaryScreen()->geometry().center());
        ASSERT_TRUE(waitFor([&] { return onScreen(*window("Dock")).top() > shownBar.top(); }))
            << "the bar did not hide";
    }

    void openThePopout()
    {
        moveTo(centerInPoints(shownBar));
        xdotool({"click", "1"});
        ASSERT_TRUE(waitFor([&] { return window("Popout").has_value(); })) << "no popout";
    }

    void openTheSettings()
    {
        chooseInTrayMenu(4);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(waitFor([&] { return window("pelvane Settings").has_value(); })) << "no settings window";
    }

    // The ways out.
    void terminate() { ::kill(static_cast<pid_t>(pelvane.processId()), SIGTERM); }
    void quitFromTheTray() { chooseInTrayMenu(1); }

    // The tray's menu, opened by a click on the icon; the entry `fromTheEnd` places up from its last
    // one (1: "Quit pelvane", 4: "Settings…") chosen with the keys, as the menu has the keyboard.
    void chooseInTrayMenu(int fromTheEnd)
    {
        moveTo(centerInPoints(onScreen(*trayIcon())));
        xdotool({"click", "1"});
        ASSERT_TRUE(waitFor([&] { return menu().has_value(); })) << "no menu";
        QStringList keys {"key", "--delay", "50"};
        for (int i = 0; i < fromTheEnd; ++i)
            keys << "Up";
        keys << "Return";
        xdotool(keys);
    }

    // The program's open menu: an untitled window of the program's name, larger than the icon.
    std::optional<xcb_window_t> menu() const
    {
        return find([](xcb_window_t window) {
            return netWmName(window) == "pelvane" && onScreen(window).height() > 32;
        });
    }

protected:
    // Waits for the end; true when the program ended by itself with status 0 and the layout is on disk.
    bool endedCleanly()
    {
        return pelvane.waitForFinished(startTimeoutMs) && pelvane.exitStatus() == QProcess::NormalExit
            && pelvane.exitCode() == 0 && QFileInfo::exists(layoutPath());
    }

    QRect shownBar;
};

} // namespace

// The bar shown at the start waits for the mouse's first move before it may hide; a session that ends
// before that (a log-out without touching the mouse) ends the program with the bar out and the icon
// in the tray.
TEST_F(QuitOnX11, EveryEndingSignalBeforeAnyMoveEndsCleanly)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        start();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(QFile::remove(layoutPath()));
        ::kill(static_cast<pid_t>(pelvane.processId()), signal);
        EXPECT_TRUE(endedCleanly()) << "status " << pelvane.exitCode();
    }
}

// SIGTERM, or "Quit pelvane" in the tray's menu, whatever is open.
TEST_F(QuitOnX11, SIGTERMOrTheTraysQuitEndsCleanlyWhateverIsOpen)
{
    const struct {
        const char* name;
        void (QuitOnX11::*prepare)();
        void (QuitOnX11::*quit)();
    } cases[] = {
        {"SIGTERM after the bar hid", &QuitOnX11::hideTheBar, &QuitOnX11::terminate},
        {"SIGTERM with a popout open", &QuitOnX11::openThePopout, &QuitOnX11::terminate},
        {"SIGTERM with the settings window open", &QuitOnX11::openTheSettings, &QuitOnX11::terminate},
        {"the tray's Quit after the bar hid", &QuitOnX11::hideTheBar, &QuitOnX11::quitFromTheTray},
        {"the tray's Quit with the settings window open", &QuitOnX11::openTheSettings,
            &QuitOnX11::quitFromTheTray},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        start();
        ASSERT_FALSE(HasFatalFailure());
        (this->*each.prepare)();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(QFile::remove(layoutPath()));
        (this->*each.quit)();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(endedCleanly()) << "status " << pelvane.exitCode();
    }
}

// "Restart Now" after a change of language: the program ends cleanly, and the one started in its place
// shows its Dock.
TEST_F(QuitOnX11, RestartNowEndsCleanlyAndAnotherStarts)
{
    start();
    ASSERT_FALSE(HasFatalFailure());
    openTheSettings();
    ASSERT_FALSE(HasFatalFailure());
    const auto former = uint32_t(pelvane.processId());
    ASSERT_TRUE(QFile::remove(layoutPath()));
    // The window opens with the keyboard on the language list; "Deutsch", two entries down, asks for
    // a restart, and "Restart Now" is the control after the list.
    xdotool({"key", "--delay", "200", "Down", "Down", "Tab", "space"});
    EXPECT_TRUE(endedCleanly()) << "status " << pelvane.exitCode();

    std::optional<uint32_t> next;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto dock = findOf([&](uint32_t pid) { return pid != former; },
                [](xcb_window_t window) { return netWmName(window) == "Dock"; });
            if (dock)
                next = cardinal(*dock, X11Connection::shared()->ewmh()->_NET_WM_PID);
            return next.has_value();
        },
        startTimeoutMs))
        << "no program in its place";
    if (next) {
        ::kill(pid_t(*next), SIGTERM);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ::kill(pid_t(*next), 0) != 0; }, startTimeoutMs));
    }
}
