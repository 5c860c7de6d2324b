#pragma once

#include "platform/linux/EventMaskUnion.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

namespace pelvane {

// The application's own connection to the X server, as Qt opened it, with the EWMH atoms looked up
// once. Only when Qt runs on its xcb platform: under any other platform (offscreen tests, Wayland)
// shared() gives none and the callers report "nothing there".
//
// Everything here is for the main thread, like the Qt connection it borrows.
class X11Connection final : private QAbstractNativeEventFilter {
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

    // The one way the program's watchers select events on windows that are not its own (other clients'
    // windows, the root window) over this connection: each window gets what every watcher wants of it
    // together with what Qt selected there, so that no watcher's selection replaces another's. `mask`
    // replaces what `watcher` wanted before of each of `windows`; 0 drops its interest. The program's
    // own windows are left to Qt. Gives those of `windows` that no longer exist. Asking again for what
    // a watcher has costs nothing, and a window made anew under an id that named a window now gone is
    // selected on again: a watcher passes every window it watches each time it looks.
    QSet<xcb_window_t> selectEvents(const QList<xcb_window_t>& windows, const void* watcher, uint32_t mask);
    // Drops every interest of a watcher that is going away.
    void dropEventSelections(const void* watcher);
    // Made by this connection: one of the program's own windows.
    bool isOwn(xcb_window_t window) const;

    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;
    ~X11Connection();

private:
    X11Connection(xcb_connection_t* connection, int screenNumber);
    bool initialise();
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    int m_screenNumber = 0;
    xcb_ewmh_connection_t m_ewmh {};
    bool m_ewmhReady = false;
    QHash<QByteArray, xcb_atom_t> m_atoms;
    EventMaskUnion m_selections;
    // The window ids the server hands out to this connection share these bits.
    uint32_t m_ownIdBase = 0;
    uint32_t m_ownIdMask = 0;
};

} // namespace pelvane
