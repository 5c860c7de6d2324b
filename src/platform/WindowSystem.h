#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

namespace pelvane {

// Other applications' windows: which an application has, which has the focus, and raising and
// minimizing them. The whole service may be withheld (isPermitted()); then every list is empty and
// every action does nothing.
class WindowSystem {
public:
    struct Window {
        quint64 id = 0;
        qint32 pid = 0;
        bool isMinimized = false;
        // An ordinary document or application window that a task bar shows, not a dialog, panel or
        // menu.
        bool isStandard = false;
        // Its title, empty when it has none, and its frame (origin at the top left of the screens,
        // y downward, points), none when unknown.
        QString title;
        std::optional<QRectF> frame;

        friend bool operator==(const Window&, const Window&) = default;
    };

    virtual ~WindowSystem() = default;

    // Whether the program may look at and act on other applications' windows.
    virtual bool isPermitted() const = 0;
    // The windows of an application's processes (every one of them), front-most first, minimized
    // ones included.
    virtual QList<Window> windows(const QList<qint32>& pids) const = 0;
    QList<Window> windows(qint32 pid) const { return windows(QList<qint32> {pid}); }
    // The window of the application (any of its processes) that has (or last had) its keyboard
    // focus.
    virtual std::optional<Window> focusedWindow(const QList<qint32>& pids) const = 0;
    std::optional<Window> focusedWindow(qint32 pid) const { return focusedWindow(QList<qint32> {pid}); }
    // Brings the window in front of the others. False when it is gone or not permitted.
    virtual bool raise(quint64 window) = 0;
    // Minimizes the window. False when it is gone or not permitted.
    virtual bool minimize(quint64 window) = 0;
};

} // namespace pelvane
