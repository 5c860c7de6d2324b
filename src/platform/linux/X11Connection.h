#pragma once

#include <QByteArray>
#include <QHash>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

namespace pelvane {

// The application's own connection to the X server, as Qt opened it, with the EWMH atoms looked up
// once. Only when Qt runs on its xcb platform: under any other platform (offscreen tests, Wayland)
// shared() gives none and the callers report "nothing there".
//
// Everything here is for the main thread, like the Qt connection it borrows.
class X11Connection {
public:
    // The connection, or none without an X server. Made at the first call once the application
    // object exists.
    static X11Connection* shared();

    xcb_connection_t* connection() const { return m_connection; }
    // The root window of the default screen.
    xcb_window_t root() const { return m_root; }
    // The number of the default screen, as EWMH requests want it.
    int screenNumber() const { return m_screenNumber; }
    // The EWMH atoms and helpers, already initialised.
    xcb_ewmh_connection_t* ewmh() { return &m_ewmh; }

    // Looks an atom up by name (cached); XCB_ATOM_NONE when it cannot be had.
    xcb_atom_t atom(const char* name);

    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;
    ~X11Connection();

private:
    X11Connection(xcb_connection_t* connection, int screenNumber);
    bool initialise();

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    int m_screenNumber = 0;
    xcb_ewmh_connection_t m_ewmh {};
    bool m_ewmhReady = false;
    QHash<QByteArray, xcb_atom_t> m_atoms;
};

} // namespace pelvane
