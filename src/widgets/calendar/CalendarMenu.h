#pragma once

#include "widgets/kit/WidgetContext.h"

class QMenu;

namespace pelvane {

class EventStoreService;

// The calendar tile's own entries in its context menu: "Open Calendar"; the "Calendars" submenu
// with a check per calendar when it may read them, else, without the calendar service, that it is
// missing (not for the date-only style); "Include All-Day Events"; "Refresh" unless the service is
// missing; a separator.
struct CalendarMenu {
    WidgetContext context;
    // None: the application's service.
    EventStoreService* service = nullptr;

    void addTo(QMenu& menu) const;
};

} // namespace pelvane
