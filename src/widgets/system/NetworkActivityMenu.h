#pragma once

#include "widgets/kit/WidgetContext.h"

class QMenu;

namespace pelvane {

// The network activity tile's own context-menu entries, the same as the system activity tile's.
struct NetworkActivityMenu {
    WidgetContext context;

    void addTo(QMenu& menu) const;
};

} // namespace pelvane
