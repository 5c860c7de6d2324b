#pragma once

#include "platform/MouseMonitor.h"

namespace pelvane {

// A mouse monitor that reports what a test tells it to; moves only while it is asked to report them.
class FakeMouseMonitor final : public MouseMonitor {
public:
    bool isAvailable() const override { return true; }
    void setReportsMoves(bool reports) override { m_reportsMoves = reports; }

    void press(Qt::MouseButton button, QPointF position, bool isElsewhere = true)
    {
        emit buttonEvent({MouseButtonEvent::Kind::press, button, position, isElsewhere});
    }
    void release(Qt::MouseButton button, QPointF position, bool isElsewhere = true)
    {
        emit buttonEvent({MouseButtonEvent::Kind::release, button, position, isElsewhere});
    }
    // The mouse moved: told while moves are reported.
    void move()
    {
        if (m_reportsMoves)
            emit pointerMoved();
    }
};

} // namespace pelvane
