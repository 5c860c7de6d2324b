#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace pelvane {

// The two kinds of entries the event store holds.
enum class EntityType { event, reminder };

// Whether the program may read a kind of entry: undecided until the store first answers.
enum class EventStoreAccess { notDetermined, granted, denied };

// A colour as 0xRRGGBB; none where the store gives none and the palette's highlight stands in.
using StoreColor = std::optional<quint32>;

// One occurrence of an event within the loaded days.
struct CalendarEventItem {
    // The event identifier, "-", then the occurrence's start in seconds (see occurrenceID).
    QString id;
    // The calendar's identifier, "/", then the event's UID: a UID is unique within its calendar only.
    QString eventIdentifier;
    QString calendarIdentifier;
    QString title;
    QDateTime startDate;
    QDateTime endDate;
    bool isAllDay = false;
    StoreColor color;
    // The meeting link, as the text it was found as (http or https only).
    std::optional<QString> videoURL;

    friend bool operator==(const CalendarEventItem&, const CalendarEventItem&) = default;
};

// A snapshot of one open reminder.
struct ReminderItem {
    // The list's identifier, "/", then the task's UID.
    QString id;
    QString listIdentifier;
    QString title;
    std::optional<QDateTime> dueDate;
    std::optional<QDateTime> creationDate;
    StoreColor color;

    friend bool operator==(const ReminderItem&, const ReminderItem&) = default;
};

// An event calendar or a reminder list.
struct EventStoreCalendar {
    QString id;
    QString title;
    StoreColor color;

    friend bool operator==(const EventStoreCalendar&, const EventStoreCalendar&) = default;
};

} // namespace pelvane
