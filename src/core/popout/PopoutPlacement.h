#pragma once

#include "core/settings/DockEdge.h"

#include <QRectF>
#include <QSizeF>

namespace pelvane {

// Where the popout panel goes: beside the bar, next to the widget that opened it, inside the screen.
// Rectangles are in screen coordinates with the origin at the bottom left and y growing upwards, so
// a rectangle's y is its lowest edge.
struct PopoutPlacement {
    // The frame of a popout of `size` for a widget at `anchor` (the whole bar when it has none) on
    // `bar` at `edge`, `gap` away from whichever of bar and widget reaches further out, and at least
    // `margin` inside `screen`. The size is never reduced: a popout larger than the screen is
    // pinned to its left and bottom margins and runs past the right and top.
    static QRectF frame(QSizeF size, const QRectF& anchor, const QRectF& bar, DockEdge edge,
        const QRectF& screen, qreal gap, qreal margin);
};

} // namespace pelvane
