#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

namespace pelvane {

// The rules a question about days is answered in: the time zone that turns instants into local
// dates and times, the weekday a week starts on, and the locale that names the days.
//
// Weekdays are numbered as the stored settings number them, 1 = Sunday ... 7 = Saturday. Qt counts
// 1 = Monday ... 7 = Sunday; the two numberings meet only in weekday() and dayOfWeek().
struct Calendar {
    QTimeZone timeZone = QTimeZone::utc();
    // 1 = Sunday ... 7 = Saturday.
    int firstWeekday = 1;
    QLocale locale;

    // The user's: the system's time zone, the default locale and that locale's first weekday.
    static Calendar current();

    // A weekday number of ours for a Qt day, and back; a number outside 1 to 7 gives Monday.
    static int weekday(Qt::DayOfWeek day);
    static Qt::DayOfWeek dayOfWeek(int weekday);

    // The local date of an instant in this calendar's zone.
    QDate date(const QDateTime& instant) const { return instant.toTimeZone(timeZone).date(); }
    // The locale's short name of a weekday number ("Mon", "Mo.").
    QString shortWeekdaySymbol(int weekday) const { return locale.dayName(dayOfWeek(weekday), QLocale::ShortFormat); }

    friend bool operator==(const Calendar&, const Calendar&) = default;
};

} // namespace pelvane
