/*
 * Checks how far a day, week, month or year has passed, and how that period is numbered and named.
 * A stored name selects the period, a moment and a calendar give its interval, and the interval
 * answers with a percentage. The calendar carries the time zone, the first weekday and the locale,
 * so the same moment can lie in different weeks for different regions.
 */
#include "core/time/TimeProgressPeriod.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace pelvane;

namespace {

// The first day of the week is taken from the locale, not from the zone, so the locale argument
// decides where a week begins.
Calendar calendarIn(const char* zone, const char* locale = "en_US")
{
    const QLocale shown {QString::fromLatin1(locale)};
    return Calendar {QTimeZone(zone), Calendar::weekday(shown.firstDayOfWeek()), shown};
}

// The date and time are taken out and put together again in the calendar's zone, so the text means
// wall-clock time there and not in the zone of the machine running the test.
QDateTime local(const Calendar& calendar, const char* iso)
{
    return QDateTime(QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).date(),
        QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).time(), calendar.timeZone);
}

} // namespace

// Case and spaces count, and whatever is not an exact match, a missing value included, falls back
// to the year.
TEST(TimeProgressPeriod, OnlyTheExactNamesAreRead)
{
    const struct {
        std::optional<QString> stored;
        TimeProgressPeriod period;
    } cases[] = {
        {"day", TimeProgressPeriod::day},
        {"week", TimeProgressPeriod::week},
        {"month", TimeProgressPeriod::month},
        {"year", TimeProgressPeriod::year},
        {"Month", TimeProgressPeriod::year},
        {" year", TimeProgressPeriod::year},
        {"day ", TimeProgressPeriod::year},
        {"", TimeProgressPeriod::year},
        {std::nullopt, TimeProgressPeriod::year},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(none)").toStdString());
        EXPECT_EQ(timeProgressPeriod(c.stored), c.period);
    }
}

TEST(TimeProgressPeriod, PercentTruncatesWholeMilliseconds)
{
    const Calendar berlin = calendarIn("Europe/Berlin", "de_DE");
    const struct {
        const char* at;
        int percent;
        double fraction;
    } cases[] = {
        {"2025-06-10T00:00:00", 0, 0},
        {"2025-06-10T18:00:00", 75, 0.75},
        // 0.29 of a day: as a double times 100 this would be 28.999… and show 28.
        {"2025-06-10T06:57:36", 29, 0.29},
        // 0.999 of a day never shows 100.
        {"2025-06-10T23:58:33.600", 99, 0.999},
        {"2025-06-10T23:59:59.999", 99, 86399.999 / 86400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        const QDateTime at = local(berlin, c.at);
        const PeriodInterval day = interval(TimeProgressPeriod::day, at, berlin);
        // The percentage comes from whole milliseconds: 06:57:36 is 25056000 of 86400000, which is
        // exactly 29 in integer arithmetic. The fraction is a double, so it is compared with a
        // tolerance.
        EXPECT_EQ(day.percent(at), c.percent);
        EXPECT_NEAR(day.fraction(at), c.fraction, 1e-12);
    }
}

TEST(TimeProgressPeriod, IntervalsAreLocalMidnightToLocalMidnight)
{
    const Calendar berlin = calendarIn("Europe/Berlin", "de_DE");
    // The day summer time begins has 23 hours: by noon 11 of them have passed.
    const QDateTime spring = local(berlin, "2025-03-30T12:00:00");
    // The end must be found as the next local midnight. Adding 24 hours to the start would miss it
    // by an hour on both days tested here.
    const PeriodInterval short_ = interval(TimeProgressPeriod::day, spring, berlin);
    EXPECT_EQ(short_.start.secsTo(short_.end), 23 * 3600);
    // 11 of 23 hours are 47.8 %, cut to 47. Going by the clock alone would give 50.
    EXPECT_EQ(short_.percent(spring), 47);
    const QDateTime autumn = local(berlin, "2025-10-26T12:00:00");
    const PeriodInterval long_ = interval(TimeProgressPeriod::day, autumn, berlin);
    EXPECT_EQ(long_.start.secsTo(long_.end), 25 * 3600);
    EXPECT_EQ(long_.percent(autumn), 52); // 13 of 25 hours

    // Wednesday 2025-06-11: the German week starts on Monday the 9th, the American on Sunday the 8th.
    const Calendar newYork = calendarIn("America/New_York", "en_US");
    const struct {
        Calendar calendar;
        TimeProgressPeriod period;
        const char* start;
        const char* end;
    } cases[] = {
        {berlin, TimeProgressPeriod::week, "2025-06-09T00:00:00", "2025-06-16T00:00:00"},
        {newYork, TimeProgressPeriod::week, "2025-06-08T00:00:00", "2025-06-15T00:00:00"},
        {berlin, TimeProgressPeriod::month, "2025-06-01T00:00:00", "2025-07-01T00:00:00"},
        {berlin, TimeProgressPeriod::year, "2025-01-01T00:00:00", "2026-01-01T00:00:00"},
    };
    // The end is the first moment of the following period and not the last of this one, so
    // neighbouring periods meet without a gap.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        const PeriodInterval found = interval(c.period, local(c.calendar, "2025-06-11T09:00:00"), c.calendar);
        EXPECT_EQ(found.start, local(c.calendar, c.start));
        EXPECT_EQ(found.end, local(c.calendar, c.end));
    }
}

// The week around New Year may belong to the other year. The German week from 28 December 2026 has
// three days in January, too few for week 1, so it stays 53. The American week from 27 December
// holds 1 January, so 31 December is already in week 1.
TEST(TimeProgressPeriod, WeekNumbersFollowTheRegionsFirstWeekRule)
{
    const struct {
        const char* locale;
        const char* date;
        int week;
    } cases[] = {
        // 1 January 2027 is a Friday: the US counts the week holding it, ISO the first with four days.
        {"en_US", "2027-01-01", 1},
        {"de_DE", "2027-01-01", 53},
        {"en_GB", "2027-01-01", 53},
        {"de_DE", "2027-01-04", 1},
        {"en_US", "2026-12-31", 1},
        {"en_US", "2026-12-26", 52},
        {"de_DE", "2026-12-31", 53},
        {"de_DE", "2024-12-30", 1},
        {"fr_FR", "2025-06-11", 24},
        {"en_US", "2025-06-11", 24},
        {"en_US", "2025-01-01", 1},
        {"de_DE", "2021-01-03", 53},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.date);
        const Calendar calendar = calendarIn("UTC", c.locale);
        EXPECT_EQ(calendar.weekOfYear(QDate::fromString(QString::fromLatin1(c.date), Qt::ISODate)), c.week);
    }
}

TEST(TimeProgressPeriod, LabelsNameThePeriodInTheLocale)
{
    // 17 February 2025 is a Monday. The American week 1 ends on Saturday 4 January, so week 8 runs
    // from 16 to 22 February.
    const QDateTime at = QDateTime(QDate(2025, 2, 17), QTime(10, 0), QTimeZone("Europe/Berlin"));
    const struct {
        const char* locale;
        TimeProgressPeriod period;
        const char* text;
    } cases[] = {
        {"en_US", TimeProgressPeriod::day, "Monday"},
        {"de_DE", TimeProgressPeriod::day, "Montag"},
        {"en_US", TimeProgressPeriod::week, "Week 8"},
        {"en_US", TimeProgressPeriod::month, "February"},
        {"de_DE", TimeProgressPeriod::month, "Februar"},
        {"en_US", TimeProgressPeriod::year, "2025"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + rawName(c.period).toStdString());
        // The language comes from the calendar's locale while the zone stays the same, so a
        // changed label can be due to the locale alone.
        EXPECT_EQ(label(c.period, at, calendarIn("Europe/Berlin", c.locale)), QString::fromUtf8(c.text));
    }
}
