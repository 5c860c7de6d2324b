#pragma once

#include <xcb/xcb.h>

namespace pelvane {

inline constexpr xcb_keysym_t escapeKeysym = 0xff1b;

// The first key code that types `symbol` (a key symbol) on the server's current keyboard map; 0 for
// none.
xcb_keycode_t keycodeOf(xcb_connection_t* connection, xcb_keysym_t symbol);

} // namespace pelvane
