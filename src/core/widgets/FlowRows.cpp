/*
 * Wraps children into rows in two separate passes, one for the total size and one for the corners.
 * Both apply the same wrapping rule, so a change to one must be made in the other or children will
 * land outside the measured size.
 */
#include "core/widgets/FlowRows.h"

#include <algorithm>
#include <limits>

namespace pelvane {

QSizeF FlowRows::measure(const QList<QSizeF>& sizes, std::optional<double> width, double spacing)
{
    const double limit = width.value_or(std::numeric_limits<double>::infinity());
    double x = 0;
    double rowHeight = 0;
    double finished = 0;
    double widest = 0;
    for (const QSizeF& size : sizes) {
        // With widths 40, 40, 40, spacing 10 and limit 100, x is 100 after two children, so the
        // third starts a new row.
        if (x > 0 && x + size.width() > limit) {
            finished += rowHeight + spacing;
            x = 0;
            rowHeight = 0;
        }
        x += size.width() + spacing;
        // x already includes the gap after this child, which doesn't count towards the row's
        // width: 90 in that example.
        widest = std::max(widest, x - spacing);
        rowHeight = std::max(rowHeight, size.height());
    }
    return QSizeF(std::min(limit, widest), finished + rowHeight);
}

QList<QPointF> FlowRows::place(const QList<QSizeF>& sizes, const QRectF& bounds, double spacing)
{
    QList<QPointF> corners;
    corners.reserve(sizes.size());
    double x = bounds.left();
    double y = bounds.top();
    double rowHeight = 0;
    for (const QSizeF& size : sizes) {
        if (x > bounds.left() && x + size.width() > bounds.right()) {
            x = bounds.left();
            y += rowHeight + spacing;
            rowHeight = 0;
        }
        corners << QPointF(x, y);
        rowHeight = std::max(rowHeight, size.height());
        x += size.width() + spacing;
    }
    return corners;
}

} // namespace pelvane
