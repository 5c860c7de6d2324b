#pragma once

#include "widgets/kit/WidgetContext.h"

class QMenu;

namespace pelvane {

// The focus timer's own context-menu entries: "Focus Length" (a submenu of the lengths offered,
// the current one ticked), "Take a Break" (not during a break), "Reset", and a divider.
struct FocusTimerMenu {
    WidgetContext context;

    void addTo(QMenu& menu) const;
};

} // namespace pelvane
