/*
 * Opens a separate connection to the X server and passes each event read from it to the handler
 * given at construction. A socket notifier calls readEvents() on incoming data. If the connection
 * cannot be had, m_connection stays null and no notifier is made.
 */
#include "platform/linux/X11EventConnection.h"

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Reply.h"

#include <QSocketNotifier>

namespace pelvane {

X11EventConnection::X11EventConnection(Handler handler, QObject* parent)
    : QObject(parent)
    , m_handler(std::move(handler))
{
    // Never on the offscreen platform of tests, which use no display.
    if (!X11Connection::shared())
        return;
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (xcb_connection_has_error(c) || screens.rem <= 0) {
        xcb_disconnect(c);
        return;
    }
    m_connection = c;
    m_root = screens.data->root;
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11EventConnection::readEvents);
}

X11EventConnection::~X11EventConnection()
{
    // Deleted by hand before the disconnect: left to QObject's child cleanup, the notifier would
    // outlast the file descriptor it watches.
    delete m_notifier;
    if (m_connection)
        xcb_disconnect(m_connection);
}

void X11EventConnection::readEvents()
{
    // One activation can stand for several events, so the loop runs until none is left.
    while (X11Reply<xcb_generic_event_t> event {xcb_poll_for_event(m_connection)})
        m_handler(*event);
    if (xcb_connection_has_error(m_connection))
        m_notifier->setEnabled(false); // the server went away; nothing more will come
}

} // namespace pelvane
