#pragma once

#include "platform/TrayColors.h"

#include <QList>
#include <xcb/xcb.h>

namespace pelvane {

class X11EventStream;

// The colours a system tray of the freedesktop.org tray protocol states on the window that owns the
// tray's selection (_NET_SYSTEM_TRAY_COLORS: foreground, error, warning and success, three 16-bit
// channels each), followed as trays come and go and change them: i3bar states its bar's text colour,
// Cinnamon's and GNOME's trays their theme's. Without an X server, there is none.
class X11TrayColors final : public TrayColors {
    Q_OBJECT
public:
    explicit X11TrayColors(QObject* parent = nullptr);
    ~X11TrayColors() override;

    std::optional<QColor> foreground() const override { return m_foreground; }

    // The foreground of the property's values: the first three, each a channel of 0 to 65535 (larger
    // values count as full); none with fewer.
    static std::optional<QColor> foregroundOf(const QList<quint32>& values);

private:
    void handle(const xcb_generic_event_t& event);
    void read();

    X11EventStream* m_events;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
    xcb_atom_t m_colors = XCB_ATOM_NONE;
    xcb_window_t m_owner = XCB_WINDOW_NONE;
    uint8_t m_xfixesFirstEvent = 0;
    std::optional<QColor> m_foreground;
};

} // namespace pelvane
