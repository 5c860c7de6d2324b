#pragma once

#include <QPainterPath>
#include <QRect>
#include <QRectF>
#include <QRegion>

#include <array>

namespace pelvane {

// The rounded shapes of cards, capsules and highlights. The design asks for "continuous" corners
// (a curvature that eases into the straight sides); these are circular corners, which differ from
// them by well under a point at the sizes the Dock draws.
struct RoundedShape {
    // A rectangle with corners of `radius`, held to half its shorter side.
    static QPainterPath rect(const QRectF& rect, qreal radius);
    // A rectangle whose shorter sides are half circles.
    static QPainterPath capsule(const QRectF& rect);
    // What a rectangle keeps clear of its corners, `corner` pixels square, as two bands `margin` in
    // from the other sides: one across it between the corners' rows, one down it between their
    // columns. A band of a rectangle too small for it is empty.
    static std::array<QRect, 2> cross(const QRect& whole, int corner, int margin = 0);
    // Whether every rectangle of `region` lies within the cross of `bands`, found without building
    // regions (asked at every frame of a motion).
    static bool liesWithin(const QRegion& region, const std::array<QRect, 2>& bands);
};

} // namespace pelvane
