// The window guard and its window frames on a real X server with a window manager (run through
// scripts/with-x11), with windows of another process.

#include "dock/guard/WindowGuard.h"
#include "model/DockModelFixture.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/X11WindowFrames.h"
#include "platform/linux/X11WindowList.h"
#include "platform/linux/X11WindowSystem.h"
#include "support/CapturedMessages.h"
#include "support/FakePointer.h"
#include "support/FakeUserDefaults.h"
#include "support/Patience.h"
#include "x11/ForeignWindow.h"
#include "x11/WindowManagerSync.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;
using namespace std::chrono_literals;

namespace {

constexpr int timeoutMs = patienceMs;

// A window of another process (tests/programs/TestWindow.cpp).
class OtherProcessWindow {
public:
    explicit OtherProcessWindow(const QRect& geometry, bool dialog = false)
    {
        QStringList arguments {QString::number(geometry.x()), QString::number(geometry.y()),
            QString::number(geometry.width()), QString::number(geometry.height())};
        if (dialog)
            arguments << QStringLiteral("dialog");
        m_process.start(QStringLiteral(PELVANE_TEST_WINDOW), arguments);
        if (!m_process.waitForStarted(timeoutMs) || !m_process.waitForReadyRead(timeoutMs))
            return;
        m_id = m_process.readLine().trimmed().toUInt();
    }
    ~OtherProcessWindow()
    {
        m_process.kill();
        m_process.waitForFinished(timeoutMs);
    }

    quint32 id() const { return m_id; }
    qint32 pid() const { return qint32(m_process.processId()); }

private:
    QProcess m_process;
    quint32 m_id = 0;
};

// Waits until the window is listed and the window manager has decorated it.
std::optional<WindowFrames::Window> managed(const WindowFrames& frames, quint32 id)
{
    std::optional<WindowFrames::Window> window;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            window = frames.window(id);
            return window && window->frame.height() > 300;
        },
        timeoutMs))
        << "window " << id << " not managed";
    return window;
}

// Gives the window this frame, as its user might, and waits until it has it.
void putAt(WindowFrames& frames, quint32 id, const QRectF& frame)
{
    ASSERT_TRUE(frames.setFrame(id, frame));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto window = frames.window(id);
            return window && window->frame == frame;
        },
        timeoutMs))
        << "window " << id << " not given " << QDebug::toString(frame).toStdString();
}

// Lets every window notification the server and the window manager have sent so far arrive.
void settle(quint32 managedWindow)
{
    waitForWindowManager(managedWindow);
    QCoreApplication::processEvents();
}

} // namespace

// A bar of (320, 0, 640, 64) on the bottom of the 1280 × 800 screen: windows are pulled up to 70.
class WindowGuardOnX11 : public DockModelTest {
protected:
    X11WindowFrames frames;
    FakePointer pointer;
    FakeUserDefaults defaults;
    CapturedMessages messages {"brackwen.pelvane.windows"};
    std::unique_ptr<DockModel> model = makeModel({});
    std::unique_ptr<WindowGuard> guard;
    WindowPlacement placement {QRectF(320, 0, 640, 64), QRectF(0, 0, 1280, 800), DockEdge::bottom};

    void startGuard()
    {
        guard = std::make_unique<WindowGuard>(
            *model, [this] { return std::optional(placement); },
            WindowGuard::Services {workspace, frames, pointer, scheduler, defaults});
        guard->start();
    }

    std::optional<WindowFrames::Window> managed(quint32 id) { return ::managed(frames, id); }

    // Puts the window's frame on the bottom edge of the screen, as its user might.
    void putOnBottomEdge(quint32 id, const QRectF& frame)
    {
        putAt(frames, id, QRectF(frame.x(), 0, frame.width(), frame.height()));
    }
};

TEST_F(WindowGuardOnX11, PullsAnotherProcessesWindowClearOfTheBarOnceAndLeavesTheRestAlone)
{
    ASSERT_TRUE(frames.isTrusted());
    OtherProcessWindow normal(QRect(100, 100, 900, 500));
    OtherProcessWindow dialog(QRect(400, 150, 500, 400), true);
    ForeignWindow ownProcess(QRect(600, 200, 400, 400));
    ASSERT_NE(normal.id(), 0u);
    ASSERT_NE(dialog.id(), 0u);
    ASSERT_TRUE(ownProcess.waitUntilMapped());
    workspace.applications
        = {{.pid = normal.pid()}, {.pid = dialog.pid()}, {.pid = qint32(QCoreApplication::applicationPid())}};
    startGuard();

    const auto window = managed(normal.id());
    const auto dialogWindow = managed(dialog.id());
    const auto ownWindow = managed(ownProcess.id());
    ASSERT_TRUE(window && dialogWindow && ownWindow);
    EXPECT_TRUE(window->isStandard);
    EXPECT_FALSE(dialogWindow->isStandard);
    putOnBottomEdge(normal.id(), window->frame);
    putOnBottomEdge(dialog.id(), dialogWindow->frame);
    putOnBottomEdge(ownProcess.id(), ownWindow->frame);
    settle(normal.id());

    // The news of the moves reached the guard, which fixes after a short quiet. News that the window
    // manager sends late starts the quiet again: time goes on until the guard has pulled the window.
    EXPECT_GT(scheduler.pendingCount(), 0);
    const QRectF expected(window->frame.x(), 70, window->frame.width(), window->frame.height() - 70);
    const auto pulledClear = [&] {
        if (messages.lines().isEmpty() && scheduler.pendingCount() > 0)
            scheduler.advance(WindowGuard::fixDelay);
        return frames.window(normal.id())->frame == expected;
    };
    ASSERT_TRUE(QTest::qWaitFor(pulledClear, timeoutMs))
        << "window not pulled clear; its frame: "
        << QDebug::toString(frames.window(normal.id())->frame).toStdString()
        << "; the guard said: " << messages.lines().join(u" | ").toStdString();
    EXPECT_EQ(messages.lines().size(), 1);

    // Its own move's news finds it at the limit: nothing moves again.
    settle(normal.id());
    scheduler.advance(1s);
    settle(normal.id());
    scheduler.advance(1s);
    EXPECT_EQ(scheduler.pendingCount(), 0);
    guard->fixAllWindows();
    settle(normal.id());
    EXPECT_EQ(frames.window(normal.id())->frame, expected);
    EXPECT_EQ(messages.lines().size(), 1);

    EXPECT_EQ(frames.window(dialog.id())->frame.y(), 0);
    EXPECT_EQ(frames.window(ownProcess.id())->frame.y(), 0);
}

TEST_F(WindowGuardOnX11, AWindowThatIsGoneIsSkipped)
{
    std::optional<OtherProcessWindow> other(std::in_place, QRect(100, 100, 900, 500));
    const quint32 id = other->id();
    ASSERT_TRUE(managed(id));
    other.reset();
    // Without taking in events, so the frames still count it among the clients: the server's own
    // answer says it is gone.
    QDeadlineTimer deadline(timeoutMs);
    while (frames.window(id) && !deadline.hasExpired()) { }
    EXPECT_FALSE(frames.window(id));
    EXPECT_FALSE(frames.setFrame(id, QRectF(100, 0, 900, 500)));
    QCoreApplication::processEvents();
}

TEST_F(WindowGuardOnX11, ReportsWindowsThatAppearAndMove)
{
    QSignalSpy changes(&frames, &WindowFrames::windowChanged);
    OtherProcessWindow other(QRect(100, 100, 600, 400));
    ASSERT_NE(other.id(), 0u);
    const auto reported = [&] {
        return std::any_of(changes.cbegin(), changes.cend(), [&](const QList<QVariant>& arguments) {
            return arguments.at(0).toUInt() == other.id() && arguments.at(1).toInt() == other.pid();
        });
    };
    ASSERT_TRUE(QTest::qWaitFor(reported, timeoutMs)) << "new window not reported";
    EXPECT_EQ(frames.windows(other.pid()), QList<quint32> {other.id()});

    const auto window = managed(other.id());
    ASSERT_TRUE(window);
    changes.clear();
    ASSERT_TRUE(frames.setFrame(other.id(), window->frame.translated(40, 0)));
    EXPECT_TRUE(QTest::qWaitFor(reported, timeoutMs)) << "move not reported";
}

// A new program's window appears already reaching under the bar, before the program is known as a
// running application (it becomes one with that window): it is pulled clear without being moved.
TEST_F(WindowGuardOnX11, PullsAWindowThatAppearsUnderTheBar)
{
    ASSERT_TRUE(frames.isTrusted());
    startGuard();
    OtherProcessWindow other(QRect(100, 200, 900, 500));
    ASSERT_NE(other.id(), 0u);
    const auto window = managed(other.id());
    ASSERT_TRUE(window);
    // The screen's visible part ends where the window manager put the window's lower side, and the
    // bar lies across it there.
    const QRectF appeared = window->frame;
    placement.visible = QRectF(0, appeared.y(), 1280, 800 - appeared.y());
    placement.bar = QRectF(appeared.x() + 100, appeared.y(), 300, 64);
    settle(other.id());
    EXPECT_EQ(scheduler.pendingCount(), 0);

    workspace.launch({.pid = other.pid()});
    const QRectF expected(appeared.x(), appeared.y() + 70, appeared.width(), appeared.height() - 70);
    const auto pulledClear = [&] {
        if (messages.lines().isEmpty() && scheduler.pendingCount() > 0)
            scheduler.advance(WindowGuard::fixDelay);
        return frames.window(other.id())->frame == expected;
    };
    EXPECT_TRUE(QTest::qWaitFor(pulledClear, timeoutMs))
        << "window not pulled clear; its frame: "
        << QDebug::toString(frames.window(other.id())->frame).toStdString()
        << "; the guard said: " << messages.lines().join(u" | ").toStdString();
}

// The window watchers as the program makes them, in its order, each over the program's one connection
// to the server: the workspace's and the window system's lists of windows, the active window's watch
// and the guard's window frames. Every one of them listens to windows of other programs; none may
// silence another.
class WindowGuardAsWiredOnX11 : public DockModelTest {
protected:
    LinuxWorkspace desktop {LinuxWorkspace::Environment {.dataFolders = {dir.path()}}};
    X11WindowSystem windows;
    X11WindowList windowList;
    X11WindowFrames frames;
    FakePointer pointer;
    FakeUserDefaults defaults;
    CapturedMessages messages {"brackwen.pelvane.windows"};
    std::unique_ptr<DockModel> model = makeModel({});
    WindowPlacement placement {QRectF(320, 0, 640, 64), QRectF(0, 0, 1280, 800), DockEdge::bottom};
    WindowGuard guard {*model, [this] { return std::optional(placement); },
        WindowGuard::Services {desktop, frames, pointer, scheduler, defaults}};

    bool isRunning(qint32 pid) const
    {
        const QList<RunningApplication> running = desktop.runningApplications();
        return std::any_of(running.cbegin(), running.cend(), [&](const RunningApplication& application) {
            return application.activationPolicy == RunningApplication::ActivationPolicy::regular
                && application.processes().contains(pid);
        });
    }
};

// A window opened after the Dock started, then moved or stretched down under the bar, is pulled
// clear as one that was there before.
TEST_F(WindowGuardAsWiredOnX11, PullsAWindowOpenedAfterTheDockClearOfTheBar)
{
    ASSERT_TRUE(frames.isTrusted());
    guard.start();
    const struct {
        const char* name;
        bool stretched; // its lower side moved down, its upper side staying
    } cases[] = {{"moved", false}, {"stretched", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OtherProcessWindow other(QRect(100, 100, 900, 500));
        ASSERT_NE(other.id(), 0u);
        // Its id may be the last case's: the frames count it once they know it as the new process's.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return isRunning(other.pid()) && frames.windows(other.pid()).contains(other.id()); },
            timeoutMs))
            << "not a running application";
        const auto window = managed(frames, other.id());
        ASSERT_TRUE(window);
        // Every watcher has taken in the new window before its user moves it.
        settle(other.id());
        scheduler.advance(1s);

        const QRectF& appeared = window->frame;
        const qreal top = c.stretched ? appeared.y() + appeared.height() : appeared.height();
        ASSERT_NO_FATAL_FAILURE(putAt(frames, other.id(), QRectF(appeared.x(), 0, appeared.width(), top)));
        const QRectF expected(appeared.x(), 70, appeared.width(), top - 70);
        const qsizetype pulledBefore = messages.lines().size();
        const auto pulledClear = [&] {
            if (messages.lines().size() == pulledBefore && scheduler.pendingCount() > 0)
                scheduler.advance(WindowGuard::fixDelay);
            const auto now = frames.window(other.id());
            return now && now->frame == expected;
        };
        ASSERT_TRUE(QTest::qWaitFor(pulledClear, timeoutMs))
            << "window not pulled clear; its frame: "
            << QDebug::toString(frames.window(other.id()).value_or(WindowFrames::Window {}).frame)
                   .toStdString()
            << "; the guard said: " << messages.lines().join(u" | ").toStdString();
        EXPECT_EQ(messages.lines().size(), pulledBefore + 1);
    }
}
