#pragma once

#include "core/time/AlarmSchedule.h"
#include "core/time/Calendar.h"
#include "widgets/kit/WidgetContext.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QTime>

namespace pelvane {

class AlarmClock;

// What the alarm's tile, menu and editor share.
struct AlarmSettings {
    // The time of day the alarm rings at.
    static QTime time(const AlarmSchedule& schedule) { return QTime(schedule.hour, schedule.minute); }

    // The status lines under the time: while snoozed "Snoozed until 7:09 AM", then the label; else
    // when on the label, then the repeat days ("Weekdays") or the day it rings next ("Today"); when
    // off the label, then "Off". An empty label is left out; one of spaces is shown as it is.
    static QStringList info(
        const WidgetContext& context, const AlarmSchedule& schedule, const QDateTime& now);

    // The calendar of weekday names and order: the names in the application's language, the zone
    // and the first weekday of the user's region.
    static Calendar calendar(
        const QLocale& language = QLocale(), const Calendar& region = Calendar::current());

    // Switches the alarm on or off, as its settings say at this moment: ends a snooze, writes "time"
    // in its normal form ("07:00" for a missing or unreadable one), then "enabled".
    static void toggle(const WidgetContext& context);

    // The context's alarm item as the model holds it now, which may be newer than the context (the
    // alarm clock switches a one-shot alarm off as it rings); the context's copy once the model
    // holds it no more.
    static DockItem item(const WidgetContext& context);

    // The alarm clock that rings the context's alarms; none without a model or before one attached.
    static AlarmClock* clock(const WidgetContext& context);
};

} // namespace pelvane
