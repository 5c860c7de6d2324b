#pragma once

#include "widgets/kit/WidgetContext.h"

class QMenu;

namespace pelvane {

// The stopwatch's own context-menu entries: "Lap", offered only while it runs, "Reset", and a
// divider.
struct StopwatchMenu {
    WidgetContext context;

    void addTo(QMenu& menu) const;
};

} // namespace pelvane
