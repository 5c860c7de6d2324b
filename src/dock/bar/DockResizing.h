#pragma once

#include "core/settings/DockEdge.h"
#include "dock/bar/DockResizeTarget.h"

#include <functional>
#include <optional>

class QWidget;

namespace pelvane {

class ResizeGrip;

// Makes a view of the bar a place to resize the icons from: with a model, a ResizeGrip over the
// whole view and the tool tip "Drag to resize the Dock"; without one, nothing and no tool tip.
struct DockResizing {
    // Returns the grip laid over `content`, or none without a target. `onActive` follows the
    // grip's activity (hovered or dragging).
    static ResizeGrip* apply(QWidget* content, DockEdge edge, std::optional<DockResizeTarget> target,
        std::function<void(bool)> onActive);
};

} // namespace pelvane
