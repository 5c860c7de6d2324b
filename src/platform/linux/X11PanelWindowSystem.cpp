#include "platform/linux/X11PanelWindowSystem.h"

#include "platform/Clock.h"
#include "platform/ScreenCoordinates.h"
#include "platform/linux/NativeGeometry.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11EventStream.h"
#include "platform/linux/X11Reply.h"
#include "platform/linux/X11TopLevel.h"
#include "platform/linux/X11XFixes.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>
#include <xcb/shape.h>
#include <xcb/xcb_icccm.h>
#include <xcb/xfixes.h>

#include <unistd.h>

namespace pelvane {

namespace {

// All workspaces, as _NET_WM_DESKTOP says it.
constexpr uint32_t allDesktops = 0xFFFFFFFF;

xcb_window_t windowOf(QWindow& window)
{
    // winId() makes the native window when it does not exist yet.
    return xcb_window_t(window.winId());
}

bool isMapped(xcb_connection_t* c, xcb_window_t window)
{
    X11Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    return attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
}

// The region's rectangles in device pixels of the window.
std::vector<xcb_rectangle_t> deviceRectangles(const QRegion& region, qreal ratio)
{
    std::vector<xcb_rectangle_t> rectangles;
    for (const QRect& r : region) {
        const QRect device
            = QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio).toAlignedRect();
        rectangles.push_back(
            {qint16(device.x()), qint16(device.y()), quint16(device.width()), quint16(device.height())});
    }
    return rectangles;
}

void sendStateMessage(X11Connection& x11, xcb_window_t window, xcb_ewmh_wm_state_action_t action,
    xcb_atom_t first, xcb_atom_t second = XCB_ATOM_NONE)
{
    // Sent as a pager would, for the user: window managers obey such requests at once.
    xcb_ewmh_request_change_wm_state(
        x11.ewmh(), x11.screenNumber(), window, action, first, second, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
}

bool ensureXFixes(xcb_connection_t* c)
{
    static bool ready = speaksXFixes(c);
    return ready;
}

xcb_atom_t compositingSelection(xcb_connection_t* c, int screenNumber)
{
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screenNumber);
    X11Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr));
    return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

X11PanelWindowSystem::X11PanelWindowSystem(const Clock& clock, QObject* parent)
    : PanelWindowSystem(parent)
    , m_events(new X11EventStream(this))
    , m_clock(clock)
{
    m_watching = watchCompositingManager();
    watchDesktop();
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installNativeEventFilter(this);
    if (m_events->isOpen()) {
        m_events->start([this](const xcb_generic_event_t& event) { handle(event); },
            [this] {
                if (!m_catchingUp && std::exchange(m_desktopChanged, false))
                    emit desktopChanged();
            });
    }
}

X11PanelWindowSystem::~X11PanelWindowSystem()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool X11PanelWindowSystem::watchCompositingManager()
{
    xcb_connection_t* c = m_events->connection();
    if (!m_events->isOpen() || !speaksXFixes(c))
        return false;
    m_xfixesFirstEvent = xcb_get_extension_data(c, &xcb_xfixes_id)->first_event;
    const xcb_atom_t selection = compositingSelection(c, m_events->screenNumber());
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_xfixes_select_selection_input(c, m_events->root(), selection,
        XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    // Read after selecting, so a change in between is not missed.
    m_compositing = readCompositing(c, m_events->screenNumber());
    return true;
}

void X11PanelWindowSystem::handle(const xcb_generic_event_t& event)
{
    const uint8_t type = event.response_type & 0x7f;
    if (type == XCB_PROPERTY_NOTIFY && X11Connection::shared()) {
        const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        xcb_ewmh_connection_t* ewmh = X11Connection::shared()->ewmh();
        if (notify.window == m_events->root()) {
            if (notify.atom == ewmh->_NET_CLIENT_LIST) {
                m_listChangedAt = m_clock.monotonic();
                readClients(true);
            } else if (notify.atom == ewmh->_NET_WORKAREA) {
                readWorkArea();
            } else if (notify.atom == ewmh->_NET_CURRENT_DESKTOP) {
                // Each workspace may have a work area of its own. A window manager that starts names the
                // same one again, which explains nothing.
                if (currentDesktop() != m_currentDesktop)
                    explainsWorkArea();
                readWorkArea();
            } else if (notify.atom == ewmh->_NET_SUPPORTING_WM_CHECK) {
                // A window manager names itself once it runs: a new one, or the same one started
                // again, with panels of its own that may be others now.
                if (notify.state == XCB_PROPERTY_NEW_VALUE) {
                    windowManagerChanged();
                    readWindowManagerPanels();
                    // For the windows shown from now on.
                    readWindowManagerKind();
                }
                // One that composites may name itself after it took the compositing selection.
                if (m_watching)
                    followCompositingManager();
            }
        } else if (notify.atom == X11Connection::shared()->atom("WM_STATE")) {
            // The window manager lets go of a window it managed.
            for (Panel& panel : m_panels) {
                if (panel.window && panel.native == notify.window)
                    followPassage(panel);
            }
        } else if (notify.atom == ewmh->_NET_WM_STRUT_PARTIAL || notify.atom == ewmh->_NET_WM_STRUT) {
            if (m_clients.contains(notify.window) || m_otherDocks.contains(notify.window)
                || m_windowManagerPanels.contains(notify.window))
                explainsWorkArea();
            if (m_clients.contains(notify.window))
                readStruts(m_clients, notify.window);
            if (m_windowManagerPanels.contains(notify.window))
                readStruts(m_windowManagerPanels, notify.window);
        }
        return;
    }
    if (type == XCB_MAP_NOTIFY) {
        const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(event);
        if (m_bandWindow != XCB_WINDOW_NONE && map.window == m_bandWindow) {
            // The window manager put the band's window into its bar, over whatever it made first.
            raiseUnmanaged();
        } else if (m_docksInBars && map.event == m_events->root() && !map.override_redirect) {
            // A frame of the window manager's shown: it may hold another program's dock now.
            readWindowManagerPanels();
        }
    }
    if (type == XCB_DESTROY_NOTIFY) {
        const xcb_window_t gone = reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window;
        if (const auto panel = m_windowManagerPanels.find(gone); panel != m_windowManagerPanels.end()) {
            const bool hadBand = panel.value().has_value();
            m_windowManagerPanels.erase(panel);
            if (hadBand) {
                explainsWorkArea();
                m_desktopChanged = true;
                forgetOutdatedBareWorkArea();
            }
        }
        return;
    }
    if (type == XCB_CONFIGURE_NOTIFY) {
        const auto& configure = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
        if (configure.window == m_events->root() && QSize(configure.width, configure.height) != m_root) {
            // The work area the window manager wrote was for the former size: it counts again once
            // the window manager has written it anew.
            m_root = QSize(configure.width, configure.height);
            m_workArea.reset();
            explainsWorkArea();
            m_desktopChanged = true;
        }
        return;
    }
    if (type == XCB_MAP_NOTIFY) {
        const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(event);
        bool unmanagedShown = false;
        for (Panel& panel : m_panels) {
            if (!panel.window || panel.native != map.window)
                continue;
            // A window the window manager leaves alone is asked nothing of it (muffin takes the asking for
            // a raise or lower of a window it may not stack).
            if (panel.level && !map.override_redirect)
                requestLevel(map.window, *panel.level);
            if (panel.passage == Passage::mapping) {
                panel.passage = Passage::none;
                // What was asked for meanwhile.
                updateManagement(panel);
            }
            unmanagedShown = unmanagedShown || map.override_redirect;
        }
        // Over a full-screen window, a window shown there goes above it, in its place among the others.
        if (unmanagedShown && isOverFullscreen())
            raiseUnmanaged();
        return;
    }
    if (type == XCB_REPARENT_NOTIFY) {
        // The window manager framed the window, or a new one framed it anew; or it let go of it.
        const xcb_window_t framed = reinterpret_cast<const xcb_reparent_notify_event_t&>(event).window;
        for (Panel& panel : m_panels) {
            if (panel.window && panel.native == framed) {
                applyNoShadow(panel);
                followPassage(panel);
            }
        }
        return;
    }
    if (type == XCB_VISIBILITY_NOTIFY) {
        const xcb_window_t seen = reinterpret_cast<const xcb_visibility_notify_event_t&>(event).window;
        for (Panel& panel : m_panels) {
            if (panel.window && panel.native == seen)
                givePendingFocus(panel);
        }
        return;
    }
    if (m_watching && type == m_xfixesFirstEvent + XCB_XFIXES_SELECTION_NOTIFY)
        followCompositingManager();
}

void X11PanelWindowSystem::followCompositingManager()
{
    const Compositing compositing = readCompositing(m_events->connection(), m_events->screenNumber());
    if (compositing == m_compositing)
        return;
    m_compositing = compositing;
    emit compositingChanged();
}

// The desktop. -----------------------------------------------------------------------------------

namespace {

xcb_get_property_cookie_t askCardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t atom)
{
    return xcb_get_property(c, 0, window, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096);
}

std::optional<QList<uint32_t>> cardinals(xcb_connection_t* c, xcb_get_property_cookie_t asked)
{
    X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, asked, nullptr));
    if (!reply || reply->format != 32)
        return std::nullopt;
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return QList<uint32_t>(values, values + count);
}

std::optional<QList<uint32_t>> cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t atom)
{
    return cardinals(c, askCardinals(c, window, atom));
}

xcb_get_property_cookie_t askClass(xcb_connection_t* c, xcb_window_t window)
{
    return xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
}

QByteArray windowClass(xcb_connection_t* c, xcb_get_property_cookie_t asked)
{
    X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, asked, nullptr));
    if (!reply || reply->format != 8)
        return {};
    const QByteArray both(static_cast<const char*>(xcb_get_property_value(reply.get())),
        xcb_get_property_value_length(reply.get()));
    // The instance name, then the class name.
    const qsizetype split = both.indexOf('\0');
    return split < 0 ? QByteArray() : both.mid(split + 1).split('\0').value(0);
}

} // namespace

void X11PanelWindowSystem::watchDesktop()
{
    if (!m_events->isOpen() || !X11Connection::shared())
        return;
    xcb_connection_t* c = m_events->connection();
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, m_events->root(), XCB_CW_EVENT_MASK, &mask);
    // Read after selecting, so a change in between is not missed.
    X11Reply<xcb_get_geometry_reply_t> root(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, m_events->root()), nullptr));
    if (root)
        m_root = QSize(root->width, root->height);
    readWindowManagerKind();
    if (m_docksInBars) {
        // Its frames' maps tell of docks coming into its bars.
        const uint32_t more = mask | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, m_events->root(), XCB_CW_EVENT_MASK, &more);
    }
    readClients(false);
    readWorkArea();
    m_desktopChanged = false;
}

void X11PanelWindowSystem::readWindowManagerPanels()
{
    xcb_connection_t* c = m_events->connection();
    xcb_ewmh_connection_t* ewmh = X11Connection::shared()->ewmh();
    const auto check = cardinals(c, m_events->root(), ewmh->_NET_SUPPORTING_WM_CHECK);
    if (!check || check->isEmpty() || check->first() == XCB_WINDOW_NONE)
        return;
    // The server hands every client a base of window ids that differ only under the mask it hands this
    // one: the window manager's own windows differ from its check window only there.
    const uint32_t mask = xcb_get_setup(c)->resource_id_mask;
    const auto ownedByWindowManager
        = [&](xcb_window_t window) { return ((window ^ check->first()) & ~mask) == 0; };
    // Level by level, each level's trees asked at once: the window manager's frames, what they hold
    // of the window manager's own, and the windows those hold.
    std::vector<xcb_window_t> level {m_events->root()};
    std::vector<xcb_window_t> owned;
    // Where the window manager keeps docks in bars of its own, another program's dock (i3bar, polybar)
    // is in no client list either: it is the window inside one of the window manager's frames that
    // carries a strut. The band's own window is this program's.
    std::vector<xcb_window_t> docks;
    for (int depth = 0; depth < 3 && !level.empty(); ++depth) {
        std::vector<xcb_query_tree_cookie_t> asked;
        asked.reserve(level.size());
        for (const xcb_window_t window : level)
            asked.push_back(xcb_query_tree(c, window));
        level.clear();
        for (const xcb_query_tree_cookie_t cookie : asked) {
            X11Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, cookie, nullptr));
            if (!tree)
                continue;
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
                if (ownedByWindowManager(children[i]))
                    level.push_back(children[i]);
                else if (depth > 0 && m_docksInBars && children[i] != m_bandWindow)
                    docks.push_back(children[i]);
            }
        }
        owned.insert(owned.end(), level.cbegin(), level.cend());
    }
    struct Asked {
        xcb_window_t window;
        xcb_get_property_cookie_t partial, plain;
    };
    std::vector<Asked> asked;
    owned.insert(owned.end(), docks.cbegin(), docks.cend());
    asked.reserve(owned.size());
    for (const xcb_window_t window : owned) {
        // A window of its own that it lists is read as a listed one.
        if (!m_windowManagerPanels.contains(window) && !m_clients.contains(window))
            asked.push_back({window, askCardinals(c, window, ewmh->_NET_WM_STRUT_PARTIAL),
                askCardinals(c, window, ewmh->_NET_WM_STRUT)});
    }
    for (const Asked& window : asked) {
        const auto partial = cardinals(c, window.partial);
        const auto plain = cardinals(c, window.plain);
        if (!partial && !plain)
            continue;
        // Selected before reading again, so a change in between is not missed; the strut read first
        // tells only that the window carries one.
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, window.window, XCB_CW_EVENT_MASK, &events);
        readStruts(m_windowManagerPanels, window.window);
    }
    xcb_flush(c);
}

void X11PanelWindowSystem::catchUp()
{
    m_catchingUp = true;
    m_events->drain();
    m_catchingUp = false;
    // The caller reads it all now.
    m_desktopChanged = false;
}

bool X11PanelWindowSystem::reservesSpace() const
{
    return std::any_of(m_panels.cbegin(), m_panels.cend(),
        [](const Panel& panel) { return panel.window && panel.reserved && *panel.reserved; });
}

QByteArray X11PanelWindowSystem::ownClass()
{
    // Qt names every window's class after the application.
    if (m_ownClass.isEmpty())
        m_ownClass = QCoreApplication::applicationName().toLocal8Bit();
    return m_ownClass;
}

void X11PanelWindowSystem::readClients(bool again)
{
    xcb_connection_t* c = m_events->connection();
    xcb_ewmh_connection_t* ewmh = X11Connection::shared()->ewmh();
    const auto list = cardinals(c, m_events->root(), ewmh->_NET_CLIENT_LIST).value_or(QList<uint32_t> {});
    bool changed = false;
    for (auto it = m_clients.begin(); it != m_clients.end();) {
        if (list.contains(it.key())) {
            ++it;
            continue;
        }
        changed = changed || it.value().has_value();
        it = m_clients.erase(it);
    }
    // Another Dock's band went with its window: the window manager answers it.
    if (m_otherDocks.removeIf([&](xcb_window_t dock) { return !list.contains(dock); }) > 0)
        explainsWorkArea();
    // Asked of all at once and answered in one wait: whose the windows are, then, of the others, their
    // struts.
    struct Owner {
        xcb_window_t client;
        xcb_get_property_cookie_t pid, windowClass;
    };
    std::vector<Owner> owners;
    for (const uint32_t client : list) {
        if (again || !m_clients.contains(client))
            owners.push_back({client, askCardinals(c, client, ewmh->_NET_WM_PID), askClass(c, client)});
    }
    struct AskedStruts {
        xcb_window_t client;
        xcb_get_property_cookie_t partial, plain;
    };
    std::vector<AskedStruts> struts;
    const QByteArray ownName = ownClass();
    for (const Owner& owner : owners) {
        // Both answers taken, so that none is left waiting on the connection.
        const auto pid = cardinals(c, owner.pid);
        const QByteArray name = windowClass(c, owner.windowClass);
        const bool mine = pid && !pid->isEmpty() && pid->first() == uint32_t(getpid());
        const bool otherDock = !mine && !ownName.isEmpty() && name == ownName;
        if (mine || otherDock) {
            // The id may have named another program's window before.
            if (const auto known = m_clients.find(owner.client); known != m_clients.end()) {
                changed = changed || known.value().has_value();
                m_clients.erase(known);
            }
        }
        if (mine)
            continue;
        // Selected before reading, so a change in between is not missed; again for a known id, which may
        // name a window made anew since (the selection went with the window it was made on).
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c, owner.client, XCB_CW_EVENT_MASK, &mask);
        if (otherDock) {
            // Its band does not count, but the window manager's answers to it explain the work area.
            if (!m_otherDocks.contains(owner.client)) {
                m_otherDocks.insert(owner.client);
                explainsWorkArea();
            }
            continue;
        }
        m_otherDocks.remove(owner.client);
        struts.push_back({owner.client, askCardinals(c, owner.client, ewmh->_NET_WM_STRUT_PARTIAL),
            askCardinals(c, owner.client, ewmh->_NET_WM_STRUT)});
    }
    for (const AskedStruts& asked : struts)
        takeStruts(m_clients, asked.client, cardinals(c, asked.partial), cardinals(c, asked.plain));
    xcb_flush(c);
    if (changed) {
        explainsWorkArea();
        m_desktopChanged = true;
        forgetOutdatedBareWorkArea();
    }
}

void X11PanelWindowSystem::readStruts(Struts& struts, xcb_window_t client)
{
    xcb_connection_t* c = m_events->connection();
    xcb_ewmh_connection_t* ewmh = X11Connection::shared()->ewmh();
    const auto partial = askCardinals(c, client, ewmh->_NET_WM_STRUT_PARTIAL);
    const auto plain = askCardinals(c, client, ewmh->_NET_WM_STRUT);
    takeStruts(struts, client, cardinals(c, partial), cardinals(c, plain));
}

void X11PanelWindowSystem::takeStruts(Struts& struts, xcb_window_t client,
    const std::optional<QList<uint32_t>>& partial, const std::optional<QList<uint32_t>>& plain)
{
    std::optional<Strut> strut;
    if (partial && partial->size() >= 12) {
        const auto& v = *partial;
        strut = Strut {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]};
    } else if (plain && plain->size() >= 4) {
        // The older form reaches along the whole edge.
        const auto& v = *plain;
        constexpr uint32_t all = 0xFFFF;
        strut = Strut {v[0], v[1], v[2], v[3], 0, all, 0, all, 0, all, 0, all};
        // But a window manager keeps its own panel to the screen it shows it on (icewm's task bar on
        // one of several monitors): the band reaches as far along the edge as the panel's window.
        if (&struts == &m_windowManagerPanels) {
            if (const auto along = extentOnRoot(client)) {
                const auto first = [](int at) { return uint32_t(std::max(0, at)); };
                const auto last = [](int at, int length) { return uint32_t(std::max(0, at + length - 1)); };
                strut->leftStart = strut->rightStart = first(along->y());
                strut->leftEnd = strut->rightEnd = last(along->y(), along->height());
                strut->topStart = strut->bottomStart = first(along->x());
                strut->topEnd = strut->bottomEnd = last(along->x(), along->width());
            }
        }
    }
    if (strut && !strut->left && !strut->right && !strut->top && !strut->bottom)
        strut.reset();
    const auto known = struts.constFind(client);
    const bool wasKnown = known != struts.cend();
    const auto same = [](const std::optional<Strut>& a, const std::optional<Strut>& b) {
        return a.has_value() == b.has_value() && (!a || std::memcmp(&*a, &*b, sizeof(Strut)) == 0);
    };
    if (wasKnown && same(*known, strut))
        return;
    struts.insert(client, strut);
    if (!wasKnown && !strut)
        return;
    explainsWorkArea();
    m_desktopChanged = true;
    explainBareWorkArea();
    forgetOutdatedBareWorkArea();
}

std::optional<QRect> X11PanelWindowSystem::extentOnRoot(xcb_window_t window) const
{
    xcb_connection_t* c = m_events->connection();
    const auto geometryAsked = xcb_get_geometry(c, window);
    const auto placeAsked = xcb_translate_coordinates(c, window, m_events->root(), 0, 0);
    X11Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryAsked, nullptr));
    X11Reply<xcb_translate_coordinates_reply_t> place(
        xcb_translate_coordinates_reply(c, placeAsked, nullptr));
    if (!geometry || !place)
        return std::nullopt;
    return QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
}

std::array<uint32_t, 4> X11PanelWindowSystem::deepestBands() const
{
    std::array<uint32_t, 4> deepest {};
    for (const Struts* struts : {&m_clients, &m_windowManagerPanels}) {
        for (const auto& strut : *struts) {
            if (!strut)
                continue;
            deepest[0] = std::max(deepest[0], strut->left);
            deepest[1] = std::max(deepest[1], strut->right);
            deepest[2] = std::max(deepest[2], strut->top);
            deepest[3] = std::max(deepest[3], strut->bottom);
        }
    }
    return deepest;
}

void X11PanelWindowSystem::forgetOutdatedBareWorkArea()
{
    if (!m_bareWorkArea)
        return;
    const std::array<uint32_t, 4> deepest = deepestBands();
    for (const Panel& panel : m_panels) {
        if (!panel.window || !panel.reserved || !*panel.reserved)
            continue;
        const size_t side = (*panel.reserved)->edge == DockEdge::left ? 0
            : (*panel.reserved)->edge == DockEdge::right              ? 1
                                                                      : 3;
        if (m_bareExplained[side] && *m_bareExplained[side] > deepest[side]) {
            // The band that explained the side shrank or went while this program's own band covers
            // it: the window manager's own panel there, if any, shows only once this program's band
            // is gone.
            m_bareWorkArea.reset();
            return;
        }
    }
}

void X11PanelWindowSystem::explainBareWorkArea()
{
    if (!m_bareWorkArea)
        return;
    // Also by a band listed only after the work area was written: a window manager may write the work
    // area for a new panel before it lists the panel, and it is read in between on a busy
    // machine. A side once explained stays so; forgetOutdatedBareWorkArea() drops the reading once the
    // band that explained it shrinks or goes.
    const QSize root = m_bareWorkArea->second;
    const QRect& written = m_bareWritten;
    const std::array<int, 4> insets {written.left(), root.width() - (written.x() + written.width()),
        written.top(), root.height() - (written.y() + written.height())};
    const std::array<uint32_t, 4> deepest = deepestBands();
    for (size_t side = 0; side < insets.size(); ++side) {
        if (!m_bareExplained[side] && insets[side] > 0 && insets[side] <= int(deepest[side]) + 1)
            m_bareExplained[side] = deepest[side];
    }
    QRect own = written;
    if (m_bareExplained[0])
        own.setLeft(0);
    if (m_bareExplained[1])
        own.setRight(root.width() - 1);
    if (m_bareExplained[2])
        own.setTop(0);
    if (m_bareExplained[3])
        own.setBottom(root.height() - 1);
    m_bareWorkArea->first = own;
}

void X11PanelWindowSystem::readWorkArea()
{
    // The window manager may write the work area before it lists the window whose strut changed it,
    // and writes it once a panel of its own came: what the work area holds is told apart from the struts
    // as they are now.
    readClients(false);
    readWindowManagerPanels();
    xcb_connection_t* c = m_events->connection();
    xcb_ewmh_connection_t* ewmh = X11Connection::shared()->ewmh();
    const auto areas = cardinals(c, m_events->root(), ewmh->_NET_WORKAREA);
    m_currentDesktop = currentDesktop();
    const qsizetype index = qsizetype(m_currentDesktop.value_or(0));
    std::optional<QRect> area;
    if (areas && areas->size() >= 4 * (index + 1)) {
        const auto& v = *areas;
        area = QRect(int(v[4 * index]), int(v[4 * index + 1]), int(v[4 * index + 2]), int(v[4 * index + 3]));
    }
    // While this program's band covers its edge, a window manager's own panel changes there unseen: a
    // work area that changes with no band changed lately tells that its panels are others now. One
    // written again as it was tells the same where nothing else gave the window manager cause to write
    // it (muffin writes it anew once Cinnamon's panel comes, which this program's band hides whole):
    // some window managers write it again as windows come and go.
    const auto now = m_clock.monotonic();
    const auto lately
        = [&](const std::optional<std::chrono::nanoseconds>& at) { return at && now - *at < answerTime; };
    const bool unexplained = area && m_workArea && reservesSpace() && !lately(m_explainedAt)
        && (*area != *m_workArea || !lately(m_listChangedAt));
    m_workArea = area;
    if (unexplained)
        windowManagerChanged();
    if (area && !reservesSpace()) {
        // Only what no other program's band explains: those bands are read as they come and go.
        m_bareWritten = *area;
        m_bareWorkArea = std::pair {*area, m_root};
        m_bareExplained = {};
        explainBareWorkArea();
    }
    m_desktopChanged = true;
}

std::optional<uint32_t> X11PanelWindowSystem::currentDesktop() const
{
    const auto desktop = cardinals(
        m_events->connection(), m_events->root(), X11Connection::shared()->ewmh()->_NET_CURRENT_DESKTOP);
    if (!desktop || desktop->isEmpty())
        return std::nullopt;
    return desktop->first();
}

void X11PanelWindowSystem::explainsWorkArea()
{
    m_explainedAt = m_clock.monotonic();
}

void X11PanelWindowSystem::windowManagerChanged()
{
    // What lies beneath this program's band is known again once the window manager has written the
    // work area while this program reserves nothing.
    m_bareWorkArea.reset();
    ++m_windowManagerChanges;
    m_desktopChanged = true;
}

std::optional<PanelWindowSystem::Desktop> X11PanelWindowSystem::desktop() const
{
    if (!m_events->isOpen() || !X11Connection::shared())
        return std::nullopt;
    const auto coordinates = ScreenCoordinates::ofPrimaryScreen();
    const auto toScreen
        = [&](const QRect& native) { return coordinates.toScreen(logicalFromNative(QRectF(native))); };
    Desktop desktop;
    const int width = m_root.width();
    const int height = m_root.height();
    const auto span = [](uint32_t start, uint32_t end, int limit) {
        const int first = int(std::min<uint32_t>(start, uint32_t(limit)));
        const int last = int(std::min<uint32_t>(end, uint32_t(limit - 1)));
        return std::pair {first, std::max(0, last - first + 1)};
    };
    using Side = DesktopRoom::Side;
    QList<std::optional<Strut>> struts = m_clients.values();
    struts << m_windowManagerPanels.values();
    for (const auto& strut : std::as_const(struts)) {
        if (!strut)
            continue;
        if (strut->left) {
            const auto [y, length] = span(strut->leftStart, strut->leftEnd, height);
            desktop.panels << DesktopRoom::Panel {
                Side::left, toScreen(QRect(0, y, int(strut->left), length))};
        }
        if (strut->right) {
            const auto [y, length] = span(strut->rightStart, strut->rightEnd, height);
            desktop.panels << DesktopRoom::Panel {
                Side::right, toScreen(QRect(width - int(strut->right), y, int(strut->right), length))};
        }
        if (strut->top) {
            const auto [x, length] = span(strut->topStart, strut->topEnd, width);
            desktop.panels << DesktopRoom::Panel {Side::top, toScreen(QRect(x, 0, length, int(strut->top)))};
        }
        if (strut->bottom) {
            const auto [x, length] = span(strut->bottomStart, strut->bottomEnd, width);
            desktop.panels << DesktopRoom::Panel {
                Side::bottom, toScreen(QRect(x, height - int(strut->bottom), length, int(strut->bottom)))};
        }
    }
    // One rectangle for the whole desktop tells nothing of one screen among several.
    desktop.desktopFrame = toScreen(QRect(QPoint(0, 0), m_root));
    desktop.windowManagerChanges = m_windowManagerChanges;
    if (QGuiApplication::screens().size() == 1) {
        desktop.tellsWorkArea = true;
        if (m_workArea)
            desktop.workArea = toScreen(*m_workArea);
        if (m_bareWorkArea) {
            desktop.bareWorkArea = toScreen(m_bareWorkArea->first);
            desktop.bareScreen = toScreen(QRect(QPoint(0, 0), m_bareWorkArea->second));
        }
    }
    return desktop;
}

X11PanelWindowSystem::Panel& X11PanelWindowSystem::panelOf(QWindow& window)
{
    const auto found = std::find_if(
        m_panels.begin(), m_panels.end(), [&](const Panel& panel) { return panel.window == &window; });
    if (found != m_panels.end())
        return *found;
    std::erase_if(m_panels, [](const Panel& panel) { return !panel.window; });
    window.installEventFilter(this);
    // On a screen of another pixel ratio the same regions are other device pixels.
    connect(&window, &QWindow::screenChanged, this, [this, &window] {
        Panel& panel = panelOf(window);
        if (window.devicePixelRatio() != panel.ratio)
            applyRegions(panel);
    });
    Panel& panel = m_panels.emplace_back();
    panel.window = &window;
    panel.native = windowOf(window);
    selectEvents(panel);
    return panel;
}

void X11PanelWindowSystem::selectEvents(const Panel& panel)
{
    if (!m_events->isOpen())
        return;
    // Selected on this connection, beside whatever Qt selects on its own. Visibility changes whenever
    // another window passes over the panel, so it is heard only while the keyboard waits for it.
    // Its WM_STATE tells when the window manager has let go of it.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY
        | (panel.pendingFocus ? XCB_EVENT_MASK_VISIBILITY_CHANGE : 0)
        | (panel.passage == Passage::releasing ? XCB_EVENT_MASK_PROPERTY_CHANGE : 0);
    xcb_change_window_attributes(m_events->connection(), panel.native, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_events->connection());
}

bool X11PanelWindowSystem::isViewable(xcb_window_t native)
{
    xcb_connection_t* c = m_events->connection();
    X11Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, native), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool X11PanelWindowSystem::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        // Qt shows or hides the window itself: whatever a passage was doing, Qt hears of the window's
        // mapping from here on, and the level given at the show is read at the map.
        for (Panel& panel : m_panels) {
            if (panel.window != watched)
                continue;
            panel.unheardUnmaps = 0;
            panel.unheardMaps = 0;
            if (std::exchange(panel.passage, Passage::none) == Passage::releasing)
                selectEvents(panel);
        }
    }
    if (event->type() == QEvent::PlatformSurface
        && static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType()
            == QPlatformSurfaceEvent::SurfaceCreated) {
        // A new native window, not mapped yet, knows nothing of the old one's kind and shapes.
        for (Panel& panel : m_panels) {
            if (panel.window != watched)
                continue;
            panel.native = windowOf(*panel.window);
            panel.passage = Passage::none;
            panel.unheardUnmaps = 0;
            panel.unheardMaps = 0;
            selectEvents(panel);
            if (panel.level)
                setLevel(*panel.window, *panel.level);
            if (panel.reserved)
                applyReservedSpace(*panel.window, *panel.reserved);
            applyRegions(panel);
            applyNoShadow(panel);
            break;
        }
    }
    return PanelWindowSystem::eventFilter(watched, event);
}

void X11PanelWindowSystem::applyRegions(Panel& panel)
{
    if (!panel.window)
        return;
    panel.ratio = panel.window->devicePixelRatio();
    if (panel.input)
        applyInputRegion(*panel.window, *panel.input);
    if (panel.drawn)
        applyDrawnRegion(*panel.window, *panel.drawn);
}

X11PanelWindowSystem::Compositing X11PanelWindowSystem::readCompositing(
    xcb_connection_t* c, int screenNumber) const
{
    const xcb_atom_t selection = compositingSelection(c, screenNumber);
    if (selection == XCB_ATOM_NONE)
        return {};
    X11Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return {};
    Compositing compositing {.on = true};
    // The server hands every client a base of window ids that differ only under the mask it hands
    // this one: two windows of one client differ only there.
    X11Connection* x11 = X11Connection::shared();
    xcb_window_t check = XCB_WINDOW_NONE;
    if (x11
        && xcb_ewmh_get_supporting_wm_check_reply(
            x11->ewmh(), xcb_ewmh_get_supporting_wm_check(x11->ewmh(), x11->root()), &check, nullptr)
        && check != XCB_WINDOW_NONE) {
        const uint32_t mask = xcb_get_setup(c)->resource_id_mask;
        compositing.byWindowManager = ((owner->owner ^ check) & ~mask) == 0;
    }
    return compositing;
}

void X11PanelWindowSystem::setLevel(QWindow& window, Level level)
{
    X11Connection* x11 = X11Connection::shared();
    if (!x11)
        return;
    xcb_connection_t* c = x11->connection();
    xcb_ewmh_connection_t* ewmh = x11->ewmh();
    const xcb_window_t id = windowOf(window);
    panelOf(window).level = level;
    const bool dock = level != Level::desktopWidget;

    // A dock is stacked above normal windows by its kind. A dock kept below would still stay above
    // them with most window managers, so a desktop widget is a normal window kept below. A panel
    // over the dock shares the dock's layer as a kept-above utility window, shown after the dock
    // and so stacked over it.
    xcb_atom_t type = level == Level::dock ? ewmh->_NET_WM_WINDOW_TYPE_DOCK
        : level == Level::overDock         ? ewmh->_NET_WM_WINDOW_TYPE_UTILITY
                                           : ewmh->_NET_WM_WINDOW_TYPE_NORMAL;
    xcb_ewmh_set_wm_window_type(ewmh, id, 1, &type);

    const bool mapped = isMapped(c, id);
    if (!mapped) {
        // Read when the window is mapped: given every time, as the same window may be another level's.
        const uint32_t unmanaged = wantsUnmanaged(panelOf(window)) ? 1 : 0;
        xcb_change_window_attributes(c, id, XCB_CW_OVERRIDE_REDIRECT, &unmanaged);
    }
    if (mapped) {
        requestLevel(id, level);
    } else {
        // Read when the window manager takes the window on; Qt adds its own states to these.
        xcb_atom_t states[] = {dock ? ewmh->_NET_WM_STATE_ABOVE : ewmh->_NET_WM_STATE_BELOW,
            ewmh->_NET_WM_STATE_STICKY, ewmh->_NET_WM_STATE_SKIP_TASKBAR, ewmh->_NET_WM_STATE_SKIP_PAGER};
        xcb_ewmh_set_wm_state(ewmh, id, 4, states);
        xcb_ewmh_set_wm_desktop(ewmh, id, allDesktops);
    }
    xcb_flush(c);
}

void X11PanelWindowSystem::requestLevel(xcb_window_t native, Level level)
{
    X11Connection* x11 = X11Connection::shared();
    if (!x11)
        return;
    xcb_ewmh_connection_t* ewmh = x11->ewmh();
    const bool dock = level != Level::desktopWidget;
    const xcb_atom_t keep = dock ? ewmh->_NET_WM_STATE_ABOVE : ewmh->_NET_WM_STATE_BELOW;
    const xcb_atom_t drop = dock ? ewmh->_NET_WM_STATE_BELOW : ewmh->_NET_WM_STATE_ABOVE;
    // The window manager owns the state of a mapped window; it is asked, not overwritten. Asking for
    // what the window has already changes nothing.
    sendStateMessage(*x11, native, XCB_EWMH_WM_STATE_REMOVE, drop);
    sendStateMessage(*x11, native, XCB_EWMH_WM_STATE_ADD, keep, ewmh->_NET_WM_STATE_STICKY);
    sendStateMessage(*x11, native, XCB_EWMH_WM_STATE_ADD, ewmh->_NET_WM_STATE_SKIP_TASKBAR,
        ewmh->_NET_WM_STATE_SKIP_PAGER);
    xcb_ewmh_request_change_wm_desktop(
        ewmh, x11->screenNumber(), native, allDesktops, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
    xcb_flush(x11->connection());
}

void X11PanelWindowSystem::setInputRegion(QWindow& window, const QRegion& region)
{
    Panel& panel = panelOf(window);
    panel.input = region;
    panel.ratio = window.devicePixelRatio();
    applyInputRegion(window, region);
}

void X11PanelWindowSystem::applyInputRegion(QWindow& window, const QRegion& region)
{
    X11Connection* x11 = X11Connection::shared();
    if (!x11 || !ensureXFixes(x11->connection()))
        return;
    xcb_connection_t* c = x11->connection();
    const auto rectangles = deviceRectangles(region, window.devicePixelRatio());
    const xcb_xfixes_region_t shape = xcb_generate_id(c);
    xcb_xfixes_create_region(c, shape, uint32_t(rectangles.size()), rectangles.data());
    xcb_xfixes_set_window_shape_region(c, windowOf(window), XCB_SHAPE_SK_INPUT, 0, 0, shape);
    xcb_xfixes_destroy_region(c, shape);
    xcb_flush(c);
}

void X11PanelWindowSystem::setDrawnRegion(QWindow& window, const std::optional<QRegion>& region)
{
    Panel& panel = panelOf(window);
    panel.drawn = region;
    panel.ratio = window.devicePixelRatio();
    applyDrawnRegion(window, region);
}

void X11PanelWindowSystem::applyDrawnRegion(QWindow& window, const std::optional<QRegion>& region)
{
    X11Connection* x11 = X11Connection::shared();
    if (!x11)
        return;
    xcb_connection_t* c = x11->connection();
    const auto* extension = xcb_get_extension_data(c, &xcb_shape_id);
    if (!extension || !extension->present)
        return;
    const xcb_window_t id = windowOf(window);
    if (!region) {
        xcb_shape_mask(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, id, 0, 0, XCB_PIXMAP_NONE);
    } else {
        const auto rectangles = deviceRectangles(*region, window.devicePixelRatio());
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, id, 0, 0,
            uint32_t(rectangles.size()), rectangles.data());
    }
    xcb_flush(c);
}

bool X11PanelWindowSystem::isCompositing() const
{
    if (m_watching)
        return m_compositing.on;
    X11Connection* x11 = X11Connection::shared();
    return x11 && readCompositing(x11->connection(), x11->screenNumber()).on;
}

bool X11PanelWindowSystem::shadowsFollowShape() const
{
    if (m_watching)
        return m_compositing.byWindowManager;
    X11Connection* x11 = X11Connection::shared();
    return x11 && readCompositing(x11->connection(), x11->screenNumber()).byWindowManager;
}

namespace {

// picom (and compton before it) casts no shadow around a top-level window that says so. Under a window
// manager that frames its clients the top-level window is the outermost frame: the wish is written
// there too, and again on each new frame (a window manager started anew makes its own).
void sayNoShadow(X11Connection& x11, xcb_window_t window)
{
    const xcb_atom_t wish = x11.atom("_COMPTON_SHADOW");
    if (wish == XCB_ATOM_NONE || window == XCB_WINDOW_NONE || window == x11.root())
        return;
    const uint32_t none = 0;
    xcb_change_property(
        x11.connection(), XCB_PROP_MODE_REPLACE, window, wish, XCB_ATOM_CARDINAL, 32, 1, &none);
}

} // namespace

void X11PanelWindowSystem::setCastsNoShadow(QWindow& window)
{
    Panel& panel = panelOf(window);
    panel.castsNoShadow = true;
    applyNoShadow(panel);
}

void X11PanelWindowSystem::setPlacedGeometry(QWindow& window, const QRect& geometry)
{
    Panel& panel = panelOf(window);
    panel.placed = geometry;
    // The program's own size, when it is the lower one, is Qt's to hear.
    if (panel.lowered
        && (QSizeF(geometry.size()) * window.devicePixelRatio()).toSize() == panel.lowered->lower)
        panel.lowered.reset();
}

// xcompmgr with client-side shadows casts none around a see-through window, but it learns what the window
// is only when it maps it: the shadow it made when the window manager placed the frame before that stays,
// darkening everything inside the window (the Dock's, spanning the edge; a popout's corners), drawing a
// line along the edge while the bar is hidden, and left on the screen when the window goes. It
// drops a window's shadow and makes it anew when the window's size changes, which it hears through the
// root window in the order the server made the changes: after this map. So the window is made a pixel
// lower and given its size again, then put at the place the program put it last. The requests go out
// on Qt's connection once Qt hears of the map: after every request the program made before and before
// any it makes after, so the last word on the window's place and size stays the program's (Qt's own
// idea of them may be one the server reported before the program's last request, a popout moved and
// resized just before it was shown, and giving that would move the window there). Qt is not told of
// them, so it sends nothing of its own for them, and the size in between is kept from it, so that
// nothing is laid out or drawn for it.
void X11PanelWindowSystem::resizeOnceMapped(Panel& panel)
{
    X11Connection* x11 = X11Connection::shared();
    if (!x11)
        return;
    QWindow& window = *panel.window;
    const QRect placed = panel.placed.value_or(window.geometry());
    const QSize size = (QSizeF(placed.size()) * window.devicePixelRatio()).toSize();
    if (size.height() < 2)
        return;
    xcb_connection_t* c = x11->connection();
    const auto request = [&](const QSize& requested) {
        const uint32_t values[] = {uint32_t(requested.width()), uint32_t(requested.height())};
        return xcb_configure_window(
            c, panel.native, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values)
            .sequence;
    };
    Panel::Lowered lowered {size - QSize(0, 1)};
    lowered.lowering = request(lowered.lower);
    request(size);
    panel.lowered = lowered;
    // A window manager may keep a window it resizes on the screen (openbox does), while a hidden Dock
    // lies partly beyond the edge: it is put back where the program placed it.
    const QPoint at = nativeFromLogical(QPointF(placed.topLeft())).toPoint();
    const int32_t position[] = {at.x(), at.y()};
    xcb_configure_window(c, panel.native, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    xcb_flush(c);
}

namespace {

// Whether the server had taken the request of this sequence number before it sent the event (the
// event carries the low 16 bits of the last one taken).
bool takenBefore(const xcb_generic_event_t& event, uint32_t request)
{
    return int16_t(uint16_t(event.sequence - uint16_t(request))) >= 0;
}

} // namespace

bool X11PanelWindowSystem::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (m_panels.empty())
        return false;
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_MAP_NOTIFY || type == XCB_UNMAP_NOTIFY) {
        // The unmaps and maps of a window changing hands, which Qt is not to hear of.
        const bool unheard = isUnheard(*event);
        // Both carry the window whose events were selected, then the window mapped or unmapped; heard
        // once on the window itself.
        const auto* change = reinterpret_cast<const xcb_map_notify_event_t*>(event);
        const xcb_window_t changed = change->window;
        if (change->event != changed)
            return unheard;
        for (Panel& panel : m_panels) {
            if (!panel.window || panel.native != changed)
                continue;
            panel.lowered.reset();
            if (type == XCB_MAP_NOTIFY && panel.window->format().hasAlpha() && isCompositing()
                && !shadowsFollowShape())
                resizeOnceMapped(panel);
        }
        return unheard;
    }
    if (type != XCB_CONFIGURE_NOTIFY)
        return false;
    const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
    for (Panel& panel : m_panels) {
        if (!panel.lowered || panel.native != configure->window)
            continue;
        Panel::Lowered& lowered = *panel.lowered;
        // What the server reported before it took the lowering answers the program's own requests.
        if (!takenBefore(*event, lowered.lowering))
            return false;
        const QSize size(configure->width, configure->height);
        if (size == lowered.lower) {
            lowered.heard = true;
            return true;
        }
        // The window manager answers requests in order: past the lower size comes the one given back
        // (or a later one of the program's). What it reported before the lower size may come after the
        // server took both requests, where the window manager is slow.
        if (lowered.heard)
            panel.lowered.reset();
        return false;
    }
    return false;
}

void X11PanelWindowSystem::applyNoShadow(const Panel& panel)
{
    X11Connection* x11 = X11Connection::shared();
    if (!x11 || !panel.castsNoShadow)
        return;
    sayNoShadow(*x11, panel.native);
    sayNoShadow(*x11, topLevelOf(x11->connection(), panel.native));
    xcb_flush(x11->connection());
}

// Over a full-screen window. --------------------------------------------------------------------
//
// Window managers keep a full-screen window in front above every dock (openbox, xfwm4 and muffin put it
// in a layer of its own over theirs), whatever the dock's state asks, and they keep the windows they
// manage in their layers whatever a client restacks. A window they leave alone (override-redirect) is
// stacked by the program itself, above all they manage: the dock over a full-screen window is such a
// window for as long as it shows there, and so are the popouts and panels shown over it meanwhile; then
// each is given back to the window manager, which takes it on as the dock or popout it was.

void X11PanelWindowSystem::setOverFullscreen(QWindow& window, bool over)
{
    Panel& panel = panelOf(window);
    if (panel.overFullscreen != over) {
        panel.overFullscreen = over;
        for (Panel& each : m_panels) {
            if (each.window)
                updateManagement(each);
        }
    }
    // Where the dock is left alone already (a window manager that keeps docks in bars), it is raised.
    if (over && m_events->isOpen())
        raiseUnmanaged();
}

bool X11PanelWindowSystem::isOverFullscreen() const
{
    return std::any_of(m_panels.cbegin(), m_panels.cend(),
        [](const Panel& panel) { return panel.window && panel.overFullscreen; });
}

bool X11PanelWindowSystem::wantsUnmanaged(const Panel& panel) const
{
    if (panel.owner || panel.level == Level::overDock)
        return isOverFullscreen() && !m_restacksOverUnmanaged;
    return panel.level == Level::dock
        && (m_docksInBars || (panel.overFullscreen && !m_restacksOverUnmanaged));
}

void X11PanelWindowSystem::updateManagement(Panel& panel)
{
    X11Connection* x11 = X11Connection::shared();
    // A window on its way picks up what is wanted once it is there.
    if (!x11 || !m_events->isOpen() || !panel.window || panel.passage != Passage::none)
        return;
    xcb_connection_t* c = x11->connection();
    const bool wanted = wantsUnmanaged(panel);
    X11Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, panel.native), nullptr));
    if (!attributes || bool(attributes->override_redirect) == wanted)
        return;
    if (attributes->map_state == XCB_MAP_STATE_UNMAPPED) {
        // Read when it is mapped.
        const uint32_t unmanaged = wanted ? 1 : 0;
        xcb_change_window_attributes(c, panel.native, XCB_CW_OVERRIDE_REDIRECT, &unmanaged);
        xcb_flush(c);
        return;
    }
    // Managed by a window manager that runs (one that went may have left its WM_STATE behind), it waits
    // for the window manager to let go of it: what tells of that is heard before the window is unmapped.
    X11Reply<xcb_get_window_attributes_reply_t> root(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, x11->root()), nullptr));
    const bool managed = !attributes->override_redirect && root
        && (root->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) && isManaged(panel.native);
    if (managed) {
        panel.passage = Passage::releasing;
        selectEvents(panel);
        X11Reply<xcb_get_input_focus_reply_t> selected(xcb_get_input_focus_reply(
            m_events->connection(), xcb_get_input_focus(m_events->connection()), nullptr));
    }
    ++panel.unheardUnmaps;
    xcb_unmap_window(c, panel.native);
    xcb_flush(c);
    if (!managed)
        mapAgain(panel);
}

void X11PanelWindowSystem::followPassage(Panel& panel)
{
    X11Connection* x11 = X11Connection::shared();
    if (!x11 || panel.passage != Passage::releasing)
        return;
    // Let go: its WM_STATE is gone or says withdrawn, and the window is the root's child again where the
    // window manager framed it.
    xcb_connection_t* c = x11->connection();
    if (isManaged(panel.native))
        return;
    X11Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, panel.native), nullptr));
    if (tree && tree->parent != tree->root)
        return;
    panel.passage = Passage::none;
    selectEvents(panel);
    mapAgain(panel);
}

bool X11PanelWindowSystem::isManaged(xcb_window_t native) const
{
    X11Connection* x11 = X11Connection::shared();
    xcb_connection_t* c = x11->connection();
    const xcb_atom_t wmState = x11->atom("WM_STATE");
    X11Reply<xcb_get_property_reply_t> state(
        xcb_get_property_reply(c, xcb_get_property(c, 0, native, wmState, wmState, 0, 1), nullptr));
    return state && xcb_get_property_value_length(state.get()) >= 4
        && *static_cast<const uint32_t*>(xcb_get_property_value(state.get())) != XCB_ICCCM_WM_STATE_WITHDRAWN;
}

void X11PanelWindowSystem::mapAgain(Panel& panel)
{
    X11Connection* x11 = X11Connection::shared();
    if (!x11 || !panel.window)
        return;
    xcb_connection_t* c = x11->connection();
    const bool unmanaged = wantsUnmanaged(panel);
    const uint32_t redirect = unmanaged ? 1 : 0;
    xcb_change_window_attributes(c, panel.native, XCB_CW_OVERRIDE_REDIRECT, &redirect);
    // The window manager dropped its state when it let go of it, and reads it anew when it takes the
    // window on again.
    if (panel.owner)
        setPopoutLevel(*panel.window, *panel.owner);
    else if (panel.level)
        setLevel(*panel.window, *panel.level);
    // Hidden meanwhile, it stays so.
    if (!panel.window->isVisible()) {
        xcb_flush(c);
        return;
    }
    if (unmanaged) {
        // Where the program put it, whatever the window manager made of its requests while it let go.
        const QRect geometry
            = nativeFromLogical(QRectF(panel.placed.value_or(panel.window->geometry()))).toAlignedRect();
        const uint32_t values[] = {uint32_t(geometry.x()), uint32_t(geometry.y()), uint32_t(geometry.width()),
            uint32_t(geometry.height())};
        xcb_configure_window(c, panel.native,
            XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
            values);
    }
    panel.passage = Passage::mapping;
    ++panel.unheardMaps;
    xcb_map_window(c, panel.native);
    xcb_flush(c);
}

bool X11PanelWindowSystem::isUnheard(const xcb_generic_event_t& event)
{
    const uint8_t type = event.response_type & 0x7f;
    if (type != XCB_UNMAP_NOTIFY && type != XCB_MAP_NOTIFY)
        return false;
    // Only what the window itself is told: Qt follows its windows' mapping by that alone.
    xcb_window_t window = XCB_WINDOW_NONE;
    xcb_window_t told = XCB_WINDOW_NONE;
    if (type == XCB_UNMAP_NOTIFY) {
        const auto& unmap = reinterpret_cast<const xcb_unmap_notify_event_t&>(event);
        window = unmap.window;
        told = unmap.event;
    } else {
        const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(event);
        window = map.window;
        told = map.event;
    }
    if (window != told)
        return false;
    for (Panel& panel : m_panels) {
        if (!panel.window || panel.native != window)
            continue;
        int& unheard = type == XCB_UNMAP_NOTIFY ? panel.unheardUnmaps : panel.unheardMaps;
        if (unheard == 0)
            return false;
        --unheard;
        return true;
    }
    return false;
}

// The popout's own requests. ------------------------------------------------------------------

namespace {

// Whether the window manager may give the window the keyboard (ICCCM's input hint).
void setInputHint(xcb_connection_t* c, xcb_window_t window, bool takesInput)
{
    xcb_icccm_wm_hints_t hints {};
    X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c,
        xcb_get_property(
            c, false, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, XCB_ICCCM_NUM_WM_HINTS_ELEMENTS),
        nullptr));
    if (reply)
        xcb_icccm_get_wm_hints_from_reply(&hints, reply.get());
    xcb_icccm_wm_hints_set_input(&hints, takesInput);
    xcb_icccm_set_wm_hints(c, window, &hints);
}

// At the click's own time, so the server takes it as the user's wish (a later request would be refused
// with the time of an earlier one).
void setInputFocus(xcb_connection_t* c, xcb_window_t window, quint32 serverTime)
{
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, window, serverTime ? serverTime : XCB_CURRENT_TIME);
    xcb_flush(c);
}

bool windowExists(xcb_connection_t* c, xcb_window_t window)
{
    X11Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    return bool(attributes);
}

} // namespace

void X11PanelWindowSystem::setPopoutLevel(QWindow& window, QWindow& owner)
{
    X11Connection* x11 = X11Connection::shared();
    if (!x11)
        return;
    xcb_connection_t* c = x11->connection();
    xcb_ewmh_connection_t* ewmh = x11->ewmh();
    const xcb_window_t id = windowOf(window);
    xcb_atom_t type = ewmh->_NET_WM_WINDOW_TYPE_UTILITY;
    xcb_ewmh_set_wm_window_type(ewmh, id, 1, &type);
    const xcb_window_t ownerID = windowOf(owner);
    xcb_icccm_set_wm_transient_for(c, id, ownerID);
    xcb_atom_t states[] = {ewmh->_NET_WM_STATE_ABOVE, ewmh->_NET_WM_STATE_STICKY,
        ewmh->_NET_WM_STATE_SKIP_TASKBAR, ewmh->_NET_WM_STATE_SKIP_PAGER};
    xcb_ewmh_set_wm_state(ewmh, id, 4, states);
    xcb_ewmh_set_wm_desktop(ewmh, id, allDesktops);
    setInputHint(c, id, false);
    Panel& panel = panelOf(window);
    panel.owner = &owner;
    if (!isMapped(c, id)) {
        // Over a dock shown over a full-screen window, a popout is shown as the dock is.
        const uint32_t unmanaged = wantsUnmanaged(panel) ? 1 : 0;
        xcb_change_window_attributes(c, id, XCB_CW_OVERRIDE_REDIRECT, &unmanaged);
    }
    xcb_flush(c);
}

void X11PanelWindowSystem::stackAbove(QWindow& window, QWindow& sibling)
{
    X11Connection* x11 = X11Connection::shared();
    if (!x11)
        return;
    xcb_connection_t* c = x11->connection();
    const xcb_window_t id = windowOf(window);
    const xcb_window_t siblingID = windowOf(sibling);
    const auto unmanaged = [&](xcb_window_t native) {
        X11Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, native), nullptr));
        return attributes && attributes->override_redirect;
    };
    if (unmanaged(id)) {
        // The window manager leaves the window alone: it is stacked here, directly over the sibling
        // where the window manager leaves that alone too (a sibling it framed is no sibling on the
        // server), else over everything.
        const bool besideSibling = unmanaged(siblingID) && isMapped(c, siblingID);
        const uint32_t above[] = {siblingID, XCB_STACK_MODE_ABOVE};
        xcb_configure_window(c, id,
            besideSibling ? XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE
                          : XCB_CONFIG_WINDOW_STACK_MODE,
            besideSibling ? above : above + 1);
        xcb_flush(c);
        return;
    }
    // Asked of the window manager, which owns the stacking of the windows it frames.
    xcb_ewmh_request_restack_window(x11->ewmh(), x11->screenNumber(), id, siblingID, XCB_STACK_MODE_ABOVE);
    xcb_flush(c);
}

std::optional<quint64> X11PanelWindowSystem::giveKeyboardFocus(QWindow& window, quint32 serverTime)
{
    X11Connection* x11 = X11Connection::shared();
    if (!x11)
        return std::nullopt;
    xcb_connection_t* c = x11->connection();
    std::optional<quint64> former;
    xcb_window_t active = XCB_WINDOW_NONE;
    if (xcb_ewmh_get_active_window_reply(
            x11->ewmh(), xcb_ewmh_get_active_window(x11->ewmh(), x11->screenNumber()), &active, nullptr)
        && active != XCB_WINDOW_NONE)
        former = active;
    const xcb_window_t id = windowOf(window);
    setInputHint(c, id, true);
    xcb_flush(c);
    if (!m_events->isOpen()) {
        setInputFocus(c, id, serverTime);
        return former;
    }
    // Visibility is heard before the window is looked at, so a window that becomes viewable after the
    // look is reported.
    Panel& panel = panelOf(window);
    panel.pendingFocus = serverTime;
    selectEvents(panel);
    givePendingFocus(panel);
    // Waiting for the look's reply may have read events in that no notifier announces.
    m_events->drain();
    return former;
}

void X11PanelWindowSystem::givePendingFocus(Panel& panel)
{
    X11Connection* x11 = X11Connection::shared();
    // A visibility report may be older than the window's last unmapping: the window is looked at again.
    if (!x11 || !panel.pendingFocus || !isViewable(panel.native))
        return;
    const quint32 serverTime = *std::exchange(panel.pendingFocus, std::nullopt);
    selectEvents(panel);
    setInputFocus(x11->connection(), panel.native, serverTime);
}

void X11PanelWindowSystem::returnKeyboardFocus(QWindow& window, std::optional<quint64> former)
{
    X11Connection* x11 = X11Connection::shared();
    if (!x11)
        return;
    xcb_connection_t* c = x11->connection();
    Panel& panel = panelOf(window);
    if (std::exchange(panel.pendingFocus, std::nullopt))
        selectEvents(panel);
    setInputHint(c, windowOf(window), false);
    if (former && windowExists(c, xcb_window_t(*former)))
        xcb_ewmh_request_change_active_window(x11->ewmh(), x11->screenNumber(), xcb_window_t(*former),
            XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, XCB_CURRENT_TIME, XCB_WINDOW_NONE);
    xcb_flush(c);
}

// Reserved space. --------------------------------------------------------------------------------

namespace {

// The strut of a band: how far it reaches in from the edge of the monitors taken together, and the
// stretch along that edge it covers (first and last pixel), in device pixels. A band on a screen whose
// edge is not theirs (a shorter screen beside a taller one) reaches in from their edge across the rest.
// Window managers measure struts from the monitors' edges, not from the root window's where the
// framebuffer is larger than the monitors (openbox, xfwm4 and icewm all do): a strut measured from the
// root's bottom then reserves the root's part below the monitors over again (openbox keeps half the
// monitor for a strut over half its height), and the work area they write leaves the monitor's lower
// part out.
xcb_ewmh_wm_strut_partial_t strutOf(
    const PanelWindowSystem::ReservedSpace& space, const QRect& band, const QRect& monitors)
{
    const auto clamped
        = [](qint64 value, qint64 high) { return uint32_t(std::clamp<qint64>(value, 0, high)); };
    const auto last
        = [&](qint64 first, qint64 length, qint64 high) { return clamped(first + length - 1, high); };
    const qint64 right = qint64(monitors.x()) + monitors.width();
    const qint64 bottom = qint64(monitors.y()) + monitors.height();
    xcb_ewmh_wm_strut_partial_t strut {};
    switch (space.edge) {
    case DockEdge::left:
        strut.left = clamped(qint64(band.x()) + band.width() - monitors.x(), monitors.width());
        strut.left_start_y = clamped(band.y(), bottom);
        strut.left_end_y = last(band.y(), band.height(), bottom);
        break;
    case DockEdge::bottom:
        strut.bottom = clamped(bottom - band.y(), monitors.height());
        strut.bottom_start_x = clamped(band.x(), right);
        strut.bottom_end_x = last(band.x(), band.width(), right);
        break;
    case DockEdge::right:
        strut.right = clamped(right - band.x(), monitors.width());
        strut.right_start_y = clamped(band.y(), bottom);
        strut.right_end_y = last(band.y(), band.height(), bottom);
        break;
    }
    return strut;
}

// The monitors taken together, in device pixels; the root window where Qt knows of none.
QRect monitorsExtent(const QSize& root)
{
    QRect extent;
    for (const QScreen* screen : QGuiApplication::screens())
        extent |= nativeGeometry(*screen);
    return extent.isEmpty() ? QRect(QPoint(0, 0), root) : extent;
}

} // namespace

void X11PanelWindowSystem::setReservedSpace(QWindow& window, const std::optional<ReservedSpace>& space)
{
    panelOf(window).reserved = space;
    applyReservedSpace(window, space);
}

void X11PanelWindowSystem::applyReservedSpace(QWindow& window, const std::optional<ReservedSpace>& space)
{
    X11Connection* x11 = X11Connection::shared();
    if (!x11)
        return;
    if (m_docksInBars && isUnmanagedDock(panelOf(window))) {
        reserveInBar(space);
        return;
    }
    // The window manager answers with a new work area.
    explainsWorkArea();
    xcb_connection_t* c = x11->connection();
    xcb_ewmh_connection_t* ewmh = x11->ewmh();
    const xcb_window_t id = windowOf(window);
    if (!space) {
        xcb_delete_property(c, id, ewmh->_NET_WM_STRUT_PARTIAL);
        xcb_delete_property(c, id, ewmh->_NET_WM_STRUT);
        xcb_flush(c);
        return;
    }
    X11Reply<xcb_get_geometry_reply_t> root(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, x11->root()), nullptr));
    if (!root)
        return;
    // Rounded outward: a window never ends on a pixel of the band.
    const QRect band
        = nativeFromLogical(ScreenCoordinates::ofPrimaryScreen().fromScreen(space->band)).toAlignedRect();
    const xcb_ewmh_wm_strut_partial_t strut
        = strutOf(*space, band, monitorsExtent(QSize(root->width, root->height)));
    xcb_ewmh_set_wm_strut_partial(ewmh, id, strut);
    xcb_ewmh_set_wm_strut(ewmh, id, strut.left, strut.right, strut.top, strut.bottom);
    xcb_flush(c);
}

// A window manager that keeps docks in bars of its own. -----------------------------------------

void X11PanelWindowSystem::readWindowManagerKind()
{
    const QByteArray name = readWindowManagerName();
    m_docksInBars = name == "i3";
    // muffin ("Mutter (Muffin)") stacks the windows it manages back over those it leaves alone whenever
    // its stacking changes: a bar left to the program over a full-screen window would come and go.
    m_restacksOverUnmanaged = name == "Mutter (Muffin)";
}

QByteArray X11PanelWindowSystem::readWindowManagerName()
{
    if (!m_events->isOpen() || !X11Connection::shared())
        return {};
    xcb_connection_t* c = m_events->connection();
    xcb_ewmh_connection_t* ewmh = X11Connection::shared()->ewmh();
    const auto check = cardinals(c, m_events->root(), ewmh->_NET_SUPPORTING_WM_CHECK);
    if (!check || check->isEmpty() || check->first() == XCB_WINDOW_NONE)
        return {};
    X11Reply<xcb_get_property_reply_t> name(xcb_get_property_reply(
        c, xcb_get_property(c, 0, check->first(), ewmh->_NET_WM_NAME, ewmh->UTF8_STRING, 0, 64), nullptr));
    if (!name || name->format != 8)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(name.get())),
        xcb_get_property_value_length(name.get()));
}

bool X11PanelWindowSystem::isUnmanagedDock(const Panel& panel) const
{
    if (panel.level != Level::dock || !m_events->isOpen())
        return false;
    xcb_connection_t* c = m_events->connection();
    X11Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, panel.native), nullptr));
    return attributes && attributes->override_redirect;
}

void X11PanelWindowSystem::raiseUnmanaged()
{
    xcb_connection_t* c = m_events->connection();
    const auto raise = [&](bool docks) {
        for (const Panel& panel : m_panels) {
            if (!panel.window || (panel.level == Level::dock) != docks || !wantsUnmanaged(panel))
                continue;
            X11Reply<xcb_get_window_attributes_reply_t> attributes(
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, panel.native), nullptr));
            if (attributes && attributes->override_redirect) {
                const uint32_t above = XCB_STACK_MODE_ABOVE;
                xcb_configure_window(c, panel.native, XCB_CONFIG_WINDOW_STACK_MODE, &above);
            }
        }
    };
    raise(true);
    raise(false);
    xcb_flush(c);
}

void X11PanelWindowSystem::reserveInBar(const std::optional<ReservedSpace>& space)
{
    if (!m_events->isOpen())
        return;
    xcb_connection_t* c = m_events->connection();
    X11Connection& x11 = *X11Connection::shared();
    xcb_ewmh_connection_t* ewmh = x11.ewmh();
    // Such a window manager has bars only along the top and bottom: a side band is not reserved, and
    // the windows keep the whole screen.
    if (!space || space->edge != DockEdge::bottom) {
        if (m_bandWindow != XCB_WINDOW_NONE) {
            xcb_destroy_window(c, m_bandWindow);
            m_bandWindow = XCB_WINDOW_NONE;
            m_bandPixels = QRect();
            xcb_flush(c);
        }
        return;
    }
    X11Reply<xcb_get_geometry_reply_t> root(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, m_events->root()), nullptr));
    if (!root)
        return;
    const QRect band
        = nativeFromLogical(ScreenCoordinates::ofPrimaryScreen().fromScreen(space->band)).toAlignedRect();
    // The whole band, also where another program's dock (i3bar) lies in it: i3 stacks the docks of its
    // bar in an order of its own, and the bar stays within the band whichever lies nearer the edge.
    const QRect rest = band;
    if (m_bandWindow != XCB_WINDOW_NONE && rest == m_bandPixels)
        return;
    const xcb_ewmh_wm_strut_partial_t strut
        = strutOf(*space, band, monitorsExtent(QSize(root->width, root->height)));
    // Made anew at another size, with the background that lies there.
    if (m_bandWindow != XCB_WINDOW_NONE)
        xcb_destroy_window(c, m_bandWindow);
    m_bandPixels = rest;
    m_bandWindow = xcb_generate_id(c);
    // Beside the bar it shows the desktop's background where a program has set one, as it would show
    // there without a band.
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < m_events->screenNumber() && screens.rem; ++i)
        xcb_screen_next(&screens);
    const xcb_screen_t* screen = screens.rem ? screens.data : nullptr;
    xcb_pixmap_t background = XCB_PIXMAP_NONE;
    const xcb_atom_t rootPixmap = x11.atom("_XROOTPMAP_ID");
    if (rootPixmap != XCB_ATOM_NONE && screen) {
        X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            c, xcb_get_property(c, 0, m_events->root(), rootPixmap, XCB_ATOM_PIXMAP, 0, 1), nullptr));
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 4) {
            const xcb_pixmap_t wallpaper
                = *static_cast<const xcb_pixmap_t*>(xcb_get_property_value(reply.get()));
            background = xcb_generate_id(c);
            xcb_create_pixmap(c, screen->root_depth, background, m_events->root(), uint16_t(rest.width()),
                uint16_t(rest.height()));
            // Black where the wallpaper's pixmap turns out to be gone.
            const xcb_gcontext_t gc = xcb_generate_id(c);
            const uint32_t black = screen->black_pixel;
            xcb_create_gc(c, gc, background, XCB_GC_FOREGROUND, &black);
            const xcb_rectangle_t whole {0, 0, uint16_t(rest.width()), uint16_t(rest.height())};
            xcb_poly_fill_rectangle(c, background, gc, 1, &whole);
            xcb_copy_area(c, wallpaper, background, gc, int16_t(rest.x()), int16_t(rest.y()), 0, 0,
                uint16_t(rest.width()), uint16_t(rest.height()));
            xcb_free_gc(c, gc);
        }
    }
    const uint32_t mask
        = (background != XCB_PIXMAP_NONE ? XCB_CW_BACK_PIXMAP : XCB_CW_BACK_PIXEL) | XCB_CW_EVENT_MASK;
    const uint32_t values[]
        = {background != XCB_PIXMAP_NONE ? background : (screen ? screen->black_pixel : 0),
            XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, m_bandWindow, m_events->root(), int16_t(rest.x()),
        int16_t(rest.y()), uint16_t(rest.width()), uint16_t(rest.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
        XCB_COPY_FROM_PARENT, mask, values);
    if (background != XCB_PIXMAP_NONE)
        xcb_free_pixmap(c, background);
    // Told apart from another program's panel as this program's own window, and never given the keyboard.
    // All on the connection that maps it, so the window manager reads it all when it takes it on.
    const auto setCardinals
        = [&](xcb_atom_t property, xcb_atom_t type, const uint32_t* values, uint32_t count) {
              xcb_change_property(c, XCB_PROP_MODE_REPLACE, m_bandWindow, property, type, 32, count, values);
          };
    const uint32_t dockType = ewmh->_NET_WM_WINDOW_TYPE_DOCK;
    setCardinals(ewmh->_NET_WM_WINDOW_TYPE, XCB_ATOM_ATOM, &dockType, 1);
    const uint32_t pid = uint32_t(getpid());
    setCardinals(ewmh->_NET_WM_PID, XCB_ATOM_CARDINAL, &pid, 1);
    const uint32_t partial[] = {strut.left, strut.right, strut.top, strut.bottom, strut.left_start_y,
        strut.left_end_y, strut.right_start_y, strut.right_end_y, strut.top_start_x, strut.top_end_x,
        strut.bottom_start_x, strut.bottom_end_x};
    setCardinals(ewmh->_NET_WM_STRUT_PARTIAL, XCB_ATOM_CARDINAL, partial, 12);
    const QByteArray name = ownClass();
    const QByteArray windowClass = name + '\0' + name + '\0';
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, m_bandWindow, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
        uint32_t(windowClass.size()), windowClass.constData());
    xcb_icccm_wm_hints_t hints {};
    xcb_icccm_wm_hints_set_input(&hints, false);
    xcb_icccm_set_wm_hints(c, m_bandWindow, &hints);
    xcb_map_window(c, m_bandWindow);
    xcb_flush(c);
}

} // namespace pelvane
