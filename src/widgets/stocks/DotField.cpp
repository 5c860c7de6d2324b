/*
 * Builds a square grid of dot centres and turns it into one path of circles.
 */
#include "widgets/stocks/DotField.h"

#include <cmath>

namespace pelvane {

QList<QPointF> DotField::centers(const QRectF& rect, qreal spacing)
{
    QList<QPointF> result;
    if (!(spacing >= minimumSpacing) || !std::isfinite(spacing) || !rect.isValid())
        return result;
    // In a 10 by 10 rectangle at the origin with spacing 4, y takes 8 and 4, and x takes 2 and 6.
    for (qreal y = rect.bottom() - spacing / 2; y > rect.top(); y -= spacing)
        for (qreal x = rect.left() + spacing / 2; x < rect.right(); x += spacing)
            result.append({x, y});
    return result;
}

QPainterPath DotField::path(const QRectF& rect, qreal spacing, qreal radius)
{
    QPainterPath path;
    for (const QPointF& center : centers(rect, spacing))
        path.addEllipse(center, radius, radius);
    return path;
}

} // namespace pelvane
