#pragma once

#include "widgets/kit/WidgetContext.h"

class QMenu;

namespace pelvane {

// The system activity tile's own context-menu entries: "Open Activity Monitor", then a divider.
struct SystemActivityMenu {
    WidgetContext context;

    void addTo(QMenu& menu) const;
};

} // namespace pelvane
