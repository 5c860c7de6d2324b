#pragma once

#include "core/settings/DockEdge.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace pelvane {

// Places a floating piece (an icon's name label, the profile chip) beside a point of its host
// without taking room there: the middle of the piece's side that faces the screen edge lies on the
// point, and the piece is then lifted `lift` points away from the screen edge.
struct LabelPlacement {
    DockEdge edge = DockEdge::bottom;
    qreal lift = 0;

    // The frame of a piece of `size` placed at `anchor`, in the anchor's coordinates.
    QRectF frame(QSizeF size, QPointF anchor) const;

    // The anchor on a slot: the middle of its side away from the screen edge.
    static QPointF anchor(const QRectF& slot, DockEdge edge);
};

} // namespace pelvane
