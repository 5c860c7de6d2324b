#pragma once

#include "platform/EscapeKeyMonitor.h"

#include <xcb/xcb.h>

namespace pelvane {

class X11EventStream;

// Escape from the XInput2 raw key presses of the root window, which the server sends whichever
// window has the keyboard, through a connection of its own that is open only while watching. Each
// press's key code is compared with Escape's and dropped. Unavailable without an X server or
// without XInput 2.2.
class X11EscapeKeyMonitor final : public EscapeKeyMonitor {
    Q_OBJECT
public:
    explicit X11EscapeKeyMonitor(QObject* parent = nullptr);
    ~X11EscapeKeyMonitor() override;

    bool start() override;
    void stop() override;
    bool isWatching() const override { return m_events != nullptr; }

private:
    bool selectEvents();
    void handle(const xcb_generic_event_t& event);

    X11EventStream* m_events = nullptr;
    uint8_t m_xinputOpcode = 0;
    xcb_keycode_t m_escape = 0;
};

} // namespace pelvane
