#pragma once

#include "platform/MouseMonitor.h"

namespace pelvane {

// A mouse monitor that reports what a test tells it to; it reports moves unless told it cannot.
class FakeMouseMonitor final : public MouseMonitor {
public:
    bool isAvailable() const override { return true; }
    bool reportsMoves() const override { return movesReported; }

    void press(Qt::MouseButton button, QPointF position, bool isElsewhere = true)
    {
        emit buttonEvent({MouseButtonEvent::Kind::press, button, position, isElsewhere});
    }
    void release(Qt::MouseButton button, QPointF position, bool isElsewhere = true)
    {
        emit buttonEvent({MouseButtonEvent::Kind::release, button, position, isElsewhere});
    }
    // Tells of a move (when moves are reported at all).
    void move()
    {
        if (movesReported)
            emit pointerMoved();
    }

    bool movesReported = true;
};

} // namespace pelvane
