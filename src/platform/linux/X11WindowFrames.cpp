#include "platform/linux/X11WindowFrames.h"

#include "platform/ScreenCoordinates.h"
#include "platform/linux/NativeGeometry.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11ManagedWindows.h"
#include "platform/linux/X11Reply.h"

#include <QCoreApplication>
#include <QSet>

namespace pelvane {

namespace {

// A frame extent beyond this is no decoration but garbage.
constexpr uint32_t largestExtent = 0x7fff;

// The window's _NET_WM_STATE flags that matter here.
struct States {
    bool fullScreen = false;
    bool skipsTaskbar = false;
};

States readStates(xcb_ewmh_connection_t* ewmh, xcb_get_property_cookie_t cookie)
{
    States states;
    xcb_ewmh_get_atoms_reply_t reply {};
    if (!xcb_ewmh_get_wm_state_reply(ewmh, cookie, &reply, nullptr))
        return states;
    for (uint32_t i = 0; i < reply.atoms_len; ++i) {
        states.fullScreen = states.fullScreen || reply.atoms[i] == ewmh->_NET_WM_STATE_FULLSCREEN;
        states.skipsTaskbar = states.skipsTaskbar || reply.atoms[i] == ewmh->_NET_WM_STATE_SKIP_TASKBAR;
    }
    xcb_ewmh_get_atoms_reply_wipe(&reply);
    return states;
}

// The window's decorations; none when it has none. False when they make no sense.
bool readExtents(
    xcb_ewmh_connection_t* ewmh, xcb_get_property_cookie_t cookie, xcb_ewmh_get_extents_reply_t& extents)
{
    extents = {};
    if (!xcb_ewmh_get_frame_extents_reply(ewmh, cookie, &extents, nullptr))
        extents = {};
    return extents.left <= largestExtent && extents.right <= largestExtent && extents.top <= largestExtent
        && extents.bottom <= largestExtent;
}

} // namespace

X11WindowFrames::X11WindowFrames(QObject* parent)
    : WindowFrames(parent)
    , m_connection(X11Connection::shared())
    , m_managed(std::make_unique<X11ManagedWindows>(m_connection))
{
    if (!m_connection)
        return;
    // The managed windows also make sure the root window's property changes reach the program.
    connect(m_managed.get(), &ManagedWindows::windowsChanged, this, [this] { refreshClients(true); });
    refreshTrust();
    refreshClients(false);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11WindowFrames::~X11WindowFrames()
{
    if (m_connection && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    if (m_connection)
        m_connection->dropEventSelections(this);
}

QList<quint32> X11WindowFrames::windows(qint32 pid) const
{
    QList<quint32> ids;
    if (pid == 0)
        return ids;
    for (quint32 id : m_order) {
        if (m_clients.value(id).pid == pid)
            ids << id;
    }
    return ids;
}

std::optional<WindowFrames::Window> X11WindowFrames::window(quint32 id) const
{
    const auto client = m_clients.constFind(id);
    if (!m_connection || client == m_clients.cend())
        return std::nullopt;
    xcb_connection_t* c = m_connection->connection();
    xcb_ewmh_connection_t* ewmh = m_connection->ewmh();
    // All questions first, then the answers: one round trip. A window that has gone meanwhile answers
    // with an error, which leaves it alone.
    const auto geometryCookie = xcb_get_geometry(c, id);
    const auto originCookie = xcb_translate_coordinates(c, id, m_connection->root(), 0, 0);
    const auto extentsCookie = xcb_ewmh_get_frame_extents(ewmh, id);
    const auto stateCookie = xcb_ewmh_get_wm_state(ewmh, id);
    const X11Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryCookie, nullptr));
    const X11Reply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(c, originCookie, nullptr));
    xcb_ewmh_get_extents_reply_t extents;
    const bool sensibleExtents = readExtents(ewmh, extentsCookie, extents);
    const States states = readStates(ewmh, stateCookie);
    if (!geometry || !origin || !sensibleExtents || geometry->width == 0 || geometry->height == 0)
        return std::nullopt;
    // Decorations wider or taller than the window itself are no decorations.
    if (extents.left + extents.right > geometry->width || extents.top + extents.bottom > geometry->height)
        return std::nullopt;
    const QRectF native(qreal(origin->dst_x) - extents.left, qreal(origin->dst_y) - extents.top,
        qreal(geometry->width) + extents.left + extents.right,
        qreal(geometry->height) + extents.top + extents.bottom);
    Window window;
    window.frame = ScreenCoordinates::ofPrimaryScreen().toScreen(logicalFromNative(native));
    // A window may leave the task bar after it was listed.
    window.isStandard = client->isStandard && !states.skipsTaskbar;
    window.isFullScreen = states.fullScreen;
    return window;
}

bool X11WindowFrames::setFrame(quint32 id, const QRectF& frame)
{
    if (!m_connection || !m_clients.contains(id))
        return false;
    xcb_connection_t* c = m_connection->connection();
    xcb_ewmh_connection_t* ewmh = m_connection->ewmh();
    const auto geometryCookie = xcb_get_geometry(c, id);
    const auto extentsCookie = xcb_ewmh_get_frame_extents(ewmh, id);
    const X11Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryCookie, nullptr));
    xcb_ewmh_get_extents_reply_t extents;
    const bool sensibleExtents = readExtents(ewmh, extentsCookie, extents);
    if (!geometry || !sensibleExtents)
        return false; // gone: nothing stale is sent
    const QRect outer = nativeFromLogical(ScreenCoordinates::ofPrimaryScreen().fromScreen(frame)).toRect();
    const qint64 width = qint64(outer.width()) - extents.left - extents.right;
    const qint64 height = qint64(outer.height()) - extents.top - extents.bottom;
    if (width <= 0 || height <= 0 || width > 0xffff || height > 0xffff || outer.x() < -0x8000
        || outer.x() > 0x7fff || outer.y() < -0x8000 || outer.y() > 0x7fff)
        return false;

    if (m_moveResizeSupported) {
        // Position and size in one request; with north-west gravity x and y place the frame's outer
        // top-left corner. Sent as a pager would, which the window manager does not second-guess.
        const auto flags = xcb_ewmh_moveresize_window_opt_flags_t(XCB_EWMH_MOVERESIZE_WINDOW_X
            | XCB_EWMH_MOVERESIZE_WINDOW_Y | XCB_EWMH_MOVERESIZE_WINDOW_WIDTH
            | XCB_EWMH_MOVERESIZE_WINDOW_HEIGHT);
        xcb_ewmh_request_moveresize_window(ewmh, m_connection->screenNumber(), id, XCB_GRAVITY_NORTH_WEST,
            XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, flags, uint32_t(outer.x()), uint32_t(outer.y()),
            uint32_t(width), uint32_t(height));
        xcb_flush(c);
        return true;
    }
    // The window manager intercepts the request and places the frame as the window's gravity says.
    const uint32_t values[] = {uint32_t(outer.x()), uint32_t(outer.y()), uint32_t(width), uint32_t(height)};
    const auto cookie = xcb_configure_window_checked(c, id,
        XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
        values);
    const X11Reply<xcb_generic_error_t> error(xcb_request_check(c, cookie));
    return !error;
}

void X11WindowFrames::refreshClients(bool announce)
{
    const QList<ManagedWindow> managed = m_managed->windows();
    QHash<quint32, Client> clients;
    QList<quint32> order;
    QList<quint32> added;
    for (const ManagedWindow& window : managed) {
        if (window.isOwn)
            continue;
        clients.insert(window.id, {window.pid, isStandardWindow(window)});
        order << window.id;
        if (!m_clients.contains(window.id))
            added << window.id;
    }

    // Moves and resizes of each client, beside what the program's other watchers listen to there; only
    // a new one (or a new window under a known id) costs a request.
    const QSet<xcb_window_t> gone = m_connection->selectEvents(order, this, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    QList<xcb_window_t> unlisted;
    for (auto it = m_clients.cbegin(); it != m_clients.cend(); ++it) {
        if (!clients.contains(it.key()))
            unlisted << it.key();
    }
    m_connection->selectEvents(unlisted, this, 0);

    m_clients = std::move(clients);
    m_order = std::move(order);
    if (!announce)
        return;
    for (quint32 id : std::as_const(added)) {
        if (!gone.contains(id))
            emit windowChanged(id, m_clients.value(id).pid);
    }
}

void X11WindowFrames::refreshTrust()
{
    xcb_ewmh_connection_t* ewmh = m_connection->ewmh();
    // A window manager names a window of its own on the root window, and that window names itself; a
    // name left behind by one that has ended leads nowhere.
    xcb_window_t check = XCB_WINDOW_NONE;
    xcb_window_t confirmed = XCB_WINDOW_NONE;
    if (xcb_ewmh_get_supporting_wm_check_reply(
            ewmh, xcb_ewmh_get_supporting_wm_check(ewmh, m_connection->root()), &check, nullptr)
        && check != XCB_WINDOW_NONE)
        xcb_ewmh_get_supporting_wm_check_reply(
            ewmh, xcb_ewmh_get_supporting_wm_check(ewmh, check), &confirmed, nullptr);
    const bool trusted = check != XCB_WINDOW_NONE && confirmed == check;

    bool moveResize = false;
    if (trusted) {
        xcb_ewmh_get_atoms_reply_t supported {};
        if (xcb_ewmh_get_supported_reply(
                ewmh, xcb_ewmh_get_supported(ewmh, m_connection->screenNumber()), &supported, nullptr)) {
            for (uint32_t i = 0; i < supported.atoms_len; ++i)
                moveResize = moveResize || supported.atoms[i] == ewmh->_NET_MOVERESIZE_WINDOW;
            xcb_ewmh_get_atoms_reply_wipe(&supported);
        }
        // The window manager's own window goes with it: its end is news too.
        if (check != m_checkWindow)
            m_connection->selectEvents({check}, this, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    }
    const xcb_window_t checkWindow = trusted ? check : xcb_window_t {XCB_WINDOW_NONE};
    if (m_checkWindow != XCB_WINDOW_NONE && m_checkWindow != checkWindow)
        m_connection->selectEvents({m_checkWindow}, this, 0);
    m_checkWindow = checkWindow;
    m_moveResizeSupported = moveResize;
    if (std::exchange(m_trusted, trusted) != trusted)
        emit trustChanged();
}

bool X11WindowFrames::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_CONFIGURE_NOTIFY: {
        // Synthetic ones included: the window manager sends one after it moved the frame.
        const auto* notify = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        const auto client = m_clients.constFind(notify->window);
        if (notify->event == notify->window && client != m_clients.cend())
            emit windowChanged(notify->window, client->pid);
        break;
    }
    case XCB_MAP_NOTIFY: {
        // Shown again (after it was minimized, say): as good as a window that has just appeared.
        const auto* notify = reinterpret_cast<const xcb_map_notify_event_t*>(event);
        const auto client = m_clients.constFind(notify->window);
        if (notify->event == notify->window && client != m_clients.cend())
            emit windowChanged(notify->window, client->pid);
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (notify->window == m_connection->root()
            && notify->atom == m_connection->ewmh()->_NET_SUPPORTING_WM_CHECK)
            queueTrustCheck();
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto* notify = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if (notify->window == m_checkWindow && m_checkWindow != XCB_WINDOW_NONE)
            queueTrustCheck();
        // Its id may name another program's new window by now, or soon: one that appeared, looked at
        // once the window manager's list is read again.
        if (notify->event == notify->window && m_clients.remove(notify->window)) {
            m_order.removeAll(notify->window);
            queueRefresh();
        }
        break;
    }
    default:
        break;
    }
    return false; // Qt sees every event as well
}

// Read after the burst of events, outside Qt's event handling.
void X11WindowFrames::queueRefresh()
{
    if (std::exchange(m_refreshQueued, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_refreshQueued = false;
            refreshClients(true);
        },
        Qt::QueuedConnection);
}

// Looked at after the burst of events, outside Qt's event handling.
void X11WindowFrames::queueTrustCheck()
{
    if (std::exchange(m_trustQueued, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_trustQueued = false;
            refreshTrust();
        },
        Qt::QueuedConnection);
}

} // namespace pelvane
