#pragma once

#include "core/ai/ClaudeUsageDay.h"
#include "core/ai/ClaudeUsageRecord.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QTimeZone>

#include <optional>

namespace pelvane {

// What the AI usage views show of the transcripts: the running 5-hour block, today's totals and
// the last seven days. "Tokens" are always `ClaudeUsageRecord::tokens()`; cache reads are summed
// only into the fields named for them. Sums stop at the 64-bit limits instead of overflowing.
struct ClaudeUsageSummary {
    static constexpr qint64 blockLength = 18000; // seconds
    static constexpr int weekLength = 7; // days

    qint64 blockTokens = 0;
    qint64 blockCacheReadTokens = 0;
    // End of the running block; none when no block is running.
    std::optional<QDateTime> blockResetDate;
    qint64 todayTokens = 0;
    qint64 todayCacheReadTokens = 0;
    qint64 todayMessages = 0;
    qint64 todaySessions = 0;
    QMap<QString, qint64> todayTokensByModel;
    // Oldest first; the last one is today.
    QList<ClaudeUsageDay> days;

    // Records after `now` are left out. A block opens at the whole local hour of the first record
    // that is not inside the block before it and lasts `blockLength`; only a block that has not
    // ended by `now` counts. Days are calendar days of `zone`.
    static ClaudeUsageSummary summarize(
        const QList<const ClaudeUsageRecord*>& records, const QDateTime& now, const QTimeZone& zone);
    static ClaudeUsageSummary summarize(
        const QList<ClaudeUsageRecord>& records, const QDateTime& now, const QTimeZone& zone);

    // Per model, the tokens of all `days`.
    QMap<QString, qint64> weekTokensByModel() const;

    friend bool operator==(const ClaudeUsageSummary&, const ClaudeUsageSummary&) = default;
};

} // namespace pelvane
