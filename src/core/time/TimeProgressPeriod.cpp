/*
 * Places a moment within its day, week, month or year. A stored name is first turned into a
 * period; interval() then finds that period's bounds through the given calendar, and the
 * PeriodInterval it returns measures how much has passed. title() names the kind of period, while
 * label() names the particular one holding the moment. Nothing is kept between calls, so
 * interval() and label() agree when given the same moment and calendar.
 */
#include "core/time/TimeProgressPeriod.h"

#include "core/ClampedFraction.h"
#include "core/Texts.h"

namespace pelvane {

double PeriodInterval::fraction(const QDateTime& at) const
{
    const qint64 length = start.msecsTo(end);
    // An empty or reversed interval counts as not begun, which also keeps a zero length out of the
    // division.
    if (length <= 0)
        return 0;
    return clampedFraction(double(start.msecsTo(at)) / double(length));
}

int PeriodInterval::percent(const QDateTime& at) const
{
    const qint64 length = start.msecsTo(end);
    if (length <= 0)
        return 0;
    // Clamping before the division holds the result to 0 … 100: 150 ms into a 100 ms interval
    // gives 100.
    const qint64 elapsed = std::clamp(start.msecsTo(at), qint64(0), length);
    return int(elapsed * 100 / length);
}

TimeProgressPeriod timeProgressPeriod(const std::optional<QString>& stored)
{
    if (!stored)
        return TimeProgressPeriod::year;
    return fromRawName<TimeProgressPeriod>(*stored).value_or(TimeProgressPeriod::year);
}

QString title(TimeProgressPeriod period)
{
    switch (period) {
    case TimeProgressPeriod::day:
        return Text::localized("Day");
    case TimeProgressPeriod::week:
        return Text::localized("Week");
    case TimeProgressPeriod::month:
        return Text::localized("Month");
    case TimeProgressPeriod::year:
        return Text::localized("Year");
    }
    return {};
}

PeriodInterval interval(TimeProgressPeriod period, const QDateTime& at, const Calendar& calendar)
{
    const QDate date = calendar.date(at);
    QDate first;
    QDate next;
    switch (period) {
    case TimeProgressPeriod::day:
        first = date;
        next = date.addDays(1);
        break;
    case TimeProgressPeriod::week:
        first = calendar.startOfWeek(date);
        next = first.addDays(7);
        break;
    case TimeProgressPeriod::month:
        first = QDate(date.year(), date.month(), 1);
        next = first.addMonths(1);
        break;
    case TimeProgressPeriod::year:
        first = QDate(date.year(), 1, 1);
        next = first.addYears(1);
        break;
    }
    // The end is the start of the next period, so neighbouring periods share that instant.
    PeriodInterval result {calendar.startOfDay(first), calendar.startOfDay(next)};
    // If the calendar gives no usable bounds, one second from `at` stands in, where the share
    // passed at `at` is 0.
    if (!result.start.isValid() || !result.end.isValid() || result.start >= result.end)
        return {at, at.addSecs(1)};
    return result;
}

QString label(TimeProgressPeriod period, const QDateTime& at, const Calendar& calendar)
{
    const QDate date = calendar.date(at);
    switch (period) {
    case TimeProgressPeriod::day:
        return calendar.locale.standaloneDayName(date.dayOfWeek(), QLocale::LongFormat);
    case TimeProgressPeriod::week:
        return Text::localized("Week %lld", {QString::number(calendar.weekOfYear(date))});
    case TimeProgressPeriod::month:
        return calendar.locale.standaloneMonthName(date.month(), QLocale::LongFormat);
    case TimeProgressPeriod::year:
        return calendar.locale.toString(date, u"yyyy");
    }
    return {};
}

} // namespace pelvane
