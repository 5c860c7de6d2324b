#pragma once

#include "core/time/Region.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <optional>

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
    // Names the days and months.
    QLocale locale;
    // The region whose rule numbers the weeks; none: the locale's own region.
    std::optional<QLocale::Territory> region;

    // The user's: the system's time zone; day names in the default locale, which speaks the
    // application's language; the first weekday and the week numbering of the user's region, which
    // `regional` gives (the user's region, else the system's locale).
    static Calendar current(const QLocale& regional = Region::current().value_or(QLocale::system()));

    // A weekday number of ours for a Qt day, and back; a number outside 1 to 7 gives Monday.
    static int weekday(Qt::DayOfWeek day);
    static Qt::DayOfWeek dayOfWeek(int weekday);

    // The local date of an instant in this calendar's zone.
    QDate date(const QDateTime& instant) const { return instant.toTimeZone(timeZone).date(); }
    // The locale's short name of a weekday number ("Mon", "Mo.").
    QString shortWeekdaySymbol(int weekday) const
    {
        return locale.dayName(dayOfWeek(weekday), QLocale::ShortFormat);
    }

    // The first instant of a local date (after a gap at midnight, the first that exists).
    QDateTime startOfDay(QDate date) const { return date.startOfDay(timeZone); }
    // The local date on which the week holding `date` starts.
    QDate startOfWeek(QDate date) const;

    // How many of its days the first week of a year has in that year, by the region: 4 where
    // ISO 8601 numbers the weeks (most of Europe), 1 elsewhere (the week holding 1 January). Qt
    // knows the first weekday of a region but not this rule, so the regions come from the Unicode
    // locale data's week table.
    int minimumDaysInFirstWeek() const;
    // The week's number within its year; the days before week 1 belong to the last week of the
    // year before, and the days of a last week that is short enough to week 1 of the next.
    int weekOfYear(QDate date) const;

    friend bool operator==(const Calendar&, const Calendar&) = default;
};

} // namespace pelvane
