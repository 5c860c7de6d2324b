/*
 * Checks both directions of the exchange with the Open-Meteo service: the request URLs that
 * Weather builds, and the decoding of JSON answers into forecasts and places. Many answer tests
 * take a stored fixture, change its JSON, serialise it again and decode the result. They fix the
 * line between gaps and errors: a null or short forecast array costs a row or an optional value,
 * while a value of the wrong type fails the whole answer. The last test covers the tables that
 * turn a weather code into a symbol and a translated name.
 */
#include "core/weather/Weather.h"

#include "support/FixtureFile.h"
#include "support/MarkingTranslator.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

namespace pelvane {
namespace {

QByteArray fixture(const char* name)
{
    return pelvane::testing::fixtureFile("weather", name);
}

// The forecast fixture with one edit made to its JSON.
QByteArray editedForecast(const std::function<void(QJsonObject&)>& edit)
{
    // Parsed anew on each call, so edits do not leak from one case into the next.
    QJsonObject root = QJsonDocument::fromJson(fixture("forecast.json")).object();
    edit(root);
    return QJsonDocument(root).toJson();
}

// Sets root[group][key] to `value`; an undefined value removes the key.
std::function<void(QJsonObject&)> set(const char* group, const char* key, QJsonValue value)
{
    // Captured by value, because the edit runs after set has returned. The two names are captured
    // as pointers, so they must outlive the edit, as string literals do.
    return [=](QJsonObject& root) {
        QJsonObject object = root.value(QLatin1String(group)).toObject();
        if (value.isUndefined())
            object.remove(QLatin1String(key));
        else
            object.insert(QLatin1String(key), value);
        // toObject() gave a copy, so the changed group has to be put back into root; a missing
        // group is created this way.
        root.insert(QLatin1String(group), object);
    };
}

QJsonArray firstOf(const QJsonValue& array, qsizetype n)
{
    // n must not exceed the array's length; the callers cut arrays of seven to six or two.
    QJsonArray result;
    for (qsizetype i = 0; i < n; ++i)
        result.append(array.toArray().at(i));
    return result;
}

TEST(WeatherRequests, ForecastQueryByteForByte)
{
    const auto url = Weather::forecastURL(WeatherLocation::kassel());
    ASSERT_TRUE(url);
    // Compares the encoded form, so the parameter order, the unescaped commas and the four
    // decimals of the coordinates all count.
    EXPECT_EQ(url->toEncoded(),
        "https://api.open-meteo.com/v1/forecast?latitude=51.3127&longitude=9.4797"
        "&current=temperature_2m,weather_code,is_day"
        "&hourly=temperature_2m,weather_code,is_day,precipitation_probability&forecast_hours=13"
        "&daily=temperature_2m_max,temperature_2m_min,weather_code,precipitation_probability_max"
        "&timezone=auto&forecast_days=7");

    const auto sydney = Weather::forecastURL({"", -33.8688, 151.2093});
    EXPECT_TRUE(sydney->query().startsWith("latitude=-33.8688&longitude=151.2093&"));
    EXPECT_TRUE(
        Weather::forecastURL({"", 48.85661, 2.0})->query().startsWith("latitude=48.8566&longitude=2.0000&"));

    // A base URL with a path of its own keeps it, and its closing slash is not doubled before
    // "v1".
    const auto local = Weather::forecastURL(WeatherLocation::kassel(), QUrl("http://127.0.0.1:8080/meteo/"));
    EXPECT_TRUE(local->toEncoded().startsWith("http://127.0.0.1:8080/meteo/v1/forecast?latitude=51.3127&"));
}

TEST(WeatherRequests, SearchNameIsOneStrictlyEncodedValue)
{
    // The text is trimmed at both ends, and characters with a meaning in URLs are escaped so that
    // they stay inside the name: "Berlin&count=100" must not add a second count. A plus becomes
    // %2B, since a bare one is often read as a blank. "ã" becomes its two UTF-8 bytes, C3 and A3.
    const struct {
        const char* text;
        const char* query; // none: no request
    } cases[] = {
        {"Berlin", "name=Berlin&count=5&language=de"},
        {" São Paulo \n", "name=S%C3%A3o%20Paulo&count=5&language=de"},
        {"a&b", "name=a%26b&count=5&language=de"},
        {"x+y", "name=x%2By&count=5&language=de"},
        {"Berlin&count=100", "name=Berlin%26count%3D100&count=5&language=de"},
        {"a#b=c", "name=a%23b%3Dc&count=5&language=de"},
        {"50%", "name=50%25&count=5&language=de"},
        {"   ", nullptr},
        {"\t\n", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto url = Weather::searchURL(QString::fromUtf8(c.text), QStringLiteral("de"));
        if (!c.query) {
            EXPECT_FALSE(url);
            continue;
        }
        ASSERT_TRUE(url);
        EXPECT_EQ(url->toEncoded(), QByteArray("https://geocoding-api.open-meteo.com/v1/search?") + c.query);
    }
}

TEST(WeatherAnswers, TheForecastFixture)
{
    const auto forecast = Weather::decodeForecast(fixture("forecast.json"));
    ASSERT_TRUE(forecast) << forecast.error().description.toStdString();
    EXPECT_EQ(forecast->temperature, 18.7);
    EXPECT_EQ(forecast->code, 0);
    EXPECT_TRUE(forecast->isDay);
    ASSERT_EQ(forecast->days.size(), 7);
    EXPECT_EQ(forecast->days[0], (WeatherForecast::Day {"2024-05-01", 21.4, 11.6, 0, 20}));
    // The last day has no precipitation value, which is kept apart from a real 0 as in the first
    // hour below.
    EXPECT_EQ(forecast->days[6], (WeatherForecast::Day {"2024-05-07", 22.1, 13.0, 95, std::nullopt}));
    ASSERT_EQ(forecast->hours.size(), 13);
    EXPECT_EQ(forecast->hours[0], (WeatherForecast::Hour {"2024-05-01T14:00", 18.7, 0, true, 0}));
    EXPECT_EQ(forecast->hours[12], (WeatherForecast::Hour {"2024-05-02T02:00", 11.6, 45, false, 5}));
}

TEST(WeatherAnswers, IncompleteRowsAreLeftOut)
{
    // Source of the arrays to cut or patch; editedForecast parses its own copy, so this one stays
    // whole.
    const QJsonObject original = QJsonDocument::fromJson(fixture("forecast.json")).object();
    const QJsonObject day = original.value("daily").toObject();
    const QJsonObject hour = original.value("hourly").toObject();

    // Daily arrays of lengths 7, 7, 6 and 7 give six days.
    auto forecast = Weather::decodeForecast(
        editedForecast(set("daily", "temperature_2m_min", firstOf(day["temperature_2m_min"], 6))));
    ASSERT_TRUE(forecast);
    EXPECT_EQ(forecast->days.size(), 6);

    // A null first maximum drops the first day; the second is today.
    QJsonArray highs = day["temperature_2m_max"].toArray();
    highs[0] = QJsonValue::Null;
    forecast = Weather::decodeForecast(editedForecast(set("daily", "temperature_2m_max", highs)));
    ASSERT_TRUE(forecast);
    EXPECT_EQ(forecast->days.size(), 6);
    EXPECT_EQ(forecast->today()->date, "2024-05-02");

    // A short precipitation array leaves the later days without one; a missing one leaves all.
    forecast = Weather::decodeForecast(editedForecast(
        set("daily", "precipitation_probability_max", firstOf(day["precipitation_probability_max"], 2))));
    ASSERT_TRUE(forecast);
    EXPECT_EQ(forecast->days[1].precipitation, 19);
    EXPECT_EQ(forecast->days[2].precipitation, std::nullopt);
    forecast = Weather::decodeForecast(
        editedForecast(set("daily", "precipitation_probability_max", QJsonValue::Undefined)));
    ASSERT_TRUE(forecast);
    EXPECT_EQ(forecast->days[0].precipitation, std::nullopt);

    // An hour with a null temperature is left out; null or missing "is_day" counts as day.
    QJsonArray temperatures = hour["temperature_2m"].toArray();
    temperatures[3] = QJsonValue::Null;
    forecast = Weather::decodeForecast(editedForecast(set("hourly", "temperature_2m", temperatures)));
    ASSERT_TRUE(forecast);
    ASSERT_EQ(forecast->hours.size(), 12);
    // The 17:00 row is gone and the later rows move up, so index 3 now holds 18:00.
    EXPECT_EQ(forecast->hours[2].time, "2024-05-01T16:00");
    EXPECT_EQ(forecast->hours[3].time, "2024-05-01T18:00");
    QJsonArray isDay = hour["is_day"].toArray();
    // The last hour is a night one in the fixture, so reading it as day comes from the default and
    // not from the data.
    isDay[12] = QJsonValue::Null;
    forecast = Weather::decodeForecast(editedForecast(set("hourly", "is_day", isDay)));
    EXPECT_TRUE(forecast->hours[12].isDay);
    EXPECT_FALSE(forecast->hours[11].isDay);
    forecast = Weather::decodeForecast(editedForecast(set("hourly", "is_day", QJsonValue::Undefined)));
    EXPECT_TRUE(forecast->hours[12].isDay);

    // Without "hourly", no hours.
    forecast = Weather::decodeForecast(editedForecast([](QJsonObject& root) { root.remove("hourly"); }));
    ASSERT_TRUE(forecast);
    EXPECT_TRUE(forecast->hours.isEmpty());
    // A missing "hourly" leaves the days untouched, whereas a missing "daily" fails the answer in
    // a later test.
    EXPECT_EQ(forecast->days.size(), 7);
}

TEST(WeatherAnswers, WholeNumbersAndDayFlags)
{
    // Whether a number is whole is judged by its value: 3.0 passes, 3.5 fails, and 1e19 fails
    // because it exceeds the signed 64-bit limit of about 9.22e18. For the day flag 0 is night,
    // and another number such as 2 is day.
    const struct {
        const char* name;
        QJsonValue code;
        QJsonValue isDay;
        std::optional<bool> day; // none: the answer fails
    } cases[] = {
        {"integers", 3, 1, true},
        {"night", 3, 0, false},
        {"any other day flag", 3, 2, true},
        {"3.0 is whole", 3.0, 1.0, true},
        {"3.5 is not", 3.5, 1, std::nullopt},
        {"a text", "3", 1, std::nullopt},
        {"beyond 64 bits", 1e19, 1, std::nullopt},
        {"null code", QJsonValue::Null, 1, std::nullopt},
        {"missing code", QJsonValue::Undefined, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto forecast = Weather::decodeForecast(editedForecast([&](QJsonObject& root) {
            set("current", "weather_code", c.code)(root);
            set("current", "is_day", c.isDay)(root);
        }));
        // A wrong outcome ends the test here, before a missing forecast could be read below.
        ASSERT_EQ(forecast.has_value(), c.day.has_value());
        if (c.day) {
            EXPECT_EQ(forecast->isDay, *c.day);
        }
    }
}

TEST(WeatherAnswers, WrongValuesFailTheWholeAnswer)
{
    // Seven entries match the seven days, so the text at index 2 is the sole reason to fail.
    QJsonArray textInNumbers = QJsonArray {1, 2, "3", 4, 5, 6, 7};
    // A null in the current temperature fails, as there is no row to leave out. Optional data may
    // be absent but not of another type: the hourly "is_day" array could be missing altogether,
    // yet one text in it fails the answer.
    const struct {
        const char* name;
        std::function<void(QJsonObject&)> edit;
    } cases[] = {
        {"current temperature null", set("current", "temperature_2m", QJsonValue::Null)},
        {"current temperature a text", set("current", "temperature_2m", "18")},
        {"no current", [](QJsonObject& root) { root.remove("current"); }},
        {"no daily", [](QJsonObject& root) { root.remove("daily"); }},
        {"daily time missing", set("daily", "time", QJsonValue::Undefined)},
        {"a text in an optional array", set("daily", "precipitation_probability_max", textInNumbers)},
        {"optional array of the wrong type", set("daily", "precipitation_probability_max", "none")},
        {"a fraction in a code array", set("daily", "weather_code", QJsonArray {0, 1.5, 2, 3, 4, 5, 6})},
        {"hourly of the wrong type", [](QJsonObject& root) { root.insert("hourly", 3); }},
        {"a text in hourly is_day", set("hourly", "is_day", QJsonArray {"1"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Weather::decodeForecast(editedForecast(c.edit)));
    }
    // Bodies that are empty, cut off, valid JSON without an object at the root, or an object whose
    // "current" is a number.
    for (const char* body : {"", "[]", "{", "null", "{\"current\": 1}"}) {
        SCOPED_TRACE(body);
        EXPECT_FALSE(Weather::decodeForecast(body));
    }
}

TEST(WeatherAnswers, Places)
{
    auto places = Weather::decodePlaces(fixture("search-berlin.json"));
    ASSERT_TRUE(places);
    ASSERT_EQ(places->size(), 2);
    EXPECT_EQ(
        places->at(0), (GeocodingPlace {2950159, "Berlin", 52.52437, 13.41053, "Land Berlin", "Germany"}));
    EXPECT_EQ(places->at(1).detail(), "New Hampshire, United States");

    places = Weather::decodePlaces(fixture("search-sao-paulo.json"));
    ASSERT_TRUE(places);
    EXPECT_EQ(places->at(0).name, QString::fromUtf8("São Paulo"));
    places = Weather::decodePlaces(fixture("search-no-admin1.json"));
    ASSERT_TRUE(places);
    EXPECT_EQ(places->at(0).region, std::nullopt);
    EXPECT_EQ(places->at(0).detail(), "Luxembourg");
    // An answer without matches is a success with an empty list, so a caller can tell it from a
    // failed one.
    places = Weather::decodePlaces(fixture("search-none.json"));
    ASSERT_TRUE(places);
    EXPECT_TRUE(places->isEmpty());

    // Seven results are all kept, in order.
    QJsonArray seven;
    // These results carry neither "admin1" nor "country", so both may be absent. The search
    // request asks for five results, but the decoder does not cut the list to that number.
    for (int i = 0; i < 7; ++i)
        seven.append(
            QJsonObject {{"id", i}, {"name", QString::number(i)}, {"latitude", i}, {"longitude", 1}});
    places = Weather::decodePlaces(QJsonDocument(QJsonObject {{"results", seven}}).toJson());
    ASSERT_TRUE(places);
    ASSERT_EQ(places->size(), 7);
    EXPECT_EQ(places->at(6).name, "6");

    const QJsonObject berlin
        = QJsonDocument::fromJson(fixture("search-berlin.json"))["results"][0].toObject();
    // Latitude, id and name must be present with the right type; "admin1" and "country" are
    // optional, but a number or an array in their place still fails.
    const struct {
        const char* name;
        QJsonValue value;
    } faults[] = {
        {"latitude", QJsonValue::Undefined},
        {"latitude", "52.5"},
        {"id", 1.5},
        {"name", QJsonValue::Null},
        {"admin1", 3},
        {"country", QJsonArray {}},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.name);
        QJsonObject result = berlin;
        if (f.value.isUndefined())
            result.remove(f.name);
        else
            result.insert(f.name, f.value);
        // The faulty result fails the answer; dropping it like an incomplete forecast row would
        // give an empty list instead.
        EXPECT_FALSE(
            Weather::decodePlaces(QJsonDocument(QJsonObject {{"results", QJsonArray {result}}}).toJson()));
    }
    EXPECT_FALSE(Weather::decodePlaces(R"({"results": {}})"));
    EXPECT_FALSE(Weather::decodePlaces(R"({"results": [3]})"));
    // A null "admin1" counts as absent.
    QJsonObject nullRegion = berlin;
    nullRegion.insert("admin1", QJsonValue::Null);
    places
        = Weather::decodePlaces(QJsonDocument(QJsonObject {{"results", QJsonArray {nullRegion}}}).toJson());
    ASSERT_TRUE(places);
    EXPECT_EQ(places->at(0).region, std::nullopt);
}

TEST(WeatherConditions, Tables)
{
    // Of the codes here, 0 to 2 have a night symbol of their own. Codes 80 and 82 share a name but
    // not a symbol, and unknown codes, negative ones included, give a plain cloud.
    const struct {
        int code;
        const char* day;
        const char* night;
        const char* name;
    } cases[] = {
        {0, "sun.max.fill", "moon.stars.fill", "Clear"},
        {1, "cloud.sun.fill", "cloud.moon.fill", "Mostly Clear"},
        {2, "cloud.sun.fill", "cloud.moon.fill", "Partly Cloudy"},
        {3, "cloud.fill", "cloud.fill", "Cloudy"},
        {4, "cloud.fill", "cloud.fill", "Unknown"},
        {44, "cloud.fill", "cloud.fill", "Unknown"},
        {56, "cloud.sleet.fill", "cloud.sleet.fill", "Freezing Drizzle"},
        {66, "cloud.sleet.fill", "cloud.sleet.fill", "Freezing Rain"},
        {75, "cloud.snow.fill", "cloud.snow.fill", "Heavy Snow"},
        {80, "cloud.rain.fill", "cloud.rain.fill", "Showers"},
        {82, "cloud.heavyrain.fill", "cloud.heavyrain.fill", "Showers"},
        {95, "cloud.bolt.rain.fill", "cloud.bolt.rain.fill", "Thunderstorm"},
        {99, "cloud.hail.fill", "cloud.hail.fill", "Thunderstorm with Hail"},
        {100, "cloud.fill", "cloud.fill", "Unknown"},
        {-1, "cloud.fill", "cloud.fill", "Unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Weather::symbolName(c.code, true), c.day);
        EXPECT_EQ(Weather::symbolName(c.code, false), c.night);
        EXPECT_EQ(Weather::conditionName(c.code), c.name);
    }
    // Names are looked up at the time of the call, so a translator set up now still takes effect.
    // It comes after the loop because the table expects the untranslated names.
    const MarkingTranslator translated;
    EXPECT_EQ(Weather::conditionName(0), "[weather.clear]");
    EXPECT_EQ(Weather::conditionName(-1), "[Unknown]");
}

} // namespace
} // namespace pelvane
