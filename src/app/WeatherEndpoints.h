#pragma once

#include "widgets/weather/WeatherService.h"

#include <QProcessEnvironment>

namespace pelvane {

class SystemLog;

// The weather services of this run: the public ones, or those PELVANE_OPEN_METEO_URL and
// PELVANE_GEOCODING_URL name (scheme, host, port and an optional path prefix; "/v1/forecast" and
// "/v1/search" follow it). A value that is no http or https address, or that carries a query or a
// fragment, is logged and the public service is used.
WeatherService::Endpoints weatherEndpoints(const QProcessEnvironment& environment, SystemLog& log);

// The reverse-geocoding service that names the computer's position: Nominatim, or the one
// PELVANE_REVERSE_GEOCODING_URL names ("/reverse" follows it), with the same rules.
QUrl reverseGeocodingBase(const QProcessEnvironment& environment, SystemLog& log);

} // namespace pelvane
