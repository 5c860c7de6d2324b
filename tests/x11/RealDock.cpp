/*
 * Runs the real program as a child process in a temporary home folder and looks up its windows on
 * the X server. start() prepares the home and the environment and launches the program; waitFor()
 * then polls a condition for as long as that process lives. The lookups build on each other: a
 * title becomes a test on a window, the process id is added to it, and findOf() walks the window
 * tree down from the root. Each lookup looks once without waiting, so a window that is still to
 * come has to be polled for.
 */
#include "x11/RealDock.h"

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Reply.h"
#include "x11/ServerWindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTest>
#include <gtest/gtest.h>
#include <xcb/xcb_ewmh.h>

namespace pelvane::testing {

QString RealDock::layoutPath() const
{
    return m_home.filePath(QStringLiteral(".local/share/pelvane/layout.json"));
}

void RealDock::write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void RealDock::start(const QByteArray& layout, const QMap<QString, QString>& variables)
{
    if (!layout.isEmpty()) {
        // A failed write returns from here before the program is launched.
        ASSERT_NO_FATAL_FAILURE(write(layoutPath(), layout));
    }
    const QString runtime = m_home.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    // Qt expects a runtime folder that its owner alone can use (mode 0700) and warns about another
    // mode, which would fail the test.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With the XDG variables unset, the folders fall back to their defaults under HOME, so
    // layoutPath() is where the program looks. An inherited scale factor would change the Dock's
    // geometry.
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
             "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("HOME"), m_home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // No welcome window: only the Dock.
    env.insert(QStringLiteral("PELVANE_LAYOUT"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Libraries built without frame pointers (libdbus) need whole stacks to be matched by the leak
    // suppressions.
    const QString sanitizer = env.value(QStringLiteral("ASAN_OPTIONS"));
    // Appended, so that options already set stay: "detect_leaks=1" becomes
    // "detect_leaks=1:fast_unwind_on_malloc=0".
    env.insert(QStringLiteral("ASAN_OPTIONS"),
        sanitizer + (sanitizer.isEmpty() ? "" : ":") + QStringLiteral("fast_unwind_on_malloc=0"));
    // Applied last, so a test's variables win over those set above, HOME included.
    for (auto it = variables.cbegin(); it != variables.cend(); ++it)
        env.insert(it.key(), it.value());
    // Each warning the program prints fails the test.
    m_messages.emplace(m_process, env);
    m_process.start(QStringLiteral(PELVANE_EXECUTABLE), {});
    ASSERT_TRUE(m_process.waitForStarted(startTimeoutMs));
}

bool RealDock::waitFor(const std::function<bool()>& condition, int timeoutMs) const
{
    // The end of the process also stops the wait, so a crash is reported at once and not after the
    // whole timeout. The state is then read again, because the wait succeeds for either reason.
    return QTest::qWaitFor(
               [&] { return m_process.state() == QProcess::NotRunning || condition(); }, timeoutMs)
        && m_process.state() != QProcess::NotRunning;
}

std::optional<xcb_window_t> RealDock::window(const QByteArray& title) const
{
    // The whole title has to match, byte for byte. A window whose name cannot be read counts as
    // having an empty title.
    return find([&](xcb_window_t window) { return netWmName(window) == title; });
}

std::optional<xcb_window_t> RealDock::find(const std::function<bool(xcb_window_t)>& accept) const
{
    const auto pid = uint32_t(m_process.processId());
    return findOf([&](uint32_t owner) { return owner == pid; }, accept);
}

std::optional<xcb_window_t> RealDock::findOf(
    const std::function<bool(uint32_t)>& owner, const std::function<bool(xcb_window_t)>& accept)
{
    X11Connection* x11 = X11Connection::shared();
    xcb_connection_t* c = x11->connection();
    // The window manager may have put it into a frame of its own; nothing under a window that is not
    // viewable is.
    std::function<std::optional<xcb_window_t>(xcb_window_t)> search
        = [&](xcb_window_t parent) -> std::optional<xcb_window_t> {
        // A window destroyed since its parent was listed gives no reply; its branch then counts as
        // empty.
        X11Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr));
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
            // A window is tested before its children, so the outermost match on a branch wins. One
            // without a process id, as a window manager's frame may be, does not match but is
            // still searched below.
            if (pid && owner(*pid) && accept(child))
                return child;
            if (const auto found = search(child))
                return found;
        }
        return std::nullopt;
    };
    return search(x11->root());
}

} // namespace pelvane::testing
