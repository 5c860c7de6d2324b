#pragma once

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Reply.h"
#include "support/Patience.h"

#include <QRect>
#include <QTest>
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

namespace pelvane::testing {

// A plain X window of another client: to the X server and the window manager, another application.
class ForeignWindow {
public:
    // `rgb` fills the window (white without one); `title` names it (_NET_WM_NAME) when not empty.
    explicit ForeignWindow(
        const QRect& geometry, std::optional<uint32_t> rgb = {}, const QByteArray& title = {})
    {
        int screenNumber = 0;
        m_connection = xcb_connect(nullptr, &screenNumber);
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screens);
        m_root = screens.data->root;
        m_window = xcb_generate_id(m_connection);
        const uint32_t values[] = {rgb.value_or(screens.data->white_pixel),
            XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, m_root, int16_t(geometry.x()),
            int16_t(geometry.y()), uint16_t(geometry.width()), uint16_t(geometry.height()), 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, screens.data->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
            values);
        xcb_size_hints_t sizeHints {};
        xcb_icccm_size_hints_set_position(&sizeHints, 1, geometry.x(), geometry.y());
        xcb_icccm_size_hints_set_size(&sizeHints, 1, geometry.width(), geometry.height());
        xcb_icccm_set_wm_normal_hints(m_connection, m_window, &sizeHints);
        xcb_icccm_wm_hints_t wmHints {};
        xcb_icccm_wm_hints_set_input(&wmHints, 1);
        xcb_icccm_wm_hints_set_normal(&wmHints);
        xcb_icccm_set_wm_hints(m_connection, m_window, &wmHints);
        if (!title.isEmpty())
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window,
                X11Connection::shared()->ewmh()->_NET_WM_NAME, X11Connection::shared()->ewmh()->UTF8_STRING,
                8, uint32_t(title.size()), title.constData());
        const uint32_t pid = ownerPid;
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window,
            X11Connection::shared()->ewmh()->_NET_WM_PID, XCB_ATOM_CARDINAL, 32, 1, &pid);
        xcb_map_window(m_connection, m_window);
        xcb_flush(m_connection);
    }
    ~ForeignWindow() { xcb_disconnect(m_connection); }

    // The process the window claims to belong to: none that runs here.
    static constexpr qint64 ownerPid = 4242;

    xcb_window_t id() const { return m_window; }

    // Takes in what the server sent; call before looking at presses.
    void pump()
    {
        while (X11Reply<xcb_generic_event_t> event {xcb_poll_for_event(m_connection)}) {
            if ((event->response_type & 0x7f) == XCB_BUTTON_PRESS)
                ++m_presses;
            if ((event->response_type & 0x7f) == XCB_KEY_PRESS)
                ++m_keyPresses;
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY)
                m_mapped = true;
        }
    }
    // Waits until the server has handled everything sent so far, then takes in its events.
    void sync()
    {
        X11Reply<xcb_get_input_focus_reply_t> reply(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        pump();
    }
    // Waits until the window manager has put the window on screen.
    bool waitUntilMapped()
    {
        return QTest::qWaitFor(
            [&] {
                pump();
                return m_mapped;
            },
            patienceMs);
    }
    int presses() const { return m_presses; }
    int keyPresses() const { return m_keyPresses; }

    // Asks the window manager to activate the window, as a task bar would.
    void activate() { ask(X11Connection::shared()->ewmh()->_NET_ACTIVE_WINDOW, {2, XCB_CURRENT_TIME}); }
    // Asks the window manager to maximize the window, as its title bar's button would.
    void maximize()
    {
        xcb_ewmh_connection_t* ewmh = X11Connection::shared()->ewmh();
        ask(ewmh->_NET_WM_STATE,
            {XCB_EWMH_WM_STATE_ADD, ewmh->_NET_WM_STATE_MAXIMIZED_VERT, ewmh->_NET_WM_STATE_MAXIMIZED_HORZ,
                2});
    }
    // Asks the window manager to show the window full screen.
    void enterFullScreen()
    {
        xcb_ewmh_connection_t* ewmh = X11Connection::shared()->ewmh();
        ask(ewmh->_NET_WM_STATE, {XCB_EWMH_WM_STATE_ADD, ewmh->_NET_WM_STATE_FULLSCREEN, 0, 2});
    }
    void leaveFullScreen()
    {
        xcb_ewmh_connection_t* ewmh = X11Connection::shared()->ewmh();
        ask(ewmh->_NET_WM_STATE, {XCB_EWMH_WM_STATE_REMOVE, ewmh->_NET_WM_STATE_FULLSCREEN, 0, 2});
    }

private:
    void ask(xcb_atom_t type, std::initializer_list<uint32_t> data)
    {
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = m_window;
        message.type = type;
        std::copy(data.begin(), data.end(), message.data.data32);
        xcb_send_event(m_connection, 0, m_root,
            XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
            reinterpret_cast<const char*>(&message));
        xcb_flush(m_connection);
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    int m_presses = 0;
    int m_keyPresses = 0;
    bool m_mapped = false;
};

} // namespace pelvane::testing
