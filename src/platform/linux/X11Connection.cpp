#include "platform/linux/X11Connection.h"

#include "platform/linux/X11Reply.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace pelvane {

X11Connection* X11Connection::shared()
{
    // Made once it can be: the connection belongs to Qt and lives as long as the application. A look
    // before the application object exists is not remembered.
    static std::unique_ptr<X11Connection> instance;
    static bool settled = false;
    if (settled)
        return instance.get();
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return nullptr;
    settled = true;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || xcb_connection_has_error(x11->connection()))
        return nullptr;
    int screen = 0;
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        screen = 0;
    std::free(host);
    std::unique_ptr<X11Connection> made(new X11Connection(x11->connection(), screen));
    if (made->initialise()) {
        instance = std::move(made);
        app->installNativeEventFilter(instance.get());
    }
    return instance.get();
}

X11Connection::X11Connection(xcb_connection_t* connection, int screenNumber)
    : m_connection(connection)
    , m_screenNumber(screenNumber)
{
    if (const xcb_setup_t* setup = xcb_get_setup(connection)) {
        m_ownIdBase = setup->resource_id_base;
        m_ownIdMask = setup->resource_id_mask;
    }
}

X11Connection::~X11Connection()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    if (m_ewmhReady)
        xcb_ewmh_connection_wipe(&m_ewmh);
}

bool X11Connection::initialise()
{
    xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(m_connection, &m_ewmh);
    if (!cookies)
        return false;
    if (!xcb_ewmh_init_atoms_replies(&m_ewmh, cookies, nullptr))
        return false;
    m_ewmhReady = true;
    if (m_screenNumber < 0 || m_screenNumber >= m_ewmh.nb_screens)
        m_screenNumber = 0;
    if (m_ewmh.nb_screens <= 0 || !m_ewmh.screens || !m_ewmh.screens[m_screenNumber])
        return false;
    m_root = m_ewmh.screens[m_screenNumber]->root;
    return true;
}

xcb_atom_t X11Connection::atom(const char* name)
{
    const QByteArray key(name);
    if (auto found = m_atoms.constFind(key); found != m_atoms.constEnd())
        return found.value();
    const auto cookie = xcb_intern_atom(m_connection, 0, key.size(), key.constData());
    xcb_atom_t result = XCB_ATOM_NONE;
    if (auto* reply = xcb_intern_atom_reply(m_connection, cookie, nullptr)) {
        result = reply->atom;
        std::free(reply);
    }
    if (result != XCB_ATOM_NONE)
        m_atoms.insert(key, result);
    return result;
}

bool X11Connection::isOwn(xcb_window_t window) const
{
    return m_ownIdMask != 0 && (window & ~m_ownIdMask) == m_ownIdBase;
}

QSet<xcb_window_t> X11Connection::selectEvents(
    const QList<xcb_window_t>& windows, const void* watcher, uint32_t mask)
{
    QSet<xcb_window_t> gone;
    // What the connection selected on a window before any watcher did is read once, all windows
    // asked at once: on the root window that is Qt's own selection, which must stay.
    QList<std::pair<xcb_window_t, xcb_get_window_attributes_cookie_t>> asked;
    for (const xcb_window_t window : windows) {
        if (mask != 0 && !isOwn(window) && !m_selections.isKnown(window))
            asked.append({window, xcb_get_window_attributes(m_connection, window)});
    }
    for (const auto& [window, cookie] : std::as_const(asked)) {
        const X11Reply<xcb_get_window_attributes_reply_t> reply(
            xcb_get_window_attributes_reply(m_connection, cookie, nullptr));
        if (reply)
            m_selections.know(window, reply->your_event_mask);
        else
            gone.insert(window);
    }

    QList<std::pair<xcb_window_t, xcb_void_cookie_t>> selections;
    for (const xcb_window_t window : windows) {
        if (isOwn(window) || gone.contains(window))
            continue;
        // Sent again whenever a watcher's wish changes, even when the union stays: a window the union
        // was selected on may have gone and its id named a new one since.
        if (const auto selected = m_selections.set(window, watcher, mask))
            selections.append({window,
                xcb_change_window_attributes_checked(m_connection, window, XCB_CW_EVENT_MASK, &*selected)});
    }
    // A window that went away meanwhile gives an error, taken here rather than in Qt's event queue.
    for (const auto& [window, cookie] : std::as_const(selections)) {
        if (X11Reply<xcb_generic_error_t>(xcb_request_check(m_connection, cookie))) {
            gone.insert(window);
            m_selections.set(window, watcher, 0);
        }
    }
    return gone;
}

bool X11Connection::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY) {
        const auto* notify = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if (notify->event == notify->window)
            m_selections.forget(notify->window);
    }
    return false; // Qt sees every event as well
}

void X11Connection::dropEventSelections(const void* watcher)
{
    const auto changes = m_selections.drop(watcher);
    // Qt's connection goes with the application; without it there is nobody to tell.
    if (changes.isEmpty() || !QCoreApplication::instance() || xcb_connection_has_error(m_connection))
        return;
    for (const auto& [window, selected] : changes) {
        xcb_discard_reply(m_connection,
            xcb_change_window_attributes_checked(m_connection, window, XCB_CW_EVENT_MASK, &selected)
                .sequence);
    }
    xcb_flush(m_connection);
}

} // namespace pelvane
