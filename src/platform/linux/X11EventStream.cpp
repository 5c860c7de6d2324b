#include "platform/linux/X11EventStream.h"

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Reply.h"

#include <QAbstractEventDispatcher>
#include <QScopedValueRollback>
#include <QSocketNotifier>

namespace pelvane {

X11EventStream::X11EventStream(QObject* parent)
    : QObject(parent)
{
    if (!X11Connection::shared())
        return;
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem <= 0) {
        xcb_disconnect(c);
        return;
    }
    m_connection = c;
    m_root = screens.data->root;
    m_screenNumber = screenNumber;
}

X11EventStream::~X11EventStream()
{
    delete m_notifier;
    if (m_connection)
        xcb_disconnect(m_connection);
}

void X11EventStream::start(Handler handler, std::function<void()> batchEnd)
{
    if (!m_connection || m_notifier)
        return;
    m_handler = std::move(handler);
    m_batchEnd = std::move(batchEnd);
    xcb_flush(m_connection);
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11EventStream::drain);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread())) {
        // Before the thread sleeps, and on each turn of a loop that does not sleep (a wait on a
        // condition): never a wake-up of its own.
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &X11EventStream::takeReadIn);
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, &X11EventStream::takeReadIn);
    }
    drain();
}

void X11EventStream::drain()
{
    if (!m_connection || !m_handler)
        return;
    deliver(xcb_poll_for_event(m_connection));
}

void X11EventStream::takeReadIn()
{
    // Called on every turn of the event loop: looks only at what is read in already, without a call to
    // the server. A handler that turns the loop itself finishes its batch first.
    if (!m_connection || !m_handler || m_delivering)
        return;
    deliver(xcb_poll_for_queued_event(m_connection));
}

void X11EventStream::deliver(xcb_generic_event_t* first)
{
    const QScopedValueRollback delivering(m_delivering, true);
    X11Reply<xcb_generic_event_t> event {first};
    while (event) {
        while (event) {
            m_handler(*event);
            event.reset(xcb_poll_for_event(m_connection));
        }
        if (m_batchEnd)
            m_batchEnd();
        // What the batch's end waited for may have read more in, which no notifier tells of.
        event.reset(xcb_poll_for_queued_event(m_connection));
    }
    if (xcb_connection_has_error(m_connection))
        m_notifier->setEnabled(false); // the server went away; nothing more will come
}

} // namespace pelvane
