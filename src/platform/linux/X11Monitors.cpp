/*
 * Keeps a list of the server's monitors and signals when a new reading differs. Change notices
 * arrive on a separate event connection, while the lists are read on the application's shared
 * connection. The constructor selects the events, waits until the server has handled that, takes
 * the first reading without a signal, and only then starts the stream. If a check fails on the
 * way, the list stays without a value and nothing is watched.
 */
#include "platform/linux/X11Monitors.h"

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11EventStream.h"
#include "platform/linux/X11Reply.h"

#include <memory>
#include <utility>
#include <vector>
#include <xcb/randr.h>

namespace pelvane {

namespace {

bool speaksRandr15(xcb_connection_t* c)
{
    const auto* randr = xcb_get_extension_data(c, &xcb_randr_id);
    if (!randr || !randr->present)
        return false;
    X11Reply<xcb_randr_query_version_reply_t> version(
        xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr));
    return version && (version->major_version > 1 || version->minor_version >= 5);
}

// The monitors on the server now; none when it cannot tell.
std::optional<QList<RandrMonitor>> readMonitors(xcb_connection_t* c, xcb_window_t root)
{
    X11Reply<xcb_randr_get_monitors_reply_t> reply(
        xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, root, true), nullptr));
    if (!reply)
        return std::nullopt;
    // The names come as atoms. They are all requested in the first loop and awaited in the second,
    // so several monitors cost one wait; `names` and `monitors` share their indexes. A name that
    // cannot be read stays empty.
    QList<RandrMonitor> monitors;
    std::vector<xcb_get_atom_name_cookie_t> names;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem;
         xcb_randr_monitor_info_next(&it)) {
        const xcb_randr_monitor_info_t& info = *it.data;
        RandrMonitor monitor;
        monitor.pixels = QRect(info.x, info.y, info.width, info.height);
        monitor.primary = info.primary;
        monitors << monitor;
        names.push_back(xcb_get_atom_name(c, info.name));
    }
    for (qsizetype i = 0; i < monitors.size(); ++i) {
        X11Reply<xcb_get_atom_name_reply_t> name(xcb_get_atom_name_reply(c, names[size_t(i)], nullptr));
        if (name)
            monitors[i].name = QString::fromLatin1(
                xcb_get_atom_name_name(name.get()), xcb_get_atom_name_name_length(name.get()));
    }
    return monitors;
}

} // namespace

X11Monitors::X11Monitors(QObject* parent)
    : QObject(parent)
{
    X11Connection* x11 = X11Connection::shared();
    if (!x11 || !speaksRandr15(x11->connection()))
        return;
    m_events = new X11EventStream(this);
    if (!m_events->isOpen())
        return;
    xcb_connection_t* c = m_events->connection();
    // RandR's version is agreed for each connection, so it is asked again on this one before
    // events are selected.
    if (!speaksRandr15(c))
        return;
    // The server assigns this base at run time. With a base of 89, a screen change arrives as 89
    // and the other RandR notices as 90.
    const uint8_t firstEvent = xcb_get_extension_data(c, &xcb_randr_id)->first_event;
    xcb_randr_select_input(c, m_events->root(),
        XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE
            | XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE);
    // A monitor defined or deleted (`xrandr --setmonitor`, `--delmonitor`) is told only by the root
    // window's configure notice.
    const uint32_t rootEvents = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, m_events->root(), XCB_CW_EVENT_MASK, &rootEvents);
    // Read once the server has the selection: a change after it is told.
    X11Reply<xcb_get_input_focus_reply_t> selected(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    // The server handles one connection's requests in order, so the reply above proves that the
    // selection is in place. Without that wait, this read on the other connection could overtake
    // it and miss a change.
    m_monitors = readMonitors(x11->connection(), x11->root());
    // Shared by both callbacks, which outlive the constructor: the first marks a relevant event,
    // the second reads once and resets the mark.
    auto changes = std::make_shared<bool>(false);
    m_events->start(
        [firstEvent, changes](const xcb_generic_event_t& event) {
            const uint8_t type = event.response_type & 0x7f;
            if (type == firstEvent + XCB_RANDR_SCREEN_CHANGE_NOTIFY || type == firstEvent + XCB_RANDR_NOTIFY
                || type == XCB_CONFIGURE_NOTIFY)
                *changes = true;
        },
        [this, changes] {
            if (std::exchange(*changes, false))
                read();
        });
}

void X11Monitors::read()
{
    X11Connection* x11 = X11Connection::shared();
    if (!x11)
        return;
    // Read on the application's connection: a reply awaited here would hold back the events of the
    // watching one.
    auto monitors = readMonitors(x11->connection(), x11->root());
    // A failed read keeps the last known list, and events that left the monitors as they were give
    // no signal.
    if (!monitors || monitors == m_monitors)
        return;
    m_monitors = std::move(monitors);
    emit changed();
}

} // namespace pelvane
