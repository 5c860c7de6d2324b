/*
 * Exercises the weather item's location window: searching by name, picking a result, and using the
 * current position. Most tests run on fakes, where time moves only through the scheduler and
 * answers come when the test gives them; the last one talks to a fake GeoClue over a private D-Bus
 * and so waits in real time. Outcomes are read from the item's settings in the model and from the
 * overlay text. The window may close and delete itself after a successful choice, which is why
 * several tests hold it in a QPointer.
 */
#include "widgets/weather/WeatherLocationWindow.h"

#include "model/DockModelFixture.h"
#include "platform/linux/GeoClueLocationProvider.h"
#include "support/FakeDesktopTools.h"
#include "support/FakeGeoClue.h"
#include "support/FixtureFile.h"
#include "support/Patience.h"
#include "support/SharedWeatherServices.h"
#include "support/Snapshot.h"
#include "widgets/weather/PlaceSearch.h"
#include "widgets/weather/WeatherSettings.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

namespace pelvane {
namespace {

using namespace std::chrono_literals;
using testing::DockModelTest;
using testing::SharedWeatherServices;
using testing::widgetItem;

QByteArray fixture(const char* name)
{
    return pelvane::testing::fixtureFile("weather", name);
}

class WeatherLocationWindowTest : public DockModelTest, protected SharedWeatherServices {
protected:
    WeatherLocationWindowTest()
        : SharedWeatherServices(clock, scheduler)
    {
        // The item starts out as Paris with currentLocation on, so a failed attempt shows as an
        // unchanged "Paris" and a pick shows by the key's removal.
        item = widgetItem(WidgetKind::weather,
            {{"place", "Paris"}, {"lat", "48.8566"}, {"lon", "2.3522"}, {"currentLocation", "1"}});
        model = makeModel({item});
    }
    WidgetContext context() const { return WidgetContext::make(item, *model); }
    // Reads the model's active profile afresh, since the item member keeps the settings from the
    // constructor. An item no longer in that profile gives an empty map.
    QMap<QString, QString> settings() const
    {
        for (const DockItem& i : model->layout().activeProfile().items) {
            if (i.id == item.id)
                return i.settings;
        }
        return {};
    }
    static void type(WeatherLocationWindow& window, const QString& text) { window.field()->setText(text); }
    QString nameQuery(qsizetype index) const
    {
        return QUrlQuery(http.requests.at(index).url).queryItemValue("name", QUrl::FullyDecoded);
    }

    // The texts a screen reader finds in the window's accessibility tree.
    static QStringList readTexts(QWidget& window)
    {
        QStringList texts;
        // Walks the tree breadth first: an interface is taken from the front and its children are
        // added at the back, with null children skipped.
        QList<QAccessibleInterface*> open {QAccessible::queryAccessibleInterface(&window)};
        while (!open.isEmpty()) {
            QAccessibleInterface* face = open.takeFirst();
            for (int i = 0; i < face->childCount(); ++i) {
                if (QAccessibleInterface* child = face->child(i))
                    open << child;
            }
            // An invisible text is left out, so a message that exists but is not on view does not
            // count as read.
            if (face->role() == QAccessible::StaticText && !face->state().invisible)
                texts << face->text(QAccessible::Name);
        }
        return texts;
    }

    DockItem item;
    std::unique_ptr<DockModel> model;
};

TEST_F(WeatherLocationWindowTest, OneWindowPerItemCountedOnce)
{
    const qint64 before = foreground.depth();
    QPointer<WeatherLocationWindow> window = WeatherLocationWindow::show(context());
    ASSERT_TRUE(window);
    // A second call for the same item must return the window already open and must not raise the
    // foreground depth again; otherwise the single reject() below could not bring it back to its
    // old value.
    EXPECT_EQ(WeatherLocationWindow::show(context()), window.data());
    EXPECT_EQ(foreground.depth(), before + 1);
    EXPECT_EQ(window->size(), WeatherLocationWindow::windowSize);
    EXPECT_EQ(window->footerText(), "Current: Paris");
    EXPECT_EQ(window->overlayText(), "Type a city name");
    window->reject();
    QCoreApplication::processEvents();
    EXPECT_EQ(foreground.depth(), before);
    // The deletion comes through the event loop after the window has closed, so it is waited for
    // and not expected right after reject().
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, patienceMs))
        << "the closed window is deleted";
}

TEST_F(WeatherLocationWindowTest, TypingAsksOnceForTheFinalTextAndDropsLateAnswers)
{
    WeatherLocationWindow* window = WeatherLocationWindow::show(context());
    for (const char* text : {"B", "Be", "Ber"}) {
        type(*window, QString::fromLatin1(text));
        scheduler.advance(100ms);
    }
    EXPECT_TRUE(http.requests.isEmpty());
    // 100 ms have passed since "Ber" was typed, so this makes 300 ms. The 100 ms steps between
    // keystrokes were too short for "B" or "Be" to be sent.
    scheduler.advance(200ms);
    ASSERT_EQ(http.requests.size(), 1);
    EXPECT_EQ(nameQuery(0), "Ber");
    EXPECT_TRUE(window->showsActivity());

    type(*window, QStringLiteral("Berlin"));
    scheduler.advance(300ms);
    ASSERT_EQ(http.requests.size(), 2);
    // Request 1, for "Berlin", is answered before request 0, for "Ber", which sets up the late
    // answer further down.
    http.answerRequest(1, 200, fixture("search-berlin.json"));
    EXPECT_EQ(window->list()->count(), 2);
    const QImage picture = renderWidget(*window, Qt::white);
    saveSnapshot(picture, QStringLiteral("results"));
    // Each row's region and country read in the secondary colour, lighter than the name above them.
    for (int row = 0; row < 2; ++row) {
        const QWidget* shown = window->list()->itemWidget(window->list()->item(row));
        ASSERT_NE(shown, nullptr);
        // Gives the darkest grey inside a part, from 0 for black to 255 for white. Glyph edges
        // blend into the white background, so the darkest pixel comes closest to the text's real
        // colour. Widget coordinates are used directly as pixel positions, so the picture must
        // hold one pixel per widget unit.
        const auto darkest = [&](const QWidget& part) {
            int darkest = 255;
            const QRect area(part.mapTo(window, QPoint(0, 0)), part.size());
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    darkest = std::min(darkest, qGray(picture.pixel(x, y)));
            return darkest;
        };
        // The row's two direct children are its lines, the name first and the detail second. The
        // limits of 60 and 70 leave a gap, so the two colours cannot pass for each other.
        const QList<QWidget*> lines = shown->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_LT(darkest(*lines[0]), 60);
        const int detail = darkest(*lines[1]);
        EXPECT_GT(detail, 70) << "the detail line is drawn in the secondary colour";
        EXPECT_LT(detail, 160);
    }
    // The older search is still out: the spinner stays until it is back, its answer is dropped.
    EXPECT_TRUE(window->showsActivity());
    http.answerRequest(0, 200, fixture("search-sao-paulo.json"));
    EXPECT_FALSE(window->showsActivity());
    EXPECT_EQ(window->list()->count(), 2);
    // The count alone would not tell the two answers apart if both held two places, so the first
    // name is checked as well.
    EXPECT_EQ(window->search().results().first().name, "Berlin");

    // Blank text clears the list and asks nothing.
    type(*window, QStringLiteral("   \n"));
    scheduler.advance(1s);
    EXPECT_EQ(http.requests.size(), 2);
    EXPECT_EQ(window->list()->count(), 0);
    EXPECT_EQ(window->overlayText(), "Type a city name");

    // Two searches are behind, so "Nowhere" is request 2 and "Offline" request 3. An empty answer
    // and a failed request must give different messages.
    type(*window, QStringLiteral("Nowhere"));
    scheduler.advance(300ms);
    http.answerRequest(2, 200, fixture("search-none.json"));
    EXPECT_EQ(window->overlayText(), "No places found");
    type(*window, QStringLiteral("Offline"));
    scheduler.advance(300ms);
    http.failRequest(3, "offline");
    EXPECT_EQ(window->overlayText(), "Search failed. Check your connection.");
    window->reject();
}

TEST_F(WeatherLocationWindowTest, APickWritesRoundTripCoordinatesAndStopsFollowing)
{
    QPointer<WeatherLocationWindow> window = WeatherLocationWindow::show(context());
    // Return with no results does nothing.
    QTest::keyClick(window->field(), Qt::Key_Return);
    EXPECT_EQ(settings().value("place"), "Paris");
    EXPECT_TRUE(window->isVisible());

    type(*window, QStringLiteral("x"));
    scheduler.advance(300ms);
    http.answerRequest(0, 200,
        R"({"results": [{"id": 1, "name": "<b>x</b>", "latitude": 10, "longitude": 20, "country": "Y"}]})");
    const auto labels = window->list()->findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    for (const QLabel* label : labels)
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // Return in the field picks the first result without a row being selected by hand.
    QTest::keyClick(window->field(), Qt::Key_Return);
    const auto stored = settings();
    EXPECT_EQ(stored.value("place"), "<b>x</b>");
    // The whole number 10 from the answer is stored as "10.0", in the form that reads back as the
    // same value.
    EXPECT_EQ(stored.value("lat"), "10.0");
    EXPECT_EQ(stored.value("lon"), "20.0");
    EXPECT_FALSE(stored.contains("currentLocation"));
    // After the pick the window may be merely hidden or already deleted, and both count as closed.
    // The null test must come first, as isVisible() cannot be called on a deleted window.
    EXPECT_TRUE(!window || !window->isVisible());
}

// The position button waits for the position in the window: a position found writes the item and
// closes it; none found leaves it open, saying why over the list, until typing starts a search.
TEST_F(WeatherLocationWindowTest, TheLocationButtonWritesAFixOrSaysInTheWindowWhyThereIsNone)
{
    QPointer<WeatherLocationWindow> window = WeatherLocationWindow::show(context());
    window->locationButton()->click();
    EXPECT_TRUE(window->isVisible()) << "open while the position is looked for";
    EXPECT_TRUE(window->showsActivity());
    EXPECT_FALSE(window->locationButton()->isEnabled());
    EXPECT_EQ(provider.locationRequests, 1);
    // Reports that no position could be had, as opposed to the denied status further down; the two
    // lead to different texts.
    provider.fail(LocationProvider::Failure::unavailable);
    QCoreApplication::processEvents();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->overlayText(), WeatherLocationWindow::unreachableText());
    EXPECT_TRUE(readTexts(*window).contains(WeatherLocationWindow::unreachableText()))
        << "a screen reader reads it too: " << readTexts(*window).join(" | ").toStdString();
    EXPECT_FALSE(window->showsActivity());
    EXPECT_TRUE(window->locationButton()->isEnabled());
    EXPECT_EQ(settings().value("place"), "Paris") << "nothing written";
    type(*window, "Ber");
    EXPECT_NE(window->overlayText(), WeatherLocationWindow::unreachableText()) << "typing starts afresh";
    // Empties the field before the pause has run out. Time is not advanced in this test, so no
    // search for "Ber" goes out and the last request further down is the city lookup.
    type(*window, "");

    provider.currentStatus = LocationProvider::Status::denied;
    window->locationButton()->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->overlayText(), WeatherLocationWindow::deniedText());
    EXPECT_TRUE(workspace.openedURLs.isEmpty()) << "no settings pane of another system";

    provider.currentStatus = LocationProvider::Status::authorized;
    window->locationButton()->click();
    // A position alone does not finish the job: it starts a request for the city's name, and the
    // window closes and the item is written after that answer.
    provider.answer({{52.52, 13.405}});
    http.answerRequest(qsizetype(http.requests.size()) - 1, 200, R"({"address": {"city": "Berlin"}})");
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull() || !window->isVisible(); }, patienceMs))
        << "the window closes once the fix has its city";
    EXPECT_EQ(settings().value("place"), "Berlin");
    EXPECT_EQ(settings().value("lat"), "52.5200");
    EXPECT_EQ(settings().value("currentLocation"), "1");
}

// The position button against GeoClue's side of the bus, on a bus of the test's own: with no GeoClue
// there the window says the desktop's location service could not be reached; with a GeoClue whose
// agent refuses, that location access is off. Neither writes anything.
TEST_F(WeatherLocationWindowTest, AnAbsentLocationServiceIsNotTakenForARefusal)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection serviceBus = bus.connect();
    const struct {
        const char* name;
        bool refuses; // false: no GeoClue on the bus
        const char* text;
    } cases[] = {
        {"no GeoClue", false,
            "Your location could not be found: the desktop’s location service (GeoClue) could not be reached "
            "or found no position."},
        {"GeoClue refuses", true,
            "Location access is turned off. Allow it in your desktop’s privacy settings."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so the fake service lives for one round. In the first round it
        // stays null and the private bus has no GeoClue on it.
        std::unique_ptr<FakeGeoClue> geoclue;
        if (c.refuses) {
            geoclue = std::make_unique<FakeGeoClue>(serviceBus);
            ASSERT_TRUE(geoclue->registered);
            geoclue->client.startError = QStringLiteral("org.freedesktop.DBus.Error.AccessDenied");
        }
        GeoClueLocationProvider geoclueProvider {bus.connect()};
        CurrentLocation onBus({geoclueProvider, http, clock, scheduler, QStringLiteral("en"), "Pelvane/1"});
        // Puts the bus-backed lookup in place of the fixture's shared one. It is a local object,
        // so the pointer has to be set back before the round ends, as the last line of the loop
        // does.
        CurrentLocation::setShared(&onBus);
        QPointer<WeatherLocationWindow> window = WeatherLocationWindow::show(context());
        window->locationButton()->click();
        // The click disables the button until the attempt is over, so its being enabled again
        // marks the end. The answer crosses a real bus, so this waits in real time.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->locationButton()->isEnabled(); }, patienceMs));
        // The expected texts contain a typographic apostrophe, which fromLatin1 would garble.
        EXPECT_EQ(window->overlayText(), QString::fromUtf8(c.text));
        EXPECT_EQ(settings().value("place"), "Paris");
        window->reject();
        // The weather menu's "Use Current Location" says the same in an alert (where the desktop has
        // no location settings to open for a refusal).
        FakeDesktopTools tools;
        tools.installed.clear();
        // Drops alerts from the round before, so the wait below ends with this round's alert and
        // first() is the one it raised.
        dialogs.alerts.clear();
        WeatherSettings::useCurrentLocation(context());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.alerts.isEmpty(); }, patienceMs));
        EXPECT_EQ(dialogs.alerts.first().message, QString::fromUtf8(c.text));
        EXPECT_EQ(settings().value("place"), "Paris");
        CurrentLocation::setShared(&location);
    }
}

} // namespace
} // namespace pelvane
