/*
 * Decides what calendar and reminder widgets show, as functions of their arguments alone. Option
 * texts become a set of hidden ids, an all-day choice or a selected list, and these narrow the
 * events and reminders passed in. The current time and the time zone are parameters, so a caller
 * that uses one pair for labels, tile and day sections gets answers that agree.
 */
#include "core/calendar/CalendarRules.h"

#include <algorithm>

namespace pelvane {

QSet<QString> parseHiddenCalendars(const std::optional<QString>& value)
{
    QSet<QString> hidden;
    if (!value)
        return hidden;
    for (const QString& piece : value->split(u',', Qt::SkipEmptyParts))
        hidden.insert(piece);
    return hidden;
}

std::optional<QString> writeHiddenCalendars(const QSet<QString>& hidden)
{
    if (hidden.isEmpty())
        return std::nullopt;
    QStringList ids(hidden.begin(), hidden.end());
    // A QSet has no fixed order; sorting gives equal sets the same text.
    std::ranges::sort(ids, [](const QString& a, const QString& b) { return QString::compare(a, b) < 0; });
    return ids.join(u',');
}

bool includesAllDay(const std::optional<QString>& allDayValue)
{
    // A missing option differs from the text as well, so all-day events are shown by default.
    return allDayValue != QStringLiteral("hide");
}

QList<CalendarEventItem> visibleEvents(
    const QList<CalendarEventItem>& events, const QSet<QString>& hidden, bool includesAllDay)
{
    QList<CalendarEventItem> visible;
    for (const CalendarEventItem& event : events)
        if (!hidden.contains(event.calendarIdentifier) && (includesAllDay || !event.isAllDay))
            visible.append(event);
    return visible;
}

TimeLabel timeLabel(const CalendarEventItem& event, const QDateTime& now, const QTimeZone& zone)
{
    if (event.isAllDay)
        return {TimeLabel::Kind::allDay};
    // Only the start is compared, so an event in progress gives zero or less and is labelled as
    // now.
    const qint64 msecs = now.msecsTo(event.startDate);
    if (msecs <= 0)
        return {TimeLabel::Kind::now};
    // Adding one millisecond less than a minute rounds up: 61,000 ms gives 2, and 1 ms gives 1, so
    // the label never says 0 minutes.
    const qint64 minutes = (msecs + 59'999) / 60'000;
    if (minutes <= 59)
        return {TimeLabel::Kind::inMinutes, minutes};
    // Calendar days in the given zone decide, not hours: at 23:30, an event at 00:45 is on another
    // day though only 75 minutes away.
    const bool sameDay = event.startDate.toTimeZone(zone).date() == now.toTimeZone(zone).date();
    return {sameDay ? TimeLabel::Kind::today : TimeLabel::Kind::otherDay};
}

QList<CalendarEventItem> upcomingEvents(const QList<CalendarEventItem>& events, const QDateTime& now)
{
    const QDateTime horizon = now.addSecs(upcomingHorizonSeconds);
    QList<CalendarEventItem> timed;
    QList<CalendarEventItem> allDay;
    for (const CalendarEventItem& event : events) {
        // Both bounds are exclusive: an event ending exactly now or starting exactly at the
        // horizon is left out. One already running stays, because its start has no lower limit.
        if (event.endDate <= now || event.startDate >= horizon)
            continue;
        (event.isAllDay ? allDay : timed).append(event);
    }
    // Whether all-day events are needed is known only after the whole pass, so both lists are
    // gathered first.
    return timed.isEmpty() ? allDay : timed;
}

QList<CalendarEventItem> eventsOn(
    const QList<CalendarEventItem>& events, const QDateTime& start, const QDateTime& end)
{
    QList<CalendarEventItem> day;
    // An event that crosses midnight passes for both days and appears in both sections. One that
    // ends exactly at the day's start belongs to the day before.
    for (const CalendarEventItem& event : events)
        if (event.startDate < end && event.endDate > start)
            day.append(event);
    std::ranges::stable_sort(day, [](const CalendarEventItem& a, const CalendarEventItem& b) {
        if (a.isAllDay != b.isAllDay)
            return a.isAllDay;
        return a.startDate < b.startDate;
    });
    return day;
}

std::pair<DaySection, DaySection> daySections(
    const QList<CalendarEventItem>& events, const QDateTime& now, const QTimeZone& zone)
{
    const QDate today = now.toTimeZone(zone).date();
    // Each midnight is derived from its date rather than by adding 24 hours, because a day with a
    // clock change can last 23 or 25.
    const QDateTime todayStart = today.startOfDay(zone);
    const QDateTime tomorrowStart = today.addDays(1).startOfDay(zone);
    const QDateTime afterStart = today.addDays(2).startOfDay(zone);
    return {DaySection {todayStart, tomorrowStart, eventsOn(events, todayStart, tomorrowStart)},
        DaySection {tomorrowStart, afterStart, eventsOn(events, tomorrowStart, afterStart)}};
}

QList<ReminderItem> remindersIn(const QList<ReminderItem>& reminders, const std::optional<QString>& listID)
{
    if (!listID)
        return reminders;
    QList<ReminderItem> inList;
    for (const ReminderItem& reminder : reminders)
        if (reminder.listIdentifier == *listID)
            inList.append(reminder);
    return inList;
}

std::optional<EventStoreCalendar> selectedList(
    const std::optional<QString>& value, const QList<EventStoreCalendar>& lists)
{
    if (!value)
        return std::nullopt;
    // An id that matches no list gives none here, whereas remindersIn given that same id returns
    // an empty list, not all reminders.
    const auto found = std::ranges::find(lists, *value, &EventStoreCalendar::id);
    if (found == lists.end())
        return std::nullopt;
    return *found;
}

} // namespace pelvane
