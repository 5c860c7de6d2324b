#pragma once

#include <QObject>
#include <QPointF>

namespace pelvane {

// A mouse button going down or up anywhere on the screen, also over other applications' windows.
struct MouseButtonEvent {
    enum class Kind { press, release };

    Kind kind = Kind::press;
    Qt::MouseButton button = Qt::NoButton;
    // Where the pointer was, in screen coordinates (origin at the bottom-left of the primary screen,
    // y upward, points).
    QPointF position;
    // True when the window under the pointer is not one of this application's windows (another
    // application's window or the desktop): the event went elsewhere.
    bool isElsewhere = false;

    friend bool operator==(const MouseButtonEvent&, const MouseButtonEvent&) = default;
};

// Reports every mouse button press and release on the screen and, while asked to, that the mouse
// moved, on the main thread.
class MouseMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False when the system gives no such reports (no X server); then nothing is ever reported.
    virtual bool isAvailable() const = 0;
    // Starts or stops reporting moves of the mouse (pointerMoved()), over every window. Watching them
    // wakes the program at every move anywhere, so it is asked for only while a rule needs it. Moves
    // made without a mouse (a warp, the absolute moves of a remote desktop or a tablet) are not
    // reported.
    virtual void setReportsMoves(bool reports) = 0;
    bool reportsMoves() const { return m_reportsMoves; }

signals:
    void buttonEvent(const pelvane::MouseButtonEvent& event);
    // The pointer moved, anywhere on the screen. Moves that arrive together are reported once; the
    // position is read from the Pointer.
    void pointerMoved();

protected:
    bool m_reportsMoves = false;
};

} // namespace pelvane
