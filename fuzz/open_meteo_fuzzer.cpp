// Open-Meteo's answers: the forecast, the place search and the reverse lookup of a position's
// town. A forecast's days have weekdays of 1 to 7 or none, and a place lies on the globe.
#include "FuzzSupport.h"
#include "core/weather/Weather.h"
#include "widgets/weather/CurrentLocation.h"

#include <cmath>

using namespace pelvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body = fuzz::bytes(data, size);
    if (const auto forecast = Weather::decodeForecast(body)) {
        for (const auto& day : forecast->days) {
            if (const auto weekday = day.weekday())
                fuzz::check(*weekday >= 1 && *weekday <= 7, "a weekday is 1 to 7", day.date);
            Weather::symbolName(day.code, true);
            Weather::conditionName(day.code);
        }
        for (const auto& hour : forecast->hours) {
            // Taken as written after the "T", "-1" too: only a label of the hourly row.
            hour.hour();
            Weather::symbolName(hour.code, hour.isDay);
        }
    }
    if (const auto places = Weather::decodePlaces(body)) {
        for (const GeocodingPlace& place : *places) {
            fuzz::check(std::isfinite(place.latitude) && std::isfinite(place.longitude),
                "a place is somewhere", place.name);
            place.detail();
        }
    }
    CurrentLocation::townName(body);
    return 0;
}
