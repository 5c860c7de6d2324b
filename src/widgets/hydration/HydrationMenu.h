#pragma once

#include "widgets/kit/WidgetContext.h"

class QMenu;

namespace pelvane {

// The hydration widget's entries in its tile's context menu: "Undo Last Glass" and "Reset Today"
// (disabled with nothing drunk), the "Daily Goal" and "Reminder" submenus with the current choice
// ticked, then a separator. A goal is always written, 8 too; "Off" removes the reminder.
struct HydrationMenu {
    WidgetContext context;

    void addTo(QMenu& menu) const;
};

} // namespace pelvane
