#pragma once

#include "core/ai/ClaudeUsageRecord.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QStringView>

#include <optional>

namespace pelvane {

// Reads Claude Code's transcript lines (JSON Lines) into usage records. Only a few keys of an
// assistant line are read; every other key and every other kind of line is passed over, and an
// unusable line simply yields nothing.
struct ClaudeUsageParser {
    // The seven bytes "usage" with their quotes: a line without them cannot carry usage and is
    // passed over without being decoded.
    static constexpr QByteArrayView usageMarker {"\"usage\"", 7};

    struct ChunkResult {
        QList<ClaudeUsageRecord> records;
        // Bytes from the start up to and including the last line feed; the rest is an incomplete
        // line the caller keeps for the next call.
        qsizetype consumed = 0;
    };

    // The records of the complete lines of `chunk`, in line order. Only a line feed ends a line; a
    // carriage return before it stays in the line, where JSON takes it as white space.
    static ChunkResult parse(QByteArrayView chunk);
    // One line without its line feed.
    static std::optional<ClaudeUsageRecord> parseLine(QByteArrayView line);
    // "yyyy-MM-ddTHH:mm:ss", an optional fraction of a second, then "Z", "±hhmm" or "±hh:mm". A
    // date alone, another separator or a missing zone give none.
    static std::optional<QDateTime> date(QStringView text);
};

} // namespace pelvane
