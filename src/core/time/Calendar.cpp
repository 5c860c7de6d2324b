/*
 * Converts between the two weekday numberings and works out week starts and week numbers.
 * weekOfYear() takes the week boundaries from startOfWeek() and the rule for week 1 from
 * minimumDaysInFirstWeek(), so its result depends on both the first weekday and the region.
 */
#include "core/time/Calendar.h"

namespace pelvane {

Calendar Calendar::current(const QLocale& regional)
{
    return Calendar {
        QTimeZone::systemTimeZone(), weekday(regional.firstDayOfWeek()), QLocale(), regional.territory()};
}

int Calendar::weekday(Qt::DayOfWeek day)
{
    // Qt's Sunday, 7, becomes 7 % 7 + 1 = 1, and its Monday becomes 2.
    return int(day) % 7 + 1;
}

Qt::DayOfWeek Calendar::dayOfWeek(int weekday)
{
    if (weekday < 1 || weekday > 7)
        return Qt::Monday;
    return weekday == 1 ? Qt::Sunday : Qt::DayOfWeek(weekday - 1);
}

QDate Calendar::startOfWeek(QDate date) const
{
    // Adding 7 keeps the remainder from going negative: with weeks starting on Monday (2), a
    // Sunday (1) gives (1 - 2 + 7) % 7 = 6 days back.
    const int since = (weekday(Qt::DayOfWeek(date.dayOfWeek())) - firstWeekday + 7) % 7;
    return date.addDays(-since);
}

int Calendar::minimumDaysInFirstWeek() const
{
    using T = QLocale::Territory;
    static constexpr T fourDayRegions[] = {T::Andorra, T::Austria, T::AlandIslands, T::Belgium, T::Bulgaria,
        T::Switzerland, T::Czechia, T::Germany, T::Denmark, T::Estonia, T::Spain, T::Finland, T::Fiji,
        T::FaroeIslands, T::France, T::UnitedKingdom, T::FrenchGuiana, T::Guernsey, T::Gibraltar,
        T::Guadeloupe, T::Greece, T::Hungary, T::Ireland, T::IsleOfMan, T::Iceland, T::Italy, T::Jersey,
        T::Liechtenstein, T::Lithuania, T::Luxembourg, T::Monaco, T::Martinique, T::Netherlands, T::Norway,
        T::Poland, T::Portugal, T::Reunion, T::Russia, T::Sweden, T::SvalbardAndJanMayen, T::Slovakia,
        T::SanMarino, T::VaticanCity};
    const T here = region.value_or(locale.territory());
    for (const T candidate : fourDayRegions) {
        if (candidate == here)
            return 4;
    }
    return 1;
}

int Calendar::weekOfYear(QDate date) const
{
    const int minimumDays = minimumDaysInFirstWeek();
    const auto firstWeekStart = [&](int year) {
        const QDate january1(year, 1, 1);
        const QDate start = startOfWeek(january1);
        // With Monday weeks and 1 January on a Friday, the week has 3 days in the new year; where
        // 4 are needed, week 1 starts the Monday after.
        return 7 - start.daysTo(january1) >= minimumDays ? start : start.addDays(7);
    };
    const int year = date.year();
    // Tested first, because late December can already lie in the next year's week 1.
    if (date >= firstWeekStart(year + 1))
        return 1;
    const QDate start = firstWeekStart(year);
    if (date < start)
        return int(firstWeekStart(year - 1).daysTo(date) / 7) + 1;
    return int(start.daysTo(date) / 7) + 1;
}

} // namespace pelvane
