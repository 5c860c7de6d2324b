#include "platform/linux/X11TrayColors.h"

#include "platform/linux/X11EventStream.h"
#include "platform/linux/X11Reply.h"
#include "platform/linux/X11XFixes.h"

#include <QByteArray>
#include <xcb/xfixes.h>

#include <algorithm>

namespace pelvane {

namespace {

xcb_atom_t intern(xcb_connection_t* c, const QByteArray& name)
{
    X11Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr));
    return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

X11TrayColors::X11TrayColors(QObject* parent)
    : TrayColors(parent)
    , m_events(new X11EventStream(this))
{
    if (!m_events->isOpen())
        return;
    xcb_connection_t* c = m_events->connection();
    if (!speaksXFixes(c))
        return;
    m_xfixesFirstEvent = xcb_get_extension_data(c, &xcb_xfixes_id)->first_event;
    m_selection = intern(c, "_NET_SYSTEM_TRAY_S" + QByteArray::number(m_events->screenNumber()));
    m_colors = intern(c, "_NET_SYSTEM_TRAY_COLORS");
    if (m_selection == XCB_ATOM_NONE || m_colors == XCB_ATOM_NONE)
        return;
    xcb_xfixes_select_selection_input(c, m_events->root(), m_selection,
        XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    // Read after selecting, so a change in between is not missed.
    read();
    m_events->start([this](const xcb_generic_event_t& event) { handle(event); });
}

X11TrayColors::~X11TrayColors() = default;

std::optional<QColor> X11TrayColors::foregroundOf(const QList<quint32>& values)
{
    if (values.size() < 3)
        return std::nullopt;
    const auto channel = [](quint32 value) { return int(std::min<quint32>(value, 65535) >> 8); };
    return QColor(channel(values[0]), channel(values[1]), channel(values[2]));
}

void X11TrayColors::handle(const xcb_generic_event_t& event)
{
    const uint8_t type = event.response_type & 0x7f;
    if (type == m_xfixesFirstEvent + XCB_XFIXES_SELECTION_NOTIFY) {
        read();
    } else if (type == XCB_PROPERTY_NOTIFY) {
        const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (notify.window == m_owner && notify.atom == m_colors)
            read();
    }
}

void X11TrayColors::read()
{
    xcb_connection_t* c = m_events->connection();
    X11Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, m_selection), nullptr));
    const xcb_window_t now = owner ? owner->owner : xcb_window_t(XCB_WINDOW_NONE);
    if (now != m_owner) {
        m_owner = now;
        // Its colours may change while it owns the tray.
        if (m_owner != XCB_WINDOW_NONE) {
            const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(c, m_owner, XCB_CW_EVENT_MASK, &mask);
        }
    }
    std::optional<QColor> foreground;
    if (m_owner != XCB_WINDOW_NONE) {
        X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            c, xcb_get_property(c, 0, m_owner, m_colors, XCB_ATOM_CARDINAL, 0, 12), nullptr));
        if (reply && reply->format == 32) {
            const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
            const int count = xcb_get_property_value_length(reply.get()) / 4;
            foreground = foregroundOf(QList<quint32>(values, values + count));
        }
    }
    xcb_flush(c);
    if (foreground == m_foreground)
        return;
    m_foreground = foreground;
    emit changed();
}

} // namespace pelvane
