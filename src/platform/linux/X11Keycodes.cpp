/*
 * Finds a key code by fetching the server's whole keyboard map and searching it key by key, so the
 * lowest matching code wins, whichever column holds the symbol.
 */
#include "platform/linux/X11Keycodes.h"

#include "platform/linux/X11Reply.h"

namespace pelvane {

xcb_keycode_t keycodeOf(xcb_connection_t* c, xcb_keysym_t symbol)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    X11Reply<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(count)), nullptr));
    if (!map)
        return 0;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(map.get());
    const int perKey = map->keysyms_per_keycode;
    // With min_keycode 8 and 7 symbols per key, index 15 is key 2, column 1: code 10.
    for (int key = 0; key < count; ++key)
        for (int i = 0; i < perKey; ++i)
            if (symbols[key * perKey + i] == symbol)
                return xcb_keycode_t(setup->min_keycode + key);
    return 0;
}

} // namespace pelvane
