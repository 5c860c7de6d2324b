/*
 * Lists the windows of other programs and this one, asks the window manager to act on them, and
 * signals when the list or the active window changes. A call to windows() sends its property
 * requests in bulk, renews the set of watched clients, then turns the replies into ManagedWindow
 * values. The event filter looks at property notices for the root window and the watched clients,
 * and notifySoon() merges them into queued signals. So a client's class changes are heard of only
 * after windows() has listed it. The three action methods first check the window against the
 * current stacking list.
 */
#include "platform/linux/X11ManagedWindows.h"

#include "platform/linux/X11ClientWindows.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Reply.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <unistd.h>
#include <xcb/res.h>
#include <xcb/xcb_icccm.h>

namespace pelvane {

namespace {

// The part of the window's type and state that decides how the Dock sees it.
struct Kind {
    // A dialog can be in the taskbar without being standard; a desktop window is neither.
    bool isStandard = false;
    bool inTaskbar = false;
    bool isDesktop = false;
};

// A text property of 8-bit format (UTF-8), its terminators left out; empty when there is none.
QString textOf(xcb_connection_t* c, const std::optional<xcb_get_property_cookie_t>& cookie)
{
    // A property that is not set comes back as a reply of format 0, so the format test covers both
    // that case and data that is not bytes. A cookie that was never sent is an empty optional and
    // also gives an empty text.
    QString text;
    if (auto* reply = cookie ? xcb_get_property_reply(c, *cookie, nullptr) : nullptr) {
        if (reply->format == 8)
            text = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                xcb_get_property_value_length(reply));
        std::free(reply);
    }
    while (text.endsWith(QChar(0)))
        text.chop(1);
    return text;
}

Kind kindOf(
    xcb_ewmh_connection_t* ewmh, const xcb_ewmh_get_atoms_reply_t* types, bool isTransient, bool skipsTaskbar)
{
    // `types` is null when the window's type could not be read; the choice is then made from
    // `isTransient` alone.
    const xcb_atom_t type = X11ClientWindows::type(*ewmh, types, isTransient);
    Kind kind;
    kind.isDesktop = type == ewmh->_NET_WM_WINDOW_TYPE_DESKTOP;
    kind.isStandard = type == ewmh->_NET_WM_WINDOW_TYPE_NORMAL;
    kind.inTaskbar = !skipsTaskbar && (kind.isStandard || type == ewmh->_NET_WM_WINDOW_TYPE_DIALOG);
    return kind;
}

// _NET_WM_NAME (UTF-8), else WM_NAME (Latin-1 or the locale's text); both replies are always read.
QString titleOf(
    xcb_ewmh_connection_t* ewmh, xcb_get_property_cookie_t netName, xcb_get_property_cookie_t name)
{
    // The older name's reply is collected even when the newer one has already given a title,
    // because xcb holds a reply until someone takes it. The reply structures are filled only on
    // success, so they are wiped only inside their own branch.
    QString title;
    xcb_ewmh_get_utf8_strings_reply_t utf8;
    if (xcb_ewmh_get_wm_name_reply(ewmh, netName, &utf8, nullptr)) {
        title = QString::fromUtf8(utf8.strings, qsizetype(utf8.strings_len));
        xcb_ewmh_get_utf8_strings_reply_wipe(&utf8);
    }
    xcb_icccm_get_text_property_reply_t text;
    if (xcb_icccm_get_wm_name_reply(ewmh->connection, name, &text, nullptr)) {
        if (title.isEmpty())
            title = QString::fromLocal8Bit(text.name, qsizetype(text.name_len));
        xcb_icccm_get_text_property_reply_wipe(&text);
    }
    // A list of texts carries its terminators along.
    while (title.endsWith(QChar(0)))
        title.chop(1);
    return title;
}

QRect frameOf(
    xcb_connection_t* c, xcb_get_geometry_cookie_t geometry, xcb_translate_coordinates_cookie_t origin)
{
    // The geometry reply places a window relative to its parent, which is often a frame of the
    // window manager. Only the size is taken from it; the position is the window's own corner (0,
    // 0) translated to root coordinates. If either reply fails, as for a window closed meanwhile,
    // the rectangle is null.
    X11Reply<xcb_get_geometry_reply_t> size(xcb_get_geometry_reply(c, geometry, nullptr));
    X11Reply<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(c, origin, nullptr));
    if (!size || !place)
        return {};
    return QRect(place->dst_x, place->dst_y, size->width, size->height);
}

} // namespace

X11ManagedWindows::X11ManagedWindows(X11Connection* connection, QObject* parent)
    : ManagedWindows(parent)
    , m_connection(connection)
{
    // The buffer starts zeroed and its last byte is kept out of the call, so the name stays
    // terminated even if it is cut short. The name is later compared with WM_CLIENT_MACHINE.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0)
        m_hostName = QString::fromLocal8Bit(host);
    if (!m_connection)
        return;
    xcb_connection_t* c = m_connection->connection();

    // The server's own record of which local process opened a window cannot be forged by the window.
    const xcb_query_extension_reply_t* resource = xcb_get_extension_data(c, &xcb_res_id);
    // The query for client ids came with version 1.2 of the extension. On an older server
    // windows() must not send it and relies on the pid that the window states.
    if (resource && resource->present) {
        if (auto* version = xcb_res_query_version_reply(c, xcb_res_query_version(c, 1, 2), nullptr)) {
            m_hasResourceExtension
                = version->server_major > 1 || (version->server_major == 1 && version->server_minor >= 2);
            std::free(version);
        }
    }

    // Qt already listens to the root window's properties; made sure of beside what it asked for.
    m_connection->selectEvents({m_connection->root()}, this, XCB_EVENT_MASK_PROPERTY_CHANGE);
    // These are the properties behind className, applicationID and desktopFile. A change to one of
    // them on a watched window is reported as a change of the window list.
    m_classAtoms[0] = XCB_ATOM_WM_CLASS;
    m_classAtoms[1] = m_connection->atom("_GTK_APPLICATION_ID");
    m_classAtoms[2] = m_connection->atom("_KDE_NET_WM_DESKTOP_FILE");
    // Installed only when there is a connection, which is why nativeEventFilter() uses
    // m_connection without checking it.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11ManagedWindows::~X11ManagedWindows()
{
    // The application object may already be gone when this is destroyed, so it is checked before
    // the filter is taken out.
    if (m_connection && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    if (m_connection)
        m_connection->dropEventSelections(this);
}

QList<ManagedWindow> X11ManagedWindows::windows() const
{
    if (!m_connection)
        return {};
    xcb_connection_t* c = m_connection->connection();
    xcb_ewmh_connection_t* ewmh = m_connection->ewmh();
    const QList<quint32> ids
        = X11ClientWindows::read(*m_connection, X11ClientWindows::Order::mapping).value_or(QList<quint32> {});

    // Every request first, then every reply: one round trip for the whole list.
    struct Pending {
        // What is requested here must also be collected in the second loop, on every path. The
        // optional cookies stay empty when their atom is unknown, and `resource` is filled only
        // when the extension is there.
        xcb_get_property_cookie_t pid, type, state, wmClass, transient, machine, netName, name;
        std::optional<xcb_get_property_cookie_t> applicationID, desktopFile, startupID;
        xcb_res_query_client_ids_cookie_t resource {};
        xcb_get_geometry_cookie_t geometry;
        xcb_translate_coordinates_cookie_t origin;
    };
    const xcb_atom_t applicationIDAtom = m_connection->atom("_GTK_APPLICATION_ID");
    const xcb_atom_t desktopFileAtom = m_connection->atom("_KDE_NET_WM_DESKTOP_FILE");
    const xcb_atom_t startupIDAtom = m_connection->atom("_NET_STARTUP_ID");
    QList<Pending> pending;
    pending.reserve(ids.size());
    for (quint32 id : ids) {
        Pending p;
        p.pid = xcb_ewmh_get_wm_pid(ewmh, id);
        p.type = xcb_ewmh_get_wm_window_type(ewmh, id);
        p.state = xcb_ewmh_get_wm_state(ewmh, id);
        p.wmClass = xcb_icccm_get_wm_class(c, id);
        p.transient = xcb_icccm_get_wm_transient_for(c, id);
        p.machine = xcb_icccm_get_wm_client_machine(c, id);
        p.netName = xcb_ewmh_get_wm_name(ewmh, id);
        p.name = xcb_icccm_get_wm_name(c, id);
        // An application id is a D-Bus name: at most 255 bytes.
        if (applicationIDAtom != XCB_ATOM_NONE)
            p.applicationID = xcb_get_property(c, 0, id, applicationIDAtom, XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
        // A desktop file's name and a startup id are short texts too.
        if (desktopFileAtom != XCB_ATOM_NONE)
            p.desktopFile = xcb_get_property(c, 0, id, desktopFileAtom, XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
        // The 64 counts units of four bytes, so at most 256 bytes are read, enough for the 255 of
        // an application id.
        if (startupIDAtom != XCB_ATOM_NONE)
            p.startupID = xcb_get_property(c, 0, id, startupIDAtom, XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
        p.geometry = xcb_get_geometry(c, id);
        // Translates the window's own origin; frameOf() joins it with the size.
        p.origin = xcb_translate_coordinates(c, id, m_connection->root(), 0, 0);
        if (m_hasResourceExtension) {
            xcb_res_client_id_spec_t spec {id, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
            p.resource = xcb_res_query_client_ids(c, 1, &spec);
        }
        pending << p;
    }

    // Told when a client changes what it says it is; only the windows listed now are watched. Selected
    // beside what the program's other watchers listen to on the same windows (moves and resizes).
    const QSet<quint32> listed(ids.cbegin(), ids.cend());
    QList<xcb_window_t> others;
    // The program's own windows are left out, so changes to their class properties are not
    // reported from here.
    for (quint32 id : ids) {
        if (!m_connection->isOwn(id))
            others << id;
    }
    // The windows returned here are not entered in m_watched, since there is nothing to listen to
    // on them.
    const QSet<xcb_window_t> gone = m_connection->selectEvents(others, this, XCB_EVENT_MASK_PROPERTY_CHANGE);
    for (xcb_window_t id : std::as_const(others)) {
        if (!gone.contains(id))
            m_watched.insert(id);
    }
    // Must run before the intersection below, which forgets the very windows that have to be
    // released. With 1 and 2 watched and 2 and 3 listed, m_watched first grows to 1, 2, 3; then 1
    // has its selection cleared with a mask of 0, and 2 and 3 remain.
    QList<xcb_window_t> unlisted;
    for (quint32 id : std::as_const(m_watched)) {
        if (!listed.contains(id))
            unlisted << id;
    }
    m_connection->selectEvents(unlisted, this, 0);
    m_watched.intersect(listed);

    QList<ManagedWindow> result;
    result.reserve(ids.size());
    // `pending` and `ids` run in step: entry i holds the requests of window i. A window that
    // closed since the list was read still gets an entry, with the fields whose replies failed
    // left at their defaults.
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const Pending& p = pending.at(i);
        ManagedWindow window;
        window.id = ids.at(i);
        window.isOwn = m_connection->isOwn(window.id);

        qint32 serverPid = 0;
        if (m_hasResourceExtension) {
            if (auto* reply = xcb_res_query_client_ids_reply(c, p.resource, nullptr)) {
                for (auto it = xcb_res_query_client_ids_ids_iterator(reply); it.rem;
                     xcb_res_client_id_value_next(&it)) {
                    // The mask tells which kind of id an entry holds, and the length check keeps
                    // an entry without a value from being read. If nothing fits, serverPid stays 0
                    // and the window's own claim is considered.
                    if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID)
                        && xcb_res_client_id_value_value_length(it.data) >= 1)
                        serverPid = qint32(*xcb_res_client_id_value_value(it.data));
                }
                std::free(reply);
            }
        }
        // The claim counts only if it fits a positive qint32: 0x80000000 would turn negative. A
        // window that names no machine is taken to be local, while one that names another host
        // keeps the default pid, because the same number could belong to an unrelated process
        // here.
        uint32_t claimedPid = 0;
        const bool hasClaimedPid = xcb_ewmh_get_wm_pid_reply(ewmh, p.pid, &claimedPid, nullptr);
        QString machine;
        xcb_icccm_get_text_property_reply_t machineReply;
        if (xcb_icccm_get_wm_client_machine_reply(c, p.machine, &machineReply, nullptr)) {
            machine = QString::fromLocal8Bit(machineReply.name, int(machineReply.name_len));
            xcb_icccm_get_text_property_reply_wipe(&machineReply);
        }
        // A pid the window states itself names a process on the machine it says it runs on.
        if (serverPid > 0)
            window.pid = serverPid;
        else if (hasClaimedPid && claimedPid > 0 && claimedPid <= 0x7fffffff
            && (machine.isEmpty() || machine == m_hostName))
            window.pid = qint32(claimedPid);

        window.title = titleOf(ewmh, p.netName, p.name);
        window.frame = frameOf(c, p.geometry, p.origin);

        xcb_icccm_get_wm_class_reply_t classReply;
        if (xcb_icccm_get_wm_class_reply(c, p.wmClass, &classReply, nullptr)) {
            window.instanceName = QString::fromLocal8Bit(classReply.instance_name);
            window.className = QString::fromLocal8Bit(classReply.class_name);
            xcb_icccm_get_wm_class_reply_wipe(&classReply);
        }

        window.applicationID = textOf(c, p.applicationID);
        window.desktopFile = textOf(c, p.desktopFile);
        // The suffix is 8 characters long, so "org.example.Editor.desktop" becomes
        // "org.example.Editor".
        if (window.desktopFile.endsWith(QLatin1String(".desktop")))
            window.desktopFile.chop(8);
        window.startupID = textOf(c, p.startupID);

        // A hint that is present but names no window does not make the window transient.
        xcb_window_t transientFor = XCB_WINDOW_NONE;
        const bool isTransient = xcb_icccm_get_wm_transient_for_reply(c, p.transient, &transientFor, nullptr)
            && transientFor != XCB_WINDOW_NONE;

        // The hidden state is how EWMH marks a minimized window. The taskbar flag is only noted
        // here, because kindOf() weighs it together with the type.
        bool skipsTaskbar = false;
        xcb_ewmh_get_atoms_reply_t state;
        if (xcb_ewmh_get_wm_state_reply(ewmh, p.state, &state, nullptr)) {
            for (uint32_t s = 0; s < state.atoms_len; ++s) {
                if (state.atoms[s] == ewmh->_NET_WM_STATE_HIDDEN)
                    window.isMinimized = true;
                if (state.atoms[s] == ewmh->_NET_WM_STATE_SKIP_TASKBAR)
                    skipsTaskbar = true;
            }
            xcb_ewmh_get_atoms_reply_wipe(&state);
        }

        xcb_ewmh_get_atoms_reply_t types;
        const bool hasTypes = xcb_ewmh_get_wm_window_type_reply(ewmh, p.type, &types, nullptr);
        const Kind kind = kindOf(ewmh, hasTypes ? &types : nullptr, isTransient, skipsTaskbar);
        // kindOf() reads the atoms inside this reply, so it is wiped only after that call.
        if (hasTypes)
            xcb_ewmh_get_atoms_reply_wipe(&types);
        window.isDesktop = kind.isDesktop;
        window.isStandard = kind.isStandard;
        window.inTaskbar = kind.inTaskbar;
        result << window;
    }
    return result;
}

QList<quint32> X11ManagedWindows::stackingOrder() const
{
    // A list that cannot be read comes back empty, so activate(), minimize() and close() then
    // refuse every window.
    if (!m_connection)
        return {};
    return X11ClientWindows::read(*m_connection, X11ClientWindows::Order::stacking)
        .value_or(QList<quint32> {});
}

quint32 X11ManagedWindows::activeWindow() const
{
    if (!m_connection)
        return 0;
    xcb_ewmh_connection_t* ewmh = m_connection->ewmh();
    xcb_window_t active = XCB_WINDOW_NONE;
    if (!xcb_ewmh_get_active_window_reply(
            ewmh, xcb_ewmh_get_active_window(ewmh, m_connection->screenNumber()), &active, nullptr))
        return 0;
    // XCB_WINDOW_NONE is 0, so the result is 0 both when no window is active and when the property
    // cannot be read.
    return active;
}

bool X11ManagedWindows::activate(quint32 window)
{
    if (!m_connection || !stackingOrder().contains(window))
        return false;
    // Sent as a pager would: the user asked for it, so the window manager does not refuse it as
    // focus stealing.
    xcb_ewmh_request_change_active_window(m_connection->ewmh(), m_connection->screenNumber(), window,
        XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, XCB_CURRENT_TIME, XCB_WINDOW_NONE);
    // xcb buffers requests, so without the flush this one could wait until something else is sent.
    // The true result means that the request went out, not that the window manager has followed
    // it.
    xcb_flush(m_connection->connection());
    return true;
}

bool X11ManagedWindows::minimize(quint32 window)
{
    if (!m_connection || !stackingOrder().contains(window))
        return false;
    const xcb_atom_t changeState = m_connection->atom("WM_CHANGE_STATE");
    if (changeState == XCB_ATOM_NONE)
        return false;
    // This is the ICCCM request to iconify. It names the window but is sent to the root, and the
    // two substructure masks deliver it to the window manager, which listens there. Format 32
    // makes data32 the part that is read.
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = changeState;
    event.data.data32[0] = XCB_ICCCM_WM_STATE_ICONIC;
    xcb_send_event(m_connection->connection(), 0, m_connection->root(),
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&event));
    xcb_flush(m_connection->connection());
    return true;
}

bool X11ManagedWindows::close(quint32 window)
{
    if (!m_connection || !stackingOrder().contains(window))
        return false;
    // A window that does not take part in the close protocol would be closed by killing its
    // client, which is no request at all: it is left alone.
    xcb_connection_t* c = m_connection->connection();
    const xcb_atom_t protocols = m_connection->atom("WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = m_connection->atom("WM_DELETE_WINDOW");
    if (protocols == XCB_ATOM_NONE || deleteWindow == XCB_ATOM_NONE)
        return false;
    // Stays false when the protocol list cannot be read, so such a window is not asked to close.
    bool takesPart = false;
    xcb_icccm_get_wm_protocols_reply_t reply;
    if (xcb_icccm_get_wm_protocols_reply(
            c, xcb_icccm_get_wm_protocols(c, window, protocols), &reply, nullptr)) {
        for (uint32_t i = 0; i < reply.atoms_len; ++i)
            takesPart = takesPart || reply.atoms[i] == deleteWindow;
        xcb_icccm_get_wm_protocols_reply_wipe(&reply);
    }
    if (!takesPart)
        return false;
    xcb_ewmh_request_close_window(m_connection->ewmh(), m_connection->screenNumber(), window,
        XCB_CURRENT_TIME, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
    xcb_flush(c);
    return true;
}

bool X11ManagedWindows::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client; it is cleared so that those are recognized
    // as well.
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notify->window != m_connection->root()) {
        if (m_watched.contains(notify->window)
            && std::find(std::begin(m_classAtoms), std::end(m_classAtoms), notify->atom)
                != std::end(m_classAtoms))
            notifySoon(true, false);
        return false;
    }
    xcb_ewmh_connection_t* ewmh = m_connection->ewmh();
    // Only the mapping list and the active window are followed on the root. A change of the
    // stacking order alone gives no signal.
    if (notify->atom == ewmh->_NET_CLIENT_LIST)
        notifySoon(true, false);
    else if (notify->atom == ewmh->_NET_ACTIVE_WINDOW)
        notifySoon(false, true);
    return false; // Qt sees every event as well
}

// Several changes in one burst of events give one signal each, after the burst, outside Qt's
// event handling.
void X11ManagedWindows::notifySoon(bool windows, bool active)
{
    // Taken before the flags are merged: if either was set, a call is already queued and will
    // deliver the new flag too. A list change followed by a focus change thus gives one queued
    // call that emits both signals.
    const bool queued = m_windowsPending || m_activePending;
    m_windowsPending = m_windowsPending || windows;
    m_activePending = m_activePending || active;
    if (queued)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Both flags are cleared before anything is emitted, so a change noticed while a
            // receiver runs queues a new call instead of being lost.
            const bool windows = std::exchange(m_windowsPending, false);
            const bool active = std::exchange(m_activePending, false);
            if (windows)
                emit windowsChanged();
            if (active)
                emit activeWindowChanged();
        },
        Qt::QueuedConnection);
}

} // namespace pelvane
