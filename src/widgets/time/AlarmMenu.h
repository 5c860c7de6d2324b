#pragma once

#include "widgets/kit/WidgetContext.h"

class QMenu;

namespace pelvane {

// The alarm's own context-menu entries: "Stop" and "Snooze 9 min" while it rings, "Cancel Snooze"
// while snoozed and not ringing, "Edit…", "Disable" or "Enable", and a divider. An open menu follows
// the alarm: the entries that do not apply at the moment are there but hidden.
struct AlarmMenu {
    WidgetContext context;

    void addTo(QMenu& menu) const;
};

} // namespace pelvane
