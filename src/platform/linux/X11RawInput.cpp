/*
 * Looks for the extension, exchanges versions and selects the events, in that order, and gives
 * none at the first step that fails.
 */
#include "platform/linux/X11RawInput.h"

#include "platform/linux/X11Reply.h"

#include <xcb/xinput.h>

namespace pelvane {

std::optional<uint8_t> selectRawInput(xcb_connection_t* c, xcb_window_t root, uint32_t mask)
{
    const auto* extension = xcb_get_extension_data(c, &xcb_input_id);
    if (!extension || !extension->present)
        return std::nullopt;
    X11Reply<xcb_input_xi_query_version_reply_t> version(
        xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 2), nullptr));
    if (!version || version->major_version < 2)
        return std::nullopt;
    // The request is a header followed directly by its mask words, and the 1 is their count: the
    // two fields must stay adjacent and in this order.
    struct {
        xcb_input_event_mask_t header;
        uint32_t mask;
    } selection {{XCB_INPUT_DEVICE_ALL_MASTER, 1}, mask};
    auto cookie = xcb_input_xi_select_events_checked(c, root, 1, &selection.header);
    if (X11Reply<xcb_generic_error_t> error(xcb_request_check(c, cookie)); error)
        return std::nullopt;
    return extension->major_opcode;
}

} // namespace pelvane
