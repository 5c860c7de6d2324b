#pragma once

#include "platform/linux/X11Reply.h"

#include <xcb/xcb.h>

namespace pelvane {

// The child of the root window that holds `window`: the outermost frame the window manager put around
// it (some nest frames of their own), or the window itself where it is not framed. None when the
// window is gone.
inline xcb_window_t topLevelOf(xcb_connection_t* c, xcb_window_t window)
{
    for (int depth = 0; depth < 32 && window != XCB_WINDOW_NONE; ++depth) {
        X11Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree)
            return XCB_WINDOW_NONE;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
    return XCB_WINDOW_NONE;
}

} // namespace pelvane
