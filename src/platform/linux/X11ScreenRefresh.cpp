/*
 * Turns RandR events into a fresh reading of the monitors by Qt. Events on the private connection
 * only set m_changed; the stream's second callback then has refresh() send a configure notice over
 * Qt's connection. nativeEventFilter() sees that notice before Qt does and queues
 * takeOnWhatWasRead(), which passes the geometry on to Qt's screens. If a check in the constructor
 * fails, neither filter nor stream is started and the object stays idle.
 */
#include "platform/linux/X11ScreenRefresh.h"

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11EventStream.h"
#include "platform/linux/X11Reply.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <qpa/qplatformscreen.h>
#include <qpa/qwindowsysteminterface.h>
#include <utility>
#include <xcb/randr.h>

namespace pelvane {

X11ScreenRefresh::X11ScreenRefresh(QObject* parent)
    : QObject(parent)
    , m_events(new X11EventStream(this))
{
    if (!m_events->isOpen())
        return;
    xcb_connection_t* c = m_events->connection();
    const auto* randr = xcb_get_extension_data(c, &xcb_randr_id);
    if (!randr || !randr->present)
        return;
    X11Reply<xcb_randr_query_version_reply_t> version(
        xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr));
    // CRTC and output events came with RandR 1.2: version 1.1 stops here, 1.2 and 2.0 go on.
    if (!version || (version->major_version == 1 && version->minor_version < 2))
        return;
    m_firstRandrEvent = randr->first_event;
    xcb_randr_select_input(c, m_events->root(),
        XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE
            | XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE);
    QCoreApplication::instance()->installNativeEventFilter(this);
    m_events->start(
        [this](const xcb_generic_event_t& event) {
            // The top bit marks events sent by a client. With a first event of 89, screen changes
            // come as 89, CRTC and output changes as 90.
            const uint8_t type = event.response_type & 0x7f;
            if (type == m_firstRandrEvent + XCB_RANDR_SCREEN_CHANGE_NOTIFY
                || type == m_firstRandrEvent + XCB_RANDR_NOTIFY)
                m_changed = true;
        },
        [this] {
            // The flag is cleared as it is read, so several events in a row cost one notice, and
            // other events none.
            if (std::exchange(m_changed, false))
                refresh();
        });
}

X11ScreenRefresh::~X11ScreenRefresh()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
    // Once the application is gone, so is Qt's connection and every window it made.
    X11Connection* x11 = QCoreApplication::instance() ? X11Connection::shared() : nullptr;
    if (x11 && m_recipient != XCB_WINDOW_NONE) {
        xcb_destroy_window(x11->connection(), m_recipient);
        xcb_flush(x11->connection());
    }
}

void X11ScreenRefresh::refresh()
{
    X11Connection* x11 = X11Connection::shared();
    if (!x11)
        return;
    xcb_connection_t* c = x11->connection();
    // Made on first need and kept for later notices; an input-only window must have depth 0 and no
    // border.
    if (m_recipient == XCB_WINDOW_NONE) {
        m_recipient = xcb_generate_id(c);
        xcb_create_window(c, 0, m_recipient, x11->root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
            XCB_COPY_FROM_PARENT, 0, nullptr);
    }
    X11Reply<xcb_get_geometry_reply_t> root(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, x11->root()), nullptr));
    xcb_configure_notify_event_t notice {};
    notice.response_type = XCB_CONFIGURE_NOTIFY;
    // nativeEventFilter() compares this field with the root; with the recipient's own id the
    // notice would pass it unnoticed.
    notice.event = x11->root();
    notice.window = x11->root();
    if (root) {
        notice.width = root->width;
        notice.height = root->height;
    }
    // With no event mask the server hands the event to the client that made the window: Qt.
    xcb_send_event(c, false, m_recipient, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notice));
    // xcb buffers requests: without the flush the notice could wait until something else writes to
    // Qt's connection.
    xcb_flush(c);
}

// Always false, as Qt must still handle the event to read the monitors. The root's own notice
// after a real resize passes the same test as the one from refresh().
bool X11ScreenRefresh::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    X11Connection* x11 = X11Connection::shared();
    // Qt reads the monitors on this notice once this filter has seen it; what it read is taken on
    // after that, in a later turn of the event loop.
    if (x11 && (event->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY
        && reinterpret_cast<const xcb_configure_notify_event_t*>(event)->event == x11->root())
        QMetaObject::invokeMethod(this, &X11ScreenRefresh::takeOnWhatWasRead, Qt::QueuedConnection);
    return false;
}

void X11ScreenRefresh::takeOnWhatWasRead()
{
    // Qt compares and tells of a change only where there is one.
    for (QScreen* screen : QGuiApplication::screens()) {
        if (const QPlatformScreen* platform = screen->handle())
            QWindowSystemInterface::handleScreenGeometryChange(
                screen, platform->geometry(), platform->availableGeometry());
    }
}

} // namespace pelvane
