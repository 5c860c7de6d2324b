// The real program quitting on a private X server with a window manager and a system tray (trayer),
// the bar hiding by itself: whatever is open and wherever the pointer is, an ending signal ends it
// with status 0 (under the sanitizers: nothing of it is used after it went), having written the
// layout.

#include "platform/linux/X11Connection.h"
#include "support/Patience.h"
#include "support/QtWarnings.h"
#include "x11/RealDock.h"
#include "x11/ServerWindows.h"
#include "x11/UserInput.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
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
    RealDock program;
    QProcess& pelvane = program.process();
    QProcess trayer;

    void SetUp() override
    {
        ASSERT_TRUE(program.isValid());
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

    QString layoutPath() const { return program.layoutPath(); }

    // Starts the program in a home folder of its own with the hiding layout, and waits until its Dock
    // is shown and its icon sits in the tray.
    void start()
    {
        // Its weather service has nowhere to reach: a port of this machine where nothing listens.
        QMap<QString, QString> variables;
        for (const char* name :
            {"PELVANE_OPEN_METEO_URL", "PELVANE_GEOCODING_URL", "PELVANE_REVERSE_GEOCODING_URL"})
            variables.insert(QString::fromLatin1(name), QStringLiteral("http://127.0.0.1:9/"));
        ASSERT_NO_FATAL_FAILURE(program.start(hidingLayout(), variables));

        ASSERT_TRUE(waitFor([&] { return window("Dock").has_value(); })) << "no Dock window";
        ASSERT_TRUE(waitFor([&] { return trayIcon().has_value(); })) << "no icon in the tray";
        // The bar has come out at its place.
        ASSERT_TRUE(waitFor([&] {
            const QRect bar = onScreen(*window("Dock"));
            return bar.bottom() == QGuiApplication::primaryScreen()->geometry().bottom();
        }));
        shownBar = onScreen(*window("Dock"));
    }

    bool waitFor(const std::function<bool()>& condition) const { return program.waitFor(condition); }
    std::optional<xcb_window_t> find(const std::function<bool(xcb_window_t)>& accept) const
    {
        return program.find(accept);
    }
    std::optional<xcb_window_t> window(const QByteArray& name) const { return program.window(name); }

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
            const auto dock = RealDock::findOf([&](uint32_t pid) { return pid != former; },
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
