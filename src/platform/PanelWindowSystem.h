#pragma once

#include "core/bar/DesktopRoom.h"
#include "core/settings/DockEdge.h"

#include <QObject>
#include <QRectF>
#include <QRegion>
#include <QtGlobal>
#include <optional>

class QWindow;

namespace pelvane {

// What the program's floating panels (the Dock) ask of the window system beyond an ordinary window:
// their kind and stacking, where they take clicks, what of them is drawn, and whether see-through
// windows are shown see-through at all. Regions are in the window's own device-independent
// coordinates (origin at its top-left, y downward).
class PanelWindowSystem : public QObject {
    Q_OBJECT
public:
    enum class Level {
        // A dock: above normal windows, on every workspace, never in task lists.
        dock,
        // A desktop widget: below normal windows, just above the desktop, on every workspace.
        desktopWidget,
        // A panel over the Dock (the window previews): above the dock, on every workspace, never in
        // task lists.
        overDock,
    };

    // A band along one edge of a screen, from the edge inward, that other windows are kept out of:
    // window managers place, move and maximize windows beside it. In screen coordinates (origin at
    // the bottom-left of the primary screen, y upward, points).
    struct ReservedSpace {
        DockEdge edge = DockEdge::bottom;
        QRectF band;

        friend bool operator==(const ReservedSpace&, const ReservedSpace&) = default;
    };

    // What the desktop keeps along the screens' edges besides this program's own panels, as the window
    // system tells it now.
    struct Desktop {
        // Other programs' reserved bands.
        QList<DesktopRoom::Panel> panels;
        // The window manager's work area, where it was written for the screens as they are now and
        // tells of one screen alone; and the one last written while none of this program's windows
        // reserved space, with the frame of the screen it was written for, each side that other
        // programs' bands explained then moved out to the screen's edge.
        std::optional<QRectF> workArea;
        std::optional<QRectF> bareWorkArea;
        QRectF bareScreen;
        // True where the work area, once written, tells of the one screen: where it does, a work area
        // read while this program reserves nothing tells what lies under its band.
        bool tellsWorkArea = false;
        // The whole desktop's frame now (the screens' bounding box, or more where the window system
        // gives more).
        QRectF desktopFrame;
        // How often the window manager's own panels may have changed where this program's band hides
        // them (a window manager started, anew or again, or it changed the work area with no band
        // changed): the work area read while this program reserved nothing, before, no longer counts.
        quint64 windowManagerChanges = 0;

        friend bool operator==(const Desktop&, const Desktop&) = default;
    };

    using QObject::QObject;

    // Sets the window's kind and stacking. Some window systems read the kind only when a window is
    // shown, so the caller shows the window again after changing the level of a visible one.
    virtual void setLevel(QWindow& window, Level level) = 0;
    // Where the window takes mouse events; elsewhere they go to the windows below. An empty region
    // takes none.
    virtual void setInputRegion(QWindow& window, const QRegion& region) = 0;
    // What of the window is drawn at all; none draws the whole window, an empty region nothing.
    virtual void setDrawnRegion(QWindow& window, const std::optional<QRegion>& region) = 0;
    // True when see-through parts of windows show what lies below (a compositing manager runs).
    virtual bool isCompositing() const = 0;
    // True when the compositing manager is the window manager itself (xfwm4's compositor): it casts a
    // window's shadow around the window's shape, and none around a window cut to a shape of its own.
    // A compositing manager of its own (picom, xcompmgr) shades a window's whole rectangle, cut or not.
    virtual bool shadowsFollowShape() const { return false; }
    // Asks a compositing manager of its own to cast no shadow around the window, which spans more
    // than it draws (picom reads the wish on the window manager's frame around the window).
    virtual void setCastsNoShadow(QWindow& window) = 0;
    // Where the program puts the window, in Qt's coordinates: what a window system that must resize a
    // shown window of its own accord gives back. Qt's own idea of a window's place is at times one the
    // server reported before the program's last request.
    virtual void setPlacedGeometry(QWindow& window, const QRect& geometry)
    {
        Q_UNUSED(window);
        Q_UNUSED(geometry);
    }
    // A window with see-through corners: without a compositing manager they would show black, so
    // only `shape` is drawn then; with one, the whole window.
    void setDrawnShape(QWindow& window, const QRegion& shape)
    {
        setDrawnRegion(window, isCompositing() ? std::nullopt : std::optional<QRegion>(shape));
    }

    // Shows a dock over another program's full-screen window while `over` holds, and the popouts and
    // panels over the dock with it; back at the dock's level once it ends. Window managers keep the
    // full-screen window in front above every dock, whatever the dock's level asks.
    virtual void setOverFullscreen(QWindow& window, bool over)
    {
        Q_UNUSED(window);
        Q_UNUSED(over);
    }
    // Makes the window a popout of `owner`: a utility window kept above normal windows, on every
    // workspace, never in task lists, and transient for `owner`, so it stays over it.
    virtual void setPopoutLevel(QWindow& window, QWindow& owner) = 0;
    // Stacks a shown window directly over a shown `sibling`.
    virtual void stackAbove(QWindow& window, QWindow& sibling) = 0;
    // Gives the keyboard to a window that does not take focus by itself, as the click made at
    // `serverTime` (the click's own time stamp from the window system; 0 for the window system's
    // current time) asks: the no-focus hint is lifted for it meanwhile. A window just shown gets the
    // keyboard once it is on screen. Returns the window that had the keyboard before, if any.
    virtual std::optional<quint64> giveKeyboardFocus(QWindow& window, quint32 serverTime) = 0;
    // Puts the no-focus hint back on the window and activates `former` when it still exists.
    virtual void returnKeyboardFocus(QWindow& window, std::optional<quint64> former) = 0;
    // Keeps other windows out of `space` for as long as the window stays; none gives the space back.
    virtual void setReservedSpace(QWindow& window, const std::optional<ReservedSpace>& space) = 0;
    // What the desktop keeps; none where the window system does not tell (the screens' visible frames
    // are all there is to go by then).
    virtual std::optional<Desktop> desktop() const { return std::nullopt; }
    // Takes in what the window system has already sent about the desktop, without announcing it: for a
    // caller about to read desktop() on news from elsewhere (a screen change), which may come before
    // the news it implies (the work area written for the former screens no longer counts).
    virtual void catchUp() { }

signals:
    // A compositing manager started or stopped, or another one took over.
    void compositingChanged();
    // Another program's reserved band, the work area or the screens changed.
    void desktopChanged();
};

} // namespace pelvane
