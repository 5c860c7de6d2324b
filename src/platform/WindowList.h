#pragma once

#include <QList>
#include <QObject>
#include <QRectF>
#include <optional>

namespace pelvane {

// One window of any application, as the window list shows it.
struct WindowInfo {
    // The window system's id of the window.
    quint32 id = 0;
    // The process that owns the window; none when the window does not tell.
    std::optional<qint64> pid;
    // The window's content area, in screen coordinates (origin at the bottom-left of the primary
    // screen, y upward, points).
    QRectF frame;
    // An ordinary application window at the normal stacking level: not a dock, panel, menu or
    // desktop, and not kept above or below the others.
    bool isNormalLayer = false;
    // The window has asked to cover its screen (full-screen state).
    bool isFullScreen = false;

    friend bool operator==(const WindowInfo&, const WindowInfo&) = default;
};

// The windows on screen, for the tests that need to know what covers a screen, and news of their
// changes.
class WindowList : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The windows shown now on the current workspace, front to back, without the desktop's own
    // windows and without minimized ones; empty when the list cannot be read.
    virtual QList<WindowInfo> onScreenWindows() const = 0;
    // The process of the application in front (the owner of the active window); none when no
    // window is active or its owner is unknown.
    virtual std::optional<qint64> frontmostProcess() const = 0;
    // True when changed() tells of every change that can alter what covers a screen; otherwise the
    // caller has to look again from time to time.
    virtual bool reportsChanges() const = 0;

signals:
    // Another window came to the front, a window came or went, or the window in front changed its
    // state or its size.
    void changed();
};

} // namespace pelvane
