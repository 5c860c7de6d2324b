#pragma once

#include "platform/TrayColors.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <xcb/xcb.h>

namespace pelvane {

class X11EventStream;

// The colours a system tray of the freedesktop.org tray protocol states on the window that owns the
// tray's selection (_NET_SYSTEM_TRAY_COLORS: foreground, error, warning and success, three 16-bit
// channels each), followed as trays come and go and change them: i3bar states its bar's text colour,
// Cinnamon's and GNOME's trays their theme's. Without an X server, there is none.
// Where a tray states none (trayer, stalonetray, many panels), the background is read from the screen
// around the program's tray icon: the icon's window is found as the window of ours that the tray takes
// into its own (the only window of ours outside the window manager's care that leaves the root), and
// read again whenever it or the tray's window holding it is shown, moved or resized. Nothing tells
// when a tray repaints itself; a change of the desktop's colours reads it again (refresh()).
class X11TrayColors final : public TrayColors {
    Q_OBJECT
public:
    explicit X11TrayColors(QObject* parent = nullptr);
    ~X11TrayColors() override;

    std::optional<QColor> foreground() const override { return m_foreground; }
    std::optional<QColor> background() const override { return m_background; }
    void refresh() override;

    // The foreground of the property's values: the first three, each a channel of 0 to 65535 (larger
    // values count as full); none with fewer.
    static std::optional<QColor> foregroundOf(const QList<quint32>& values);
    // The colour of `image` around `hole` (the icon's place in it): of the pixels outside the hole, the
    // one of middle lightness, so that a neighbouring icon or a line of text beside it does not count;
    // none without such pixels.
    static std::optional<QColor> surroundOf(const QImage& image, const QRect& hole);

private:
    void handle(const xcb_generic_event_t& event);
    void read();
    bool isOurs(xcb_window_t window) const;
    void findIcon();
    void select(xcb_window_t window);
    void follow(xcb_window_t icon, xcb_window_t embedder);
    void forgetIcon();
    void watchRoot();
    void readBackground();
    QImage readRoot(const QRect& rect) const;

    X11EventStream* m_events;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
    xcb_atom_t m_colors = XCB_ATOM_NONE;
    xcb_window_t m_owner = XCB_WINDOW_NONE;
    uint8_t m_xfixesFirstEvent = 0;
    // The program's tray icon once a tray holds it, and the tray's window it sits in.
    xcb_window_t m_icon = XCB_WINDOW_NONE;
    xcb_window_t m_embedder = XCB_WINDOW_NONE;
    bool m_watchesRoot = false;
    bool m_backgroundStale = false;
    std::optional<QColor> m_foreground;
    std::optional<QColor> m_background;
};

} // namespace pelvane
