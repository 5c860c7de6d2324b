#pragma once

#include <QPainterPath>
#include <QRectF>

namespace pelvane {

// The rounded shapes of cards, capsules and highlights. The design asks for "continuous" corners
// (a curvature that eases into the straight sides); these are circular corners, which differ from
// them by well under a point at the sizes the Dock draws.
struct RoundedShape {
    // A rectangle with corners of `radius`, held to half its shorter side.
    static QPainterPath rect(const QRectF& rect, qreal radius);
    // A rectangle whose shorter sides are half circles.
    static QPainterPath capsule(const QRectF& rect);
};

} // namespace pelvane
