/*
 * Lists the windows of given processes, picks the one with the focus, and raises or minimizes a
 * window by id, all through a ManagedWindows object. The listing filters by process and sorts
 * front to back, and the focus query relies on that order. Without permission the queries come
 * back empty and the actions return false before the window source is asked.
 */
#include "platform/linux/X11WindowSystem.h"

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11ManagedWindows.h"

#include <algorithm>

namespace pelvane {

namespace {

WindowSystem::Window toWindow(const ManagedWindow& managed)
{
    std::optional<QRectF> frame;
    if (!managed.frame.isEmpty())
        frame = QRectF(managed.frame);
    return WindowSystem::Window {
        managed.id, managed.pid, managed.isMinimized, isStandardWindow(managed), managed.title, frame};
}

bool fitsWindowId(quint64 window)
{
    // The callers cast the id to 32 bits. Without this bound 0x100000001 would turn into 1 and act
    // on another window.
    return window > 0 && window <= 0xffffffffu;
}

} // namespace

X11WindowSystem::X11WindowSystem()
    : m_own(std::make_unique<X11ManagedWindows>(X11Connection::shared()))
    , m_windows(m_own.get())
    , m_permitted(X11Connection::shared() != nullptr)
{ }

X11WindowSystem::X11WindowSystem(ManagedWindows& windows)
    : m_windows(&windows)
    , m_permitted(true)
{ }

X11WindowSystem::~X11WindowSystem() = default;

QList<WindowSystem::Window> X11WindowSystem::windows(const QList<qint32>& pids) const
{
    if (!m_permitted)
        return {};
    QList<ManagedWindow> own;
    for (const ManagedWindow& window : m_windows->windows()) {
        if (window.pid > 0 && pids.contains(window.pid))
            own << window;
    }
    // Front-most first: the stacking list runs from the bottom up.
    const QList<quint32> stacking = m_windows->stackingOrder();
    // A window missing from the stacking list gets index -1 and so goes last. With the stacking 7,
    // 9, 4 the result is 4, 9, 7.
    std::stable_sort(own.begin(), own.end(), [&](const ManagedWindow& a, const ManagedWindow& b) {
        return stacking.lastIndexOf(a.id) > stacking.lastIndexOf(b.id);
    });
    QList<Window> result;
    for (const ManagedWindow& window : own)
        result << toWindow(window);
    return result;
}

std::optional<WindowSystem::Window> X11WindowSystem::focusedWindow(const QList<qint32>& pids) const
{
    const QList<Window> own = windows(pids);
    if (own.isEmpty())
        return std::nullopt;
    const quint32 active = m_windows->activeWindow();
    // The active window may belong to a process outside the list; then nothing matches here and
    // the next loop decides.
    for (const Window& window : own) {
        if (window.id == active)
            return window;
    }
    // An application in the background keeps the focus in its top window, ready for its return.
    for (const Window& window : own) {
        if (!window.isMinimized)
            return window;
    }
    return std::nullopt;
}

bool X11WindowSystem::raise(quint64 window)
{
    return m_permitted && fitsWindowId(window) && m_windows->activate(quint32(window));
}

bool X11WindowSystem::minimize(quint64 window)
{
    return m_permitted && fitsWindowId(window) && m_windows->minimize(quint32(window));
}

} // namespace pelvane
