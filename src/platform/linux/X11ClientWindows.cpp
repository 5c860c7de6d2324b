/*
 * Reads the window manager's lists of client windows and interprets the atoms a window carries.
 * read() waits for the server's reply, while type() and contains() only look through replies the
 * caller holds and still has to wipe.
 */
#include "platform/linux/X11ClientWindows.h"

#include "platform/linux/X11Connection.h"

namespace pelvane::X11ClientWindows {

std::optional<QList<quint32>> read(X11Connection& x11, Order order)
{
    xcb_ewmh_connection_t* ewmh = x11.ewmh();
    const xcb_get_property_cookie_t cookie = order == Order::stacking
        ? xcb_ewmh_get_client_list_stacking(ewmh, x11.screenNumber())
        : xcb_ewmh_get_client_list(ewmh, x11.screenNumber());
    xcb_ewmh_get_windows_reply_t reply {};
    // No value means that the list could not be read, unlike an empty list, which means no
    // windows.
    if (!xcb_ewmh_get_windows_reply(ewmh, cookie, &reply, nullptr))
        return std::nullopt;
    QList<quint32> windows;
    windows.reserve(reply.windows_len);
    for (uint32_t i = 0; i < reply.windows_len; ++i)
        windows << reply.windows[i];
    // The ids are copied out first, as this frees the array they were in.
    xcb_ewmh_get_windows_reply_wipe(&reply);
    return windows;
}

xcb_atom_t type(xcb_ewmh_connection_t& ewmh, const xcb_ewmh_get_atoms_reply_t* types, bool isTransient)
{
    const xcb_atom_t known[] = {
        ewmh._NET_WM_WINDOW_TYPE_NORMAL,
        ewmh._NET_WM_WINDOW_TYPE_DIALOG,
        ewmh._NET_WM_WINDOW_TYPE_UTILITY,
        ewmh._NET_WM_WINDOW_TYPE_TOOLBAR,
        ewmh._NET_WM_WINDOW_TYPE_SPLASH,
        ewmh._NET_WM_WINDOW_TYPE_MENU,
        ewmh._NET_WM_WINDOW_TYPE_DROPDOWN_MENU,
        ewmh._NET_WM_WINDOW_TYPE_POPUP_MENU,
        ewmh._NET_WM_WINDOW_TYPE_TOOLTIP,
        ewmh._NET_WM_WINDOW_TYPE_NOTIFICATION,
        ewmh._NET_WM_WINDOW_TYPE_COMBO,
        ewmh._NET_WM_WINDOW_TYPE_DND,
        ewmh._NET_WM_WINDOW_TYPE_DOCK,
        ewmh._NET_WM_WINDOW_TYPE_DESKTOP,
    };
    // A window lists its types by preference, so its own order decides, not that of the table: an
    // unknown atom followed by UTILITY gives UTILITY. With null or no known type, isTransient
    // chooses between dialog and normal.
    for (uint32_t i = 0; types && i < types->atoms_len; ++i) {
        for (const xcb_atom_t atom : known) {
            if (types->atoms[i] == atom)
                return atom;
        }
    }
    return isTransient ? ewmh._NET_WM_WINDOW_TYPE_DIALOG : ewmh._NET_WM_WINDOW_TYPE_NORMAL;
}

bool contains(const xcb_ewmh_get_atoms_reply_t& atoms, xcb_atom_t atom)
{
    for (uint32_t i = 0; i < atoms.atoms_len; ++i) {
        if (atoms.atoms[i] == atom)
            return true;
    }
    return false;
}

} // namespace pelvane::X11ClientWindows
