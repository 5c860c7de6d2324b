/*
 * Checks the weather value types without network or JSON: locations read from settings, coordinate
 * texts, temperature display, date arithmetic and the small values derived from a forecast or a
 * place. The tests mainly run tables of input and expected result. These fix the edge rules: a
 * location that cannot be read falls back to Kassel as a whole, number texts use a dot whatever
 * the locale, and temperatures that cannot be shown become dashes.
 */
#include "core/weather/GeocodingPlace.h"
#include "core/weather/TemperatureUnit.h"
#include "core/weather/Weather.h"
#include "core/weather/WeatherForecast.h"
#include "core/weather/WeatherLocation.h"

#include "support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pelvane {
namespace {

using Settings = QMap<QString, QString>;

TEST(WeatherLocationSettings, CoordinatesInRangeOrKassel)
{
    const WeatherLocation kassel = WeatherLocation::kassel();
    // One bad coordinate discards the good one and the place too, so a name does not end up beside
    // coordinates that are not its own. The bounds 90 and -180 belong to the range. A missing or
    // empty place becomes "Weather", but one of blanks is kept. Blanks around a number are
    // refused, although strtod itself would skip leading ones.
    const struct {
        const char* name;
        Settings settings;
        WeatherLocation expected;
    } cases[] = {
        {"paris", {{"lat", "48.8566"}, {"lon", "2.3522"}, {"place", "Paris"}}, {"Paris", 48.8566, 2.3522}},
        {"sydney", {{"lat", "-33.8688"}, {"lon", "151.2093"}, {"place", "Sydney"}},
            {"Sydney", -33.8688, 151.2093}},
        {"no place", {{"lat", "1"}, {"lon", "2"}}, {"Weather", 1, 2}},
        {"empty place", {{"lat", "1"}, {"lon", "2"}, {"place", ""}}, {"Weather", 1, 2}},
        {"blank place kept", {{"lat", "1"}, {"lon", "2"}, {"place", "  "}}, {"  ", 1, 2}},
        {"bounds", {{"lat", "90"}, {"lon", "-180"}, {"place", "Edge"}}, {"Edge", 90, -180}},
        {"exponent", {{"lat", "1e1"}, {"lon", "0"}, {"place", "E"}}, {"E", 10, 0}},
        {"hexadecimal as strtod reads it", {{"lat", "0x1p3"}, {"lon", "0"}, {"place", "H"}}, {"H", 8, 0}},
        {"lat 91", {{"lat", "91"}, {"lon", "0"}, {"place", "North"}}, kassel},
        {"lon 180.5", {{"lat", "0"}, {"lon", "180.5"}, {"place", "X"}}, kassel},
        {"nan", {{"lat", "nan"}, {"lon", "0"}, {"place", "X"}}, kassel},
        {"inf", {{"lat", "inf"}, {"lon", "0"}, {"place", "X"}}, kassel},
        {"leading blank", {{"lat", " 51.3"}, {"lon", "9"}, {"place", "X"}}, kassel},
        {"leading tab", {{"lat", "\t51.3"}, {"lon", "9"}, {"place", "X"}}, kassel},
        {"trailing blank", {{"lat", "51.3 "}, {"lon", "9"}, {"place", "X"}}, kassel},
        {"decimal comma", {{"lat", "51,3"}, {"lon", "9"}, {"place", "X"}}, kassel},
        {"empty", {{"lat", ""}, {"lon", "9"}, {"place", "X"}}, kassel},
        {"no lon", {{"lat", "51"}, {"place", "X"}}, kassel},
        {"nothing", {}, kassel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WeatherLocation::fromSettings(c.settings), c.expected);
    }
}

TEST(WeatherLocationSettings, ReadTheSameUnderAGermanLocale)
{
    // German decimals use a comma. The stored text must still read with a dot, "51,3" must still
    // fall back, and the key must keep its dots, because a comma separates its two numbers.
    const ScopedLocale german("de_DE");
    const Settings settings {{"lat", "51.3127"}, {"lon", "9.4797"}, {"place", "Hier"}};
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(WeatherLocation::fromSettings(settings), (WeatherLocation {"Hier", 51.3127, 9.4797}));
    EXPECT_EQ(WeatherLocation::fromSettings({{"lat", "51,3"}, {"lon", "9"}}), WeatherLocation::kassel());
    EXPECT_EQ((WeatherLocation {"", 48.8566, 2.3522}).key(), "48.86,2.35");
}

TEST(WeatherLocationSettings, KeysAndFixedDecimalsRoundAsTheCLibrary)
{
    EXPECT_EQ(WeatherLocation::kassel().key(), "51.31,9.48");
    EXPECT_EQ((WeatherLocation {"", 48.8566, 2.3522}).key(), "48.86,2.35");
    EXPECT_EQ((WeatherLocation {"", -33.8688, 151.2093}).key(), "-33.87,151.21");
    // 0.125 and 0.03125 are exact in binary and so true ties; they go to the even digit, 0.12 and
    // 0.0312, where rounding half up would give 0.13 and 0.0313.
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {0.125, 2, "0.12"},
        {0.03125, 4, "0.0312"},
        {48.85661, 4, "48.8566"},
        {-0.1278, 4, "-0.1278"},
        {10, 4, "10.0000"},
        {52.52, 4, "52.5200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fixedDecimals(c.value, c.decimals), c.text);
    }
}

TEST(WeatherLocationSettings, RoundTripDecimals)
{
    // The text has just the digits needed to read back as the same double, with ".0" added to
    // whole numbers. 0.0001 is still written out, while the smaller 5e-05 takes an exponent of two
    // digits.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {10, "10.0"},
        {0, "0.0"},
        {-0.1275, "-0.1275"},
        {52.52437, "52.52437"},
        {0.0001, "0.0001"},
        {5e-05, "5e-05"},
        {1e-05, "1e-05"},
        {-3.5e-07, "-3.5e-07"},
        {13, "13.0"},
        {-180, "-180.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(roundTripDecimal(c.value), c.text);
        EXPECT_EQ(coordinateNumber(roundTripDecimal(c.value)), c.value);
    }
}

TEST(TemperatureUnitRules, SettingAndFormat)
{
    EXPECT_EQ(temperatureUnit(std::nullopt), TemperatureUnit::celsius);
    for (const char* text : {"c", "C", "F", "", "fahrenheit"})
        EXPECT_EQ(temperatureUnit(QString::fromLatin1(text)), TemperatureUnit::celsius) << text;
    EXPECT_EQ(temperatureUnit(QStringLiteral("f")), TemperatureUnit::fahrenheit);
    EXPECT_EQ(rawName(TemperatureUnit::fahrenheit), "f");
    EXPECT_EQ(allCases<TemperatureUnit>()[0], TemperatureUnit::celsius);

    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // The value is converted first and rounded once, halves away from zero: 37.5 °C are 99.5 °F
    // and read 100°, -17.5 °C are 0.5 °F and read 1°. A result of zero has no minus sign. 2^63
    // does not fit in a signed 64-bit integer and shows dashes, while -2^63 just fits.
    const struct {
        TemperatureUnit unit;
        double celsius;
        const char* text;
    } cases[] = {
        {TemperatureUnit::celsius, 20, "20°"},
        {TemperatureUnit::fahrenheit, 20, "68°"},
        {TemperatureUnit::celsius, 21.5, "22°"},
        {TemperatureUnit::celsius, -0.5, "-1°"},
        {TemperatureUnit::celsius, -0.4, "0°"},
        {TemperatureUnit::celsius, -0.3, "0°"},
        {TemperatureUnit::fahrenheit, -17.5, "1°"},
        {TemperatureUnit::fahrenheit, 0, "32°"},
        {TemperatureUnit::fahrenheit, 37.5, "100°"},
        {TemperatureUnit::celsius, nan, "--°"},
        {TemperatureUnit::celsius, inf, "--°"},
        {TemperatureUnit::fahrenheit, -inf, "--°"},
        {TemperatureUnit::celsius, 1e300, "--°"},
        {TemperatureUnit::celsius, 9223372036854775808.0, "--°"},
        {TemperatureUnit::celsius, -9223372036854775808.0, "-9223372036854775808°"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(format(c.unit, c.celsius), QString::fromUtf8(c.text));
    }
}

TEST(WeatherDates, WeekdaysAndHours)
{
    // Weekdays count from Sunday as 1, so Wednesday 2024-05-01 gives 4. Days and months outside
    // the calendar roll over: 2024-02-30 is read as March 1, a Friday, and 2024-03-00 as February
    // 29. The date reached must lie in the years 1 to 9999, which is why 9999-12-32 and 0001-01-00
    // give nothing. Empty pieces between dashes are skipped.
    const struct {
        const char* date;
        std::optional<int> weekday;
    } days[] = {
        {"2024-05-01", 4},
        {"2024-02-30", 6},
        {"2024-13-01", 4},
        {"2024-03-00", 5},
        {"2024--05--01", 4},
        {"+2024-05-01", 4},
        {"", std::nullopt},
        {"2024-05", std::nullopt},
        {"2024-05-01T14:00", std::nullopt},
        {"1-1-1", 2},
        {"9999-12-31", 6},
        {"9999-12-32", std::nullopt},
        {"0-1-1", std::nullopt},
        {"0001-01-00", std::nullopt},
        {"9223372036854775807-1-1", std::nullopt},
        {"2024-9223372036854775807-1", std::nullopt},
        {"2024-1-9223372036854775807", std::nullopt},
        {"2024-1-99999999999999999999", std::nullopt},
    };
    for (const auto& c : days) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(Weather::weekday(QString::fromLatin1(c.date)), c.weekday);
    }

    // Up to two characters after the "T" are read as one integer, so "7:" fails while a lone "9"
    // passes; a sign is accepted, so "+7" gives 7.
    const struct {
        const char* time;
        std::optional<int> hour;
    } hours[] = {
        {"2024-05-01T14:00", 14},
        {"2024-05-01T00:00", 0},
        {"2024-05-01T7:00", std::nullopt},
        {"2024-05-01", std::nullopt},
        {"2024-05-01T", std::nullopt},
        {"2024-05-01T9", 9},
        {"xT+7", 7},
        {"T-1", -1},
        {"T ab", std::nullopt},
    };
    for (const auto& c : hours) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ((WeatherForecast::Hour {QString::fromLatin1(c.time)}).hour(), c.hour);
    }
}

TEST(WeatherValues, TodayUpcomingAndDetail)
{
    // today is the first entry of days and upcoming the rest, so a single day leaves upcoming
    // empty, and without days today has no value.
    WeatherForecast forecast;
    EXPECT_FALSE(forecast.today());
    forecast.days = {{"2024-05-01", 20, 10, 0}};
    EXPECT_EQ(forecast.today()->date, "2024-05-01");
    EXPECT_TRUE(forecast.upcoming().isEmpty());
    forecast.days.append({"2024-05-02", 21, 11, 1});
    ASSERT_EQ(forecast.upcoming().size(), 1);
    EXPECT_EQ(forecast.upcoming().first().date, "2024-05-02");
    EXPECT_EQ(forecast.days[1].weekday(), 5);

    // An empty part counts as absent, so no comma is left hanging.
    const struct {
        std::optional<QString> region;
        std::optional<QString> country;
        const char* detail;
    } cases[] = {
        {"Hesse", "Germany", "Hesse, Germany"},
        {std::nullopt, "Germany", "Germany"},
        {"", "Germany", "Germany"},
        {"", std::nullopt, ""},
        {"Hesse", "", "Hesse"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detail);
        EXPECT_EQ((GeocodingPlace {1, "X", 0, 0, c.region, c.country}).detail(), c.detail);
    }
    EXPECT_EQ(
        (GeocodingPlace {1, "Berlin", 52.5, 13.4}).location(), (WeatherLocation {"Berlin", 52.5, 13.4}));
}

} // namespace
} // namespace pelvane
