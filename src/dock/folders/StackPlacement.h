#pragma once

#include "core/settings/DockEdge.h"

#include <QRectF>
#include <QSizeF>

namespace pelvane {

// Where a stack's window goes: on the side of its tile that faces the screen's interior (above the
// tile on a bottom Dock, right of it on a left Dock, left of it on a right Dock), centred on the
// tile and kept inside the screen's available area, with the arrow pointing at the tile. Rectangles
// in Qt's global coordinates (y downward).
struct StackPlacement {
    // The window: the body and the arrow on its side facing the tile.
    QRectF frame;
    // The body inside the window (window coordinates).
    QRectF body;
    // The arrow's tip (window coordinates); it lies on the window's edge that faces the tile.
    QPointF arrowTip;

    static constexpr qreal arrowLength = 10;
    static constexpr qreal arrowWidth = 22;
    static constexpr qreal cornerRadius = 12;
    // Between the arrow's tip and the tile; and the least distance to the area's edges.
    static constexpr qreal gap = 2;
    static constexpr qreal margin = 4;

    static StackPlacement place(QSizeF body, const QRectF& tile, DockEdge edge, const QRectF& available);
};

} // namespace pelvane
