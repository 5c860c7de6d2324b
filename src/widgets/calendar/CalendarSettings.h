#pragma once

#include "core/calendar/EventStoreRecords.h"
#include "widgets/kit/TimeFormat.h"
#include "widgets/kit/WidgetContext.h"

#include <QList>
#include <QLocale>
#include <QSet>

namespace pelvane {

// The calendar widget's options, read from and written to its item: the hidden calendars
// ("hiddenCalendars") and whether all-day events show ("allDay").
struct CalendarSettings {
    static QSet<QString> hiddenCalendars(const WidgetContext& context);
    static bool includesAllDay(const WidgetContext& context);
    static QList<CalendarEventItem> visibleEvents(
        const QList<CalendarEventItem>& events, const WidgetContext& context);
    // "All day", "Now", "in 5 min", the start time today, or the short weekday and the time.
    static QString timeLabel(const CalendarEventItem& event, const QDateTime& now, const TimeFormat& format,
        const QLocale& locale = QLocale());
    // Hides or shows a calendar; writes the normalised list on every call, none when empty.
    static void setHidden(bool hidden, const QString& calendarID, const WidgetContext& context);
    // Shown removes the option, hidden writes "hide".
    static void setIncludesAllDay(bool included, const WidgetContext& context);
};

} // namespace pelvane
