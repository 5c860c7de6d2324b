// Claude Code's transcripts, which grow while the AI usage tile reads them. The input is the first
// part of a transcript, a byte 0x01, then what is appended to it later. Read in two steps, the
// transcript gives what it gives read whole, and without negative counts in it no sum is negative.
#include "FuzzSupport.h"
#include "core/ai/ClaudeUsageParser.h"
#include "core/ai/ClaudeUsageScanner.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>

using namespace pelvane;

namespace {

void append(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(bytes) != bytes.size())
        fuzz::fail("could not append to the transcript", path);
}

void checkSums(const ClaudeUsageSummary& summary)
{
    fuzz::check(summary.blockTokens >= 0 && summary.blockCacheReadTokens >= 0 && summary.todayTokens >= 0
            && summary.todayCacheReadTokens >= 0 && summary.todayMessages >= 0 && summary.todaySessions >= 0,
        "today's and the block's sums are not negative");
    for (const auto& day : summary.days)
        fuzz::check(day.tokens >= 0 && day.messages >= 0, "a day's sums are not negative");
    for (const qint64 tokens : summary.todayTokensByModel)
        fuzz::check(tokens >= 0, "a model's sum is not negative");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const auto steps = fuzz::parts(input, 2);
    const QByteArray whole = steps[0] + steps[1];

    const auto chunk = ClaudeUsageParser::parse(whole);
    fuzz::check(chunk.consumed >= 0 && chunk.consumed <= whole.size(), "a chunk consumes what it has");
    fuzz::check(chunk.consumed == whole.lastIndexOf('\n') + 1, "a chunk consumes its complete lines");
    // Counts are taken as written, negative ones too; only where none is can no sum be negative.
    bool countsNegative = false;
    for (const ClaudeUsageRecord& record : chunk.records)
        countsNegative = countsNegative || record.inputTokens < 0 || record.outputTokens < 0
            || record.cacheCreationTokens < 0 || record.cacheReadTokens < 0;

    // A fixed "now" after the seeds' times: the files written now are never too old to be read.
    const QDateTime now(QDate(2026, 12, 15), QTime(12, 0), QTimeZone::utc());
    const QString folder = fuzz::freshFolder();
    QDir().mkpath(folder + QStringLiteral("/stepwise/p"));
    QDir().mkpath(folder + QStringLiteral("/whole/p"));
    const QString stepwisePath = folder + QStringLiteral("/stepwise/p/session.jsonl");
    append(stepwisePath, steps[0]);
    ClaudeUsageScanner stepwise(folder + QStringLiteral("/stepwise"));
    const ClaudeUsageSummary first = stepwise.scan(now, QTimeZone::utc());
    append(stepwisePath, steps[1]);
    const ClaudeUsageSummary grown = stepwise.scan(now, QTimeZone::utc());
    if (!countsNegative) {
        checkSums(first);
        checkSums(grown);
    }

    append(folder + QStringLiteral("/whole/p/session.jsonl"), whole);
    ClaudeUsageScanner once(folder + QStringLiteral("/whole"));
    fuzz::check(
        once.scan(now, QTimeZone::utc()) == grown, "a transcript read in two steps reads as read whole");
    return 0;
}
