#include "platform/linux/X11EscapeKeyMonitor.h"

#include "platform/linux/X11EventStream.h"
#include "platform/linux/X11Keycodes.h"
#include "platform/linux/X11Reply.h"

#include <xcb/xinput.h>

namespace pelvane {

X11EscapeKeyMonitor::X11EscapeKeyMonitor(QObject* parent)
    : EscapeKeyMonitor(parent)
{ }

X11EscapeKeyMonitor::~X11EscapeKeyMonitor()
{
    stop();
}

bool X11EscapeKeyMonitor::start()
{
    if (m_events)
        return true;
    m_events = new X11EventStream(this);
    if (!selectEvents()) {
        stop();
        return false;
    }
    X11EventStream* stream = m_events;
    m_events->start([this, stream](const xcb_generic_event_t& event) {
        if (stream == m_events)
            handle(event);
    });
    return true;
}

void X11EscapeKeyMonitor::stop()
{
    // Closing the connection ends the selection with it. Stopping may be what a press reported
    // leads to, inside the stream's own delivery: it goes on a later turn and delivers nothing more.
    if (m_events)
        m_events->deleteLater();
    m_events = nullptr;
}

bool X11EscapeKeyMonitor::selectEvents()
{
    if (!m_events->isOpen())
        return false;
    xcb_connection_t* c = m_events->connection();
    const auto* extension = xcb_get_extension_data(c, &xcb_input_id);
    if (!extension || !extension->present)
        return false;
    m_xinputOpcode = extension->major_opcode;
    X11Reply<xcb_input_xi_query_version_reply_t> version(
        xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 2), nullptr));
    if (!version || version->major_version < 2)
        return false;
    m_escape = keycodeOf(c, escapeKeysym);
    if (!m_escape)
        return false;
    struct {
        xcb_input_event_mask_t header;
        uint32_t mask;
    } selection {{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS};
    auto cookie = xcb_input_xi_select_events_checked(c, m_events->root(), 1, &selection.header);
    X11Reply<xcb_generic_error_t> error(xcb_request_check(c, cookie));
    return !error;
}

void X11EscapeKeyMonitor::handle(const xcb_generic_event_t& event)
{
    if ((event.response_type & 0x7f) != XCB_GE_GENERIC)
        return;
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(&event);
    if (generic->extension != m_xinputOpcode || generic->event_type != XCB_INPUT_RAW_KEY_PRESS)
        return;
    const auto* raw = reinterpret_cast<const xcb_input_raw_key_press_event_t*>(&event);
    if (raw->detail == m_escape)
        emit escapePressed();
}

} // namespace pelvane
