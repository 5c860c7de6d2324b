/*
 * Checks how usage records are summed into a running five-hour block, today's totals and seven
 * calendar days, as seen at a given moment in a given zone. The helpers build instants in a named
 * zone and hand them over in UTC, so the expected days and hours follow from the zone passed to
 * summarize and not from the machine's own. The tests fix "now" themselves and compare the summary
 * field by field; the last one fills the days by hand to check the weekly sum per model without
 * any records.
 */
#include "core/ai/ClaudeUsageSummary.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <limits>

using namespace pelvane;

namespace {

// Kolkata is at UTC+5:30, so rounding down in UTC would show: 9:10 there is 3:40 UTC, whose whole
// hour is 8:30 local, not 9:00.
const QTimeZone kolkata("Asia/Kolkata");
const QTimeZone santiago("America/Santiago");

QDateTime at(const QTimeZone& zone, QDate date, QTime time)
{
    return QDateTime(date, time, zone);
}

// The two counts between the input and the cache reads stay zero, so a record's expected tokens
// are its input alone, and cache reads are checked as a total of their own.
ClaudeUsageRecord record(const QDateTime& timestamp, qint64 input, qint64 cacheReads = 0,
    const QString& model = QStringLiteral("opus"), const QString& session = QStringLiteral("s"))
{
    // The counter gives each record its own id, so two records with equal times and counts still
    // differ. It runs on across the tests of one process, so no test may rely on a particular id.
    static int serial = 0;
    return {QString::number(++serial), timestamp.toUTC(), model, session, input, 0, 0, cacheReads};
}

TEST(ClaudeUsageSummary, NoRecordsGiveSevenEmptyDaysEndingToday)
{
    const QDateTime now = at(kolkata, QDate(2026, 3, 10), QTime(14, 30));
    const auto summary = ClaudeUsageSummary::summarize(QList<ClaudeUsageRecord> {}, now, kolkata);
    ASSERT_EQ(summary.days.size(), 7);
    // The last day is today: 4 + i runs from 4 to 10 March.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(summary.days[i], ClaudeUsageDay(QDate(2026, 3, 4 + i).startOfDay(kolkata)));
    }
    // A default summary that takes over just the days must equal the result, which also covers the
    // totals and the reset date not named here.
    ClaudeUsageSummary empty;
    empty.days = summary.days;
    EXPECT_EQ(summary, empty);
}

// Block rules in a zone whose offset is not whole hours: blocks start at the local whole hour.
TEST(ClaudeUsageSummary, RunningBlockIsAnchoredAtTheLocalHourOfItsFirstRecord)
{
    const QDate day(2026, 3, 10);
    // The record at 9:10 opens a block from 9:00 to 14:00, with the end excluded: 13:59:59 still
    // joins it, 14:00 does not. At 14:30 that block is over, so without a later record both the
    // tokens and the reset date are empty. A record at 14:09 opens 14:00 to 19:00, and the reset
    // is that end.
    const struct {
        const char* name;
        QList<std::pair<QTime, qint64>> records;
        QTime now;
        qint64 blockTokens;
        std::optional<QTime> reset;
    } cases[] = {
        {"third record opens a new block", {{{9, 10}, 1}, {{10, 5}, 10}, {{14, 9}, 100}}, {14, 30}, 100,
            QTime(19, 0)},
        {"a second before the end is inside", {{{9, 10}, 1}, {{13, 59, 59}, 10}}, {14, 30}, 0, std::nullopt},
        {"the end itself opens a new block", {{{9, 10}, 1}, {{14, 0}, 10}}, {14, 30}, 10, QTime(19, 0)},
        {"inside the block before its end", {{{9, 10}, 1}, {{13, 59, 59}, 10}}, {13, 59, 59}, 11,
            QTime(14, 0)},
        {"a block ends at its fifth hour", {{{8, 59}, 7}}, {13, 0}, 0, std::nullopt},
        {"a record at now counts", {{{12, 0}, 7}}, {12, 0}, 7, QTime(17, 0)},
        {"records after now are left out", {{{12, 0}, 7}, {{12, 31}, 50}}, {12, 30}, 7, QTime(17, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<ClaudeUsageRecord> records;
        // Cache reads are twice the tokens, so mixing up the two totals cannot pass unnoticed.
        for (const auto& [time, tokens] : c.records)
            records.append(record(at(kolkata, day, time), tokens, tokens * 2));
        const auto summary = ClaudeUsageSummary::summarize(records, at(kolkata, day, c.now), kolkata);
        EXPECT_EQ(summary.blockTokens, c.blockTokens);
        EXPECT_EQ(summary.blockCacheReadTokens, c.blockTokens * 2);
        EXPECT_EQ(summary.blockResetDate,
            c.reset ? std::optional(at(kolkata, day, *c.reset)) : std::optional<QDateTime>());
    }
}

TEST(ClaudeUsageSummary, TodayAndDaysFollowTheCalendarAcrossAMidnightGap)
{
    // Santiago's clocks jump from Saturday 24:00 to Sunday 01:00 on 6 September 2026.
    const QDate sunday(2026, 9, 6);
    // The rest depends on the time zone data knowing this jump, so the test stops here if Sunday
    // does not start at 01:00.
    ASSERT_EQ(sunday.startOfDay(santiago), at(santiago, sunday, QTime(1, 0)));
    const QDateTime now = at(santiago, QDate(2026, 9, 8), QTime(1, 30));
    // The token counts are powers of two, so each sum tells exactly which records went into it;
    // the 1000 would stand out if the old record were counted.
    const QList<ClaudeUsageRecord> records = {
        record(at(santiago, QDate(2026, 8, 20), QTime(10, 0)), 1000), // before the first day
        record(at(santiago, QDate(2026, 9, 2), QTime(0, 0)), 1), // first day's first instant
        record(at(santiago, sunday.addDays(-1), QTime(23, 59)), 2),
        record(at(santiago, sunday, QTime(1, 0)), 4, 0, QStringLiteral("haiku")),
        record(at(santiago, sunday, QTime(23, 59)), 8),
        record(at(santiago, QDate(2026, 9, 7), QTime(23, 30)), 16, 3, QStringLiteral("opus"),
            QStringLiteral("a")),
        record(at(santiago, QDate(2026, 9, 8), QTime(0, 10)), 32, 5, QStringLiteral("opus"),
            QStringLiteral("a")),
        record(at(santiago, QDate(2026, 9, 8), QTime(1, 0)), 64, 7, QStringLiteral("haiku"),
            QStringLiteral("b")),
    };
    const auto summary = ClaudeUsageSummary::summarize(records, now, santiago);

    ASSERT_EQ(summary.days.size(), 7);
    // Sunday holds 4 + 8 = 12 and today 32 + 64 = 96, while the 16 from 23:30 stays with Monday
    // although it is in the same block.
    const qint64 tokens[] = {1, 0, 0, 2, 12, 16, 96};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(summary.days[i].date, QDate(2026, 9, 2 + i).startOfDay(santiago));
        EXPECT_EQ(summary.days[i].tokens, tokens[i]);
    }
    EXPECT_EQ(summary.days[4].tokensByModel, (QMap<QString, qint64> {{"haiku", 4}, {"opus", 8}}));

    // The block began at 23:00 before midnight and keeps those records; today starts at midnight.
    EXPECT_EQ(summary.blockTokens, 16 + 32 + 64);
    EXPECT_EQ(summary.blockCacheReadTokens, 3 + 5 + 7);
    // The record at 23:30 anchors the block at 23:00, and five hours later is 4:00 on the next
    // date.
    EXPECT_EQ(summary.blockResetDate, at(santiago, QDate(2026, 9, 8), QTime(4, 0)));
    EXPECT_EQ(summary.todayTokens, 96);
    EXPECT_EQ(summary.todayCacheReadTokens, 12);
    EXPECT_EQ(summary.todayMessages, 2);
    EXPECT_EQ(summary.todaySessions, 2);
    EXPECT_EQ(summary.todayTokensByModel, (QMap<QString, qint64> {{"haiku", 64}, {"opus", 32}}));
    EXPECT_EQ(summary.days.last().tokens, summary.todayTokens);
    EXPECT_EQ(summary.days.last().messages, summary.todayMessages);
    // Over the week haiku has 4 + 64 and opus 1 + 2 + 8 + 16 + 32.
    EXPECT_EQ(summary.weekTokensByModel(), (QMap<QString, qint64> {{"haiku", 68}, {"opus", 59}}));
}

TEST(ClaudeUsageSummary, SessionsCountDistinctIdsAndTheEmptyIdOnce)
{
    const QDate day(2026, 3, 10);
    const QList<ClaudeUsageRecord> records = {
        record(at(kolkata, day, QTime(9, 0)), 1, 0, "m", "a"),
        record(at(kolkata, day, QTime(9, 1)), 1, 0, "m", "a"),
        record(at(kolkata, day, QTime(9, 2)), 1, 0, "m", ""),
        record(at(kolkata, day, QTime(9, 3)), 1, 0, "m", ""),
        record(at(kolkata, day, QTime(9, 4)), 1, 0, "m", "b"),
    };
    EXPECT_EQ(
        ClaudeUsageSummary::summarize(records, at(kolkata, day, QTime(10, 0)), kolkata).todaySessions, 3);
}

TEST(ClaudeUsageSummary, SumsStopAtTheLimit)
{
    const QDate day(2026, 3, 10);
    // One below the maximum, so a single record stays under the limit and only adding the second
    // one can reach it.
    const qint64 huge = std::numeric_limits<qint64>::max() - 1;
    // Both records share the day, the block and the model, so each of the sums below would
    // overflow if it were added plainly.
    const QList<ClaudeUsageRecord> records = {
        record(at(kolkata, day, QTime(9, 0)), huge, huge), record(at(kolkata, day, QTime(9, 1)), huge, huge)};
    const auto summary = ClaudeUsageSummary::summarize(records, at(kolkata, day, QTime(10, 0)), kolkata);
    EXPECT_EQ(summary.todayTokens, std::numeric_limits<qint64>::max());
    EXPECT_EQ(summary.blockCacheReadTokens, std::numeric_limits<qint64>::max());
    EXPECT_EQ(summary.days.last().tokensByModel.value("opus"), std::numeric_limits<qint64>::max());
    EXPECT_EQ(summary.weekTokensByModel().value("opus"), std::numeric_limits<qint64>::max());
}

// A model found on both days is added up, 5 + 2 = 7, and one found on a single day is carried over
// as it is.
TEST(ClaudeUsageSummary, WeekTokensByModelAddsTheDays)
{
    ClaudeUsageSummary summary;
    summary.days = {ClaudeUsageDay(), ClaudeUsageDay()};
    summary.days[0].tokensByModel = {{"a", 5}};
    summary.days[1].tokensByModel = {{"a", 2}, {"b", 1}};
    EXPECT_EQ(summary.weekTokensByModel(), (QMap<QString, qint64> {{"a", 7}, {"b", 1}}));
}

} // namespace
