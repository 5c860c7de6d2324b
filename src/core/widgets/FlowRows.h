#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace pelvane {

// Children wrapped into rows, filled from the leading edge, each child at its own ideal size and
// never squeezed; the same spacing lies between neighbours of a row and between rows. A child wider
// than the room goes first in a row of its own and sticks out past the trailing edge. Rows are
// neither justified nor centred, and the children of a row share its top edge.
struct FlowRows {
    // The size the children take when wrapped against `width` (none: no limit): as wide as the
    // widest row, though no wider than `width`, and as high as the rows. No children: 0 x 0.
    static QSizeF measure(const QList<QSizeF>& sizes, std::optional<double> width, double spacing);
    // The top-left corner of each child, wrapped against the bounds' right edge. Bounds as wide as
    // the measured size give the same rows as the measure.
    static QList<QPointF> place(const QList<QSizeF>& sizes, const QRectF& bounds, double spacing);
};

} // namespace pelvane
