/*
 * Lets environment variables replace the weather services' addresses, each checked on its own, so
 * one bad value leaves the others in force.
 */
#include "app/WeatherEndpoints.h"

#include "platform/HttpClient.h"
#include "platform/SystemLog.h"
#include "widgets/weather/CurrentLocation.h"

namespace pelvane {

namespace {

QUrl endpoint(const QProcessEnvironment& environment, const QString& name, QUrl fallback, SystemLog& log)
{
    // A variable set to an empty value still counts as set and goes through the check below.
    if (!environment.contains(name))
        return fallback;
    const QString text = environment.value(name);
    const QUrl url(text, QUrl::StrictMode);
    if (!HttpClient::isFetchable(url) || url.hasQuery() || url.hasFragment()) {
        // One arg() call fills every place in a single pass, so a "%2" within the value stays as
        // typed.
        log.write(QStringLiteral("pelvane: %1 is no http or https address, using %2: %3")
                      .arg(name, fallback.toString(), text));
        return fallback;
    }
    return url;
}

} // namespace

WeatherService::Endpoints weatherEndpoints(const QProcessEnvironment& environment, SystemLog& log)
{
    const auto defaults = WeatherService::defaultEndpoints();
    return {endpoint(environment, QStringLiteral("PELVANE_OPEN_METEO_URL"), defaults.forecast, log),
        endpoint(environment, QStringLiteral("PELVANE_GEOCODING_URL"), defaults.geocoding, log)};
}

QUrl reverseGeocodingBase(const QProcessEnvironment& environment, SystemLog& log)
{
    return endpoint(environment, QStringLiteral("PELVANE_REVERSE_GEOCODING_URL"),
        CurrentLocation::defaultNamingBase(), log);
}

} // namespace pelvane
