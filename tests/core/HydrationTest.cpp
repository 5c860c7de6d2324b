/*
 * Checks the drinking schedule, the daily count, its stored history and the texts shown for
 * volumes. Instants are passed in together with a time zone, so no result depends on the clock or
 * zone of the machine. The schedule gives the number due at an instant, and the reminder check
 * compares the count with it inside the day's window. History goes from text to a map by day key
 * and back, and the same keys tie a count to its day and pick the last days.
 */
#include "core/hydration/Hydration.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <limits>

using namespace pelvane;

namespace {

const QTimeZone berlin("Europe/Berlin");

// The default date lies in summer time, two hours ahead of UTC. Both "11:00" and "10:59:59" are
// valid ISO times here.
QDateTime at(const char* time, const char* date = "2026-06-10", const QTimeZone& zone = berlin)
{
    return QDateTime(QDate::fromString(QString::fromLatin1(date), Qt::ISODate),
        QTime::fromString(QString::fromLatin1(time), Qt::ISODate), zone);
}

} // namespace

TEST(Hydration, TheScheduleRisesInStairsFromNineAndStopsAtSeven)
{
    // The results fit goal × completed hours / 10, rounded down, where the window from 9 to 19 has
    // ten hours and only whole intervals count. At 14:00 that is 8 × 5 / 10 = 4, and at 15:00 it
    // is 4.8, so still 4. With an interval of 3, three intervals fit by 18:00, giving 7.2 and so
    // 7, and it stays 7 at 23:00 because a fourth would end after 19:00. The largest goal must
    // come back unchanged, so the arithmetic must not overflow.
    const struct {
        const char* time;
        qint64 goal;
        qint64 interval;
        qint64 expected;
    } cases[] = {
        {"08:00", 8, 1, 0},
        {"10:59:59", 8, 1, 0},
        {"11:00", 8, 1, 1},
        {"14:00", 8, 1, 4},
        {"15:00", 8, 1, 4},
        {"18:00", 8, 1, 7},
        {"19:00", 8, 1, 8},
        {"23:00", 8, 1, 8},
        {"11:59", 8, 3, 0},
        {"12:00", 8, 3, 2},
        {"15:00", 8, 3, 4},
        {"18:00", 8, 3, 7},
        {"23:00", 8, 3, 7},
        {"23:00", 8, 2, 8},
        {"23:00", 0, 1, 0},
        {"23:00", 8, 0, 0},
        {"23:00", -3, 1, 0},
        {"23:00", std::numeric_limits<qint64>::max(), 1, std::numeric_limits<qint64>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            std::string(c.time) + " goal " + std::to_string(c.goal) + " every " + std::to_string(c.interval));
        EXPECT_EQ(Hydration::expected(c.goal, c.interval, at(c.time), berlin), c.expected);
    }
}

TEST(Hydration, BehindOnlyWithinTheWindowAndBelowTheSchedule)
{
    // The goal is 8 in each row. At 18:59 nine hours are complete, so 7 are due: a count of 6 is
    // behind and 7 is not. At 19:30 a count of 0 is not behind although the schedule stands at 8,
    // because the window has closed. An interval of zero or less turns the check off.
    const struct {
        const char* time;
        qint64 count;
        qint64 interval;
        bool behind;
    } cases[] = {
        {"18:59", 6, 1, true},
        {"18:59", 7, 1, false},
        {"19:30", 0, 1, false},
        {"08:59", 0, 1, false},
        {"11:30", 0, 1, true},
        {"11:30", 8, 1, false},
        {"11:30", 0, 0, false},
        {"11:30", 0, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.time) + " count " + std::to_string(c.count));
        EXPECT_EQ(Hydration::isBehind(c.count, 8, c.interval, at(c.time), berlin), c.behind);
    }
}

// The clock goes forward an hour at 02:00 on 29 March and back at 03:00 on 25 October in Berlin.
TEST(Hydration, AWallTimeTheClockSkipsOrRepeatsAndTheDayOfAClockChange)
{
    // 02:30 does not exist on this day. The result is the first instant after the gap, 01:00 UTC
    // or 03:00 in Berlin, and not 03:30.
    EXPECT_EQ(Hydration::wallTime(QDate(2026, 3, 29), QTime(2, 30), berlin),
        QDateTime(QDate(2026, 3, 29), QTime(1, 0), Qt::UTC));
    // 02:30 comes twice on this day, at 00:30 UTC and at 01:30 UTC. The earlier one is taken.
    EXPECT_EQ(Hydration::wallTime(QDate(2026, 10, 25), QTime(2, 30), berlin),
        QDateTime(QDate(2026, 10, 25), QTime(0, 30), Qt::UTC));
    EXPECT_EQ(Hydration::wallTime(QDate(2026, 3, 29), QTime(9, 0), berlin),
        QDateTime(QDate(2026, 3, 29), QTime(7, 0), Qt::UTC));
    EXPECT_EQ(Hydration::wallTime(QDate(2026, 3, 29), QTime(9, 0), QTimeZone::utc()),
        QDateTime(QDate(2026, 3, 29), QTime(9, 0), Qt::UTC));

    // On both days the stairs keep their wall times.
    EXPECT_EQ(Hydration::expected(8, 1, at("10:59", "2026-03-29"), berlin), 0);
    // Nine hours counted from midnight would end at 10:00 on this short day, which leaves one hour
    // by 11:00 and a result of 0. Starting from the wall time 09:00 gives two hours, 1.6, and so
    // 1.
    EXPECT_EQ(Hydration::expected(8, 1, at("11:00", "2026-03-29"), berlin), 1);
    // On the long day, nine hours after midnight is 08:00, which would give three hours and 2
    // instead of 1.
    EXPECT_EQ(Hydration::expected(8, 1, at("11:00", "2026-10-25"), berlin), 1);
    EXPECT_EQ(Hydration::dayKey(at("00:30", "2026-03-29"), berlin), QStringLiteral("2026-03-29"));
    EXPECT_EQ(Hydration::dayKey(at("23:30", "2026-10-25"), berlin), QStringLiteral("2026-10-25"));
}

TEST(Hydration, DayKeysAreLocalDatesAndCountsBelongToTheirDay)
{
    // 23:30 UTC is already 08:30 on the next day in Tokyo, so one instant has two day keys.
    const QDateTime instant(QDate(2026, 1, 5), QTime(23, 30), Qt::UTC);
    EXPECT_EQ(Hydration::dayKey(instant, QTimeZone::utc()), QStringLiteral("2026-01-05"));
    EXPECT_EQ(Hydration::dayKey(instant, QTimeZone("Asia/Tokyo")), QStringLiteral("2026-01-06"));
    // The year is padded to four digits, which keeps a key at ten characters, the length that
    // history parsing asks for.
    EXPECT_EQ(Hydration::dayKey(QDate(987, 3, 4)), QStringLiteral("0987-03-04"));

    const QString today = QStringLiteral("2026-01-05");
    // A stored count holds only for the day stored with it. Without a day, or with another one,
    // today starts at 0, and a negative count also reads as 0.
    EXPECT_EQ(Hydration::count(5, std::nullopt, today), 0);
    EXPECT_EQ(Hydration::count(-3, today, today), 0);
    EXPECT_EQ(Hydration::count(5, QStringLiteral("2026-01-04"), today), 0);
    EXPECT_EQ(Hydration::count(5, today, today), 5);
}

TEST(Hydration, HistoryParsingSkipsBadEntriesOnly)
{
    // Empty parts are skipped around commas and colons alike, so "::5" still reads as 5. The day
    // is checked by its length alone: "abcdefghij" passes, while "2025-3-4" and the one with a
    // leading space do not. A number too large for 64 bits drops its entry, and of two entries for
    // one day the later wins.
    const struct {
        const char* text;
        Hydration::History history;
    } cases[] = {
        {",,2025-03-04:6,,", {{"2025-03-04", 6}}},
        {"2025-03-04:-1", {}},
        {"2025-03-04:6:1", {}},
        {" 2025-03-04:6", {}},
        {"2025-3-4:6", {}},
        {"2025-03-04:", {}},
        {"2025-03-04:99999999999999999999", {}},
        {"2025-03-04:+5", {{"2025-03-04", 5}}},
        {"2025-03-04::5", {{"2025-03-04", 5}}},
        {"abcdefghij:1", {{"abcdefghij", 1}}},
        {"2025-03-04:6,2025-03-04:2", {{"2025-03-04", 2}}},
        {"2025-03-04:6,bad,2025-03-03:8", {{"2025-03-04", 6}, {"2025-03-03", 8}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Hydration::parseHistory(QString::fromUtf8(c.text)), c.history);
    }
    EXPECT_EQ(Hydration::parseHistory(std::nullopt), Hydration::History());
    // Ten characters, not ten bytes.
    EXPECT_EQ(Hydration::parseHistory(QStringLiteral("äöüäöüäöüä:1")).size(), 1);
}

TEST(Hydration, HistoryEncodingKeepsTheNewestDaysFirst)
{
    // 31 days against a limit of 30: the oldest, 1 January, must be the one left out.
    Hydration::History month;
    for (int day = 1; day <= 31; ++day)
        month.insert(Hydration::dayKey(QDate(2026, 1, day)), day);
    const QString encoded = Hydration::encodeHistory(month, 30);
    const QStringList entries = encoded.split(u',');
    ASSERT_EQ(entries.size(), 30);
    EXPECT_EQ(entries.first(), QStringLiteral("2026-01-31:31"));
    EXPECT_EQ(entries.last(), QStringLiteral("2026-01-02:2"));
    EXPECT_FALSE(encoded.endsWith(u','));

    // A limit of zero or less keeps nothing and gives an empty text.
    EXPECT_EQ(Hydration::encodeHistory(month, 0), QString());
    EXPECT_EQ(Hydration::encodeHistory(month, -1), QString());
    EXPECT_EQ(Hydration::encodeHistory({}, 30), QString());
    EXPECT_EQ(Hydration::recording(0, QStringLiteral("2026-01-05"), std::nullopt, 30),
        QStringLiteral("2026-01-05:0"));
    // Recording replaces the entry today already has, 4 here, and keeps the other days. The
    // negative count is stored as 0.
    EXPECT_EQ(Hydration::recording(
                  -2, QStringLiteral("2026-01-05"), QStringLiteral("2026-01-05:4,2026-01-04:8"), 30),
        QStringLiteral("2026-01-05:0,2026-01-04:8"));
}

TEST(Hydration, TheLastDaysEndWithTodayOldestFirst)
{
    // Seven days up to 10 June begin on 4 June, so the entry of 1 June falls outside. Index 1 is 5
    // June with its 8, and index 2 is 6 June, which has no entry and reads as 0. The instant 00:10
    // in Berlin is still 9 June in UTC, so taking the UTC date would end the list a day early.
    const Hydration::History history {{"2026-06-10", 3}, {"2026-06-05", 8}, {"2026-06-01", 9}};
    const QList<Hydration::Day> days = Hydration::lastDays(7, history, at("00:10"), berlin);
    ASSERT_EQ(days.size(), 7);
    EXPECT_EQ(days.first().day, QStringLiteral("2026-06-04"));
    EXPECT_EQ(days.last(), (Hydration::Day {QStringLiteral("2026-06-10"), QDate(2026, 6, 10), 3}));
    EXPECT_EQ(days[1].count, 8);
    EXPECT_EQ(days[2].count, 0);
    EXPECT_TRUE(Hydration::lastDays(0, history, at("12:00"), berlin).isEmpty());
}

TEST(Hydration, VolumeAndProgressTexts)
{
    const QLocale english(QStringLiteral("en_US"));
    const QLocale german(QStringLiteral("de_DE"));
    // The goal picks the unit for both numbers of a progress text: 750 of 2000 is shown in litres,
    // while 2500 of 900 stays in millilitres, without a thousands separator. The locale sets the
    // decimal sign. Ounces are rounded to whole numbers: 2000 ml is about 67.6, so 68.
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {Hydration::volume(999, VolumeUnit::metric, english), "999 ml"},
        {Hydration::volume(1000, VolumeUnit::metric, english), "1 L"},
        {Hydration::volume(1330, VolumeUnit::metric, english), "1.33 L"},
        {Hydration::volume(1500, VolumeUnit::metric, german), "1,5 L"},
        {Hydration::volume(2000, VolumeUnit::metric, german), "2 L"},
        {Hydration::volume(1250, VolumeUnit::metric, english), "1.25 L"},
        {Hydration::volume(250, VolumeUnit::us, english), "8 fl oz"},
        {Hydration::volume(0, VolumeUnit::us, english), "0 fl oz"},
        {Hydration::volume(12000, VolumeUnit::us, german), "406 fl oz"},
        {Hydration::progress(750, 2000, VolumeUnit::metric, english), "0.75 / 2 L"},
        {Hydration::progress(750, 900, VolumeUnit::metric, english), "750 / 900 ml"},
        {Hydration::progress(2500, 900, VolumeUnit::metric, german), "2500 / 900 ml"},
        {Hydration::progress(250, 2000, VolumeUnit::us, english), "8 / 68 oz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected);

    EXPECT_EQ(Hydration::ounces(250), 8);
    // 14.78675 ml is half an ounce: away from zero.
    EXPECT_EQ(Hydration::ounces(15), 1);
    EXPECT_EQ(standardVolumeUnit(english), VolumeUnit::us);
    EXPECT_EQ(standardVolumeUnit(QLocale(QStringLiteral("en_GB"))), VolumeUnit::metric);
    EXPECT_EQ(standardVolumeUnit(german), VolumeUnit::metric);
    // Raw names are matched by exact case, so "US" gives nothing.
    EXPECT_EQ(fromRawName<VolumeUnit>(u"us"), VolumeUnit::us);
    EXPECT_EQ(fromRawName<VolumeUnit>(u"US"), std::nullopt);
}
