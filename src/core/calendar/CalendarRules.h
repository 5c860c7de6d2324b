#pragma once

#include "core/calendar/EventStoreRecords.h"

#include <QList>
#include <QSet>
#include <QTimeZone>

#include <optional>

namespace pelvane {

// The calendars a calendar widget hides, from its "hiddenCalendars" option: the pieces between
// commas, empty ones dropped, nothing trimmed.
QSet<QString> parseHiddenCalendars(const std::optional<QString>& value);
// The option's value for a set: sorted by plain comparison and joined by commas; none when empty.
std::optional<QString> writeHiddenCalendars(const QSet<QString>& hidden);
// Only exactly "hide" leaves all-day events out.
bool includesAllDay(const std::optional<QString>& allDayValue);
// The events of calendars not hidden, without all-day ones unless included, in their order.
QList<CalendarEventItem> visibleEvents(
    const QList<CalendarEventItem>& events, const QSet<QString>& hidden, bool includesAllDay);

// What the short time label of an event says: "All day", "Now", "in 5 min", its time today, or
// its weekday and time on another day.
struct TimeLabel {
    enum class Kind { allDay, now, inMinutes, today, otherDay };
    Kind kind = Kind::now;
    // For inMinutes: the whole minutes to the start, rounded up.
    qint64 minutes = 0;

    friend bool operator==(const TimeLabel&, const TimeLabel&) = default;
};
TimeLabel timeLabel(const CalendarEventItem& event, const QDateTime& now, const QTimeZone& zone);

// How far ahead a calendar tile looks.
inline constexpr qint64 upcomingHorizonSeconds = 86400;
// The events a calendar tile shows: those not over yet that start within a day, the timed ones
// alone when there are any, else the all-day ones.
QList<CalendarEventItem> upcomingEvents(const QList<CalendarEventItem>& events, const QDateTime& now);

// The events of one day of the popout, between two local midnights.
struct DaySection {
    QDateTime start;
    QDateTime end;
    QList<CalendarEventItem> events;
};
// The events that overlap [start, end): all-day ones first, then by start, ties as given.
QList<CalendarEventItem> eventsOn(
    const QList<CalendarEventItem>& events, const QDateTime& start, const QDateTime& end);
// Today and tomorrow, each from its local midnight to the next calendar day's.
std::pair<DaySection, DaySection> daySections(
    const QList<CalendarEventItem>& events, const QDateTime& now, const QTimeZone& zone);

// The reminders of a list (all of them for none), in their order.
QList<ReminderItem> remindersIn(const QList<ReminderItem>& reminders, const std::optional<QString>& listID);
// The list a "list" option names among the lists; none when it names none of them.
std::optional<EventStoreCalendar> selectedList(
    const std::optional<QString>& value, const QList<EventStoreCalendar>& lists);

} // namespace pelvane
