/*
 * Checks that environment variables can replace the forecast, geocoding and reverse geocoding
 * addresses, and that an unusable value falls back to the built-in address with one log line. The
 * rows reject file and ftp addresses, an empty value, a query and a fragment. The table test makes
 * a fresh environment and log for each row, while the second test carries one of each through
 * three calls.
 */
#include "app/WeatherEndpoints.h"

#include "support/CapturingLog.h"

#include <gtest/gtest.h>

namespace pelvane {
namespace {

TEST(WeatherEndpoints, TheEnvironmentNamesOtherServersOrIsIgnored)
{
    const auto defaults = WeatherService::defaultEndpoints();
    const struct {
        const char* forecast; // none: unset
        const char* geocoding;
        QUrl expectedForecast;
        QUrl expectedGeocoding;
        int logLines;
    } cases[] = {
        {nullptr, nullptr, defaults.forecast, defaults.geocoding, 0},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8081/geo", QUrl("http://127.0.0.1:8080"),
            QUrl("http://127.0.0.1:8081/geo"), 0},
        {"file:///etc/passwd", nullptr, defaults.forecast, defaults.geocoding, 1},
        {"", "ftp://example.org", defaults.forecast, defaults.geocoding, 2},
        {"https://example.org/?q=1", "https://example.org/#top", defaults.forecast, defaults.geocoding, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.forecast ? c.forecast : "unset");
        QProcessEnvironment environment;
        // A null pointer leaves the variable unset, which is silent. An empty string sets it to an
        // empty value, which is rejected: the row with "" and the ftp address expects two log
        // lines, one per variable.
        if (c.forecast)
            environment.insert(QStringLiteral("PELVANE_OPEN_METEO_URL"), QString::fromLatin1(c.forecast));
        if (c.geocoding)
            environment.insert(QStringLiteral("PELVANE_GEOCODING_URL"), QString::fromLatin1(c.geocoding));
        CapturingLog log;
        const auto endpoints = weatherEndpoints(environment, log);
        EXPECT_EQ(endpoints.forecast, c.expectedForecast);
        EXPECT_EQ(endpoints.geocoding, c.expectedGeocoding);
        EXPECT_EQ(log.lines().size(), c.logLines);
    }
}

TEST(WeatherEndpoints, TheNamingServiceToo)
{
    QProcessEnvironment environment;
    CapturingLog log;
    EXPECT_EQ(reverseGeocodingBase(environment, log), QUrl("https://nominatim.openstreetmap.org"));
    environment.insert(
        QStringLiteral("PELVANE_REVERSE_GEOCODING_URL"), QStringLiteral("http://127.0.0.1:9/n"));
    EXPECT_EQ(reverseGeocodingBase(environment, log), QUrl("http://127.0.0.1:9/n"));
    environment.insert(
        QStringLiteral("PELVANE_REVERSE_GEOCODING_URL"), QStringLiteral("javascript:alert(1)"));
    EXPECT_EQ(reverseGeocodingBase(environment, log), QUrl("https://nominatim.openstreetmap.org"));
    // The log spans all three calls, so a total of one leaves room for the rejected value only:
    // the unset and the accepted variable log nothing.
    EXPECT_EQ(log.lines().size(), 1);
}

} // namespace
} // namespace pelvane
