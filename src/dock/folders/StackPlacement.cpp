/*
 * Computes the window rectangle, the body inside it and the arrow's tip from the tile, the Dock's
 * edge and the free area, keeping no state. The window is first centred on the tile, then pushed
 * inside the area, and the tip is worked out last from the final position so that it still aims at
 * the tile.
 */
#include "dock/folders/StackPlacement.h"

#include <algorithm>

namespace pelvane {

namespace {

// `start` moved so that [start, start + length] lies in [low, high], the low end winning when it
// cannot.
qreal keptInside(qreal start, qreal length, qreal low, qreal high)
{
    // With low 4, high 1916 and length 360, a start of 1700 becomes 1556. A length of 2000 would
    // give -84, so low wins and the far end sticks out.
    return std::max(low, std::min(start, high - length));
}

} // namespace

StackPlacement StackPlacement::place(QSizeF body, const QRectF& tile, DockEdge edge, const QRectF& available)
{
    StackPlacement result;
    const QRectF area = available.adjusted(margin, margin, -margin, -margin);
    // The arrow's base keeps clear of the body's rounded corners.
    const qreal inset = cornerRadius + arrowWidth / 2;
    if (edge == DockEdge::bottom) {
        const QSizeF size(body.width(), body.height() + arrowLength);
        const qreal x
            = keptInside(tile.center().x() - size.width() / 2, size.width(), area.left(), area.right());
        const qreal y
            = keptInside(tile.top() - gap - size.height(), size.height(), area.top(), area.bottom());
        result.frame = QRectF(QPointF(x, y), size);
        result.body = QRectF(QPointF(0, 0), body);
        // With inset 23, a tile centre 16 from the window's left puts the tip at 23. The inner max
        // keeps clamp's bounds in order for bodies narrower than 46.
        const qreal tipX = std::clamp(tile.center().x() - x, inset, std::max(inset, body.width() - inset));
        result.arrowTip = QPointF(tipX, size.height());
        return result;
    }
    const QSizeF size(body.width() + arrowLength, body.height());
    const qreal y
        = keptInside(tile.center().y() - size.height() / 2, size.height(), area.top(), area.bottom());
    const qreal tipY = std::clamp(tile.center().y() - y, inset, std::max(inset, body.height() - inset));
    if (edge == DockEdge::left) {
        const qreal x = keptInside(tile.right() + gap, size.width(), area.left(), area.right());
        result.frame = QRectF(QPointF(x, y), size);
        // The arrow takes the first 10 of the width here, so the body starts after it.
        result.body = QRectF(QPointF(arrowLength, 0), body);
        result.arrowTip = QPointF(0, tipY);
    } else {
        const qreal x = keptInside(tile.left() - gap - size.width(), size.width(), area.left(), area.right());
        result.frame = QRectF(QPointF(x, y), size);
        result.body = QRectF(QPointF(0, 0), body);
        result.arrowTip = QPointF(size.width(), tipY);
    }
    return result;
}

} // namespace pelvane
