#pragma once

#include "core/settings/DockEdge.h"

#include <QPointF>

namespace pelvane {

// Where window previews attach: a point beside the bar, across from the pointer, in screen
// coordinates.
struct PreviewAnchor {
    QPointF point;
    DockEdge edge = DockEdge::bottom;

    friend bool operator==(const PreviewAnchor&, const PreviewAnchor&) = default;
};

} // namespace pelvane
