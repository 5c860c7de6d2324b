#pragma once

#include "core/weather/WeatherLocation.h"

#include <QString>

#include <optional>

namespace pelvane {

// One city found by the search.
struct GeocodingPlace {
    qint64 id = 0;
    QString name;
    double latitude = 0;
    double longitude = 0;
    std::optional<QString> region; // first-level administrative area ("admin1")
    std::optional<QString> country;

    // The second line of a result row: region and country, each when not empty, joined by ", ".
    QString detail() const;
    // The place to show, named by the result.
    WeatherLocation location() const { return {name, latitude, longitude}; }

    friend bool operator==(const GeocodingPlace&, const GeocodingPlace&) = default;
};

} // namespace pelvane
