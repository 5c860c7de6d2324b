#pragma once

#include "platform/MouseMonitor.h"

namespace pelvane {

// A mouse monitor that reports what a test tells it to.
class FakeMouseMonitor final : public MouseMonitor {
public:
    bool isAvailable() const override { return true; }

    void press(Qt::MouseButton button, QPointF position, bool isElsewhere = true)
    {
        emit buttonEvent({MouseButtonEvent::Kind::press, button, position, isElsewhere});
    }
    void release(Qt::MouseButton button, QPointF position, bool isElsewhere = true)
    {
        emit buttonEvent({MouseButtonEvent::Kind::release, button, position, isElsewhere});
    }
};

} // namespace pelvane
