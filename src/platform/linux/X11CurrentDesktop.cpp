/*
 * Emits changed() when the root window's _NET_CURRENT_DESKTOP differs from the value kept in
 * m_desktop. The constructor looks up the atom and starts the event stream, but no property events
 * are selected until setWatching(true). A property event names only the atom and not its new
 * value, so each one leads to a fresh read().
 */
#include "platform/linux/X11CurrentDesktop.h"

#include "platform/linux/X11EventStream.h"
#include "platform/linux/X11Reply.h"

#include <cstring>

namespace pelvane {

X11CurrentDesktop::X11CurrentDesktop(QObject* parent)
    : CurrentDesktop(parent)
    , m_events(new X11EventStream(this))
{
    if (!m_events->isOpen())
        return;
    xcb_connection_t* c = m_events->connection();
    constexpr char name[] = "_NET_CURRENT_DESKTOP";
    X11Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, sizeof name - 1, name), nullptr));
    if (atom)
        m_currentDesktop = atom->atom;
    m_events->start([this](const xcb_generic_event_t& event) {
        if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY
            || reinterpret_cast<const xcb_property_notify_event_t&>(event).atom != m_currentDesktop)
            return;
        const std::optional<uint32_t> desktop = read();
        // An unreadable property counts as a value of its own: going from 2 to none and back to 2
        // emits changed() twice.
        if (desktop != m_desktop) {
            m_desktop = desktop;
            emit changed();
        }
    });
}

std::optional<uint32_t> X11CurrentDesktop::read() const
{
    xcb_connection_t* c = m_events->connection();
    X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, false, m_events->root(), m_currentDesktop, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    // A property that does not exist still gets a reply, with format 0 and no data, so having a
    // reply is not enough.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < int(sizeof(uint32_t)))
        return std::nullopt;
    uint32_t desktop = 0;
    std::memcpy(&desktop, xcb_get_property_value(reply.get()), sizeof desktop);
    return desktop;
}

void X11CurrentDesktop::setWatching(bool watching)
{
    if (!m_events->isOpen())
        return;
    const uint32_t mask = watching ? XCB_EVENT_MASK_PROPERTY_CHANGE : XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(m_events->connection(), m_events->root(), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_events->connection());
    // The workspace a switch is told from.
    if (watching)
        m_desktop = read();
}

} // namespace pelvane
