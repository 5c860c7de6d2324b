// The workspace and the window system on a real X server with a window manager (run through
// scripts/with-x11).

#include "model/DockModelFixture.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11ManagedWindows.h"
#include "platform/linux/X11Reply.h"
#include "platform/linux/X11WindowSystem.h"
#include "support/Patience.h"
#include "x11/WindowManagerSync.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <unistd.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

constexpr int timeoutMs = patienceMs;

// A window of another X client, living in this process: to the window manager a separate
// application, owned by this process's pid.
class ProbeClient {
public:
    // `utility`: a utility window, which a task bar does not show, instead of a normal one.
    explicit ProbeClient(bool takesCloseRequests, bool utility = false)
    {
        int screenNumber = 0;
        m_connection = xcb_connect(nullptr, &screenNumber);
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screens);
        m_protocols = atom("WM_PROTOCOLS");
        m_deleteWindow = atom("WM_DELETE_WINDOW");
        m_window = xcb_generate_id(m_connection);
        const uint32_t values[] = {screens.data->white_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screens.data->root, 100, 100, 300,
            200, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screens.data->root_visual,
            XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        const char wmClass[] = "pelvane-probe\0PelvaneProbe";
        xcb_icccm_set_wm_class(m_connection, m_window, sizeof wmClass, wmClass);
        const uint32_t pid = uint32_t(getpid());
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, atom("_NET_WM_PID"),
            XCB_ATOM_CARDINAL, 32, 1, &pid);
        if (takesCloseRequests)
            xcb_icccm_set_wm_protocols(m_connection, m_window, m_protocols, 1, &m_deleteWindow);
        if (utility) {
            const xcb_atom_t type = atom("_NET_WM_WINDOW_TYPE_UTILITY");
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, atom("_NET_WM_WINDOW_TYPE"),
                XCB_ATOM_ATOM, 32, 1, &type);
        }
        xcb_map_window(m_connection, m_window);
        xcb_flush(m_connection);
    }
    ~ProbeClient() { xcb_disconnect(m_connection); }

    xcb_window_t id() const { return m_window; }

    // Withdraws the window, as an application does that closes it but keeps it for later.
    void unmap()
    {
        xcb_unmap_window(m_connection, m_window);
        xcb_flush(m_connection);
    }

    // Waits until the server has handled everything sent so far, so that its events are in.
    void sync()
    {
        X11Reply<xcb_get_input_focus_reply_t> reply(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    // Whether the window was asked to close, taking in what the server sent so far.
    bool askedToClose()
    {
        while (X11Reply<xcb_generic_event_t> event {xcb_poll_for_event(m_connection)}) {
            if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                continue;
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
            if (message->type == m_protocols && message->data.data32[0] == m_deleteWindow)
                m_askedToClose = true;
        }
        return m_askedToClose;
    }

private:
    xcb_atom_t atom(const char* name)
    {
        X11Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(qstrlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_atom_t m_protocols = XCB_ATOM_NONE;
    xcb_atom_t m_deleteWindow = XCB_ATOM_NONE;
    bool m_askedToClose = false;
};

std::optional<RunningApplication> application(const Workspace& workspace, qint32 pid)
{
    for (const RunningApplication& app : workspace.runningApplications()) {
        if (app.pid == pid)
            return app;
    }
    return std::nullopt;
}

std::optional<WindowSystem::Window> windowOf(const WindowSystem& system, qint32 pid, quint64 id)
{
    for (const WindowSystem::Window& window : system.windows(pid)) {
        if (window.id == id)
            return window;
    }
    return std::nullopt;
}

} // namespace

TEST(WorkspaceOnX11, FollowsAndDrivesAnotherClientsWindows)
{
    ASSERT_NE(X11Connection::shared(), nullptr);
    QTemporaryDir data;
    const QString entry = data.path() + QStringLiteral("/applications/pelvane-probe.desktop");
    QDir().mkpath(QFileInfo(entry).absolutePath());
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\nName=Probe\nIcon=probe\nExec=/bin/true\n"
               "StartupWMClass=PelvaneProbe\n");
    file.close();

    X11WindowSystem windows;
    ASSERT_TRUE(windows.isPermitted());
    const qint32 self = qint32(getpid());
    // The windows of earlier tests are gone from the window manager's list, so the probe's window is
    // this process's first, and its appearance a launch.
    ASSERT_TRUE(QTest::qWaitFor([&] { return windows.windows(self).isEmpty(); }, timeoutMs));
    LinuxWorkspace::Environment environment;
    environment.dataFolders = {data.path()};
    LinuxWorkspace workspace(environment);
    QSignalSpy launched(&workspace, &Workspace::didLaunchApplication);
    QSignalSpy activated(&workspace, &Workspace::didActivateApplication);

    ProbeClient probe(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return windowOf(windows, self, probe.id()).has_value(); }, timeoutMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !launched.isEmpty(); }, timeoutMs));
    const auto app = application(workspace, self);
    ASSERT_TRUE(app.has_value());
    EXPECT_EQ(app->name, "Probe");
    EXPECT_EQ(app->bundleURL, QString::fromUtf8(QUrl::fromLocalFile(entry).toEncoded()));
    EXPECT_EQ(app->icon, "probe");
    EXPECT_EQ(app->activationPolicy, RunningApplication::ActivationPolicy::regular);
    EXPECT_TRUE(windowOf(windows, self, probe.id())->isStandard);

    EXPECT_TRUE(workspace.activate(self));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !activated.isEmpty(); }, timeoutMs));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return workspace.frontmostApplication().value_or(RunningApplication {}).pid == self; },
        timeoutMs));
    EXPECT_EQ(windows.focusedWindow(self).value_or(WindowSystem::Window {}).id, probe.id());

    EXPECT_TRUE(windows.minimize(probe.id()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return windowOf(windows, self, probe.id())->isMinimized; }, timeoutMs));
    EXPECT_TRUE(windows.raise(probe.id()));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !windowOf(windows, self, probe.id())->isMinimized; }, timeoutMs));
    EXPECT_TRUE(workspace.hide(self));
    EXPECT_TRUE(QTest::qWaitFor([&] { return windowOf(windows, self, probe.id())->isMinimized; }, timeoutMs));

    // Quitting asks each window that can be asked; one that can only be killed is left alone.
    ProbeClient stubborn(false);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return windowOf(windows, self, stubborn.id()).has_value(); }, timeoutMs));
    EXPECT_TRUE(workspace.terminate(self));
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe.askedToClose(); }, timeoutMs));
    // Anything asked for the other window has been passed on by now, and has reached it.
    waitForWindowManager(probe.id());
    stubborn.sync();
    EXPECT_FALSE(stubborn.askedToClose());
    EXPECT_TRUE(windowOf(windows, self, stubborn.id()).has_value());
}

namespace {

class RunningOnX11 : public pelvane::testing::DockModelTest { };

bool lists(const DockModel& model, qint32 pid)
{
    const QList<RunningApp>& apps = model.runningApps();
    return std::any_of(apps.cbegin(), apps.cend(), [pid](const RunningApp& app) { return app.pid == pid; });
}

bool manages(const ManagedWindows& windows, quint32 id)
{
    const QList<ManagedWindow> list = windows.windows();
    return std::any_of(list.cbegin(), list.cend(), [id](const ManagedWindow& w) { return w.id == id; });
}

} // namespace

TEST_F(RunningOnX11, TheDocksOwnDialogNeverRunsAndAWindowThatGoesIsNoticedAtOnce)
{
    ASSERT_NE(X11Connection::shared(), nullptr);
    QTemporaryDir data;
    X11ManagedWindows managed(X11Connection::shared());
    LinuxWorkspace::Environment environment;
    environment.windows = &managed;
    environment.dataFolders = {data.path()};
    LinuxWorkspace linuxWorkspace(environment);
    DockModel model(DockModel::Services {store(), scheduler, clock, systemDock, dialogs, foreground,
        fileManagerURL, &linuxWorkspace, &windowSystem, &trash});
    QSignalSpy listChanges(&managed, &ManagedWindows::windowsChanged);
    const qint32 self = qint32(getpid());
    EXPECT_FALSE(lists(model, self));

    // A dialog of the Dock's own, in front as its panels and alerts are.
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Add to Dock"));
    dialog.show();
    const auto dialogID = quint32(dialog.winId());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return manages(managed, dialogID) && !listChanges.isEmpty(); }, timeoutMs));
    EXPECT_FALSE(lists(model, self));
    EXPECT_TRUE(linuxWorkspace.runningApplications().isEmpty());

    listChanges.clear();
    dialog.close();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !manages(managed, dialogID) && !listChanges.isEmpty(); }, timeoutMs));
    EXPECT_FALSE(lists(model, self));

    // Another application (of this process, over its own connection) with a normal window and a
    // utility window: it runs while the normal one shows, and stops counting as soon as that goes,
    // with no other window's event to wake the list.
    ProbeClient probe(true);
    ProbeClient palette(true, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lists(model, self); }, timeoutMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return manages(managed, palette.id()); }, timeoutMs));
    // The palette has the focus, so the normal window's going moves no focus either.
    ASSERT_TRUE(managed.activate(palette.id()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return managed.activeWindow() == palette.id(); }, timeoutMs));
    probe.unmap();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !lists(model, self); }, timeoutMs));
    EXPECT_TRUE(manages(managed, palette.id()));
}
