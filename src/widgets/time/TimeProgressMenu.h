#pragma once

#include "widgets/kit/WidgetContext.h"

class QMenu;

namespace pelvane {

// The time progress's own context-menu entries: a "Period" submenu of Day, Week, Month and Year,
// the shown one checked; every choice writes "period", the year and the current one included.
// Then a divider.
struct TimeProgressMenu {
    WidgetContext context;

    void addTo(QMenu& menu) const;
};

} // namespace pelvane
