#pragma once

#include <QList>
#include <QObject>
#include <QRectF>

#include <optional>

namespace pelvane {

// Other applications' top-level windows as frames that can be read and moved, with news of windows
// that appear, move or change size. Frames are outer frames (the window manager's decorations
// included) in screen coordinates: origin at the bottom-left of the primary screen, y upward, points.
// The program's own windows are never listed, reported or moved. Main thread only.
class WindowFrames : public QObject {
    Q_OBJECT
public:
    struct Window {
        QRectF frame;
        // An ordinary application window: not a dialog, utility, dock, desktop or menu window, and
        // one a task bar shows.
        bool isStandard = false;
        bool isFullScreen = false;

        friend bool operator==(const Window&, const Window&) = default;
    };

    using QObject::QObject;

    // Whether other windows can be watched and moved now: without that, nothing is reported and
    // nothing moves.
    virtual bool isTrusted() const = 0;
    // The top-level windows of the process; empty when it has none or they cannot be read.
    virtual QList<quint32> windows(qint32 pid) const = 0;
    // The window now; none when it is gone or what it tells of itself makes no sense.
    virtual std::optional<Window> window(quint32 id) const = 0;
    // Moves the window's outer frame to `frame`: its position first, then its size. False when the
    // window is gone or the frame cannot be given.
    virtual bool setFrame(quint32 id, const QRectF& frame) = 0;

signals:
    // A window of the process `pid` appeared (or was shown again), moved or changed its size.
    void windowChanged(quint32 id, qint32 pid);
    // isTrusted() may have changed.
    void trustChanged();
};

} // namespace pelvane
