#pragma once

#include "widgets/kit/WidgetContext.h"

class QMenu;

namespace pelvane {

class EventStoreService;

// The reminders widget's entries in its tile's context menu: the "List" submenu ("All Lists", then
// each list by title, the shown one ticked) or, without the calendar service, that it is missing;
// then "Open Reminders", "Refresh" (unless the service is missing) and a separator. Every choice
// writes "list", also when it is the value already stored; "All Lists" removes it.
struct RemindersMenu {
    WidgetContext context;
    // The application's service when none is given.
    EventStoreService* service = nullptr;

    void addTo(QMenu& menu) const;
};

} // namespace pelvane
