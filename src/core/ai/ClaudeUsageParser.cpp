/*
 * Splits a chunk of transcript bytes at line feeds and turns each usable line into one record,
 * reporting how far it got so the caller can resume there. A line first passes a cheap byte
 * search, then JSON decoding, then type checks on the keys that are read, and last the checks on
 * time and token sum. Failing any of these drops that line alone and the walk goes on. No state is
 * kept between calls.
 */
#include "core/ai/ClaudeUsageParser.h"

#include "core/time/IsoInstant.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cstring>

namespace pelvane {

namespace {

// Absent and null are the same; a value of another type than asked for rejects the whole line.
enum class Field { absent, present, wrongType };

// A text, an object, or a whole number within 64 bits read exactly (not through a double; 12.0
// counts as 12).
template <typename T> Field field(const QJsonObject& object, QLatin1StringView key, T& out)
{
    // On absent or wrongType, `out` keeps the value it had, so callers must pass in a variable
    // that already holds the wanted default.
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return Field::absent;
    if constexpr (std::is_same_v<T, QString>) {
        if (!value.isString())
            return Field::wrongType;
        out = value.toString();
    } else if constexpr (std::is_same_v<T, QJsonObject>) {
        if (!value.isObject())
            return Field::wrongType;
        out = value.toObject();
    } else {
        // Two different defaults tell a whole number apart from 12.5 or a number past 64 bits.
        const qint64 whole = value.toInteger(0);
        // toInteger returns its argument when the value is no whole number: 12.5 gives 0 and then
        // 1, which differ, while 12 gives 12 twice.
        if (!value.isDouble() || whole != value.toInteger(1))
            return Field::wrongType;
        out = whole;
    }
    return Field::present;
}

bool containsMarker(QByteArrayView line)
{
    // A hit proves little, as the word may stand in some other member; parseLine still looks for
    // the usage object in its proper place.
    const auto& marker = ClaudeUsageParser::usageMarker;
    return memmem(line.data(), size_t(line.size()), marker.data(), size_t(marker.size())) != nullptr;
}

} // namespace

ClaudeUsageParser::ChunkResult ClaudeUsageParser::parse(QByteArrayView chunk)
{
    ChunkResult result;
    const char* const begin = chunk.data();
    const char* const end = begin + chunk.size();
    const char* position = begin;
    while (position < end) {
        const auto* feed = static_cast<const char*>(std::memchr(position, '\n', size_t(end - position)));
        // An unfinished last line is neither parsed nor counted: for a complete line of 10 bytes
        // with its feed and 5 bytes more, `consumed` is 10.
        if (!feed)
            break;
        if (auto record = parseLine(QByteArrayView(position, feed - position)))
            result.records.append(std::move(*record));
        // Moves on whether or not the line gave a record, so an unusable line is consumed and not
        // offered again.
        position = feed + 1;
    }
    result.consumed = position - begin;
    return result;
}

std::optional<ClaudeUsageRecord> ClaudeUsageParser::parseLine(QByteArrayView line)
{
    if (!containsMarker(line))
        return std::nullopt;
    // Wraps the bytes without copying them; the wrapper lasts only for this statement, while the
    // caller's bytes are still there.
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromRawData(line.data(), line.size()));
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject top = document.object();

    QString type, timestamp, sessionId, requestId, messageId, model;
    QJsonObject message, usage;
    ClaudeUsageRecord record;
    // The checks below address these results by position, so the order here must match the
    // indexes: 0 is the type, 1 the timestamp, 3 the request and 4 the message.
    const Field fields[] = {
        field(top, QLatin1StringView("type"), type),
        field(top, QLatin1StringView("timestamp"), timestamp),
        field(top, QLatin1StringView("sessionId"), sessionId),
        field(top, QLatin1StringView("requestId"), requestId),
        field(top, QLatin1StringView("message"), message),
    };
    // A wrong type rejects the line even for a key that may be missing, such as sessionId.
    for (const Field field : fields) {
        if (field == Field::wrongType)
            return std::nullopt;
    }
    if (fields[0] == Field::absent || type != u"assistant" || fields[4] == Field::absent)
        return std::nullopt;

    // Read only once the message is known to be there; id and model may be missing, usage may not.
    const Field messageFields[] = {
        field(message, QLatin1StringView("id"), messageId),
        field(message, QLatin1StringView("model"), model),
        field(message, QLatin1StringView("usage"), usage),
    };
    for (const Field field : messageFields) {
        if (field == Field::wrongType)
            return std::nullopt;
    }
    if (messageFields[2] == Field::absent)
        return std::nullopt;

    // A missing count leaves the record's field as it was initialised and doesn't reject the line.
    const Field counts[] = {
        field(usage, QLatin1StringView("input_tokens"), record.inputTokens),
        field(usage, QLatin1StringView("output_tokens"), record.outputTokens),
        field(usage, QLatin1StringView("cache_creation_input_tokens"), record.cacheCreationTokens),
        field(usage, QLatin1StringView("cache_read_input_tokens"), record.cacheReadTokens),
    };
    for (const Field field : counts) {
        if (field == Field::wrongType)
            return std::nullopt;
    }

    if (fields[1] == Field::absent)
        return std::nullopt;
    auto instant = date(timestamp);
    if (!instant)
        return std::nullopt;

    // Corrupt counts whose sum leaves 64 bits yield no record, so every later sum of a record's
    // counts is safe.
    qint64 sum = 0;
    // Each addition runs only if the one before it fitted. A total below 1 is dropped too, so a
    // line whose counts are all zero yields no record.
    if (__builtin_add_overflow(record.inputTokens, record.outputTokens, &sum)
        || __builtin_add_overflow(sum, record.cacheCreationTokens, &sum)
        || __builtin_add_overflow(sum, record.cacheReadTokens, &sum) || sum < 1)
        return std::nullopt;

    // Joins both ids when present, as in "m1:r1", and otherwise uses the one there is. With
    // neither, the id is empty and the record is still returned.
    if (messageFields[0] == Field::present && fields[3] == Field::present)
        record.id = messageId + u':' + requestId;
    else if (messageFields[0] == Field::present)
        record.id = messageId;
    else
        record.id = requestId;
    record.timestamp = *instant;
    record.model = messageFields[1] == Field::present ? model : QStringLiteral("unknown");
    record.sessionID = sessionId;
    return record;
}

std::optional<QDateTime> ClaudeUsageParser::date(QStringView text)
{
    // 19 characters of date and time plus at least one for the zone; this also makes reading index
    // 19 below valid.
    if (text.size() < 20)
        return std::nullopt;
    auto wallTime = IsoInstant::parseWallTime(text.first(19));
    if (!wallTime)
        return std::nullopt;
    qsizetype zoneStart = 19;
    int milliseconds = 0;
    if (text[19] == u'.') {
        int weight = 100;
        zoneStart = 20;
        // The weight goes 100, 10, 1 and then 0, so digits past the third are read but add
        // nothing: ".1239" gives 123 milliseconds, cut off and not rounded.
        while (zoneStart < text.size() && text[zoneStart] >= u'0' && text[zoneStart] <= u'9') {
            milliseconds += weight * (text[zoneStart].unicode() - u'0');
            weight /= 10;
            ++zoneStart;
        }
        // A point must have at least one digit after it.
        if (zoneStart == 20)
            return std::nullopt;
    }
    const auto offset = IsoInstant::parseZone(text.sliced(zoneStart), true);
    if (!offset)
        return std::nullopt;
    // The offset is in seconds and is subtracted, since a zone ahead of UTC reaches the same wall
    // time earlier: 12:00:00.5 at +02:00 adds 500 - 7200000 milliseconds, giving 10:00:00.5 UTC.
    return wallTime->addMSecs(milliseconds - qint64(*offset) * 1000);
}

} // namespace pelvane
