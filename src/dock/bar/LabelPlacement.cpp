/*
 * Computes where a floating piece sits beside a slot: the anchor is taken on the slot's inner
 * side, and the frame grows from there away from the screen edge.
 */
#include "dock/bar/LabelPlacement.h"

namespace pelvane {

QRectF LabelPlacement::frame(QSizeF size, QPointF anchor) const
{
    // For a bottom Dock, a 60×20 piece at anchor (100, 50) with lift 10 gets left 100 - 30 = 70
    // and top 50 - 10 - 20 = 20.
    switch (edge) {
    case DockEdge::left:
        return QRectF(anchor.x() + lift, anchor.y() - size.height() / 2, size.width(), size.height());
    case DockEdge::bottom:
        return QRectF(
            anchor.x() - size.width() / 2, anchor.y() - lift - size.height(), size.width(), size.height());
    case DockEdge::right:
        return QRectF(
            anchor.x() - lift - size.width(), anchor.y() - size.height() / 2, size.width(), size.height());
    }
    return {};
}

QPointF LabelPlacement::anchor(const QRectF& slot, DockEdge edge)
{
    switch (edge) {
    case DockEdge::left:
        return QPointF(slot.right(), slot.center().y());
    case DockEdge::bottom:
        return QPointF(slot.center().x(), slot.top());
    case DockEdge::right:
        return QPointF(slot.left(), slot.center().y());
    }
    return slot.center();
}

} // namespace pelvane
