/*
 * Reports Escape presses from XInput2 raw key events, without grabbing the key. start() opens an
 * event stream, has selectEvents() find Escape's keycode and select the raw presses, and only then
 * begins delivery to handle(). m_events doubles as the watching state, so a failed start() goes
 * through stop() to clear it.
 */
#include "platform/linux/X11EscapeKeyMonitor.h"

#include "platform/linux/X11EventStream.h"
#include "platform/linux/X11Keycodes.h"
#include "platform/linux/X11RawInput.h"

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
        // A stopped stream lives until its deferred deletion and may still be inside a batch. By
        // then m_events is null or a newer stream, so the comparison drops the rest.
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
    m_escape = keycodeOf(m_events->connection(), escapeKeysym);
    if (!m_escape)
        return false;
    const auto opcode
        = selectRawInput(m_events->connection(), m_events->root(), XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS);
    m_xinputOpcode = opcode.value_or(0);
    return opcode.has_value();
}

void X11EscapeKeyMonitor::handle(const xcb_generic_event_t& event)
{
    if ((event.response_type & 0x7f) != XCB_GE_GENERIC)
        return;
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(&event);
    // The server assigns extension opcodes at run time and event types are numbered per extension,
    // so both have to match before the cast below is valid.
    if (generic->extension != m_xinputOpcode || generic->event_type != XCB_INPUT_RAW_KEY_PRESS)
        return;
    const auto* raw = reinterpret_cast<const xcb_input_raw_key_press_event_t*>(&event);
    if (raw->detail == m_escape)
        emit escapePressed();
}

} // namespace pelvane
