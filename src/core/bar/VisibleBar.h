#pragma once

#include "core/settings/DockEdge.h"

#include <QRectF>

namespace pelvane {

// The bar as widget popouts place themselves against it, in screen coordinates.
struct VisibleBar {
    QRectF frame;
    DockEdge edge = DockEdge::bottom;

    friend bool operator==(const VisibleBar&, const VisibleBar&) = default;
};

} // namespace pelvane
