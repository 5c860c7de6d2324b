#include "core/time/Calendar.h"

namespace pelvane {

Calendar Calendar::current()
{
    const QLocale locale;
    return Calendar {QTimeZone::systemTimeZone(), weekday(locale.firstDayOfWeek()), locale};
}

int Calendar::weekday(Qt::DayOfWeek day)
{
    return int(day) % 7 + 1;
}

Qt::DayOfWeek Calendar::dayOfWeek(int weekday)
{
    if (weekday < 1 || weekday > 7)
        return Qt::Monday;
    return weekday == 1 ? Qt::Sunday : Qt::DayOfWeek(weekday - 1);
}

} // namespace pelvane
