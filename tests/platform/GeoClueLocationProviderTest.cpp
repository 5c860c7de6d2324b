#include "platform/linux/GeoClueLocationProvider.h"

#include "support/FakeGeoClue.h"
#include "support/Patience.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace pelvane {
namespace {

using Status = LocationProvider::Status;
using Failure = LocationProvider::Failure;

class GeoClueLocationProviderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
        ASSERT_TRUE(serviceBus.isConnected());
        ASSERT_TRUE(programBus.isConnected());
    }
    // Waits until the provider has reported something.
    bool reported()
    {
        return QTest::qWaitFor([&] { return !located.isEmpty() || !failed.isEmpty(); }, patienceMs);
    }
    Failure failure() const { return failed.first().first().value<Failure>(); }

    PrivateBus bus;
    QDBusConnection serviceBus = bus.connect();
    QDBusConnection programBus = bus.connect();
    GeoClueLocationProvider provider {programBus};
    QSignalSpy located {&provider, &LocationProvider::located};
    QSignalSpy failed {&provider, &LocationProvider::failed};
    QSignalSpy statusChanges {&provider, &LocationProvider::statusChanged};
};

TEST_F(GeoClueLocationProviderTest, AFixIsTakenOnceAndTheClientGoesAway)
{
    FakeGeoClue geoclue(serviceBus);
    ASSERT_TRUE(geoclue.registered);
    geoclue.client.afterStart = [&] { geoclue.report(51.2291, 9.5235); };
    EXPECT_EQ(provider.status(), Status::authorized);

    provider.requestLocation();
    // A second request while one is under way asks nothing more.
    provider.requestLocation();
    ASSERT_TRUE(reported());
    ASSERT_EQ(located.size(), 1);
    const auto locations = located.first().first().value<QList<LocationProvider::Location>>();
    EXPECT_EQ(locations, (QList<LocationProvider::Location> {{51.2291, 9.5235}}));
    EXPECT_EQ(geoclue.client.desktopId, "pelvane");
    EXPECT_EQ(geoclue.client.accuracy, 5u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return geoclue.calls.size() == 2; }, patienceMs));
    EXPECT_EQ(
        geoclue.calls, (QStringList {"CreateClient", "DeleteClient /org/freedesktop/GeoClue2/Client/1"}));
    EXPECT_EQ(geoclue.client.calls, (QStringList {"Start", "Stop"}));
    EXPECT_EQ(provider.status(), Status::authorized);
}

// Only GeoClue's own refusal is "denied", and it holds for the run. A GeoClue that is not on the bus
// (none installed, none the bus can start) refused nothing: that is "unavailable", and the next
// request asks again, so one that comes later gives the position.
TEST_F(GeoClueLocationProviderTest, OnlyARefusalIsDeniedAndAnAbsentServiceIsAskedAgain)
{
    const struct {
        const char* name;
        const char* startError; // none: GeoClue is not on the bus
        Failure failure;
        Status status;
    } cases[] = {
        {"access denied", "org.freedesktop.DBus.Error.AccessDenied", Failure::denied, Status::denied},
        {"absent", nullptr, Failure::unavailable, Status::authorized},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GeoClueLocationProvider fresh {programBus};
        QSignalSpy freshFailed {&fresh, &LocationProvider::failed};
        QSignalSpy freshLocated {&fresh, &LocationProvider::located};
        QSignalSpy freshStatus {&fresh, &LocationProvider::statusChanged};
        std::unique_ptr<FakeGeoClue> geoclue;
        if (c.startError) {
            geoclue = std::make_unique<FakeGeoClue>(serviceBus);
            geoclue->client.startError = QString::fromLatin1(c.startError);
        }
        fresh.requestLocation();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !freshFailed.isEmpty(); }, patienceMs));
        EXPECT_EQ(freshFailed.first().first().value<Failure>(), c.failure);
        EXPECT_EQ(fresh.status(), c.status);
        EXPECT_EQ(freshStatus.size(), c.status == Status::denied ? 1 : 0);
        if (c.status == Status::denied)
            continue;

        // GeoClue comes onto the bus: the next request has its position.
        geoclue = std::make_unique<FakeGeoClue>(serviceBus);
        ASSERT_TRUE(geoclue->registered);
        geoclue->client.afterStart = [&] { geoclue->report(51.2291, 9.5235); };
        fresh.requestLocation();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !freshLocated.isEmpty(); }, patienceMs));
        EXPECT_EQ(freshFailed.size(), 1);
    }
}

TEST_F(GeoClueLocationProviderTest, OtherErrorsAreUnavailable)
{
    FakeGeoClue geoclue(serviceBus);
    geoclue.client.startError = QStringLiteral("org.freedesktop.GeoClue2.Error.Failed");
    provider.requestLocation();
    ASSERT_TRUE(reported());
    EXPECT_EQ(failure(), Failure::unavailable);
    EXPECT_EQ(provider.status(), Status::authorized);
    EXPECT_TRUE(statusChanges.isEmpty());
}

TEST_F(GeoClueLocationProviderTest, SilenceReportsNothingUntilCancelled)
{
    FakeGeoClue geoclue(serviceBus);
    provider.requestLocation();
    ASSERT_TRUE(QTest::qWaitFor([&] { return geoclue.client.calls.contains("Start"); }, patienceMs));
    provider.cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return geoclue.calls.size() == 2; }, patienceMs));
    EXPECT_EQ(geoclue.client.calls, (QStringList {"Start", "Stop"}));
    // A position that comes after the end is not reported.
    geoclue.report(1, 2);
    QTest::qWait(0);
    EXPECT_TRUE(located.isEmpty());
    EXPECT_TRUE(failed.isEmpty());
}

// No system bus at all: nothing refused access, so the status stays and a later request asks again.
TEST(GeoClueWithoutABus, IsUnavailable)
{
    GeoClueLocationProvider provider {QDBusConnection(QStringLiteral("no such connection"))};
    QSignalSpy failed {&provider, &LocationProvider::failed};
    provider.requestLocation();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failed.isEmpty(); }, patienceMs));
    EXPECT_EQ(failed.first().first().value<Failure>(), Failure::unavailable);
    EXPECT_EQ(provider.status(), Status::authorized);
}

} // namespace
} // namespace pelvane
