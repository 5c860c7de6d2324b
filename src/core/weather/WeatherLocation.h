#pragma once

#include <QMap>
#include <QString>

#include <optional>

namespace pelvane {

// The place a weather item shows, read from the item's settings. Forecasts are cached under `key`,
// the coordinates to two decimals, so places that close share one forecast.
struct WeatherLocation {
    QString place;
    double latitude = 0;
    double longitude = 0;

    // Kassel, the place shown until the user picks one.
    static WeatherLocation kassel();

    // The place a weather item's settings name: "lat" and "lon" within range, else Kassel. Never fails.
    static WeatherLocation fromSettings(const QMap<QString, QString>& settings);

    // "%.2f,%.2f" of the coordinates: "51.31,9.48".
    QString key() const;

    friend bool operator==(const WeatherLocation&, const WeatherLocation&) = default;
};

// A coordinate as stored in "lat" and "lon": read as strtod reads it in the C locale, the whole
// text consumed, no leading white space. "51.3127", "1e1" and "0x1p3" are numbers; " 51.3", "51.3 "
// and "51,3" are not.
std::optional<double> coordinateNumber(const QString& text);

// `value` with `decimals` digits after the point, rounded as the C library rounds (ties to the
// nearest representable value, whatever the locale): fixedDecimals(0.125, 2) is "0.12".
QString fixedDecimals(double value, int decimals);

// The shortest text that reads back as `value`, always with a fraction ("10.0", "52.52437",
// "0.0001"), in exponent form below 0.0001 ("5e-05").
QString roundTripDecimal(double value);

} // namespace pelvane
