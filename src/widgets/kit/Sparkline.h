#pragma once

#include <QList>
#include <QPainterPath>
#include <QRectF>

namespace pelvane {

// A value history as a line, or as an area closed down to the bottom edge. The newest value lies
// on the right edge and older ones step leftwards, `capacity` values to the width; `ceiling` is
// drawn at the top (above it too), 0 on the bottom (below it too, and what is not a number).
class Sparkline {
public:
    Sparkline() = delete;

    // Empty for fewer than two values or a ceiling that is not positive. Not clipped to `rect`: a
    // history longer than the capacity starts left of it.
    static QPainterPath path(
        const QRectF& rect, const QList<double>& values, double ceiling, qsizetype capacity, bool closed);
};

} // namespace pelvane
