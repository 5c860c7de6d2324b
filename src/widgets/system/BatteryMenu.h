#pragma once

#include "widgets/kit/WidgetContext.h"

class QMenu;

namespace pelvane {

// The battery widget's own context-menu entries: "Refresh", which reads the batteries at once
// instead of waiting for the sampler's next read, and a divider.
struct BatteryMenu {
    WidgetContext context;

    void addTo(QMenu& menu) const;
};

} // namespace pelvane
