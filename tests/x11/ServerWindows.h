#pragma once

// What the X server holds of a window (its place, a number property and its title) and of the
// desktop (its work area).

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Reply.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdint>
#include <optional>

namespace pelvane::testing {

// Where a window lies on the server, in its pixels.
inline QRect onScreen(xcb_window_t window)
{
    X11Connection* x11 = X11Connection::shared();
    xcb_connection_t* c = x11->connection();
    X11Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    X11Reply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, x11->root(), 0, 0), nullptr));
    if (!geometry || !origin)
        return {};
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

// A window's one-number CARDINAL property, when it has one.
inline std::optional<uint32_t> cardinal(xcb_window_t window, xcb_atom_t property)
{
    xcb_connection_t* c = X11Connection::shared()->connection();
    X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!reply || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

// A window's _NET_WM_NAME.
inline QByteArray netWmName(xcb_window_t window)
{
    xcb_ewmh_connection_t* ewmh = X11Connection::shared()->ewmh();
    xcb_ewmh_get_utf8_strings_reply_t name {};
    if (!xcb_ewmh_get_wm_name_reply(ewmh, xcb_ewmh_get_wm_name(ewmh, window), &name, nullptr))
        return {};
    QByteArray text(name.strings, int(name.strings_len));
    xcb_ewmh_get_utf8_strings_reply_wipe(&name);
    return text;
}

// The first desktop's work area, in the server's pixels.
inline QRect workArea()
{
    xcb_ewmh_connection_t* ewmh = X11Connection::shared()->ewmh();
    xcb_ewmh_get_workarea_reply_t reply {};
    if (!xcb_ewmh_get_workarea_reply(ewmh, xcb_ewmh_get_workarea(ewmh, 0), &reply, nullptr))
        return {};
    QRect area;
    if (reply.workarea_len > 0)
        area = QRect(int(reply.workarea[0].x), int(reply.workarea[0].y), int(reply.workarea[0].width),
            int(reply.workarea[0].height));
    xcb_ewmh_get_workarea_reply_wipe(&reply);
    return area;
}

// The windows the window manager lists (_NET_CLIENT_LIST).
inline QList<xcb_window_t> clientList()
{
    X11Connection* x11 = X11Connection::shared();
    xcb_ewmh_get_windows_reply_t reply {};
    if (!xcb_ewmh_get_client_list_reply(
            x11->ewmh(), xcb_ewmh_get_client_list(x11->ewmh(), x11->screenNumber()), &reply, nullptr))
        return {};
    QList<xcb_window_t> windows(reply.windows, reply.windows + reply.windows_len);
    xcb_ewmh_get_windows_reply_wipe(&reply);
    return windows;
}

// The name the running window manager gives itself ("Openbox", "IceWM 3.3.1 (Linux/x86_64)" ...); empty
// without one.
inline QByteArray windowManagerName()
{
    X11Connection* x11 = X11Connection::shared();
    xcb_window_t check = XCB_WINDOW_NONE;
    if (!xcb_ewmh_get_supporting_wm_check_reply(
            x11->ewmh(), xcb_ewmh_get_supporting_wm_check(x11->ewmh(), x11->root()), &check, nullptr))
        return {};
    return netWmName(check);
}

} // namespace pelvane::testing
