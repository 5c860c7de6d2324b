#pragma once

#include "core/calendar/EventStoreRecords.h"
#include "widgets/kit/WidgetContext.h"

#include <QList>

#include <optional>

namespace pelvane {

class EventStoreService;

// The reminders widget's "list" option: which of the service's lists it shows.
struct RemindersSettings {
    // The list the option names; none without the option or when no loaded list has that id, which
    // means all lists.
    static std::optional<EventStoreCalendar> selectedList(
        const WidgetContext& context, const EventStoreService& service);
    // The service's reminders of the list (all of them for none), lingering ones included, in its order.
    static QList<ReminderItem> reminders(
        const std::optional<EventStoreCalendar>& list, const EventStoreService& service);
};

} // namespace pelvane
