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

// Reports every mouse button press and release on the screen, and that the pointer moved, on the
// main thread.
class MouseMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False when the system gives no such reports (no X server); then nothing is ever reported.
    virtual bool isAvailable() const = 0;
    // True when moves of the pointer are reported (pointerMoved()), over every window; otherwise
    // whoever follows the pointer has to look for moves itself.
    virtual bool reportsMoves() const = 0;

signals:
    void buttonEvent(const pelvane::MouseButtonEvent& event);
    // The pointer moved, anywhere on the screen. Moves that arrive together are reported once; the
    // position is read from the Pointer.
    void pointerMoved();
};

} // namespace pelvane
