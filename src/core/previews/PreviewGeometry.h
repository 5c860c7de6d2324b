#pragma once

#include "core/settings/DockEdge.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <optional>

namespace pelvane {

// The sizes and places of the window previews: how large a window's picture is taken, how wide the
// cards are, and where the panel goes beside the bar. Screen coordinates have their origin at the
// bottom left and y growing upwards.
struct PreviewGeometry {
    // Windows this wide or narrower get no picture.
    static constexpr qreal narrowestCaptured = 80;
    // Pictures are at most this many points across, at two pixels per point.
    static constexpr qreal thumbnailWidthBudget = 520;
    static constexpr qreal pixelsPerPoint = 2;
    // Cards in one row, and their widths for few and for many windows.
    static constexpr qsizetype maxCards = 8;
    static constexpr qsizetype fewWindows = 4;
    static constexpr qreal wideCard = 200;
    static constexpr qreal narrowCard = 150;
    // The thumbnail's height as a share of the card's width.
    static constexpr qreal thumbnailAspect = 0.64;
    // How far the panel keeps inside its screen's frame.
    static constexpr qreal screenInset = 8;

    // The picture's size in pixels for a window of `size` points: scaled down to the width budget,
    // never up, each side truncated to whole pixels; none for a window too narrow to capture.
    static std::optional<QSize> captureSize(QSizeF size);
    // The width of every card in a row of `windowCount` windows (all of them, shown or not).
    static qreal cardWidth(qsizetype windowCount);
    // How many of `windowCount` windows get a card.
    static qsizetype shownCards(qsizetype windowCount);
    // The panel's frame for a panel of `size` attached at `anchor` beside a bar at `edge`: centred
    // above the point on a bottom bar, beside it on a side bar; then held inside the first of
    // `screens` (frames, in the system's order) that contains the point, `screenInset` from its
    // edges. The lower bound comes first, so a panel larger than the screen runs past its right
    // (top) edge. On no screen the frame is left where the edge puts it.
    static QRectF panelFrame(QPointF anchor, DockEdge edge, QSizeF size, const QList<QRectF>& screens);
};

} // namespace pelvane
