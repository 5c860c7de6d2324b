#pragma once

#include "platform/MouseMonitor.h"

#include <xcb/xcb.h>

class QSocketNotifier;

namespace pelvane {

// Button presses and releases anywhere on the X server, from the XInput2 raw button events of the
// root window. The events come through a connection of its own, so the selection never mixes with
// Qt's. Unavailable without an X server or without XInput 2.2.
class X11MouseMonitor final : public MouseMonitor {
    Q_OBJECT
public:
    explicit X11MouseMonitor(QObject* parent = nullptr);
    ~X11MouseMonitor() override;

    bool isAvailable() const override { return m_events != nullptr; }

private:
    bool connectEvents();
    void readEvents();
    void report(MouseButtonEvent::Kind kind, uint32_t button);

    xcb_connection_t* m_events = nullptr;
    uint8_t m_xinputOpcode = 0;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace pelvane
