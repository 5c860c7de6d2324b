/*
 * Maps a value history to a painter path, laid out backwards from the right edge so that the
 * newest value stays there.
 */
#include "widgets/kit/Sparkline.h"

#include <algorithm>

namespace pelvane {

QPainterPath Sparkline::path(
    const QRectF& rect, const QList<double>& values, double ceiling, qsizetype capacity, bool closed)
{
    QPainterPath path;
    if (values.size() < 2 || !(ceiling > 0))
        return path;
    // Capacity 5 over a width of 100 gives steps of 25, so three values start 50 left of the right
    // edge; a capacity of 1 or less divides by 1.
    const double step = rect.width() / double(std::max<qsizetype>(capacity - 1, 1));
    const double firstX = rect.right() - step * double(values.size() - 1);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const double fraction = values[i] / ceiling;
        const double shown = fraction >= 0 ? std::min(fraction, 1.0) : 0.0; // NaN fails >= as well
        const QPointF point(firstX + step * double(i), rect.bottom() - rect.height() * shown);
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    if (closed) {
        path.lineTo(rect.bottomRight());
        path.lineTo(firstX, rect.bottom());
        path.closeSubpath();
    }
    return path;
}

} // namespace pelvane
