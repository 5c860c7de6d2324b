/*
 * Turns a weather item's stored texts into a place, and coordinates back into text, in a way the
 * user's locale can't change. fromSettings() passes both coordinates through coordinateNumber()
 * and accepts them only as a pair. key() and the other formatting use std::to_chars, which ignores
 * locales, and a value that doesn't fit the buffer comes back as an empty string.
 */
#include "core/weather/WeatherLocation.h"

#include "core/Texts.h"

#include <QByteArray>

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace pelvane {

namespace {

// A C locale of our own, so that the user's LC_NUMERIC never changes how a stored number reads.
locale_t cLocale()
{
    // Made once, on first use, and shared by all later calls; it is kept for the life of the
    // process.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

bool isLeadingBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == QChar(0);
}

} // namespace

WeatherLocation WeatherLocation::kassel()
{
    return {QStringLiteral("Kassel"), 51.3127, 9.4797};
}

WeatherLocation WeatherLocation::fromSettings(const QMap<QString, QString>& settings)
{
    const auto lat = settings.constFind(QStringLiteral("lat"));
    const auto lon = settings.constFind(QStringLiteral("lon"));
    // One coordinate without the other falls back whole, so a stored latitude is never paired with
    // Kassel's longitude.
    if (lat == settings.constEnd() || lon == settings.constEnd())
        return kassel();
    const auto latitude = coordinateNumber(*lat);
    const auto longitude = coordinateNumber(*lon);
    // NaN fails both comparisons and so falls back too.
    if (!latitude || !longitude || !(*latitude >= -90 && *latitude <= 90)
        || !(*longitude >= -180 && *longitude <= 180))
        return kassel();
    QString place = settings.value(QStringLiteral("place"));
    // Only the name is replaced here; the valid coordinates stay.
    if (place.isEmpty())
        place = Text::localized("Weather");
    return {place, *latitude, *longitude};
}

QString WeatherLocation::key() const
{
    return fixedDecimals(latitude, 2) + u',' + fixedDecimals(longitude, 2);
}

std::optional<double> coordinateNumber(const QString& text)
{
    // Both cases would slip past the end test below: strtod skips leading white space by itself,
    // and an empty text ends where it begins and would read as 0.
    if (text.isEmpty() || isLeadingBlank(text.front()))
        return std::nullopt;
    const QByteArray bytes = text.toUtf8();
    char* end = nullptr;
    const double value = strtod_l(bytes.constData(), &end, cLocale());
    // A NUL inside the text ends strtod's reading early and so fails this test too.
    if (end != bytes.constData() + bytes.size())
        return std::nullopt;
    return value;
}

QString fixedDecimals(double value, int decimals)
{
    // The largest double has 309 digits before the point; with a sign and the point that leaves
    // room for 89 decimals.
    std::array<char, 400> buffer {};
    const auto [end, error] = std::to_chars(
        buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return {};
    return QString::fromLatin1(buffer.data(), end - buffer.data());
}

QString roundTripDecimal(double value)
{
    std::array<char, 400> buffer {};
    // Zero is kept out of the exponent form so that it comes out as "0.0".
    const bool tiny = value != 0 && std::isfinite(value) && std::fabs(value) < 1e-4;
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
        tiny ? std::chars_format::scientific : std::chars_format::fixed);
    if (error != std::errc())
        return {};
    QString text = QString::fromLatin1(buffer.data(), end - buffer.data());
    // Fixed form writes 10 as "10", which gains ".0" here; infinities and NaN stay bare words.
    if (!tiny && std::isfinite(value) && !text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

} // namespace pelvane
