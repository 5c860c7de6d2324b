/*
 * Plays the steps of CurrentLocation::locate() by hand with a fake provider and a fake HTTP
 * client. A call first needs permission, then a position from the provider, then a place name from
 * a web lookup, and only then do the waiting callers get their result. The tests trigger these
 * steps in that order with decide(), answer() or fail(), and answerRequest(); the lookup can be
 * answered only after a position has arrived. Time-outs run on the manual scheduler.
 */
#include "widgets/weather/CurrentLocation.h"

#include "support/FakeDesktopTools.h"
#include "support/FakeHttpClient.h"
#include "support/FakeLocationProvider.h"
#include "support/FakeWorkspace.h"
#include "support/FixtureFile.h"
#include "support/ManualScheduler.h"

#include <QFile>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace pelvane {
namespace {

using namespace std::chrono_literals;
using Status = LocationProvider::Status;
using Failure = LocationProvider::Failure;

QByteArray fixture(const char* name)
{
    return pelvane::testing::fixtureFile("weather", name);
}

class CurrentLocationTest : public ::testing::Test {
protected:
    // Starts a locate() whose outcome lands in the returned slot.
    std::shared_ptr<std::optional<CurrentLocation::Result>> locate()
    {
        // The callback holds its own share of the slot, so a late answer still has somewhere to
        // go. An empty slot means no answer yet; the result inside is then a place or a failure,
        // which is why tests check *slot && **slot.
        auto slot = std::make_shared<std::optional<CurrentLocation::Result>>();
        location.locate(&context, [slot](CurrentLocation::Result result) { *slot = std::move(result); });
        return slot;
    }
    // Lets queued answers run.
    static void settle() { QCoreApplication::processEvents(); }

    // The order of these members matters: location is built from the ones above it, so it must
    // come after them and be destroyed before them.
    ManualClock clock;
    ManualScheduler scheduler {clock};
    FakeHttpClient http;
    FakeLocationProvider provider;
    CurrentLocation location {{provider, http, clock, scheduler, QStringLiteral("de"), "Pelvane/1.2.3"}};
    QObject context;
};

TEST_F(CurrentLocationTest, UndecidedAsksAndWaitsForADecision)
{
    provider.currentStatus = Status::notDetermined;
    const auto first = locate();
    const auto second = locate();
    // Each caller asks for permission while the status is undecided, but no position is requested
    // until there is a decision.
    EXPECT_EQ(provider.permissionRequests, 2);
    EXPECT_EQ(provider.locationRequests, 0);

    // Still undecided: nobody moves on.
    provider.decide(Status::notDetermined);
    EXPECT_EQ(provider.locationRequests, 0);

    provider.decide(Status::authorized);
    // The two callers waiting for the decision lead to one position request, not two.
    EXPECT_EQ(provider.locationRequests, 1);
    provider.answer({{52.52, 13.405}});
    http.answerRequest(0, 200, fixture("reverse-city.json"));
    ASSERT_TRUE(*first && **first);
    EXPECT_EQ((**first)->name, "Berlin");
    EXPECT_EQ(**first, **second);

    // Denied after asking.
    provider.currentStatus = Status::notDetermined;
    const auto refused = locate();
    provider.decide(Status::denied);
    ASSERT_TRUE(*refused);
    EXPECT_EQ(**refused, std::unexpected(Failure::denied));
}

TEST_F(CurrentLocationTest, DeniedFailsWithoutARequest)
{
    provider.currentStatus = Status::denied;
    const auto result = locate();
    // A refusal known at the time of the call may be delivered through the event loop, so queued
    // events run before the slot is read.
    settle();
    ASSERT_TRUE(*result);
    EXPECT_EQ(**result, std::unexpected(Failure::denied));
    EXPECT_EQ(provider.locationRequests, 0);
}

TEST_F(CurrentLocationTest, CallersShareOneRequestAndOneNameLookup)
{
    const auto a = locate();
    const auto b = locate();
    const auto c = locate();
    EXPECT_EQ(provider.locationRequests, 1);

    // An empty answer answers nobody; the request stays under way.
    provider.answer({});
    EXPECT_FALSE(*a);
    EXPECT_FALSE(location.lastFix());

    // Moves the time on from the start, so lastFix() can be told to hold the moment of the answer
    // and not that of the request.
    clock.advance(5s);
    // Of several positions the last one counts; {1, 2} appears neither in the lookup nor in the
    // result.
    provider.answer({{1, 2}, {51.2291437, 9.5234532}});
    ASSERT_EQ(http.requests.size(), 1);
    EXPECT_EQ(location.lastFix(), clock.monotonic());
    // The lookup gets the position rounded to four decimals, 9.5234532 becoming 9.5235, while the
    // place handed to the callers keeps all digits. The language and the user agent are those
    // given to location in the fixture.
    const HttpRequest& request = http.requests.first();
    EXPECT_EQ(request.url.toEncoded(),
        "https://nominatim.openstreetmap.org/"
        "reverse?format=jsonv2&lat=51.2291&lon=9.5235&zoom=10&accept-language=de");
    EXPECT_EQ(request.headers, (QList<QPair<QByteArray, QByteArray>> {{"User-Agent", "Pelvane/1.2.3"}}));
    EXPECT_EQ(request.timeout, 15s);
    EXPECT_EQ(request.maximumBytes, 64 * 1024);

    http.answerRequest(0, 200, fixture("reverse-town.json"));
    for (const auto& slot : {a, b, c}) {
        ASSERT_TRUE(*slot && **slot);
        EXPECT_EQ(**slot, (CurrentLocation::Place {"Kaufungen", 51.2291437, 9.5234532}));
    }
}

TEST_F(CurrentLocationTest, AFailureReachesEveryWaiterAndKeepsTheLastFix)
{
    const auto a = locate();
    const auto b = locate();
    provider.fail(Failure::unavailable);
    for (const auto& slot : {a, b}) {
        ASSERT_TRUE(*slot);
        EXPECT_EQ(**slot, std::unexpected(Failure::unavailable));
    }
    // There was no fix before the failure, and the failure does not record one.
    EXPECT_FALSE(location.lastFix());
}

TEST_F(CurrentLocationTest, SilenceFailsAfterThirtySecondsAndTheNextCallStartsAfresh)
{
    const auto a = locate();
    scheduler.advance(29s);
    // One second short of the limit nothing has happened; the next second reaches exactly 30.
    EXPECT_FALSE(*a);
    scheduler.advance(1s);
    ASSERT_TRUE(*a);
    EXPECT_EQ(**a, std::unexpected(Failure::unavailable));
    // The time-out also stops the provider, so the next call has to make a request of its own.
    EXPECT_EQ(provider.cancels, 1);
    EXPECT_FALSE(provider.active);

    const auto b = locate();
    EXPECT_EQ(provider.locationRequests, 2);
    provider.answer({{10, 20}});
    http.answerRequest(0, 200, fixture("reverse-city.json"));
    ASSERT_TRUE(*b && **b);
    // The time-out of the first request is gone with it.
    scheduler.advance(1min);
    // Still the single cancel of the first request: a minute is twice the limit, so the second
    // request's time-out ended with its answer.
    EXPECT_EQ(provider.cancels, 1);
}

// A failed name lookup does not fail the call. The position is known by then, so the result is a
// success under the name "Current Location". The "cut" case has a complete body and is turned down
// for its flag alone.
TEST_F(CurrentLocationTest, PlaceNames)
{
    const struct {
        const char* name;
        HttpClient::Result answer;
        const char* place;
    } cases[] = {
        {"city", HttpResponse {200, fixture("reverse-city.json")}, "Berlin"},
        {"town", HttpResponse {200, fixture("reverse-town.json")}, "Kaufungen"},
        {"county", HttpResponse {200, fixture("reverse-county.json")}, "Landkreis Kassel"},
        {"name", HttpResponse {200, fixture("reverse-name.json")}, "Hessen"},
        {"error", HttpResponse {200, fixture("reverse-error.json")}, "Current Location"},
        {"status 429", HttpResponse {429, fixture("reverse-city.json")}, "Current Location"},
        {"cut", HttpResponse {200, fixture("reverse-city.json"), true}, "Current Location"},
        {"no JSON", HttpResponse {200, "<b>Berlin</b>"}, "Current Location"},
        {"no network", std::unexpected(Error {"offline"}), "Current Location"},
    };
    // The fake client keeps earlier requests, so the index runs on through the cases; each
    // locate() must add exactly one.
    qsizetype index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto slot = locate();
        provider.answer({{1, 2}});
        http.answerRequest(index++, c.answer);
        ASSERT_TRUE(*slot && **slot);
        EXPECT_EQ((**slot)->name, QString::fromUtf8(c.place));
    }
}

TEST_F(CurrentLocationTest, ThePrivacySettingsOpenOnlyWhereTheDesktopHasThem)
{
    FakeWorkspace workspace;
    // Not passed to openPrivacySettings(), which still finds the panel entered here, so this
    // object has to be alive during both calls.
    FakeDesktopTools tools;
    tools.installed.clear();
    EXPECT_FALSE(CurrentLocation::openPrivacySettings(workspace));
    EXPECT_TRUE(workspace.openedApplications.isEmpty());
    EXPECT_TRUE(workspace.openedURLs.isEmpty());

    const QString panel = QStringLiteral("file:///usr/share/applications/gnome-location-panel.desktop");
    tools.installed.insert(DesktopTools::Tool::locationSettings, panel);
    EXPECT_TRUE(CurrentLocation::openPrivacySettings(workspace));
    // Although the panel is given as a file URL, it has to be started as an application.
    EXPECT_EQ(workspace.openedApplications, QStringList {panel});
}

} // namespace
} // namespace pelvane
