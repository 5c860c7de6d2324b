/*
 * Tests the service that fetches forecasts for attached places and searches places by name. The
 * fixture's tests run on a hand-driven clock and scheduler and a fake client: attach starts a
 * fetch when nothing fresh is stored, the test answers a request by its index, and the updated
 * signal and the service's getters show the outcome. Attached places also keep a twenty-minute
 * loop going, which ends with the last detach. One further test goes through a real client to a
 * loopback server, and the last checks the glyphs and colours of the weather symbols.
 */
#include "widgets/weather/WeatherService.h"

#include "core/weather/Weather.h"
#include "platform/linux/QtHttpClient.h"
#include "support/FixtureFile.h"
#include "widgets/kit/Symbols.h"
#include "widgets/weather/WeatherSymbolColor.h"

#include "support/FakeHttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualScheduler.h"
#include "support/Patience.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace pelvane {
namespace {

using namespace std::chrono_literals;

QByteArray fixture(const char* name)
{
    return pelvane::testing::fixtureFile("weather", name);
}

const WeatherLocation kassel = WeatherLocation::kassel();
const WeatherLocation paris {"Paris", 48.8566, 2.3522};

class WeatherServiceTest : public ::testing::Test {
protected:
    // The latitude the request at `index` asks for.
    QString latitudeOf(qsizetype index) const
    {
        return QUrlQuery(http.requests.at(index).url).queryItemValue(QStringLiteral("latitude"));
    }
    void succeed(qsizetype index) { http.answerRequest(index, 200, fixture("forecast.json")); }

    // The service takes the three members above it and the spy takes the service, so this order
    // builds them right and destroys them in reverse.
    ManualClock clock;
    ManualScheduler scheduler {clock};
    FakeHttpClient http;
    WeatherService service {http, clock, scheduler, QStringLiteral("de")};
    QSignalSpy updates {&service, &WeatherService::updated};
};

TEST_F(WeatherServiceTest, NothingIsArmedOrAskedUntilAViewAttaches)
{
    EXPECT_EQ(scheduler.pendingCount(), 0);
    scheduler.advance(1h);
    EXPECT_TRUE(http.requests.isEmpty());
    EXPECT_FALSE(service.isRefreshing());
}

TEST_F(WeatherServiceTest, FirstAttachFetchesOnceAndTheLoopRefreshesEveryTwentyMinutes)
{
    service.attach(kassel);
    ASSERT_EQ(http.requests.size(), 1);
    const HttpRequest& request = http.requests.first();
    EXPECT_EQ(request.url, *Weather::forecastURL(kassel));
    EXPECT_TRUE(request.headers.isEmpty());
    EXPECT_EQ(request.timeout, 15s);
    EXPECT_EQ(request.maximumBytes, 256 * 1024);
    EXPECT_TRUE(service.isRefreshing());

    // Attaching while the fetch runs asks nothing more.
    service.attach(kassel);
    EXPECT_EQ(http.requests.size(), 1);
    succeed(0);
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates.first().first().toString(), kassel.key());
    ASSERT_TRUE(service.forecast(kassel.key()));
    EXPECT_EQ(service.forecast(kassel.key())->temperature, 18.7);
    EXPECT_FALSE(service.hasFailed(kassel.key()));

    // A third view 10 s later: fresh, no request.
    scheduler.advance(10s);
    service.attach(kassel);
    EXPECT_EQ(http.requests.size(), 1);
    EXPECT_EQ(service.clients(kassel.key()), 3);

    // The loop counts from the first attach, not from the third one at 10 s: 10 s + 1189.999 s is
    // still 1 ms short of 1200 s, and the next millisecond brings the second request.
    scheduler.advance(1200s - 10s - 1ms);
    EXPECT_EQ(http.requests.size(), 1);
    scheduler.advance(1ms);
    EXPECT_EQ(http.requests.size(), 2);
    succeed(1);
    scheduler.advance(1200s);
    EXPECT_EQ(http.requests.size(), 3);
}

TEST_F(WeatherServiceTest, StaleAtExactlyTwentyMinutes)
{
    service.attach(kassel);
    succeed(0);
    // Detaching stops the loop, so the clock can run without a pass fetching, and only the age
    // found at the next attach decides: 1199 s is still fresh, 1200 s is stale.
    service.detach(kassel);
    EXPECT_FALSE(service.isRefreshing());
    EXPECT_EQ(scheduler.pendingCount(), 0);

    scheduler.advance(1199s);
    service.attach(kassel);
    EXPECT_EQ(http.requests.size(), 1);
    service.detach(kassel);
    scheduler.advance(1s);
    service.attach(kassel);
    EXPECT_EQ(http.requests.size(), 2);
}

TEST_F(WeatherServiceTest, AFailureKeepsTheOlderForecastAndIsStaleAtOnce)
{
    service.attach(kassel);
    succeed(0);
    const auto first = service.forecast(kassel.key());
    // refresh asks although the forecast has just arrived. The failure that follows is announced
    // too, and leaves the older forecast and the failure mark side by side.
    service.refresh();
    ASSERT_EQ(http.requests.size(), 2);
    http.answerRequest(1, 500, "{}");
    EXPECT_EQ(updates.size(), 2);
    EXPECT_EQ(service.forecast(kassel.key()), first);
    EXPECT_TRUE(service.hasFailed(kassel.key()));

    // The next attach fetches at once; its success clears the mark.
    service.attach(kassel);
    ASSERT_EQ(http.requests.size(), 3);
    succeed(2);
    EXPECT_FALSE(service.hasFailed(kassel.key()));
}

TEST_F(WeatherServiceTest, OnlyACompleteStatus200AnswerCounts)
{
    // The first four bodies are a valid forecast, so only the status, or the true that marks a cut
    // body, can reject them.
    const struct {
        const char* name;
        HttpClient::Result result;
    } cases[] = {
        {"status 204", HttpResponse {204, fixture("forecast.json")}},
        {"status 404", HttpResponse {404, fixture("forecast.json")}},
        {"no status", HttpResponse {std::nullopt, fixture("forecast.json")}},
        {"cut at the limit", HttpResponse {200, fixture("forecast.json"), true}},
        {"not a forecast", HttpResponse {200, "<html></html>"}},
        {"time-out", std::unexpected(Error {"the request timed out"})},
    };
    qsizetype index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.attach(kassel);
        // A failed place does not count as fresh, so each case's attach asks again without the
        // clock moving, and its detach brings the count back to zero.
        ASSERT_EQ(http.requests.size(), index + 1);
        http.answerRequest(index++, c.result);
        EXPECT_TRUE(service.hasFailed(kassel.key()));
        EXPECT_FALSE(service.forecast(kassel.key()));
        service.detach(kassel);
    }
    EXPECT_EQ(updates.size(), std::size(cases));
}

TEST_F(WeatherServiceTest, DetachBalancesAndTheLastStopsTheLoop)
{
    // Detaching what was never attached counts nothing and arms nothing.
    service.detach(kassel);
    EXPECT_EQ(service.clients(kassel.key()), 0);
    EXPECT_EQ(scheduler.pendingCount(), 0);

    service.attach(kassel);
    service.attach(paris);
    service.detach(kassel);
    EXPECT_TRUE(service.isRefreshing());
    // The last view goes while its fetch runs: the result is still stored, the loop stops.
    service.detach(paris);
    EXPECT_FALSE(service.isRefreshing());
    EXPECT_EQ(scheduler.pendingCount(), 0);
    // Request 1 is the one for Paris; Kassel's, at index 0, stays unanswered.
    succeed(1);
    EXPECT_TRUE(service.forecast(paris.key()));
    scheduler.advance(2h);
    EXPECT_EQ(http.requests.size(), 2);
}

TEST_F(WeatherServiceTest, RefreshFetchesIdleAttachedKeysOnly)
{
    service.attach(kassel);
    service.attach(paris);
    succeed(0);
    EXPECT_EQ(http.requests.size(), 2);
    service.refresh();
    // Paris still waits for its first answer and is skipped, so the third request is Kassel's
    // alone.
    ASSERT_EQ(http.requests.size(), 3);
    EXPECT_EQ(latitudeOf(2), "51.3127");
}

TEST_F(WeatherServiceTest, PlacesOfOneKeyShareAForecastFetchedForTheLatest)
{
    service.attach({"Here", 51.3127, 9.4797});
    succeed(0);
    const WeatherLocation near {"Near", 51.3149, 9.4801};
    ASSERT_EQ(near.key(), kassel.key());
    scheduler.advance(1200s);
    // The pass at 1200 s has already asked by now, with the coordinates of Here. Attaching Near
    // finds that fetch running and adds none, but its coordinates count from now on, so the
    // refresh below is the first to ask for 51.3149.
    service.attach(near);
    // The loop's pass and the stale attach together ask once, for the latest place.
    ASSERT_EQ(http.requests.size(), 2);
    EXPECT_EQ(latitudeOf(1), "51.3127");
    succeed(1);
    service.refresh();
    EXPECT_EQ(latitudeOf(2), "51.3149");
}

TEST_F(WeatherServiceTest, ASuspendPastThePassRefreshesAtWake)
{
    service.attach(kassel);
    succeed(0);
    scheduler.advance(600s);
    // 600 s were left until the next pass, so an hour of sleep covers more than one. A single pass
    // at wake makes up for them, and the next comes a full 1200 s after that.
    scheduler.suspend(1h);
    EXPECT_EQ(http.requests.size(), 2);
    // And re-arms from the wake.
    succeed(1);
    scheduler.advance(1199s);
    EXPECT_EQ(http.requests.size(), 2);
    scheduler.advance(1s);
    EXPECT_EQ(http.requests.size(), 3);
}

TEST_F(WeatherServiceTest, SearchAsksOnceForAName)
{
    // The outer optional tells that the callback has run, the inner value whether the search
    // succeeded. A blank name counts as a success with no places and needs no request.
    std::optional<WeatherService::Places> result;
    const QObject context;
    service.search(QStringLiteral("   "), &context, [&](WeatherService::Places places) { result = places; });
    EXPECT_TRUE(http.requests.isEmpty());
    ASSERT_TRUE(result && *result);
    EXPECT_TRUE((*result)->isEmpty());

    result.reset();
    service.search(
        QStringLiteral("Berlin"), &context, [&](WeatherService::Places places) { result = places; });
    ASSERT_EQ(http.requests.size(), 1);
    EXPECT_EQ(http.requests.first().url.toEncoded(),
        "https://geocoding-api.open-meteo.com/v1/search?name=Berlin&count=5&language=de");
    http.answerRequest(0, 200, fixture("search-berlin.json"));
    ASSERT_TRUE(result && *result);
    EXPECT_EQ((*result)->size(), 2);

    result.reset();
    service.search(
        QStringLiteral("Berlin"), &context, [&](WeatherService::Places places) { result = places; });
    http.answerRequest(1, 503, "");
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
    // A search touches no forecast state.
    EXPECT_EQ(updates.size(), 0);
}

TEST(WeatherServiceOverHttp, TheServerGetsThePathAndQuery)
{
    ManualClock clock;
    ManualScheduler scheduler {clock};
    QtHttpClient http {scheduler};
    LoopbackHttpServer server;
    // Only the query is taken from the public URL; the path is the one the service has to build on
    // the base address given below.
    const QByteArray forecastPath
        = "/meteo/v1/forecast?" + Weather::forecastURL(kassel)->query(QUrl::FullyEncoded).toLatin1();
    server.route(forecastPath, LoopbackHttpServer::reply(200, "application/json", fixture("forecast.json")));
    // The name is sent without the blanks around it, in UTF-8 and percent-encoded, with the inner
    // space as %20.
    const QByteArray searchPath = "/geo/v1/search?name=S%C3%A3o%20Paulo&count=5&language=en";
    server.route(
        searchPath, LoopbackHttpServer::reply(200, "application/json", fixture("search-sao-paulo.json")));

    // One base address ends in a slash and the other does not; both have to lead to a path with
    // single slashes.
    WeatherService service {http, clock, scheduler, QStringLiteral("en"),
        {QUrl(server.url("/meteo")), QUrl(server.url("/geo/"))}};
    QSignalSpy updates {&service, &WeatherService::updated};
    service.attach(kassel);
    // The real client answers through the event loop, so the test has to wait for the signal.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !updates.isEmpty(); }, patienceMs));
    EXPECT_EQ(server.requests(forecastPath), 1);
    ASSERT_TRUE(service.forecast(kassel.key()));
    EXPECT_EQ(service.forecast(kassel.key())->days.size(), 7);

    std::optional<WeatherService::Places> places;
    const QObject context;
    service.search(QString::fromUtf8(" São Paulo "), &context, [&](WeatherService::Places p) { places = p; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return places.has_value(); }, patienceMs));
    EXPECT_EQ(server.requests(searchPath), 1);
    ASSERT_TRUE(*places);
    EXPECT_EQ((*places)->first().region, QString::fromUtf8("São Paulo"));
    service.detach(kassel);
}

TEST(WeatherSymbols, EveryConditionHasItsOwnGlyphAndColour)
{
    QSet<QString> names;
    // Goes one past either end of 0 to 99, so codes outside that range need a usable symbol too.
    // Codes may share a name, and the set keeps each name once, so the glyphs are compared between
    // names and not between codes.
    for (int code = -1; code <= 100; ++code) {
        names.insert(Weather::symbolName(code, true));
        names.insert(Weather::symbolName(code, false));
    }
    QHash<char32_t, QString> glyphs;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(Symbols::hasGlyph(name));
        // A name without a codepoint counts as 0, so two such names would also be reported as
        // sharing a glyph.
        const char32_t glyph = Symbols::codepoint(name).value_or(0);
        EXPECT_FALSE(glyphs.contains(glyph)) << "shares a glyph with " << glyphs.value(glyph).toStdString();
        glyphs.insert(glyph, name);
    }
    const auto light = SystemColors::Appearance::light;
    EXPECT_EQ(weatherSymbolColor(u"sun.max.fill", light), SystemColors::yellow(light));
    EXPECT_EQ(weatherSymbolColor(u"cloud.drizzle.fill", light), SystemColors::blue(light));
    EXPECT_EQ(weatherSymbolColor(u"cloud.sleet.fill", light), SystemColors::cyan(light));
    EXPECT_EQ(weatherSymbolColor(u"cloud.fill", light), SystemColors::label(light));
}

} // namespace
} // namespace pelvane
