#pragma once

#include "core/settings/DockEdge.h"

#include <QList>
#include <QRectF>

#include <optional>

namespace pelvane {

// What the desktop keeps along a screen's edges, read from where it is kept, and the room it leaves
// the Dock. Every rectangle is in screen coordinates (origin at the bottom-left of the primary screen,
// y upward, points).
//
// The window manager's work area is no measure of it: it already leaves out the band the Dock itself
// reserves, so a Dock placed on it moves away from the edge, reserves a band further in, and so on;
// and where the Dock's band covers a panel's, the panel's coming and going does not show in it. So
// other programs' panels count by the bands they reserve, and the work area counts only for what no
// such band explains (a window manager's own panel, or a compositor's as XWayland reports it). On the
// Dock's edge the work area counts only where it reaches further in than the Dock's own band: less
// far, the Dock's band may hide a panel there, and the work area last read while the Dock reserved
// nothing tells instead (read at the start, and whenever the Dock reserves nothing).
struct DesktopRoom {
    enum class Side { left, right, top, bottom };

    // A band another program keeps other windows out of, from the edge `side` of the desktop inward.
    struct Panel {
        Side side = Side::bottom;
        QRectF band;

        friend bool operator==(const Panel&, const Panel&) = default;
    };

    // A side this close to a band's inner side is on it (the window manager counts in whole device
    // pixels, the Dock in points).
    static constexpr qreal tolerance = 1;

    // The screen's frame now.
    QRectF screen;
    // Other programs' reserved bands, over every screen.
    QList<Panel> panels;
    // The window manager's work area, where it was written for the screens as they are now; none where
    // it tells nothing of this screen.
    std::optional<QRectF> workArea;
    // The work area as it was last written while the Dock reserved nothing, for a screen of this frame,
    // with every side that other programs' bands explained moved out to the screen's edge: what only
    // the window manager keeps.
    std::optional<QRectF> bareWorkArea;
    // The band the Dock itself reserves, as the window system has it now: the edge it lies along (the
    // Dock's former edge, until the Dock's move has been told) and how far in from the screen's edge
    // it reaches (the band keeps its depth when the screen changes). None while the Dock reserves
    // nothing.
    struct Own {
        DockEdge edge = DockEdge::bottom;
        qreal depth = 0;

        friend bool operator==(const Own&, const Own&) = default;
    };
    std::optional<Own> own;

    // The part of the screen the Dock may use: the screen less the other panels and what only the work
    // area tells, never less the Dock's own band.
    QRectF visibleFrame() const;

    // How far in from the screen's `edge` the work area begins; none where it tells nothing of the
    // screen.
    std::optional<qreal> workAreaDepth(DockEdge edge) const;

    // The band from the screen's `edge` in to `limit`, along the whole edge.
    static QRectF band(const QRectF& screen, DockEdge edge, qreal limit);
    // How far `band` reaches in from the screen's `edge`.
    static qreal depth(const QRectF& screen, DockEdge edge, const QRectF& band);
};

} // namespace pelvane
