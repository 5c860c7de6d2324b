/*
 * Checks the JSON writer for its layout, key order, escaping, number forms and refusals. Values go
 * through a helper that reports a failed write, and the bytes are compared exactly. Texts and
 * numbers are also read back with Qt's own parser, so a form that looks right but means something
 * else is caught.
 */
#include "core/json/JsonWriter.h"
#include "support/NonFinite.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <limits>

using namespace pelvane;

namespace {

// On failure the error text is reported and empty bytes are returned, so the caller's comparison
// fails too instead of unwrapping a missing result.
QByteArray written(const QJsonValue& value)
{
    const auto json = writeJson(value);
    EXPECT_TRUE(json.has_value()) << (json ? "" : json.error().description.toStdString());
    return json.value_or(QByteArray());
}

} // namespace

TEST(JsonWriter, PrettyPrintsWithKeysSortedAtEveryDepth)
{
    // The keys are given out of order. "Apple" must come first because capital letters sort before
    // small ones.
    const QJsonObject inner {{"zeta", true}, {"alpha", QJsonValue::Null}};
    const QJsonObject top {
        {"version", 2},
        {"profiles", QJsonArray {inner, QJsonArray {}}},
        {"empty", QJsonObject {}},
        {"Apple", "a"},
    };
    // The exact text fixes two spaces per level, a space on both sides of the colon, empty
    // containers closed on their own line and no line break at the end.
    EXPECT_EQ(written(top).toStdString(),
        "{\n"
        "  \"Apple\" : \"a\",\n"
        "  \"empty\" : {},\n"
        "  \"profiles\" : [\n"
        "    {\n"
        "      \"alpha\" : null,\n"
        "      \"zeta\" : true\n"
        "    },\n"
        "    []\n"
        "  ],\n"
        "  \"version\" : 2\n"
        "}");
}

TEST(JsonWriter, EscapesStringsAndKeepsOtherTextAsUtf8)
{
    const struct {
        QString text;
        const char* json;
    } cases[] = {
        {"file:///Applications/Calculator.app/", R"("file:\/\/\/Applications\/Calculator.app\/")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"line\nbreak\ttab\rreturn", R"("line\nbreak\ttab\rreturn")"},
        {QString(QChar(0x01)) + QChar(0x1f) + QChar(0x7f), "\"\\u0001\\u001f\x7f\""},
        {"Grüße 🌤", "\"Grüße 🌤\""},
        {"", "\"\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The array around the value gives a complete document to read back, and accounts for the
        // brackets and the indent in the expected text.
        const QByteArray json = written(QJsonArray {c.text});
        EXPECT_EQ(json.toStdString(), "[\n  " + std::string(c.json) + "\n]");
        // Whatever is escaped reads back as the same text.
        EXPECT_EQ(QJsonDocument::fromJson(json).array().at(0).toString(), c.text);
    }
}

TEST(JsonWriter, WritesWholeNumbersWithoutFractionAndOthersExactly)
{
    // Negative zero loses its sign. The 64-bit limits must keep all their digits, which a detour
    // through double would not do: the largest would become 9223372036854775808. 1e20 is whole but
    // beyond 64 bits, so it keeps its exponent.
    const struct {
        QJsonValue value;
        const char* json;
    } cases[] = {
        {48.0, "48"},
        {-3.0, "-3"},
        {0.0, "0"},
        {-0.0, "0"},
        {qint64(4294967295), "4294967295"},
        {std::numeric_limits<qint64>::max(), "9223372036854775807"},
        {std::numeric_limits<qint64>::min(), "-9223372036854775808"},
        {0.1, "0.1"},
        {48.5, "48.5"},
        {2.45, "2.45"},
        {1e20, "1e+20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const QByteArray json = written(QJsonArray {c.value});
        EXPECT_EQ(json.toStdString(), "[\n  " + std::string(c.json) + "\n]");
        const QJsonValue back = QJsonDocument::fromJson(json).array().at(0);
        EXPECT_EQ(back.toDouble(), c.value.toDouble());
        // Comparing doubles alone would miss a small loss in large integers, so the integer
        // reading is compared as well.
        EXPECT_EQ(back.toInteger(), c.value.toInteger());
    }
}

TEST(JsonWriter, RefusesWhatJsonCannotHold)
{
    const QJsonValue cases[] = {
        notANumber,
        infinity,
        -infinity,
    };
    for (const auto& value : cases) {
        // The bad value sits inside an array inside an object, so the failure has to travel up
        // through both.
        EXPECT_FALSE(writeJson(QJsonObject {{"nested", QJsonArray {value}}}).has_value());
    }
    // Containers turn an undefined member into null, so only a bare undefined value reaches the writer.
    EXPECT_FALSE(writeJson(QJsonValue(QJsonValue::Undefined)).has_value());
}
