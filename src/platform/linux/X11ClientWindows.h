#pragma once

#include <QList>
#include <xcb/xcb_ewmh.h>

#include <optional>

namespace pelvane {

class X11Connection;

// The one reading of an EWMH window manager's client lists and of its windows' types, shared by
// everything that lists other applications' windows (the managed windows, and through them the
// window system and the window frames, and the window list).
namespace X11ClientWindows {

enum class Order {
    mapping, // _NET_CLIENT_LIST: the order the windows were first shown
    stacking, // _NET_CLIENT_LIST_STACKING: from the bottom of the stack to the top
};

// The managed windows' ids in that order; none when the window manager keeps no such list.
std::optional<QList<quint32>> read(X11Connection& x11, Order order);

// The window's type: the first of its _NET_WM_WINDOW_TYPE atoms (`types`, none when it has none)
// that EWMH defines. A window that names none is normal, or a dialog when it is transient for
// another.
xcb_atom_t type(xcb_ewmh_connection_t& ewmh, const xcb_ewmh_get_atoms_reply_t* types, bool isTransient);

bool contains(const xcb_ewmh_get_atoms_reply_t& atoms, xcb_atom_t atom);

} // namespace X11ClientWindows

} // namespace pelvane
