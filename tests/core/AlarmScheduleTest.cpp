/*
 * Checks how an alarm is read from settings, written back, described in words and turned into its
 * next ring. Instants are given and compared in UTC, while a Calendar supplies the zone, the first
 * weekday and the language, so the results don't depend on the machine's own settings. Weekdays
 * are numbered from 1 for Sunday to 7 for Saturday, and an empty set of days means a one-shot
 * alarm. Most of the care goes to clock changes, where a local time may be skipped or come twice.
 */
#include "core/time/AlarmSchedule.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace pelvane;

namespace {

// The text must end in "Z", as those here do: without an offset Qt reads it as the machine's local
// time.
QDateTime utc(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
}

// The locale decides both the first weekday and the language of day names. The default starts the
// week on Sunday, so a test about another order passes its own locale.
Calendar calendarIn(const char* zone, QLocale locale = QLocale(QLocale::English, QLocale::UnitedStates))
{
    return Calendar {QTimeZone(zone), Calendar::weekday(locale.firstDayOfWeek()), locale};
}

AlarmSchedule oneShot(int hour, int minute)
{
    return AlarmSchedule(hour, minute, {}, true);
}

} // namespace

TEST(AlarmSchedule, ParsesTimeTextsStrictly)
{
    using Time = std::optional<std::pair<int, int>>;
    // Empty pieces between colons are dropped, so "::07::30" passes, but exactly two numbers must
    // remain: "07:30:00" and "7" fail. Leading zeros don't matter, while a number too large for an
    // int is rejected, as is a space inside the text.
    const struct {
        const char* text;
        Time time;
    } cases[] = {
        {"07:30", std::pair {7, 30}},
        {"7:5", std::pair {7, 5}},
        {"::07::30", std::pair {7, 30}},
        {"+7:+5", std::pair {7, 5}},
        {"0:0", std::pair {0, 0}},
        {"23:59", std::pair {23, 59}},
        {"24:00", std::nullopt},
        {"12:60", std::nullopt},
        {"-1:30", std::nullopt},
        {"07:30:00", std::nullopt},
        {"7", std::nullopt},
        {"", std::nullopt},
        {"7 :30", std::nullopt},
        {"07:3x", std::nullopt},
        {"00000000000000000007:30", std::pair {7, 30}},
        {"12345678901234567890:30", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AlarmSchedule::parseTime(QString::fromLatin1(c.text)), c.time);
    }
}

TEST(AlarmSchedule, ParsesDaysKeepingOnlyWeekdayNumbers)
{
    // Pieces are trimmed and then kept only if they are numbers from 1 to 7, so 0, 8, "x" and the
    // empty piece vanish without spoiling the rest. The second 2 merges into the set.
    EXPECT_EQ(AlarmSchedule::parseDays(u" 2, 4 ,6,,0,8,x,2,\t7"), (QSet<int> {2, 4, 6, 7}));
    EXPECT_EQ(AlarmSchedule::parseDays(u"1,+3,\n5"), (QSet<int> {1, 3}))
        << "only spaces and tabs are trimmed";
    EXPECT_TRUE(AlarmSchedule::parseDays(u"").isEmpty());
}

TEST(AlarmSchedule, ReadsSettingsAndWritesThemBackCanonically)
{
    const AlarmSchedule fresh(QMap<QString, QString> {});
    EXPECT_EQ(fresh, AlarmSchedule(7, 0, {}, false)) << "a new item reads 07:00, one-shot, off";

    const AlarmSchedule read(QMap<QString, QString> {
        {AlarmSchedule::timeKey, QStringLiteral("7:5")},
        {AlarmSchedule::daysKey, QStringLiteral("6, 2,4")},
        {AlarmSchedule::enabledKey, QStringLiteral("1")},
    });
    EXPECT_EQ(read, AlarmSchedule(7, 5, {2, 4, 6}, true));
    // Writing normalises what was read loosely: "7:5" comes back padded as "07:05", and the days
    // "6, 2,4" come back sorted and without spaces.
    EXPECT_EQ(read.timeSetting(), QStringLiteral("07:05"));
    EXPECT_EQ(read.daysSetting(), QStringLiteral("2,4,6"));
    EXPECT_TRUE(read.isRepeating());
    EXPECT_EQ(fresh.daysSetting(), QString());

    // The match with "1" is exact: "01" and "1 " leave the alarm off, as do words such as "true".
    for (const char* on : {"true", "yes", "01", "1 ", ""}) {
        SCOPED_TRACE(on);
        EXPECT_FALSE(
            AlarmSchedule(QMap<QString, QString> {{AlarmSchedule::enabledKey, QString::fromLatin1(on)}})
                .isEnabled);
    }
    // The constructor repairs numbers where parseTime rejects text: hour 25 becomes 23, minute -3
    // becomes 0, and days 0 and 8 are dropped.
    EXPECT_EQ(AlarmSchedule(25, -3, {0, 1, 7, 8}, true), AlarmSchedule(23, 0, {1, 7}, true)) << "clamped";
}

// Expected instants from the zones' transitions (zdump -v -c 2025,2026).
TEST(AlarmSchedule, NextFireResolvesClockChangesFromTheZonesTransitions)
{
    // In New York 02:30 doesn't exist on 2025-03-09, since clocks jump from 02:00 to 03:00 at
    // 07:00Z; the alarm rings at that instant, not half an hour later. On 2025-11-02 the time
    // 01:30 comes at 05:30Z and 06:30Z, and the first one counts.
    const struct {
        const char* zone;
        int hour, minute;
        // The search looks strictly after this instant. Starting at 06:00Z on 2025-11-02, the
        // second 01:30 is still ahead at 06:30Z, yet the answer is the next day, so a repeated
        // time rings once.
        const char* after;
        const char* ring;
        const char* what;
    } cases[] = {
        {"America/New_York", 2, 30, "2025-03-08T17:00:00Z", "2025-03-09T07:00:00Z",
            "skipped: rings at the change"},
        {"America/New_York", 1, 30, "2025-11-01T16:00:00Z", "2025-11-02T05:30:00Z", "twice: the first"},
        {"America/New_York", 1, 30, "2025-11-02T05:30:00Z", "2025-11-03T06:30:00Z",
            "after the first: next day"},
        {"America/New_York", 1, 30, "2025-11-02T06:00:00Z", "2025-11-03T06:30:00Z",
            "between the two: next day"},
        {"Europe/Berlin", 2, 30, "2025-03-29T11:00:00Z", "2025-03-30T01:00:00Z", "skipped"},
        {"Europe/Berlin", 2, 30, "2025-10-25T10:00:00Z", "2025-10-26T00:30:00Z", "twice"},
        {"Australia/Lord_Howe", 2, 15, "2025-10-04T01:30:00Z", "2025-10-04T15:30:00Z", "half-hour skip"},
        {"Australia/Lord_Howe", 1, 45, "2025-04-05T01:00:00Z", "2025-04-05T14:45:00Z", "half-hour repeat"},
        {"Europe/Berlin", 8, 0, "2025-06-01T06:00:00Z", "2025-06-02T06:00:00Z", "equal to D: next day"},
        {"UTC", 8, 0, "2025-06-01T07:59:59Z", "2025-06-01T08:00:00Z", "later the same day"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + ": " + c.what);
        const auto fire = oneShot(c.hour, c.minute).nextFire(utc(c.after), calendarIn(c.zone));
        ASSERT_TRUE(fire);
        EXPECT_EQ(*fire, utc(c.ring));
    }
}

TEST(AlarmSchedule, AWeeklyAlarmKeepsItsLocalTimeThroughEveryChange)
{
    for (const char* zone : {"Europe/Berlin", "America/New_York", "Australia/Lord_Howe"}) {
        SCOPED_TRACE(zone);
        const Calendar calendar = calendarIn(zone);
        const AlarmSchedule sundays(8, 0, {1}, true);
        QDateTime at = utc("2025-01-01T00:00:00Z");
        // 53 weekly rings from January 2025 reach into January 2026, so each zone passes both of
        // its clock changes.
        for (int week = 0; week < 53; ++week) {
            const auto fire = sundays.nextFire(at, calendar);
            ASSERT_TRUE(fire);
            const QDateTime local = fire->toTimeZone(calendar.timeZone);
            ASSERT_EQ(local.time(), QTime(8, 0)) << local.toString(Qt::ISODate).toStdString();
            ASSERT_EQ(local.date().dayOfWeek(), Qt::Sunday);
            // The first search starts on a Wednesday, so only later rings are a week apart. Local
            // dates are compared because a week with a clock change isn't 168 hours long.
            if (week > 0) {
                ASSERT_EQ(calendar.date(at).daysTo(local.date()), 7);
            }
            // Feeding the ring back in as the start moves on by one week only because nextFire
            // excludes its starting instant.
            at = *fire;
        }
    }
}

TEST(AlarmSchedule, NextFirePicksTheEarliestWeekdayAndNothingWhenOff)
{
    const Calendar calendar = calendarIn("UTC");
    // 2026-01-05 is a Monday (2).
    const QDateTime monday = utc("2026-01-05T12:00:00Z");
    // At noon on Monday 13:00 is still ahead, so it rings that day. For 11:00 the time has passed:
    // the next is Friday the 9th, or Monday the 12th when Monday is the only day set.
    EXPECT_EQ(AlarmSchedule(13, 0, {2, 6}, true).nextFire(monday, calendar), utc("2026-01-05T13:00:00Z"));
    EXPECT_EQ(AlarmSchedule(11, 0, {2, 6}, true).nextFire(monday, calendar), utc("2026-01-09T11:00:00Z"));
    EXPECT_EQ(AlarmSchedule(11, 0, {2}, true).nextFire(monday, calendar), utc("2026-01-12T11:00:00Z"));
    // Same time and days as the first check, but switched off: no ring at all.
    EXPECT_EQ(AlarmSchedule(13, 0, {2, 6}, false).nextFire(monday, calendar), std::nullopt);
}

TEST(AlarmSchedule, DaysTextFollowsTheCalendarsWeek)
{
    const Calendar sundayFirst = calendarIn("UTC", QLocale(QLocale::English, QLocale::UnitedStates));
    const Calendar mondayFirst = calendarIn("UTC", QLocale(QLocale::English, QLocale::UnitedKingdom));
    // The order checks below mean something only if this locale really starts its week on Monday.
    ASSERT_EQ(mondayFirst.firstWeekday, 2);

    EXPECT_EQ(AlarmSchedule(7, 0, {}, true).daysText(sundayFirst), std::nullopt);
    EXPECT_EQ(
        AlarmSchedule(7, 0, {1, 2, 3, 4, 5, 6, 7}, true).daysText(sundayFirst), QStringLiteral("Every day"));
    EXPECT_EQ(AlarmSchedule(7, 0, {2, 3, 4, 5, 6}, true).daysText(sundayFirst), QStringLiteral("Weekdays"));
    EXPECT_EQ(AlarmSchedule(7, 0, {1, 7}, true).daysText(sundayFirst), QStringLiteral("Weekends"));
    // Days without a collective name are listed in the calendar's order, not the order given: the
    // same set starts with Sun here and ends with it in the next check.
    EXPECT_EQ(AlarmSchedule(7, 0, {2, 4, 1}, true).daysText(sundayFirst), QStringLiteral("Sun, Mon, Wed"));
    EXPECT_EQ(AlarmSchedule(7, 0, {2, 4, 1}, true).daysText(mondayFirst), QStringLiteral("Mon, Wed, Sun"));

    EXPECT_EQ(AlarmSchedule::orderedWeekdays(mondayFirst), (std::array {2, 3, 4, 5, 6, 7, 1}));
    EXPECT_EQ(AlarmSchedule::orderedWeekdays(sundayFirst), (std::array {1, 2, 3, 4, 5, 6, 7}));
}

TEST(AlarmSchedule, RelativeDayCountsCalendarDaysNotHours)
{
    const Calendar berlin = calendarIn("Europe/Berlin");
    // 2025-03-30 has 23 hours in Berlin: from 00:30 that day to 00:10 the next is under a day.
    const QDateTime reference = utc("2025-03-29T23:30:00Z");
    // In Berlin the reference is 00:30 on 30 March. 22:10Z that day is 00:10 on the 31st, so it is
    // "Tomorrow" after only 22 hours and 40 minutes. A date before the reference day also reads
    // "Today", and two days ahead gives the weekday's short name.
    const struct {
        const char* date;
        const char* text;
    } cases[] = {
        {"2025-03-30T21:00:00Z", "Today"},
        {"2025-03-30T22:10:00Z", "Tomorrow"},
        {"2025-03-28T12:00:00Z", "Today"},
        {"2025-04-01T06:00:00Z", "Tue"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(AlarmSchedule::relativeDay(utc(c.date), reference, berlin), QString::fromLatin1(c.text));
    }
}

// Qt counts Monday as 1 and Sunday as 7, while stored days start with Sunday as 1. Both directions
// are checked for all seven days, since mixing the two numberings would shift an alarm by a day.
TEST(Calendar, ConvertsBetweenStoredAndQtWeekdays)
{
    const struct {
        Qt::DayOfWeek day;
        int weekday;
    } cases[] = {
        {Qt::Sunday, 1},
        {Qt::Monday, 2},
        {Qt::Tuesday, 3},
        {Qt::Wednesday, 4},
        {Qt::Thursday, 5},
        {Qt::Friday, 6},
        {Qt::Saturday, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weekday);
        EXPECT_EQ(Calendar::weekday(c.day), c.weekday);
        EXPECT_EQ(Calendar::dayOfWeek(c.weekday), c.day);
    }
    // Takes a stored weekday, so 1 is Sunday; the full stop belongs to the German locale's own
    // short form.
    EXPECT_EQ(calendarIn("UTC", QLocale(QLocale::German, QLocale::Germany)).shortWeekdaySymbol(1),
        QStringLiteral("So."));
}
