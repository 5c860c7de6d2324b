#pragma once

#include "core/settings/DockEdge.h"

#include <QRectF>

namespace pelvane {

// Where the window guard keeps other windows clear of a permanently shown bar, in screen
// coordinates.
struct WindowPlacement {
    QRectF bar;
    QRectF visible; // the screen's visible frame
    DockEdge edge = DockEdge::bottom;

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

} // namespace pelvane
