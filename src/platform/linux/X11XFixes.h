#pragma once

#include "platform/linux/X11Reply.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace pelvane {

// Whether the server has XFixes 2 or later, named to it on this connection: XFixes answers nothing
// until the client has named the version it speaks.
inline bool speaksXFixes(xcb_connection_t* c)
{
    const auto* extension = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (!extension || !extension->present)
        return false;
    X11Reply<xcb_xfixes_query_version_reply_t> version(
        xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 2, 0), nullptr));
    return version && version->major_version >= 2;
}

} // namespace pelvane
