/*
 * Answers which windows are on screen, and which process owns the active one, by asking the X
 * server afresh on each call over the shared X11Connection; no list is kept. Beside that, an event
 * stream watches the root window and the active window and only tells that an earlier answer may
 * be out of date. The event handler notes news in m_changed, and the stream's second callback
 * turns it into changed(). The watch on the active window moves along whenever the root window
 * names another one.
 */
#include "platform/linux/X11WindowList.h"

#include "platform/ScreenCoordinates.h"
#include "platform/linux/NativeGeometry.h"
#include "platform/linux/X11ClientWindows.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11EventStream.h"
#include "platform/linux/X11Reply.h"

#include <utility>
#include <vector>

namespace pelvane {

namespace {

// The stacking order when the window manager keeps it, else the order of mapping.
QList<quint32> clientsBackToFront(X11Connection& x11)
{
    using namespace X11ClientWindows;
    // The second list is asked for only when the first gives no value; a stacking list that is
    // there but empty is taken as it is.
    return read(x11, Order::stacking)
        .or_else([&] { return read(x11, Order::mapping); })
        .value_or(QList<quint32> {});
}

} // namespace

X11WindowList::X11WindowList(QObject* parent)
    : WindowList(parent)
    , m_events(new X11EventStream(this))
{
    // Without a stream m_watching stays false, so reportsChanges() says no, while the two queries
    // still work on their own.
    if (!m_events->isOpen())
        return;
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Selected before the active window is first read: a switch that falls between the two then
    // still arrives as an event and is not missed.
    xcb_change_window_attributes(m_events->connection(), m_events->root(), XCB_CW_EVENT_MASK, &mask);
    watchActiveWindow();
    m_watching = true;
    // However many events set m_changed before the second callback runs, one changed() goes out
    // and the flag starts over.
    m_events->start([this](const xcb_generic_event_t& event) { handle(event); },
        [this] {
            if (std::exchange(m_changed, false))
                emit changed();
        });
}

X11WindowList::~X11WindowList() = default;

void X11WindowList::handle(const xcb_generic_event_t& event)
{
    xcb_ewmh_connection_t* ewmh = X11Connection::shared()->ewmh();
    // The top bit marks events sent by another client. Masked off, a window manager's synthetic
    // ConfigureNotify (22 + 128 = 150) counts as 22, like a real one.
    switch (event.response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto& property = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (property.window == m_events->root()) {
            if (property.atom == ewmh->_NET_ACTIVE_WINDOW) {
                watchActiveWindow();
                m_changed = true;
            } else if (property.atom == ewmh->_NET_CLIENT_LIST
                || property.atom == ewmh->_NET_CLIENT_LIST_STACKING) {
                m_changed = true;
            }
        } else if (property.window == m_active && property.atom == ewmh->_NET_WM_STATE) {
            m_changed = true;
        }
        break;
    }
    case XCB_CONFIGURE_NOTIFY:
        if (reinterpret_cast<const xcb_configure_notify_event_t&>(event).window == m_active)
            m_changed = true;
        break;
    default:
        // Errors included: a window that went away before it was looked at is no news.
        break;
    }
}

// Moves the event selection from the window in m_active to the one the root window names now.
// Either may already be gone; the requests are unchecked, so the error comes in through the event
// stream, where handle() passes over it.
void X11WindowList::watchActiveWindow()
{
    xcb_connection_t* c = m_events->connection();
    xcb_ewmh_connection_t* ewmh = X11Connection::shared()->ewmh();
    xcb_window_t active = XCB_WINDOW_NONE;
    const auto cookie
        = xcb_get_property(c, 0, m_events->root(), ewmh->_NET_ACTIVE_WINDOW, XCB_ATOM_WINDOW, 0, 1);
    if (X11Reply<xcb_get_property_reply_t> reply {xcb_get_property_reply(c, cookie, nullptr)};
        reply && xcb_get_property_value_length(reply.get()) == sizeof(xcb_window_t))
        active = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    // Also the case when the property was written again with the same window: its events are
    // selected already.
    if (active == m_active)
        return;
    if (m_active != XCB_WINDOW_NONE) {
        // An event mask belongs to one client's connection, so clearing it leaves what other
        // clients selected on this window alone.
        const uint32_t none = XCB_EVENT_MASK_NO_EVENT;
        xcb_change_window_attributes(c, m_active, XCB_CW_EVENT_MASK, &none);
    }
    m_active = active;
    if (m_active != XCB_WINDOW_NONE) {
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, m_active, XCB_CW_EVENT_MASK, &mask);
    }
    // No reply is awaited after these requests, so without the flush they could sit in the output
    // buffer and the new window's events would not come.
    xcb_flush(c);
}

QList<WindowInfo> X11WindowList::onScreenWindows() const
{
    X11Connection* x11 = X11Connection::shared();
    if (!x11)
        return {};
    xcb_connection_t* c = x11->connection();
    xcb_ewmh_connection_t& ewmh = *x11->ewmh();
    const QList<quint32> windows = clientsBackToFront(*x11);

    // Every question is sent before the first answer is read, so the list costs one round trip.
    struct Pending {
        xcb_window_t window;
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_geometry_cookie_t geometry;
        xcb_translate_coordinates_cookie_t origin;
        xcb_get_property_cookie_t pid;
        xcb_get_property_cookie_t type;
        xcb_get_property_cookie_t state;
    };
    std::vector<Pending> pending;
    pending.reserve(windows.size());
    for (xcb_window_t window : windows) {
        pending.push_back({window, xcb_get_window_attributes(c, window), xcb_get_geometry(c, window),
            xcb_translate_coordinates(c, window, x11->root(), 0, 0), xcb_ewmh_get_wm_pid(&ewmh, window),
            xcb_ewmh_get_wm_window_type(&ewmh, window), xcb_ewmh_get_wm_state(&ewmh, window)});
    }

    const auto coordinates = ScreenCoordinates::ofPrimaryScreen();
    QList<WindowInfo> result;
    for (const Pending& p : pending) {
        // Every reply is taken, also of a window that is skipped, so none is left waiting.
        X11Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, p.attributes, nullptr));
        X11Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, p.geometry, nullptr));
        X11Reply<xcb_translate_coordinates_reply_t> origin(
            xcb_translate_coordinates_reply(c, p.origin, nullptr));
        uint32_t pid = 0;
        const bool hasPid = xcb_ewmh_get_wm_pid_reply(&ewmh, p.pid, &pid, nullptr);
        xcb_ewmh_get_atoms_reply_t types {};
        const bool hasTypes = xcb_ewmh_get_wm_window_type_reply(&ewmh, p.type, &types, nullptr);
        xcb_ewmh_get_atoms_reply_t states {};
        const bool hasStates = xcb_ewmh_get_wm_state_reply(&ewmh, p.state, &states, nullptr);

        // Whether a window without a type is a dialog makes no difference here: both are ordinary.
        const xcb_atom_t type = X11ClientWindows::type(ewmh, hasTypes ? &types : nullptr, false);
        const auto hasState
            = [&](xcb_atom_t state) { return hasStates && X11ClientWindows::contains(states, state); };
        // Read out before the wipe below, which frees the atoms that hasState looks through.
        const bool hidden = hasState(ewmh._NET_WM_STATE_HIDDEN);
        const bool above = hasState(ewmh._NET_WM_STATE_ABOVE);
        const bool below = hasState(ewmh._NET_WM_STATE_BELOW);
        const bool fullScreen = hasState(ewmh._NET_WM_STATE_FULLSCREEN);
        if (hasTypes)
            xcb_ewmh_get_atoms_reply_wipe(&types);
        if (hasStates)
            xcb_ewmh_get_atoms_reply_wipe(&states);

        // A reply is null when the window has gone meanwhile. Viewable means mapped with all its
        // ancestors, so a window inside an unmapped frame is skipped too.
        if (!attributes || !geometry || !origin || attributes->map_state != XCB_MAP_STATE_VIEWABLE || hidden
            || type == ewmh._NET_WM_WINDOW_TYPE_DESKTOP)
            continue;
        WindowInfo info;
        info.id = p.window;
        if (hasPid && pid != 0)
            info.pid = pid;
        // The client area without decorations. The origin is translated to the root window because
        // xcb_get_geometry gives a position relative to the parent, which may be the window
        // manager's frame.
        const QRectF native(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
        info.frame = coordinates.toScreen(logicalFromNative(native));
        const bool ordinaryType
            = type == ewmh._NET_WM_WINDOW_TYPE_NORMAL || type == ewmh._NET_WM_WINDOW_TYPE_DIALOG;
        info.isNormalLayer = ordinaryType && !above && !below;
        info.isFullScreen = fullScreen;
        // The clients come back to front, so prepending puts the frontmost first: A, B, C becomes
        // C, B, A.
        result.prepend(info);
    }
    return result;
}

// Takes two round trips, as the owner can only be asked for once the active window is known. No
// active window, a missing pid and a pid of 0 all give no value.
std::optional<qint64> X11WindowList::frontmostProcess() const
{
    X11Connection* x11 = X11Connection::shared();
    if (!x11)
        return std::nullopt;
    xcb_ewmh_connection_t* ewmh = x11->ewmh();
    xcb_window_t active = XCB_WINDOW_NONE;
    if (!xcb_ewmh_get_active_window_reply(
            ewmh, xcb_ewmh_get_active_window(ewmh, x11->screenNumber()), &active, nullptr)
        || active == XCB_WINDOW_NONE)
        return std::nullopt;
    uint32_t pid = 0;
    if (!xcb_ewmh_get_wm_pid_reply(ewmh, xcb_ewmh_get_wm_pid(ewmh, active), &pid, nullptr) || pid == 0)
        return std::nullopt;
    return pid;
}

} // namespace pelvane
