/*
 * Checks how a weather item comes to follow the current location, what it stores, and what the
 * user hears and sees when no position comes. The fixture shares a CurrentLocation that runs on a
 * fake provider and a fake HTTP client. A test builds an item with follow(), hands the resulting
 * context to WeatherSettings, then plays the provider's and the server's part itself. Each layout
 * change is compared with the settings last seen, so writes keeps the stored changes in order
 * across the whole test.
 */
#include "widgets/weather/WeatherSettings.h"

#include "model/DockModelFixture.h"
#include "support/FakeDesktopTools.h"
#include "support/FakeHttpClient.h"
#include "support/FakeLocationProvider.h"
#include "widgets/kit/WidgetContext.h"

#include <QCoreApplication>
#include <QFile>

namespace pelvane {
namespace {

using namespace std::chrono_literals;
using Status = LocationProvider::Status;
using Failure = LocationProvider::Failure;
using testing::DockModelTest;
using testing::widgetItem;

class WeatherSettingsTest : public DockModelTest {
protected:
    // The same words are expected whether the service fails or there is no service at all.
    const QString unreachable
        = QStringLiteral("Your location could not be found: the desktop’s location "
                         "service (GeoClue) could not be reached or found no position.");

    // The members are already built when this body runs, so the shared pointer refers to a
    // finished object.
    WeatherSettingsTest() { CurrentLocation::setShared(&location); }
    // The body of a destructor runs before the members go, so the shared pointer is cleared while
    // location still exists and is not left dangling for the next test.
    ~WeatherSettingsTest() override { CurrentLocation::setShared(nullptr); }

    // A weather item in a model whose every write is recorded as "key=value" ("key-" for a removal).
    WidgetContext follow(QMap<QString, QString> settings)
    {
        // Each call replaces the model and starts from a new item, but writes is not emptied.
        // Tests that call this in a loop therefore check the writes of all passes so far.
        const DockItem item = widgetItem(WidgetKind::weather, std::move(settings));
        model = makeModel({item});
        // The model is also the context object of the connection, so the connection ends with it.
        // The id is captured by value because item is local to follow().
        QObject::connect(model.get(), &DockModel::layoutChanged, model.get(), [this, id = item.id] {
            const QMap<QString, QString> now = current(id);
            for (auto it = now.begin(); it != now.end(); ++it) {
                // Comparing values alone would overlook a new key with an empty value: value()
                // gives a null string for an unknown key, and a null string equals an empty one.
                if (seen.value(it.key()) != it.value() || !seen.contains(it.key()))
                    writes << it.key() + u'=' + it.value();
            }
            for (auto it = seen.begin(); it != seen.end(); ++it) {
                if (!now.contains(it.key()))
                    writes << it.key() + u'-';
            }
            seen = now;
        });
        // Starting from the item's own settings keeps them from being recorded as writes at the
        // first change.
        seen = item.settings;
        return WidgetContext::make(item, *model);
    }
    QMap<QString, QString> current(const QUuid& id) const
    {
        // Reads the live item, not the copy that the context was made from. If the item is gone
        // the map is empty, and the listener then records every key it knew as removed.
        for (const DockItem& item : model->layout().activeProfile().items) {
            if (item.id == id)
                return item.settings;
        }
        return {};
    }
    // Answers the provider's request with a position and the naming request with a town.
    void answer(double latitude, double longitude)
    {
        // The order matters: the naming request follows from the position, and the next line
        // answers whichever request is the last one.
        provider.answer({{latitude, longitude}});
        http.answerRequest(http.requests.size() - 1, 200, R"({"address": {"town": "Kaufungen"}})");
    }

    // The fakes are declared before location, which works on them, so they are built first and
    // destroyed last. Its clock and scheduler come from the base fixture.
    FakeHttpClient http;
    FakeLocationProvider provider;
    CurrentLocation location {{provider, http, clock, scheduler, QStringLiteral("en"), "Pelvane/1"}};
    std::unique_ptr<DockModel> model;
    QMap<QString, QString> seen;
    QStringList writes;
};

TEST_F(WeatherSettingsTest, FollowingIsExactlyOne)
{
    // None of these is exactly "1": not another number, not a word for yes, not even "1" with a
    // space after it. The request counter is never reset, so the zero holds for all values tried
    // so far.
    for (const char* value : {"true", "yes", "2", "", "1 "}) {
        SCOPED_TRACE(value);
        const WidgetContext context = follow({{"currentLocation", QString::fromLatin1(value)}});
        EXPECT_FALSE(WeatherSettings::usesCurrentLocation(context));
        WeatherSettings::refreshCurrentLocation(context);
        EXPECT_EQ(provider.locationRequests, 0);
    }
    EXPECT_TRUE(WeatherSettings::usesCurrentLocation(follow({{"currentLocation", "1"}})));
}

TEST_F(WeatherSettingsTest, ALocatedPlaceIsWrittenInFourStepsInOrder)
{
    // The starting values all differ from the located ones, because a write of an equal value
    // would leave no trace in the list.
    const WidgetContext context = follow({{"place", "Paris"}, {"lat", "48.8566"}, {"lon", "2.3522"}});
    WeatherSettings::useCurrentLocation(context);
    answer(52.52, -0.1278123);
    // Coordinates are stored with four decimals: 52.52 is padded to 52.5200 and -0.1278123 is cut
    // down to -0.1278. The order also shows four separate layout changes, since one combined
    // change would be listed in key order, with currentLocation first and place last.
    EXPECT_EQ(writes, (QStringList {"place=Kaufungen", "lat=52.5200", "lon=-0.1278", "currentLocation=1"}));
}

// A refusal is never met with silence: the desktop's location settings open where it has them (GNOME),
// else an alert says what the location window says. Not finding the position rings the bell and says
// in an alert what the location window says of it.
TEST_F(WeatherSettingsTest, DeniedOpensTheLocationSettingsOrSaysSoAndUnavailableSaysWhy)
{
    const QString panel = QStringLiteral("file:///usr/share/applications/gnome-location-panel.desktop");
    for (const bool hasSettings : {true, false}) {
        SCOPED_TRACE(hasSettings ? "GNOME" : "a desktop without location settings");
        FakeDesktopTools tools;
        // The fake starts each pass without any tool, so only the entry put in below can be found.
        tools.installed.clear();
        if (hasSettings)
            tools.installed.insert(DesktopTools::Tool::locationSettings, panel);
        workspace.openedApplications.clear();
        dialogs.alerts.clear();
        sounds.calls.clear();
        const WidgetContext context = follow({{"place", "Paris"}});
        provider.currentStatus = Status::denied;
        WeatherSettings::useCurrentLocation(context);
        // Lets queued work run first, so that the checks below see the final outcome of the
        // refusal.
        QCoreApplication::processEvents();
        if (hasSettings) {
            EXPECT_EQ(workspace.openedApplications, QStringList {panel});
            EXPECT_TRUE(dialogs.alerts.isEmpty());
        } else {
            EXPECT_TRUE(workspace.openedApplications.isEmpty());
            // An ASSERT, because first() below needs an entry to read.
            ASSERT_EQ(dialogs.alerts.size(), 1);
            EXPECT_EQ(dialogs.alerts.first().message,
                "Location access is turned off. Allow it in your desktop’s privacy settings.");
            EXPECT_EQ(dialogs.alerts.first().style, AlertStyle::warning);
        }
        // The settings panel counts as an opened application and not as a URL, and a refusal is
        // silent in the literal sense: no bell in either case.
        EXPECT_TRUE(workspace.openedURLs.isEmpty());
        EXPECT_EQ(sounds.plays("bell"), 0);

        // The second half uses the same context with access granted, so that this time the request
        // goes out and fails at the provider.
        provider.currentStatus = Status::authorized;
        workspace.openedApplications.clear();
        dialogs.alerts.clear();
        // The log keeps growing over both passes; remembering its length lets the check below look
        // at the new lines only.
        const qsizetype logged = log.lines().size();
        WeatherSettings::useCurrentLocation(context);
        provider.fail(Failure::unavailable);
        EXPECT_EQ(sounds.plays("bell"), 1);
        EXPECT_TRUE(workspace.openedApplications.isEmpty());
        ASSERT_EQ(dialogs.alerts.size(), 1);
        EXPECT_EQ(dialogs.alerts.first().message, unreachable);
        EXPECT_EQ(dialogs.alerts.first().style, AlertStyle::warning);
        EXPECT_EQ(log.lines().mid(logged), QStringList {"pelvane: the current location could not be found"});
        // Neither a refusal nor a failure touches the stored place: Paris stays.
        EXPECT_TRUE(writes.isEmpty());
    }
}

// Without a location service at all the menu's choice answers as when the service finds nothing.
TEST_F(WeatherSettingsTest, WithoutALocationServiceTheChoiceSaysWhy)
{
    // Takes back what the fixture's constructor shared. The provider itself still exists, so its
    // zero count below shows that it was not asked by another way.
    CurrentLocation::setShared(nullptr);
    const WidgetContext context = follow({{"place", "Paris"}});
    WeatherSettings::useCurrentLocation(context);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(dialogs.alerts.first().message, unreachable);
    EXPECT_EQ(provider.locationRequests, 0);
    EXPECT_TRUE(writes.isEmpty());
}

TEST_F(WeatherSettingsTest, RefreshLocatesAgainOnlyAfterAnHour)
{
    const WidgetContext context = follow({{"currentLocation", "1"}});

    // Undecided: no prompt and no request from here.
    provider.currentStatus = Status::notDetermined;
    WeatherSettings::refreshCurrentLocation(context);
    EXPECT_EQ(provider.permissionRequests, 0);
    EXPECT_EQ(provider.locationRequests, 0);

    // No fix yet: at once.
    provider.currentStatus = Status::authorized;
    WeatherSettings::refreshCurrentLocation(context);
    EXPECT_EQ(provider.locationRequests, 1);
    answer(10, 20);
    // "currentLocation" is "1" already and so stays as it was.
    EXPECT_EQ(writes, (QStringList {"place=Kaufungen", "lat=10.0000", "lon=20.0000"}));

    // Exactly 3600 seconds are not yet enough. The one second added below makes it 3601, and only
    // then is a second request made.
    clock.advance(3600s);
    WeatherSettings::refreshCurrentLocation(context);
    EXPECT_EQ(provider.locationRequests, 1);
    clock.advance(1s);
    WeatherSettings::refreshCurrentLocation(context);
    EXPECT_EQ(provider.locationRequests, 2);
    // Only the latitude moves, from 10 to 10.5. The longitude is unchanged and so leaves no new
    // entry in writes.
    answer(10.5, 20);
    EXPECT_TRUE(writes.contains("lat=10.5000"));
}

TEST_F(WeatherSettingsTest, TheHourIsCountedOnTheMonotonicClock)
{
    const WidgetContext context = follow({{"currentLocation", "1"}});
    WeatherSettings::refreshCurrentLocation(context);
    answer(10, 20);
    // The wall clock set back a day changes nothing; an hour and a second of real time does.
    clock.setNow(clock.now().addDays(-1));
    // Measured on the wall clock, the time since the last fix would now be about a day below zero,
    // and no second request would follow.
    clock.advance(3601s);
    WeatherSettings::refreshCurrentLocation(context);
    EXPECT_EQ(provider.locationRequests, 2);
}

} // namespace
} // namespace pelvane
