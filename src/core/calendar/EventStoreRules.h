#pragma once

#include "core/calendar/EventStoreRecords.h"

#include <QList>
#include <QStringList>
#include <QTimeZone>

#include <optional>

namespace pelvane {

// The id of one occurrence: the event identifier, "-", then its start as seconds since 1970 in the
// shortest decimal form that reads back as the same number, always with a fraction
// ("X-1718000000.0", "X-1718000000.5").
QString occurrenceID(const QString& eventIdentifier, const QDateTime& start);

// Where an item of a calendar lives: its calendar's identifier, "/", then its UID.
QString storeItemID(const QString& calendarIdentifier, const QString& uid);

// The loaded days: from the start of the day of `now` in `zone` to the start of the day after
// tomorrow, by calendar days (47 or 49 hours across a clock change).
struct EventWindow {
    QDateTime start;
    QDateTime end;
};
EventWindow eventWindow(const QDateTime& now, const QTimeZone& zone);

// Sorts by start; occurrences that start together keep their order.
void sortEvents(QList<CalendarEventItem>& events);

// Whether `a` goes before `b`: due ones first, earliest due first; then by creation, a missing
// creation date before every present one.
bool isOrderedBefore(const ReminderItem& a, const ReminderItem& b);

// The fetched reminders followed by those still lingering that the fetch no longer has (in the
// order given), sorted stably.
QList<ReminderItem> mergeReminders(QList<ReminderItem> fetched, const QList<ReminderItem>& lingering);

// Orders calendars by title as people read them, then by id.
void sortCalendars(QList<EventStoreCalendar>& calendars);

// The meeting hosts whose links count as video calls, in the order they are matched.
const QStringList& meetingHosts();

// The first meeting link in the texts (in their order, then in reading order within each):
// http and https links, and bare "host/path" texts, which are given "http://". Punctuation that
// ends a sentence is not part of a link. Only hosts that are or end in "." + a meeting host count.
std::optional<QString> findVideoCallLink(const QList<std::optional<QString>>& texts);

// Whether a link may be handed to the desktop as a meeting link: http or https with a host.
bool isOpenableMeetingLink(const QString& url);

} // namespace pelvane
