/*
 * Turns a QJsonValue into indented UTF-8 text by recursion. The public writers start appendValue
 * at depth 0 with one of two spellings, and it appends to a single shared buffer, handing numbers
 * to appendNumber and both strings and keys to appendString. An error from any nested value
 * travels straight up, and the writers then drop the partly filled buffer. Output therefore comes
 * back whole or not at all.
 */
#include "core/json/JsonWriter.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace pelvane {

namespace {

// Doubles up to 2^53 hold every whole number exactly; beyond that the shortest form is shorter.
constexpr double largestPlainWholeNumber = 9007199254740992.0;

// Two spaces for each level, so depth 2 gives four.
void appendIndent(QByteArray& out, int depth)
{
    out.append(QByteArray(depth * 2, ' '));
}

// How a writer spells what the two forms differ in.
struct Spelling {
    // Stands between a key's closing quote and its value, spaces included.
    const char* keySeparator;
    bool escapesSlashes;
};
constexpr Spelling stored {" : ", true};
constexpr Spelling plain {": ", false};

// Copies runs of unescaped text in one go: plainStart marks where the pending run begins, and each
// escape flushes that run first. For a"b, the quote at 1 flushes a, appends its escape and moves
// plainStart to 2; the last flush adds b.
void appendString(QByteArray& out, const QString& text, bool escapesSlashes)
{
    out.append('"');
    qsizetype plainStart = 0;
    const auto flushPlain = [&](qsizetype end) {
        // Converting whole runs keeps the two halves of a surrogate pair together; converted one
        // unit at a time, they would not form valid UTF-8.
        if (end > plainStart)
            out.append(QStringView(text).sliced(plainStart, end - plainStart).toUtf8());
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const char* escape = nullptr;
        switch (c) {
        case u'"':
            escape = "\\\"";
            break;
        case u'\\':
            escape = "\\\\";
            break;
        case u'/':
            if (escapesSlashes)
                escape = "\\/";
            break;
        case u'\b':
            escape = "\\b";
            break;
        case u'\f':
            escape = "\\f";
            break;
        case u'\n':
            escape = "\\n";
            break;
        case u'\r':
            escape = "\\r";
            break;
        case u'\t':
            escape = "\\t";
            break;
        default:
            break;
        }
        // A slash that is not to be escaped also leaves here and stays in the run.
        if (escape == nullptr && c >= 0x20)
            continue;
        flushPlain(i);
        if (escape != nullptr)
            out.append(escape);
        else
            out.append(QByteArray("\\u00") + QByteArray::number(c, 16).rightJustified(2, '0'));
        plainStart = i + 1;
    }
    flushPlain(text.size());
    out.append('"');
}

std::expected<void, Error> appendNumber(QByteArray& out, const QJsonValue& value)
{
    const QVariant variant = value.toVariant();
    // Integers held as 64-bit values are written from that form, because a double would round
    // 9007199254740993 to 9007199254740992.
    if (variant.typeId() == QMetaType::LongLong) {
        out.append(QByteArray::number(variant.toLongLong()));
        return {};
    }
    const double number = value.toDouble();
    if (!std::isfinite(number))
        return std::unexpected(
            Error {QStringLiteral("a number that is not finite cannot be written as JSON")});
    // The bound also keeps the cast within qint64. 48.0 is written as 48, while 1e300, though
    // whole, goes on to the shortest form.
    if (std::trunc(number) == number && std::fabs(number) <= largestPlainWholeNumber) {
        out.append(QByteArray::number(static_cast<qint64>(number)));
        return {};
    }
    out.append(QByteArray::number(number, 'g', QLocale::FloatingPointShortest));
    return {};
}

// Here depth is the level of the line the value starts on: its members are indented one level
// deeper and its closing bracket returns to depth.
std::expected<void, Error> appendValue(QByteArray& out, const QJsonValue& value, int depth, Spelling spelling)
{
    switch (value.type()) {
    case QJsonValue::Null:
        out.append("null");
        return {};
    case QJsonValue::Bool:
        out.append(value.toBool() ? "true" : "false");
        return {};
    case QJsonValue::Double:
        return appendNumber(out, value);
    case QJsonValue::String:
        appendString(out, value.toString(), spelling.escapesSlashes);
        return {};
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        // Without this case, an empty array would be spread over two lines.
        if (array.isEmpty()) {
            out.append("[]");
            return {};
        }
        out.append("[\n");
        for (qsizetype i = 0; i < array.size(); ++i) {
            appendIndent(out, depth + 1);
            if (auto written = appendValue(out, array.at(i), depth + 1, spelling); !written)
                return written;
            out.append(i + 1 < array.size() ? ",\n" : "\n");
        }
        appendIndent(out, depth);
        out.append(']');
        return {};
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        if (object.isEmpty()) {
            out.append("{}");
            return {};
        }
        // Sorted here rather than trusting the object's own order, which is an implementation detail.
        QStringList keys = object.keys();
        // QString's own order compares UTF-16 code units, not the rules of a language, so "B"
        // comes before "a" and the output does not vary with the locale.
        std::sort(keys.begin(), keys.end());
        out.append("{\n");
        for (qsizetype i = 0; i < keys.size(); ++i) {
            appendIndent(out, depth + 1);
            appendString(out, keys.at(i), spelling.escapesSlashes);
            out.append(spelling.keySeparator);
            if (auto written = appendValue(out, object.value(keys.at(i)), depth + 1, spelling); !written)
                return written;
            // JSON allows no trailing comma, so the last member gets only the line break.
            out.append(i + 1 < keys.size() ? ",\n" : "\n");
        }
        appendIndent(out, depth);
        out.append('}');
        return {};
    }
    case QJsonValue::Undefined:
        break;
    }
    return std::unexpected(Error {QStringLiteral("an undefined value cannot be written as JSON")});
}

} // namespace

// The value may be of any JSON type, not just an object or array; no line break follows it.
std::expected<QByteArray, Error> writeJson(const QJsonValue& value)
{
    QByteArray out;
    if (auto written = appendValue(out, value, 0, stored); !written)
        return std::unexpected(written.error());
    return out;
}

std::expected<QByteArray, Error> writePlainJson(const QJsonValue& value)
{
    QByteArray out;
    if (auto written = appendValue(out, value, 0, plain); !written)
        return std::unexpected(written.error());
    return out;
}

// Shares appendString with the writers, so the literal matches, byte for byte, what they write for
// the same text and slash choice. It has no failure case.
QByteArray jsonStringLiteral(const QString& text, bool escapesSlashes)
{
    QByteArray out;
    appendString(out, text, escapesSlashes);
    return out;
}

} // namespace pelvane
