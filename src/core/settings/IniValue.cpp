/*
 * Reads typed values out of variants by switching on the stored type, so a type that isn't listed
 * is refused rather than converted. Texts that should be numbers go to the strict parsers.
 */
#include "core/settings/IniValue.h"

#include "core/text/StrictDouble.h"
#include "core/text/StrictInteger.h"

#include <QStringList>

#include <limits>

namespace pelvane {

std::optional<qint64> iniInteger(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::ULongLong:
        // Values above 9223372036854775807 would turn negative in the cast below.
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(value.toULongLong());
    case QMetaType::QString:
        return strictInteger(value.toString());
    // Doubles and Booleans end here: 3.0 is no integer, and true is not 1.
    default:
        return std::nullopt;
    }
}

std::optional<double> iniNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Integers beyond 2^53 may be rounded to a neighbouring double.
        return value.toDouble();
    case QMetaType::QString:
        return strictDouble(value.toString());
    default:
        return std::nullopt;
    }
}

std::optional<bool> iniFlag(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Only the two exact spellings count: "True" and "1" give none.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text == QLatin1String("true"))
            return true;
        if (text == QLatin1String("false"))
            return false;
    }
    return std::nullopt;
}

QVariantList iniList(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantList:
        return value.toList();
    case QMetaType::QStringList: {
        QVariantList elements;
        for (const QString& text : value.toStringList())
            elements << text;
        return elements;
    }
    case QMetaType::QString:
        // The bare text of a list of one is wrapped again; an empty text gives one empty element,
        // not an empty list.
        return {value};
    default:
        return {};
    }
}

} // namespace pelvane
