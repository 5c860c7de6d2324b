#pragma once

#include "platform/linux/X11Connection.h"

namespace pelvane::testing {

// The window the window manager calls active now (_NET_ACTIVE_WINDOW); none when there is none.
inline xcb_window_t activeWindow()
{
    X11Connection* x11 = X11Connection::shared();
    xcb_window_t active = XCB_WINDOW_NONE;
    xcb_ewmh_get_active_window_reply(
        x11->ewmh(), xcb_ewmh_get_active_window(x11->ewmh(), x11->screenNumber()), &active, nullptr);
    return active;
}

} // namespace pelvane::testing
