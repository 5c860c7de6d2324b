#pragma once

#include "platform/MouseMonitor.h"

#include <xcb/xcb.h>

namespace pelvane {

class X11EventStream;

// Button presses and releases anywhere on the X server and, while asked to, mouse moves, from the
// XInput2 raw events of the root window (which the server sends for every window, and during grabs). The
// events come through a connection of their own. Unavailable without an X server or without XInput 2.2.
class X11MouseMonitor final : public MouseMonitor {
    Q_OBJECT
public:
    explicit X11MouseMonitor(QObject* parent = nullptr);
    ~X11MouseMonitor() override;

    bool isAvailable() const override { return m_available; }
    void setReportsMoves(bool reports) override;

private:
    bool selectEvents(bool withMoves);
    void handle(const xcb_generic_event_t& event);
    void report(MouseButtonEvent::Kind kind, uint32_t button);

    X11EventStream* m_events = nullptr;
    uint8_t m_xinputOpcode = 0;
    bool m_available = false;
    bool m_moved = false;
};

} // namespace pelvane
