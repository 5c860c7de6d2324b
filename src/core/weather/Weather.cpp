/*
 * Builds the request addresses for forecasts and city searches, decodes their JSON answers, and
 * maps weather codes to symbols and names. Decoding runs through small readers that return either
 * a value or an Error naming the offending key; PELVANE_TRY passes the first error straight up to
 * the caller. Parallel arrays in the answer are joined by index into day and hour rows. The fields
 * asked for in forecastURL() and those read by decodeForecast() have to be kept in step. No state
 * is held between calls.
 */
#include "core/weather/Weather.h"

#include "core/Texts.h"
#include "core/text/StrictInteger.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pelvane {

namespace {

// ---- Reading the answers ----

template <typename T> using Read = std::expected<T, Error>;

// Quotes the key in front of the complaint, as in "daily" is missing.
Error fault(const QString& key, const char* what)
{
    return Error {QStringLiteral("\"%1\" %2").arg(key, QLatin1String(what))};
}

// An integer is a JSON number that is whole and within the 64-bit range (3.0 counts, 3.5 does not);
// QJsonDocument keeps no difference between the two spellings.
std::optional<qint64> integer(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    // toInteger() returns its argument when the number is not a representable integer, so two
    // different defaults expose that case: 3.5 gives 0 and 1, while 3.0 gives 3 both times. A
    // single default could not be told from a real 0.
    const qint64 a = value.toInteger(0);
    const qint64 b = value.toInteger(1);
    if (a != b)
        return std::nullopt;
    return a;
}

std::optional<double> number(const QJsonValue& value)
{
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return std::nullopt;
    return value.toDouble();
}

// Saturates where a plain cast would change the number: 3000000000 becomes 2147483647. As a
// weather code, such a value matches no table row and reads as unknown.
int clampedInt(qint64 value)
{
    return static_cast<int>(
        std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A member that must be there and not null.
Read<QJsonValue> required(const QJsonObject& object, const QString& key)
{
    // value() gives Undefined for an absent key, which keeps "missing" apart from an explicit null
    // in the error text.
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return std::unexpected(fault(key, "is missing"));
    if (value.isNull())
        return std::unexpected(fault(key, "is null"));
    return value;
}

Read<QJsonObject> requiredObject(const QJsonObject& object, const QString& key)
{
    auto value = required(object, key);
    if (!value)
        return std::unexpected(value.error());
    if (!value->isObject())
        return std::unexpected(fault(key, "is not an object"));
    return value->toObject();
}

Read<double> requiredNumber(const QJsonObject& object, const QString& key)
{
    auto value = required(object, key);
    if (!value)
        return std::unexpected(value.error());
    if (const auto n = number(*value))
        return *n;
    return std::unexpected(fault(key, "is not a number"));
}

Read<qint64> requiredInteger(const QJsonObject& object, const QString& key)
{
    auto value = required(object, key);
    if (!value)
        return std::unexpected(value.error());
    if (const auto n = integer(*value))
        return *n;
    return std::unexpected(fault(key, "is not an integer"));
}

Read<QString> requiredText(const QJsonObject& object, const QString& key)
{
    auto value = required(object, key);
    if (!value)
        return std::unexpected(value.error());
    if (!value->isString())
        return std::unexpected(fault(key, "is not a text"));
    return value->toString();
}

Read<std::optional<QString>> optionalText(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    // Unlike required(), this takes null and absence alike as no text; a value of another type is
    // still an error.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        return std::unexpected(fault(key, "is not a text"));
    return value.toString();
}

// An array member whose elements `element` reads; none when an optional one is missing or null.
template <typename T, typename Element>
Read<std::optional<QList<T>>> array(
    const QJsonObject& object, const QString& key, bool isRequired, Element element)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull()) {
        if (isRequired)
            return std::unexpected(fault(key, value.isNull() ? "is null" : "is missing"));
        // A successful read that holds no list. Callers can tell it from an error, and also from
        // an array that is present but empty.
        return std::nullopt;
    }
    if (!value.isArray())
        return std::unexpected(fault(key, "is not an array"));
    QList<T> result;
    const QJsonArray items = value.toArray();
    result.reserve(items.size());
    for (const QJsonValue& item : items) {
        // `element` returns an empty optional for a value of the wrong type, and one such value
        // fails the whole array. Nulls fail too unless the reader maps them to a value of T, as
        // numbers() and integers() do.
        const auto read = element(item);
        if (!read)
            return std::unexpected(fault(key, "holds a value of the wrong type"));
        result.append(*read);
    }
    return std::optional(std::move(result));
}

using Numbers = QList<std::optional<double>>;
using Integers = QList<std::optional<qint64>>;

Read<std::optional<QStringList>> texts(const QJsonObject& object, const QString& key, bool isRequired)
{
    return array<QString>(object, key, isRequired, [](const QJsonValue& v) -> std::optional<QString> {
        if (!v.isString())
            return std::nullopt;
        return v.toString();
    });
}

// Null elements are kept as empty entries, so that index i still means the same day or hour in
// each parallel array. The element reader therefore returns two levels of optional: the outer one
// is empty for a wrong type, the inner one for null.
Read<std::optional<Numbers>> numbers(const QJsonObject& object, const QString& key, bool isRequired)
{
    return array<std::optional<double>>(
        object, key, isRequired, [](const QJsonValue& v) -> std::optional<std::optional<double>> {
            // Wrapping the empty inner optional makes the outer one filled, so array() stores it;
            // returning std::nullopt here would report a wrong type.
            if (v.isNull())
                return std::optional<double>();
            if (const auto n = number(v))
                return std::optional<double>(*n);
            return std::nullopt;
        });
}

Read<std::optional<Integers>> integers(const QJsonObject& object, const QString& key, bool isRequired)
{
    return array<std::optional<qint64>>(
        object, key, isRequired, [](const QJsonValue& v) -> std::optional<std::optional<qint64>> {
            // Null takes the same two-level path as in numbers().
            if (v.isNull())
                return std::optional<qint64>();
            if (const auto n = integer(v))
                return std::optional<qint64>(*n);
            return std::nullopt;
        });
}

// Element i of an optional array, none past its end or when null.
template <typename T> std::optional<T> at(const std::optional<QList<std::optional<T>>>& list, qsizetype i)
{
    // Covers an optional array left out of the answer and one shorter than its neighbours, so
    // callers may pass an index taken from another list. The index must not be negative.
    if (!list || i >= list->size())
        return std::nullopt;
    return (*list)[i];
}

// Both decoders start here. Valid JSON whose top level is an array is refused as well, since
// members are looked up by key from here on.
Read<QJsonObject> rootObject(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return std::unexpected(Error {QStringLiteral("the answer is no JSON: ") + error.errorString()});
    if (!document.isObject())
        return std::unexpected(Error {QStringLiteral("the answer is no JSON object")});
    return document.object();
}

// Declares `name` in the surrounding scope and returns early on an error; afterwards *name is the
// value. It expands to several statements, so it cannot be the body of an if or loop without
// braces, and the enclosing function must return an std::expected that takes the same error.
#define PELVANE_TRY(name, expression)                                                                        \
    auto name = (expression);                                                                                \
    if (!name)                                                                                               \
        return std::unexpected(name.error());

Read<QList<WeatherForecast::Day>> days(const QJsonObject& daily)
{
    PELVANE_TRY(time, texts(daily, QStringLiteral("time"), true));
    PELVANE_TRY(highs, numbers(daily, QStringLiteral("temperature_2m_max"), true));
    PELVANE_TRY(lows, numbers(daily, QStringLiteral("temperature_2m_min"), true));
    PELVANE_TRY(codes, integers(daily, QStringLiteral("weather_code"), true));
    PELVANE_TRY(precipitation, integers(daily, QStringLiteral("precipitation_probability_max"), false));
    // Stops at the shortest required array: 7 dates with 6 lows give at most 6 rows. Precipitation
    // is left out of the minimum, so a short or absent array there costs the chance of rain and
    // not the day.
    const qsizetype n = std::min({(*time)->size(), (*highs)->size(), (*lows)->size(), (*codes)->size()});
    QList<WeatherForecast::Day> result;
    for (qsizetype i = 0; i < n; ++i) {
        // The first * unwraps the Read and the second the optional list, which is filled because
        // the array was read as required. The entry itself may still be empty for a null.
        const auto high = (**highs)[i];
        const auto low = (**lows)[i];
        const auto code = (**codes)[i];
        // A null in a required column drops that day, so a row's position in the result can differ
        // from its index in the answer. The row's date is what identifies it.
        if (!high || !low || !code)
            continue;
        const auto chance = at(*precipitation, i);
        result.append({(**time)[i], *high, *low, clampedInt(*code),
            chance ? std::optional(clampedInt(*chance)) : std::nullopt});
    }
    return result;
}

Read<QList<WeatherForecast::Hour>> hours(const QJsonObject& hourly)
{
    PELVANE_TRY(time, texts(hourly, QStringLiteral("time"), true));
    PELVANE_TRY(temperatures, numbers(hourly, QStringLiteral("temperature_2m"), true));
    PELVANE_TRY(codes, integers(hourly, QStringLiteral("weather_code"), true));
    PELVANE_TRY(isDay, integers(hourly, QStringLiteral("is_day"), false));
    PELVANE_TRY(precipitation, integers(hourly, QStringLiteral("precipitation_probability"), false));
    QList<WeatherForecast::Hour> result;
    // Runs over all times and leaves the bounds to at(): hours past the end of the temperatures or
    // codes read as empty and are skipped, as are those holding null.
    for (qsizetype i = 0; i < (*time)->size(); ++i) {
        const auto temperature = at(*temperatures, i);
        const auto code = at(*codes, i);
        if (!temperature || !code)
            continue;
        const auto day = at(*isDay, i);
        const auto chance = at(*precipitation, i);
        // An hour without an is_day value counts as day; any number but 0 does too.
        result.append({(**time)[i], *temperature, clampedInt(*code), !day || *day != 0,
            chance ? std::optional(clampedInt(*chance)) : std::nullopt});
    }
    return result;
}

// ---- Addresses ----

QUrl endpoint(const QUrl& base, QStringView path)
{
    // Keeps a path prefix in the base while avoiding a doubled slash: "/api/" and "/v1/search"
    // make "/api/v1/search". The base's own query and fragment are dropped; callers set their
    // query afterwards.
    QUrl url = base;
    QString prefix = base.path();
    while (prefix.endsWith(u'/'))
        prefix.chop(1);
    url.setPath(prefix + path.toString());
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

// ---- Condition tables ----

struct Condition {
    // The key condition() searches by. It appears once per row, as a later duplicate would not be
    // reached.
    int code;
    const char* daySymbol;
    const char* nightSymbol;
    const char* name;
};

// Has to stay equal to the name in the row for code 0, because conditionName() compares against
// it. The row repeats the literal so that the translation tools can pick it up.
constexpr char clearKey[] = "weather.clear";

// Day and night symbols differ for codes 0 to 2 alone. QT_TRANSLATE_NOOP marks a name for
// translation but leaves the plain literal in the table; the lookup happens in conditionName().
constexpr Condition conditions[] = {
    {0, "sun.max.fill", "moon.stars.fill", QT_TRANSLATE_NOOP("pelvane", "weather.clear")},
    {1, "cloud.sun.fill", "cloud.moon.fill", QT_TRANSLATE_NOOP("pelvane", "Mostly Clear")},
    {2, "cloud.sun.fill", "cloud.moon.fill", QT_TRANSLATE_NOOP("pelvane", "Partly Cloudy")},
    {3, "cloud.fill", "cloud.fill", QT_TRANSLATE_NOOP("pelvane", "Cloudy")},
    {45, "cloud.fog.fill", "cloud.fog.fill", QT_TRANSLATE_NOOP("pelvane", "Fog")},
    {48, "cloud.fog.fill", "cloud.fog.fill", QT_TRANSLATE_NOOP("pelvane", "Fog")},
    {51, "cloud.drizzle.fill", "cloud.drizzle.fill", QT_TRANSLATE_NOOP("pelvane", "Drizzle")},
    {53, "cloud.drizzle.fill", "cloud.drizzle.fill", QT_TRANSLATE_NOOP("pelvane", "Drizzle")},
    {55, "cloud.drizzle.fill", "cloud.drizzle.fill", QT_TRANSLATE_NOOP("pelvane", "Drizzle")},
    {56, "cloud.sleet.fill", "cloud.sleet.fill", QT_TRANSLATE_NOOP("pelvane", "Freezing Drizzle")},
    {57, "cloud.sleet.fill", "cloud.sleet.fill", QT_TRANSLATE_NOOP("pelvane", "Freezing Drizzle")},
    {61, "cloud.rain.fill", "cloud.rain.fill", QT_TRANSLATE_NOOP("pelvane", "Rain")},
    {63, "cloud.rain.fill", "cloud.rain.fill", QT_TRANSLATE_NOOP("pelvane", "Rain")},
    {65, "cloud.heavyrain.fill", "cloud.heavyrain.fill", QT_TRANSLATE_NOOP("pelvane", "Heavy Rain")},
    {66, "cloud.sleet.fill", "cloud.sleet.fill", QT_TRANSLATE_NOOP("pelvane", "Freezing Rain")},
    {67, "cloud.sleet.fill", "cloud.sleet.fill", QT_TRANSLATE_NOOP("pelvane", "Freezing Rain")},
    {71, "cloud.snow.fill", "cloud.snow.fill", QT_TRANSLATE_NOOP("pelvane", "Snow")},
    {73, "cloud.snow.fill", "cloud.snow.fill", QT_TRANSLATE_NOOP("pelvane", "Snow")},
    {75, "cloud.snow.fill", "cloud.snow.fill", QT_TRANSLATE_NOOP("pelvane", "Heavy Snow")},
    {77, "cloud.snow.fill", "cloud.snow.fill", QT_TRANSLATE_NOOP("pelvane", "Snow")},
    {80, "cloud.rain.fill", "cloud.rain.fill", QT_TRANSLATE_NOOP("pelvane", "Showers")},
    {81, "cloud.rain.fill", "cloud.rain.fill", QT_TRANSLATE_NOOP("pelvane", "Showers")},
    {82, "cloud.heavyrain.fill", "cloud.heavyrain.fill", QT_TRANSLATE_NOOP("pelvane", "Showers")},
    {85, "cloud.snow.fill", "cloud.snow.fill", QT_TRANSLATE_NOOP("pelvane", "Snow Showers")},
    {86, "cloud.snow.fill", "cloud.snow.fill", QT_TRANSLATE_NOOP("pelvane", "Snow Showers")},
    {95, "cloud.bolt.rain.fill", "cloud.bolt.rain.fill", QT_TRANSLATE_NOOP("pelvane", "Thunderstorm")},
    {96, "cloud.hail.fill", "cloud.hail.fill", QT_TRANSLATE_NOOP("pelvane", "Thunderstorm with Hail")},
    {99, "cloud.hail.fill", "cloud.hail.fill", QT_TRANSLATE_NOOP("pelvane", "Thunderstorm with Hail")},
};

// Stands in for codes the table lacks, such as 4, so that symbolName() and conditionName() have a
// row to read whatever code arrives.
constexpr Condition unknown {-1, "cloud.fill", "cloud.fill", QT_TRANSLATE_NOOP("pelvane", "Unknown")};

// The reference points into constants that live as long as the program, so callers may hold on to
// it.
const Condition& condition(int code)
{
    for (const Condition& row : conditions) {
        if (row.code == code)
            return row;
    }
    return unknown;
}

} // namespace

// Numbers the days from 1 = Sunday to 7 = Saturday. For "2024-05-17", a Friday, Qt gives 5 and the
// result is 5 % 7 + 1 = 6. Months and days outside their usual range carry over into neighbouring
// ones and are not refused.
std::optional<int> Weather::weekday(QStringView date)
{
    QList<qint64> parts;
    // Empty pieces and those strictInteger() gives no value for are left out; what counts is that
    // exactly three numbers remain, taken as year, month and day.
    for (const QStringView piece : date.split(u'-', Qt::SkipEmptyParts)) {
        if (const auto value = strictInteger(piece))
            parts.append(*value);
    }
    if (parts.size() != 3)
        return std::nullopt;
    const qint64 year = parts[0];
    const qint64 month = parts[1];
    const qint64 day = parts[2];
    // The pieces hold no "-", so none is negative. Bounds far past any date within the years 1 to
    // 9999 keep the arithmetic below from overflowing.
    constexpr qint64 yearLimit = 100'000;
    constexpr qint64 monthLimit = yearLimit * 12;
    constexpr qint64 dayLimit = yearLimit * 366;
    if (year > yearLimit || month > monthLimit || day > dayLimit)
        return std::nullopt;
    // Month 0 is December of the year before, month 13 January of the next.
    const qint64 monthsFromYearZero = year * 12 + month - 1;
    // The count is negative just for year 0 with month 0, where it is -1. Plain division would
    // round that to year 0 and make the month 0; using -1 gives month 12, and the year check then
    // refuses it. For 2024-13 the count is 24300, which gives year 2025, month 1.
    const qint64 normalYear = monthsFromYearZero >= 0 ? monthsFromYearZero / 12 : -1;
    const int normalMonth = static_cast<int>(monthsFromYearZero - normalYear * 12) + 1;
    if (normalYear < 1 || normalYear > 9999)
        return std::nullopt;
    // Starting from the first of the month lets the day carry: 2024-02-30 is 1 February plus 29
    // days, so 1 March, and day 0 is the last day of the month before. The year is checked again
    // because this step can cross a year's end.
    const QDate result = QDate(static_cast<int>(normalYear), normalMonth, 1).addDays(day - 1);
    if (!result.isValid() || result.year() < 1 || result.year() > 9999)
        return std::nullopt;
    // Qt counts 1 = Monday ... 7 = Sunday.
    return result.dayOfWeek() % 7 + 1;
}

std::optional<QUrl> Weather::forecastURL(const WeatherLocation& location, const QUrl& base)
{
    QUrl url = endpoint(base, u"/v1/forecast");
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("latitude"), fixedDecimals(location.latitude, 4));
    query.addQueryItem(QStringLiteral("longitude"), fixedDecimals(location.longitude, 4));
    // These are the members decodeForecast() requires under "current"; leaving one out of the
    // request would make decoding fail.
    query.addQueryItem(QStringLiteral("current"), QStringLiteral("temperature_2m,weather_code,is_day"));
    query.addQueryItem(QStringLiteral("hourly"),
        QStringLiteral("temperature_2m,weather_code,is_day,precipitation_probability"));
    query.addQueryItem(QStringLiteral("forecast_hours"), QString::number(forecastHours));
    query.addQueryItem(QStringLiteral("daily"),
        QStringLiteral("temperature_2m_max,temperature_2m_min,weather_code,precipitation_probability_max"));
    // Asks for times in the zone of the coordinates, so the daily rows follow the place's own
    // dates.
    query.addQueryItem(QStringLiteral("timezone"), QStringLiteral("auto"));
    query.addQueryItem(QStringLiteral("forecast_days"), QString::number(forecastDays));
    url.setQuery(query);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

std::optional<QUrl> Weather::searchURL(const QString& text, const QString& language, const QUrl& base)
{
    const QString name = text.trimmed();
    // Text of nothing but whitespace gives no address, so the caller has no request to send.
    if (name.isEmpty())
        return std::nullopt;
    QUrl url = endpoint(base, u"/v1/search");
    // Each value goes in already percent-encoded, every character but the unreserved ones escaped,
    // so that "&", "=", "+" and "#" in a name stay part of the name.
    const auto encoded
        = [](const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("name"), encoded(name));
    query.addQueryItem(QStringLiteral("count"), QStringLiteral("5"));
    query.addQueryItem(QStringLiteral("language"), encoded(language));
    url.setQuery(query);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

// Reads the current values and the daily rows as mandatory parts and the hourly rows as an extra.
// The first fault ends the decoding, so a caller gets a complete forecast or an error and no
// half-filled one.
std::expected<WeatherForecast, Error> Weather::decodeForecast(const QByteArray& body)
{
    PELVANE_TRY(root, rootObject(body));
    PELVANE_TRY(current, requiredObject(*root, QStringLiteral("current")));
    PELVANE_TRY(daily, requiredObject(*root, QStringLiteral("daily")));
    PELVANE_TRY(temperature, requiredNumber(*current, QStringLiteral("temperature_2m")));
    PELVANE_TRY(code, requiredInteger(*current, QStringLiteral("weather_code")));
    PELVANE_TRY(isDay, requiredInteger(*current, QStringLiteral("is_day")));
    PELVANE_TRY(dayRows, days(*daily));
    QList<WeatherForecast::Hour> hourRows;
    const QJsonValue hourly = root->value(QStringLiteral("hourly"));
    // An absent or null "hourly" leaves the hour list empty. Once it is there, it must be well
    // formed: a fault inside it fails the whole forecast.
    if (!hourly.isUndefined() && !hourly.isNull()) {
        if (!hourly.isObject())
            return std::unexpected(fault(QStringLiteral("hourly"), "is not an object"));
        PELVANE_TRY(read, hours(hourly.toObject()));
        hourRows = std::move(*read);
    }
    return WeatherForecast {
        *temperature, clampedInt(*code), *isDay != 0, std::move(*dayRows), std::move(hourRows)};
}

std::expected<QList<GeocodingPlace>, Error> Weather::decodePlaces(const QByteArray& body)
{
    PELVANE_TRY(root, rootObject(body));
    const QJsonValue results = root->value(QStringLiteral("results"));
    QList<GeocodingPlace> places;
    // An answer without results is a search that found nothing, which is an empty list and not an
    // error.
    if (results.isUndefined() || results.isNull())
        return places;
    if (!results.isArray())
        return std::unexpected(fault(QStringLiteral("results"), "is not an array"));
    // One malformed place fails the whole list, in contrast to the forecast rows, where nulls are
    // skipped. Region and country may be missing; the other four members may not.
    for (const QJsonValue& element : results.toArray()) {
        if (!element.isObject())
            return std::unexpected(fault(QStringLiteral("results"), "holds a value that is not an object"));
        const QJsonObject result = element.toObject();
        PELVANE_TRY(id, requiredInteger(result, QStringLiteral("id")));
        PELVANE_TRY(name, requiredText(result, QStringLiteral("name")));
        PELVANE_TRY(latitude, requiredNumber(result, QStringLiteral("latitude")));
        PELVANE_TRY(longitude, requiredNumber(result, QStringLiteral("longitude")));
        PELVANE_TRY(region, optionalText(result, QStringLiteral("admin1")));
        PELVANE_TRY(country, optionalText(result, QStringLiteral("country")));
        places.append({*id, *name, *latitude, *longitude, *region, *country});
    }
    return places;
}

QString Weather::symbolName(int code, bool isDay)
{
    const Condition& row = condition(code);
    return QString::fromLatin1(isDay ? row.daySymbol : row.nightSymbol);
}

QString Weather::conditionName(int code)
{
    const Condition& row = condition(code);
    // The table's name serves as the lookup key and, for all rows but the clear one, is also the
    // English text.
    const QString text = Text::localized(row.name);
    // Clear has a key of its own; without a translation its English text stands in.
    if (text == QLatin1String(clearKey))
        return QStringLiteral("Clear");
    return text;
}

#undef PELVANE_TRY

} // namespace pelvane
