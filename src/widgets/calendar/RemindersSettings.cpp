/*
 * Turns the stored "list" setting into the list and the reminders to show, by passing the
 * service's data to free functions; it keeps no state.
 */
#include "widgets/calendar/RemindersSettings.h"

#include "core/calendar/CalendarRules.h"
#include "widgets/calendar/EventStoreService.h"

namespace pelvane {

std::optional<EventStoreCalendar> RemindersSettings::selectedList(
    const WidgetContext& context, const EventStoreService& service)
{
    // Qualified because the plain name would find this method instead of the free function.
    return pelvane::selectedList(context.setting(QStringLiteral("list")), service.reminderLists());
}

QList<ReminderItem> RemindersSettings::reminders(
    const std::optional<EventStoreCalendar>& list, const EventStoreService& service)
{
    return remindersIn(service.reminders(), list ? std::optional(list->id) : std::nullopt);
}

} // namespace pelvane
