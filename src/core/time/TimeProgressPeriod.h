#pragma once

#include "core/RawNames.h"
#include "core/time/Calendar.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

namespace pelvane {

// The stretch of time a time-progress widget fills up, stored by name in its "period" option.
enum class TimeProgressPeriod { day, week, month, year };

// The item setting that names the period.
inline const QString timeProgressPeriodKey = QStringLiteral("period");

template <> struct EnumNames<TimeProgressPeriod> {
    static constexpr std::array<std::pair<TimeProgressPeriod, const char*>, 4> table {{
        {TimeProgressPeriod::day, "day"},
        {TimeProgressPeriod::week, "week"},
        {TimeProgressPeriod::month, "month"},
        {TimeProgressPeriod::year, "year"},
    }};
};

// The local start and end of one period.
struct PeriodInterval {
    QDateTime start;
    QDateTime end;

    // The share of the interval passed at `at`, held to 0 … 1.
    double fraction(const QDateTime& at) const;
    // That share as a whole percentage, truncated, worked out in whole milliseconds (a double times
    // 100 would turn 0.29 into 28).
    int percent(const QDateTime& at) const;

    friend bool operator==(const PeriodInterval&, const PeriodInterval&) = default;
};

// The stored period: exactly one of the four names, else the year.
TimeProgressPeriod timeProgressPeriod(const std::optional<QString>& stored);
// "Day", "Week", "Month", "Year" in the current language.
QString title(TimeProgressPeriod period);
// The period holding `at` in the calendar's zone: whole local days, so a day with a daylight-saving
// change is 23 or 25 hours long; a week starts on the calendar's first weekday.
PeriodInterval interval(TimeProgressPeriod period, const QDateTime& at, const Calendar& calendar);
// The weekday, "Week " and the week's number, the month, or the year, in the calendar's locale.
QString label(TimeProgressPeriod period, const QDateTime& at, const Calendar& calendar);

} // namespace pelvane
