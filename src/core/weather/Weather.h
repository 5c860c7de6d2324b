#pragma once

#include "core/Error.h"
#include "core/weather/GeocodingPlace.h"
#include "core/weather/WeatherForecast.h"
#include "core/weather/WeatherLocation.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <expected>
#include <optional>

namespace pelvane {

// The Open-Meteo forecast and geocoding services: their request addresses, the reading of their
// answers, and what a weather code looks like and is called.
struct Weather {
    // Hourly rows asked for (the current hour and twelve more) and daily rows (today and six more).
    static constexpr int forecastHours = 13;
    static constexpr int forecastDays = 7;

    // The services' own addresses; a base may carry a port and a path prefix, before which
    // "/v1/forecast" or "/v1/search" goes.
    static QUrl defaultForecastBase() { return QUrl(QStringLiteral("https://api.open-meteo.com")); }
    static QUrl defaultGeocodingBase()
    {
        return QUrl(QStringLiteral("https://geocoding-api.open-meteo.com"));
    }

    // The weekday of a "YYYY-MM-DD" date, 1 = Sunday ... 7 = Saturday. Out-of-range months and days
    // roll over as on a calendar ("2024-02-30" is 1 March); none when the text is not three whole
    // numbers joined by "-", or when the date it gives lies outside the years 1 to 9999.
    static std::optional<int> weekday(QStringView date);

    // The forecast request for a place's coordinates; none when no address can be formed.
    static std::optional<QUrl> forecastURL(
        const WeatherLocation& location, const QUrl& base = defaultForecastBase());
    // The city search for `text`, trimmed; none when nothing is left. The name goes out as one query
    // value whatever it holds ("a&b" and "x+y" included).
    static std::optional<QUrl> searchURL(
        const QString& text, const QString& language, const QUrl& base = defaultGeocodingBase());

    // A forecast answer; the whole answer fails on any wrong or missing required value, while rows
    // with missing values are left out.
    static std::expected<WeatherForecast, Error> decodeForecast(const QByteArray& body);
    // A search answer's places, in answer order; none found is an empty list.
    static std::expected<QList<GeocodingPlace>, Error> decodePlaces(const QByteArray& body);

    // The symbol of a weather code; the day flag matters only for clear and partly cloudy skies.
    static QString symbolName(int code, bool isDay);
    // The localized name of a weather code's condition ("Partly Cloudy").
    static QString conditionName(int code);
};

} // namespace pelvane
