#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QString>

namespace pelvane {

// The token usage of one assistant message of a Claude Code transcript.
struct ClaudeUsageRecord {
    // Message id and request id joined by ":" (either alone when the other is missing); records
    // with the same id are one response written several times and replace each other.
    QString id;
    QDateTime timestamp;
    QString model;
    QString sessionID;
    qint64 inputTokens = 0;
    qint64 outputTokens = 0;
    qint64 cacheCreationTokens = 0;
    qint64 cacheReadTokens = 0;

    // Input, output and cache creation; cache reads are counted apart. The parser only makes
    // records whose counts sum without overflow.
    qint64 tokens() const { return inputTokens + outputTokens + cacheCreationTokens; }

    friend bool operator==(const ClaudeUsageRecord&, const ClaudeUsageRecord&) = default;
};

inline size_t qHash(const ClaudeUsageRecord& record, size_t seed = 0)
{
    return qHashMulti(seed, record.id, record.timestamp, record.model, record.sessionID, record.inputTokens,
        record.outputTokens, record.cacheCreationTokens, record.cacheReadTokens);
}

} // namespace pelvane
