#include "platform/linux/X11TrayColors.h"

#include "platform/linux/X11EventStream.h"
#include "platform/linux/X11Image.h"
#include "platform/linux/X11Reply.h"
#include "platform/linux/X11XFixes.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWindow>
#include <xcb/xfixes.h>

#include <algorithm>
#include <utility>

namespace pelvane {

namespace {

xcb_atom_t intern(xcb_connection_t* c, const QByteArray& name)
{
    X11Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr));
    return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// How far around the icon its background is read, in pixels: the icon's own edge may be drawn on.
constexpr int surroundWidth = 2;

} // namespace

X11TrayColors::X11TrayColors(QObject* parent)
    : TrayColors(parent)
    , m_events(new X11EventStream(this))
{
    if (!m_events->isOpen())
        return;
    xcb_connection_t* c = m_events->connection();
    if (!speaksXFixes(c))
        return;
    m_xfixesFirstEvent = xcb_get_extension_data(c, &xcb_xfixes_id)->first_event;
    m_selection = intern(c, "_NET_SYSTEM_TRAY_S" + QByteArray::number(m_events->screenNumber()));
    m_colors = intern(c, "_NET_SYSTEM_TRAY_COLORS");
    if (m_selection == XCB_ATOM_NONE || m_colors == XCB_ATOM_NONE)
        return;
    xcb_xfixes_select_selection_input(c, m_events->root(), m_selection,
        XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    // Read after selecting, so a change in between is not missed.
    read();
    m_events->start([this](const xcb_generic_event_t& event) { handle(event); },
        [this] {
            if (m_backgroundStale)
                readBackground();
        });
    if (m_backgroundStale)
        readBackground();
}

X11TrayColors::~X11TrayColors() = default;

std::optional<QColor> X11TrayColors::foregroundOf(const QList<quint32>& values)
{
    if (values.size() < 3)
        return std::nullopt;
    const auto channel = [](quint32 value) { return int(std::min<quint32>(value, 65535) >> 8); };
    return QColor(channel(values[0]), channel(values[1]), channel(values[2]));
}

std::optional<QColor> X11TrayColors::surroundOf(const QImage& image, const QRect& hole)
{
    QList<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!hole.contains(x, y))
                pixels.append(image.pixel(x, y));
        }
    }
    if (pixels.isEmpty())
        return std::nullopt;
    const auto middle = pixels.begin() + pixels.size() / 2;
    std::ranges::nth_element(pixels, middle, {}, [](QRgb pixel) { return qGray(pixel); });
    return QColor::fromRgb(qRgb(qRed(*middle), qGreen(*middle), qBlue(*middle)));
}

void X11TrayColors::refresh()
{
    if (m_icon != XCB_WINDOW_NONE)
        readBackground();
}

void X11TrayColors::handle(const xcb_generic_event_t& event)
{
    const uint8_t type = event.response_type & 0x7f;
    if (type == m_xfixesFirstEvent + XCB_XFIXES_SELECTION_NOTIFY) {
        read();
    } else if (type == XCB_PROPERTY_NOTIFY) {
        const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (notify.window == m_owner && notify.atom == m_colors)
            read();
    } else if (type == XCB_REPARENT_NOTIFY) {
        const auto& notify = reinterpret_cast<const xcb_reparent_notify_event_t&>(event);
        if (notify.window == m_icon && notify.parent == m_events->root())
            forgetIcon();
        else if (notify.window == m_icon)
            follow(m_icon, notify.parent);
        // The window manager never takes a window that bypasses it; a tray does.
        else if (m_icon == XCB_WINDOW_NONE && notify.override_redirect && notify.parent != m_events->root()
            && isOurs(notify.window))
            follow(notify.window, notify.parent);
    } else if (type == XCB_DESTROY_NOTIFY) {
        if (reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window == m_icon)
            forgetIcon();
    } else if (type == XCB_MAP_NOTIFY || type == XCB_UNMAP_NOTIFY || type == XCB_CONFIGURE_NOTIFY) {
        // The three events start alike: the window told of follows the one the event was sent for.
        const xcb_window_t window = reinterpret_cast<const xcb_map_notify_event_t&>(event).window;
        if (m_icon != XCB_WINDOW_NONE && (window == m_icon || window == m_embedder))
            m_backgroundStale = true;
    }
}

bool X11TrayColors::isOurs(xcb_window_t window) const
{
    const QWindowList windows = QGuiApplication::allWindows();
    return std::ranges::any_of(
        windows, [&](QWindow* ours) { return ours->handle() && xcb_window_t(ours->winId()) == window; });
}

void X11TrayColors::findIcon()
{
    xcb_connection_t* c = m_events->connection();
    // Every request first, then every reply.
    struct Pending {
        xcb_window_t window;
        xcb_query_tree_cookie_t tree;
        xcb_get_window_attributes_cookie_t attributes;
    };
    QList<Pending> pending;
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (!window->handle() || !window->isTopLevel())
            continue;
        const auto id = xcb_window_t(window->winId());
        pending.append({id, xcb_query_tree(c, id), xcb_get_window_attributes(c, id)});
    }
    xcb_window_t icon = XCB_WINDOW_NONE;
    xcb_window_t embedder = XCB_WINDOW_NONE;
    for (const Pending& window : pending) {
        X11Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, window.tree, nullptr));
        X11Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, window.attributes, nullptr));
        if (icon == XCB_WINDOW_NONE && tree && attributes && attributes->override_redirect
            && tree->parent != m_events->root()) {
            icon = window.window;
            embedder = tree->parent;
        }
    }
    if (icon != XCB_WINDOW_NONE)
        follow(icon, embedder);
}

void X11TrayColors::select(xcb_window_t window)
{
    // One window may be several of these at once (a tray that holds icons in the window that owns its
    // selection): the events are those of all it is.
    uint32_t mask = XCB_EVENT_MASK_NO_EVENT;
    if (window == m_owner)
        mask |= XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (window == m_icon || window == m_embedder)
        mask |= XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    if (window == m_events->root() && m_watchesRoot)
        mask |= XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // A window that is gone by now answers with an error, which the event handler passes over.
    xcb_change_window_attributes(m_events->connection(), window, XCB_CW_EVENT_MASK, &mask);
}

void X11TrayColors::follow(xcb_window_t icon, xcb_window_t embedder)
{
    const xcb_window_t formerIcon = std::exchange(m_icon, icon);
    const xcb_window_t formerEmbedder = std::exchange(m_embedder, embedder);
    for (const xcb_window_t window : {formerIcon, formerEmbedder, icon, embedder}) {
        if (window != XCB_WINDOW_NONE)
            select(window);
    }
    watchRoot();
    m_backgroundStale = true;
}

void X11TrayColors::forgetIcon()
{
    follow(XCB_WINDOW_NONE, XCB_WINDOW_NONE);
}

void X11TrayColors::watchRoot()
{
    // While a tray is there and holds no icon of ours, the root tells when it takes one in. Qt makes
    // the icon's window when it sees the tray, which may be before or after this connection hears of it.
    const bool watch = m_owner != XCB_WINDOW_NONE && m_icon == XCB_WINDOW_NONE;
    if (watch == m_watchesRoot)
        return;
    m_watchesRoot = watch;
    select(m_events->root());
    if (watch)
        findIcon();
}

void X11TrayColors::readBackground()
{
    m_backgroundStale = false;
    std::optional<QColor> background;
    xcb_connection_t* c = m_events->connection();
    if (m_icon != XCB_WINDOW_NONE) {
        const xcb_get_window_attributes_cookie_t attributesCookie = xcb_get_window_attributes(c, m_icon);
        const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(c, m_icon);
        const xcb_translate_coordinates_cookie_t originCookie
            = xcb_translate_coordinates(c, m_icon, m_events->root(), 0, 0);
        const xcb_get_geometry_cookie_t rootCookie = xcb_get_geometry(c, m_events->root());
        X11Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, attributesCookie, nullptr));
        X11Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryCookie, nullptr));
        X11Reply<xcb_translate_coordinates_reply_t> origin(
            xcb_translate_coordinates_reply(c, originCookie, nullptr));
        X11Reply<xcb_get_geometry_reply_t> root(xcb_get_geometry_reply(c, rootCookie, nullptr));
        if (attributes && geometry && origin && root && attributes->map_state == XCB_MAP_STATE_VIEWABLE) {
            const QRect icon(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
            // Only what is on the screen: an icon at its edge is read on its other sides.
            const QRect around = icon.adjusted(-surroundWidth, -surroundWidth, surroundWidth, surroundWidth)
                & QRect(0, 0, root->width, root->height);
            const QImage image = around.isEmpty() ? QImage() : readRoot(around);
            if (!image.isNull())
                background = surroundOf(image, icon.translated(-around.topLeft()));
        }
    }
    if (background != m_background) {
        m_background = background;
        emit changed();
    }
    // Events that came in while the replies were awaited are queued, not announced by the socket; a
    // newer reading they call for comes after this one.
    m_events->drain();
}

QImage X11TrayColors::readRoot(const QRect& rect) const
{
    return readX11Image(m_events->connection(), m_events->root(), rect);
}

void X11TrayColors::read()
{
    xcb_connection_t* c = m_events->connection();
    X11Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, m_selection), nullptr));
    const xcb_window_t now = owner ? owner->owner : xcb_window_t(XCB_WINDOW_NONE);
    if (now != m_owner) {
        m_owner = now;
        // Its colours may change while it owns the tray.
        if (m_owner != XCB_WINDOW_NONE)
            select(m_owner);
        watchRoot();
    }
    std::optional<QColor> foreground;
    if (m_owner != XCB_WINDOW_NONE) {
        X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            c, xcb_get_property(c, 0, m_owner, m_colors, XCB_ATOM_CARDINAL, 0, 12), nullptr));
        if (reply && reply->format == 32) {
            const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
            const int count = xcb_get_property_value_length(reply.get()) / 4;
            foreground = foregroundOf(QList<quint32>(values, values + count));
        }
    }
    xcb_flush(c);
    if (foreground == m_foreground)
        return;
    m_foreground = foreground;
    emit changed();
}

} // namespace pelvane
