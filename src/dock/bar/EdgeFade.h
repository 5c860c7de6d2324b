#pragma once

#include <QRectF>

class QPainter;

namespace pelvane {

// The mask of the bar's scrolling strip: the content fades out over `leading` points at the strip's
// start and over `trailing` points at its end (from left to right on a horizontal strip, from top
// to bottom on a vertical one) and shows fully in between.
struct EdgeFade {
    // The longest fade at either end.
    static constexpr qreal maximumLength = 48;

    bool isHorizontal = true;
    qreal leading = 0;
    qreal trailing = 0;

    // The fades of a strip `viewport` points long, scrolled `offset` points into content `length`
    // points long: a fade only at an end with more content beyond it, growing with that content up
    // to 48 points.
    static EdgeFade forScroll(bool isHorizontal, qreal offset, qreal length, qreal viewport);

    // The mask's opacity, from 0 to 1, at `along` points from the start of a strip `extent` long.
    qreal opacity(qreal along, qreal extent) const;

    // Multiplies the alpha of what is already drawn in `rect` by the mask.
    void apply(QPainter& painter, const QRectF& rect) const;

    friend bool operator==(const EdgeFade&, const EdgeFade&) = default;
};

} // namespace pelvane
