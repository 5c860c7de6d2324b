/*
 * Reads single members of a JSON object and turns absence or a wrong type into an error that names
 * the key. The required readers look the key up themselves, while the optional ones go through
 * present(), which folds a null into absence. Mismatches are all worded by typeMismatch(), so the
 * messages stay alike. The UUID pair at the end converts between the stored text and QUuid.
 */
#include "core/json/JsonFields.h"

#include <cmath>

namespace pelvane {

namespace {

QString describe(const QJsonValue& value)
{
    // The words carry their own article because typeMismatch sets them straight after "but found".
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("a boolean");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a string");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

Error missing(const QString& key)
{
    return Error {QStringLiteral("No value for key \"%1\".").arg(key)};
}

// The member's value, or none when it is missing or null.
std::optional<QJsonValue> present(const QJsonObject& object, const QString& key)
{
    const auto found = object.constFind(key);
    if (found == object.constEnd() || found->isNull())
        return std::nullopt;
    return *found;
}

// Compares ASCII ranges on purpose: QChar::isDigit would also accept decimal digits of other
// scripts.
bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

Error typeMismatch(const QString& key, const QString& expected, const QJsonValue& found)
{
    // One arg call with three texts fills the places in a single pass, so a key that itself
    // contains "%3" is not substituted again.
    return Error {
        QStringLiteral("Expected %1 for key \"%2\" but found %3.").arg(expected, key, describe(found))};
}

std::expected<QString, Error> requiredString(const QJsonObject& object, const QString& key)
{
    const auto found = object.constFind(key);
    if (found == object.constEnd())
        return std::unexpected(missing(key));
    // A null member is found but is no string, so it fails here with "but found null" rather than
    // as a missing key.
    if (!found->isString())
        return std::unexpected(typeMismatch(key, QStringLiteral("a string"), *found));
    return found->toString();
}

std::expected<QJsonObject, Error> requiredObject(const QJsonObject& object, const QString& key)
{
    const auto found = object.constFind(key);
    if (found == object.constEnd())
        return std::unexpected(missing(key));
    if (!found->isObject())
        return std::unexpected(typeMismatch(key, QStringLiteral("an object"), *found));
    return found->toObject();
}

std::expected<std::optional<QString>, Error> optionalString(const QJsonObject& object, const QString& key)
{
    const auto value = present(object, key);
    // Absence is a success that holds an empty optional: callers must test the outer result for
    // failure first and the inner one for a value second.
    if (!value)
        return std::optional<QString>();
    if (!value->isString())
        return std::unexpected(typeMismatch(key, QStringLiteral("a string"), *value));
    return value->toString();
}

std::expected<std::optional<bool>, Error> optionalBool(const QJsonObject& object, const QString& key)
{
    const auto value = present(object, key);
    if (!value)
        return std::optional<bool>();
    if (!value->isBool())
        return std::unexpected(typeMismatch(key, QStringLiteral("a boolean"), *value));
    return value->toBool();
}

std::expected<std::optional<double>, Error> optionalNumber(const QJsonObject& object, const QString& key)
{
    const auto value = present(object, key);
    if (!value)
        return std::optional<double>();
    if (!value->isDouble())
        return std::unexpected(typeMismatch(key, QStringLiteral("a number"), *value));
    return value->toDouble();
}

std::expected<std::optional<quint32>, Error> optionalUInt32(const QJsonObject& object, const QString& key)
{
    const auto value = present(object, key);
    if (!value)
        return std::optional<quint32>();
    if (!value->isDouble())
        return std::unexpected(typeMismatch(key, QStringLiteral("a number"), *value));
    // Whole numbers up to 2^53 are exact in a double, so this range check is exact too.
    const double number = value->toDouble();
    // This must come before the cast below, since converting an out-of-range double to an integer
    // is undefined. Negative zero passes, as it is not below 0, and becomes 0.
    if (!std::isfinite(number) || number != std::floor(number) || number < 0 || number > 4294967295.0) {
        return std::unexpected(
            Error {QStringLiteral("The number for key \"%1\" is not a whole number from 0 to "
                                  "4294967295.")
                       .arg(key)});
    }
    return static_cast<quint32>(number);
}

std::optional<QUuid> uuidFromText(const QString& text)
{
    // 32 digits and 4 dashes make 36; the groups of 8, 4, 4, 4 and 12 put the dashes at 8, 13, 18
    // and 23.
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != u'-' : !isHexDigit(text[i]))
            return std::nullopt;
    }
    // fromString signals bad text only by a null UUID and also takes braces, so the form is
    // settled before this call.
    return QUuid::fromString(text);
}

// Upper-casing gives one spelling per id; uuidFromText takes either letter case, so it reads this
// text back to the same id.
QString uuidText(const QUuid& id)
{
    // The Latin-1 form upper-cases far faster than the UTF-16 one; the bar asks for every entry's id
    // on every change.
    return QString::fromLatin1(id.toByteArray(QUuid::WithoutBraces).toUpper());
}

} // namespace pelvane
