#pragma once

#include "core/settings/DockEdge.h"

#include <QList>
#include <QRectF>

#include <optional>

namespace pelvane {

// The band along the Dock's screen edge that other windows are kept out of while the bar stays
// shown, and the screen's visible frame as it is without that band. The window manager takes the
// band out of the visible frame it reports; a Dock placed on what is left would move away from the
// edge, reserve a band further in, and so on. So a visible frame whose Dock side lies on the inner
// side of a band this Dock reserved counts as ending where it ended before any band of ours: at the
// desktop's own panels, or at the screen's edge. A visible frame that leaves nothing of the screen
// (a work area written for other screens) counts as the whole screen. Every rectangle is in screen
// coordinates (origin at the bottom-left, y upward).
class ReservedBand {
public:
    // A side this close to a band's inner side is on it (the window manager counts in whole device
    // pixels).
    static constexpr qreal tolerance = 1;
    // How many of the latest bands are recognised: the window manager reports a band it was given
    // some time after it was replaced.
    static constexpr qsizetype keptBands = 4;

    // The band from the screen's `edge` in to `limit`, along the whole edge.
    static QRectF band(const QRectF& screen, DockEdge edge, qreal limit);

    // Notes a band as reserved on the screen.
    void reserve(const QRectF& screen, DockEdge edge, const QRectF& band);
    // Takes in the visible frame the screen has now: one that does not end at a band of ours shows
    // where the desktop's own panels end.
    void observe(const QRectF& screen, const QRectF& visible, DockEdge edge);
    // The visible frame without the bands this Dock reserved.
    QRectF visibleFrame(const QRectF& screen, const QRectF& visible, DockEdge edge) const;

private:
    // A Dock side (min x, min y or max x) on a screen.
    struct Side {
        QRectF screen;
        DockEdge edge = DockEdge::bottom;
        qreal value = 0;
    };

    bool isOwn(const QRectF& screen, const QRectF& visible, DockEdge edge) const;

    QList<Side> m_own; // inner sides of the latest bands, the newest last
    std::optional<Side> m_free; // where the visible frame ended when it last did not end at a band
};

} // namespace pelvane
