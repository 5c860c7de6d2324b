#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

namespace pelvane {

// A grid of dots anchored at a rectangle's bottom-left corner, `spacing` apart; partial cells lie at
// the top and the right.
class DotField {
public:
    DotField() = delete;

    // Below one pixel of spacing (a tile laid out a few pixels high) there would be more dots than
    // pixels: none are drawn then, nor for a spacing that is not a number.
    static constexpr qreal minimumSpacing = 1;

    // The dots' centres, bottom row first, each row from the left.
    static QList<QPointF> centers(const QRectF& rect, qreal spacing);
    static QPainterPath path(const QRectF& rect, qreal spacing, qreal radius);
};

} // namespace pelvane
