#pragma once

// What the window manager has done, read back from the X server, and a way to know it has dealt with
// everything asked of it so far.

#include "platform/linux/X11Connection.h"
#include "support/Patience.h"

#include <QList>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <xcb/xcb_ewmh.h>

namespace pelvane::testing {

inline QList<xcb_atom_t> atomList(xcb_get_property_cookie_t cookie, bool states)
{
    X11Connection* x11 = X11Connection::shared();
    xcb_ewmh_get_atoms_reply_t reply {};
    const bool ok = states ? xcb_ewmh_get_wm_state_reply(x11->ewmh(), cookie, &reply, nullptr)
                           : xcb_ewmh_get_wm_window_type_reply(x11->ewmh(), cookie, &reply, nullptr);
    if (!ok)
        return {};
    QList<xcb_atom_t> atoms(reply.atoms, reply.atoms + reply.atoms_len);
    xcb_ewmh_get_atoms_reply_wipe(&reply);
    return atoms;
}

inline QList<xcb_atom_t> windowStates(xcb_window_t window)
{
    return atomList(xcb_ewmh_get_wm_state(X11Connection::shared()->ewmh(), window), true);
}

inline QList<xcb_atom_t> windowTypes(xcb_window_t window)
{
    return atomList(xcb_ewmh_get_wm_window_type(X11Connection::shared()->ewmh(), window), false);
}

// Returns once the X server has carried out everything this application sent it (shapes, moves), so
// that what another client does next meets it done.
inline void waitForServer()
{
    xcb_connection_t* c = X11Connection::shared()->connection();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Returns once the window manager has dealt with everything this application asked of it and every
// event that came before: it asks for a change of state nobody sees (leaving `managed`, a window it
// manages, out of pagers) and waits until the window shows it, and again for the change back. The
// window manager handles what it gets in order.
inline void waitForWindowManager(xcb_window_t managed)
{
    constexpr int timeoutMs = patienceMs;
    X11Connection* x11 = X11Connection::shared();
    xcb_ewmh_connection_t* ewmh = x11->ewmh();
    for (const auto action : {XCB_EWMH_WM_STATE_ADD, XCB_EWMH_WM_STATE_REMOVE}) {
        xcb_ewmh_request_change_wm_state(ewmh, x11->screenNumber(), managed, action,
            ewmh->_NET_WM_STATE_SKIP_PAGER, XCB_ATOM_NONE, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
        xcb_flush(x11->connection());
        const bool wanted = action == XCB_EWMH_WM_STATE_ADD;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return windowStates(managed).contains(ewmh->_NET_WM_STATE_SKIP_PAGER) == wanted; },
            timeoutMs));
    }
}

} // namespace pelvane::testing
