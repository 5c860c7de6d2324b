#include "core/ai/ClaudeUsageParser.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace pelvane;

namespace {

// An assistant line as Claude Code writes it, with `usage` as the usage object's members.
QByteArray assistantLine(
    const char* usage, const char* id = "msg_1", const char* timestamp = "2026-03-01T10:00:00.000Z")
{
    return QByteArray(R"({"type":"assistant","timestamp":")") + timestamp
        + R"(","sessionId":"s1","requestId":"req_1","message":{"id":")" + id
        + R"(","model":"claude-opus","usage":{)" + usage + "}}}";
}

TEST(ClaudeUsageParser, SplitsChunksOnLineFeedsOnly)
{
    const QByteArray line = assistantLine(R"("input_tokens":5)");
    const struct {
        const char* name;
        QByteArray chunk;
        qsizetype records;
        qsizetype consumed;
    } cases[] = {
        {"no line feed", line, 0, 0},
        {"two and a half lines", line + '\n' + line + '\n' + line.left(20), 2, 2 * (line.size() + 1)},
        {"carriage return stays in the line", line + "\r\n" + line + "\r\n", 2, 2 * (line.size() + 2)},
        {"empty and blank lines go by", "\n   \n" + line + '\n', 1, line.size() + 6},
        {"a lone carriage return is no line end", line + '\r' + line, 0, 0},
        {"not JSON, then a good line", "{oops\n" + line + '\n', 1, line.size() + 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = ClaudeUsageParser::parse(c.chunk);
        EXPECT_EQ(result.records.size(), c.records);
        EXPECT_EQ(result.consumed, c.consumed);
    }
}

TEST(ClaudeUsageParser, LineSplitAcrossTwoReadsYieldsOnce)
{
    const QByteArray data = assistantLine(R"("output_tokens":7)") + '\n';
    QByteArray buffer = data.left(40);
    auto first = ClaudeUsageParser::parse(buffer);
    EXPECT_TRUE(first.records.isEmpty());
    buffer.remove(0, first.consumed);
    buffer += data.mid(40);
    const auto second = ClaudeUsageParser::parse(buffer);
    ASSERT_EQ(second.records.size(), 1);
    EXPECT_EQ(second.records[0].outputTokens, 7);
    EXPECT_EQ(second.consumed, data.size());
}

TEST(ClaudeUsageParser, ReadsTheFieldsOfAnAssistantLine)
{
    const auto record = ClaudeUsageParser::parseLine(
        assistantLine(R"("input_tokens":1,"output_tokens":20,"cache_creation_input_tokens":300,)"
                      R"("cache_read_input_tokens":4000)",
            "msg_1", "2026-03-01T10:00:00.250Z"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->id, QStringLiteral("msg_1:req_1"));
    EXPECT_EQ(record->timestamp, QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0, 250), Qt::UTC));
    EXPECT_EQ(record->model, QStringLiteral("claude-opus"));
    EXPECT_EQ(record->sessionID, QStringLiteral("s1"));
    EXPECT_EQ(record->tokens(), 321);
    EXPECT_EQ(record->cacheReadTokens, 4000);
}

TEST(ClaudeUsageParser, RealWorldKeysChangeNothing)
{
    const QByteArray plain = assistantLine(R"("input_tokens":3,"output_tokens":9)");
    const QByteArray rich
        = R"({"parentUuid":"a","isSidechain":true,"agentId":"x1","userType":"external","cwd":"/w",)"
          R"("type":"assistant","timestamp":"2026-03-01T10:00:00.000Z","sessionId":"s1","requestId":"req_1",)"
          R"("version":"2.0.1","message":{"id":"msg_1","type":"message","role":"assistant","model":"claude-opus",)"
          R"("content":[{"type":"text","text":"the \"usage\" of words"}],"stop_reason":null,)"
          R"("usage":{"input_tokens":3,"output_tokens":9,"service_tier":"standard","cache_creation":)"
          R"({"ephemeral_5m_input_tokens":0,"ephemeral_1h_input_tokens":12},"server_tool_use":null}}})";
    ASSERT_TRUE(ClaudeUsageParser::parseLine(plain));
    EXPECT_EQ(ClaudeUsageParser::parseLine(rich), ClaudeUsageParser::parseLine(plain));
}

TEST(ClaudeUsageParser, RejectsLinesItCannotUse)
{
    const QByteArray good = assistantLine(R"("input_tokens":5)");
    const struct {
        const char* name;
        QByteArray line;
        bool yields;
    } cases[] = {
        {"good", good, true},
        {"count written as 12.0 is 12", assistantLine(R"("input_tokens":12.0)"), true},
        {"null counts are absent", assistantLine(R"("input_tokens":null,"output_tokens":4)"), true},
        {"count as string", assistantLine(R"("input_tokens":"5")"), false},
        {"fractional count", assistantLine(R"("input_tokens":12.5)"), false},
        {"count past 64 bits", assistantLine(R"("input_tokens":18446744073709551616)"), false},
        {"counts whose sum overflows",
            assistantLine(R"("input_tokens":9223372036854775807,"cache_read_input_tokens":1)"), false},
        {"all zero", assistantLine(R"("input_tokens":0,"output_tokens":0)"), false},
        {"no counts", assistantLine(""), false},
        {"negative sum", assistantLine(R"("input_tokens":-5,"output_tokens":2)"), false},
        {"numeric timestamp",
            R"({"type":"assistant","timestamp":1700000000,"message":{"usage":{"input_tokens":5}}})", false},
        {"unparsable timestamp", assistantLine(R"("input_tokens":5)", "m", "yesterday"), false},
        {"no timestamp", R"({"type":"assistant","message":{"usage":{"input_tokens":5}}})", false},
        {"user line holding \"usage\"",
            R"({"type":"user","timestamp":"2026-03-01T10:00:00Z","message":{"usage":{"input_tokens":5}}})",
            false},
        {"type as object",
            R"({"type":{},"timestamp":"2026-03-01T10:00:00Z","message":{"usage":{"input_tokens":5}}})",
            false},
        {"message as string", R"({"type":"assistant","timestamp":"2026-03-01T10:00:00Z","message":"usage"})",
            false},
        {"no usage object",
            R"({"type":"assistant","timestamp":"2026-03-01T10:00:00Z","message":{"note":"usage"}})", false},
        {"space after the marker",
            R"({"type":"assistant","timestamp":"2026-03-01T10:00:00Z","message":{"usage" :{"input_tokens":5}}})",
            true},
        {"marker spelled with an escape is not looked at",
            R"({"type":"assistant","timestamp":"2026-03-01T10:00:00Z","message":{"us\u0061ge":{"input_tokens":5}}})",
            false},
        {"usage spelled without quotes", R"({"type":"assistant","message":{usage:{}}})", false},
        {"array at the top", R"([{"type":"assistant","usage":1}])", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClaudeUsageParser::parseLine(c.line).has_value(), c.yields);
    }
}

TEST(ClaudeUsageParser, CacheReadsAloneMakeARecordWithoutTokens)
{
    const auto record = ClaudeUsageParser::parseLine(assistantLine(R"("cache_read_input_tokens":900)"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->tokens(), 0);
    EXPECT_EQ(record->cacheReadTokens, 900);
}

TEST(ClaudeUsageParser, IdAndDefaultsFromWhatIsPresent)
{
    const struct {
        const char* line;
        const char* id;
        const char* model;
        const char* session;
    } cases[] = {
        {R"({"type":"assistant","timestamp":"2026-03-01T10:00:00Z","requestId":"r","sessionId":"s",)"
         R"("message":{"id":"m","model":"x","usage":{"input_tokens":1}}})",
            "m:r", "x", "s"},
        {R"({"type":"assistant","timestamp":"2026-03-01T10:00:00Z","requestId":"r",)"
         R"("message":{"usage":{"input_tokens":1}}})",
            "r", "unknown", ""},
        {R"({"type":"assistant","timestamp":"2026-03-01T10:00:00Z","message":{"id":"m","model":null,)"
         R"("usage":{"input_tokens":1}}})",
            "m", "unknown", ""},
        {R"({"type":"assistant","timestamp":"2026-03-01T10:00:00Z","message":{"usage":{"input_tokens":1}}})",
            "", "unknown", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto record = ClaudeUsageParser::parseLine(QByteArray(c.line));
        ASSERT_TRUE(record);
        EXPECT_EQ(record->id, QString::fromUtf8(c.id));
        EXPECT_EQ(record->model, QString::fromUtf8(c.model));
        EXPECT_EQ(record->sessionID, QString::fromUtf8(c.session));
    }
}

TEST(ClaudeUsageParser, ReadsTimestampsWithAZoneAndOptionalFraction)
{
    const QDateTime ten(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
    const struct {
        const char* text;
        std::optional<QDateTime> instant;
    } cases[] = {
        {"2026-03-01T10:00:00Z", ten},
        {"2026-03-01T10:00:00.5Z", ten.addMSecs(500)},
        {"2026-03-01T10:00:00.123456789Z", ten.addMSecs(123)},
        {"2026-03-01T15:30:00+0530", ten},
        {"2026-03-01T15:30:00.000+05:30", ten},
        {"2026-03-01T07:00:00-0300", ten},
        {"2026-03-01", std::nullopt},
        {"2026-03-01 10:00:00Z", std::nullopt},
        {"2026-03-01T10:00:00", std::nullopt},
        {"2026-03-01T10:00:00.Z", std::nullopt},
        {"2026-03-01T10:00:00+05", std::nullopt},
        {"2026-03-01T10:00:00z", std::nullopt},
        {"2026-02-30T10:00:00Z", std::nullopt},
        {"0000-01-01T00:00:00Z", std::nullopt},
        {"last Tuesday", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto instant = ClaudeUsageParser::date(QString::fromUtf8(c.text));
        ASSERT_EQ(instant.has_value(), c.instant.has_value());
        if (instant) {
            EXPECT_EQ(instant->toMSecsSinceEpoch(), c.instant->toMSecsSinceEpoch());
        }
    }
}

} // namespace
