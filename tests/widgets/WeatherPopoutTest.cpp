/*
 * Opens a weather item's popout through the application's controller and checks what its labels,
 * hour columns, day rows and buttons show and do. open builds a model with one item and shows its
 * popout, which attaches its place to the test's own WeatherService; the test answers the
 * resulting request, often with an edited forecast fixture, and reads the widgets. closePopout has
 * to come before the next open, which replaces the model. The service and its stored forecasts
 * last for the whole test, across several popouts.
 */
#include "widgets/weather/WeatherPopout.h"

#include "core/weather/Weather.h"
#include "support/FakeHttpClient.h"
#include "support/FixtureFile.h"
#include "support/ScopedLocale.h"
#include "support/Snapshot.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/SymbolView.h"
#include "widgets/popout/PopoutButton.h"
#include "widgets/popout/PopoutRoot.h"
#include "widgets/popout/PopoutSection.h"
#include "widgets/system/SystemTileClicksTest.h"
#include "widgets/weather/TemperatureRange.h"
#include "widgets/weather/WeatherService.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace pelvane {
namespace {

using Settings = QMap<QString, QString>;
using testing::widgetItem;

QByteArray fixture(const char* name)
{
    return pelvane::testing::fixtureFile("weather", name);
}

// The forecast fixture (Kassel-like, 1 May 2024 from 14:00: thirteen hours, seven days) after `edit`.
QByteArray forecast(const std::function<void(QJsonObject&)>& edit = {})
{
    QJsonObject root = QJsonDocument::fromJson(fixture("forecast.json")).object();
    if (edit)
        edit(root);
    return QJsonDocument(root).toJson();
}

// Sets one entry of an hourly or daily series.
void setEntry(QJsonObject& root, const char* series, const char* key, int index, const QJsonValue& value)
{
    // QJsonObject and QJsonArray hand out copies, so the changed list has to be put back into its
    // series and the series into the root. The index has to exist already, since replace does not
    // extend the list.
    QJsonObject part = root.value(QLatin1String(series)).toObject();
    QJsonArray values = part.value(QLatin1String(key)).toArray();
    values.replace(index, value);
    part.insert(QLatin1String(key), values);
    root.insert(QLatin1String(series), part);
}

void removeSeries(QJsonObject& root, const char* series)
{
    root.remove(QLatin1String(series));
}

// Leaves every list of a series empty.
void emptySeries(QJsonObject& root, const char* series)
{
    // The keys stay, with empty lists, which is another case than a removed series: without
    // "hourly" the hours section hides, while with an empty "daily" the days section stays, with
    // no rows.
    QJsonObject part = root.value(QLatin1String(series)).toObject();
    for (const QString& key : part.keys())
        part.insert(key, QJsonArray());
    root.insert(QLatin1String(series), part);
}

// Gives the full texts, not the possibly cut ones of shownText, so the checks do not depend on
// label widths.
QStringList texts(const QList<ElidedLabel*>& labels)
{
    QStringList result;
    for (const ElidedLabel* label : labels)
        result << label->text();
    return result;
}

const Settings kassel {{"place", "Kassel"}, {"lat", "51.3127"}, {"lon", "9.4797"}};

// A weather item's popout opened by the application's controller, over a service whose requests the
// test answers.
class WeatherPopoutTest : public testing::SystemTileClicksTest<WidgetKind::weather> {
protected:
    WeatherPopoutTest() { WeatherService::setShared(&service); }
    ~WeatherPopoutTest() override
    {
        // The popout goes first, while the service is still shared and the model still exists. No
        // event loop runs here to carry out a posted deletion, so the deferred deletes are sent by
        // hand.
        controller.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WeatherService::setShared(nullptr);
    }

    // Opens the popout of a new item with these settings.
    WeatherPopout* open(Settings settings)
    {
        item = widgetItem(WidgetKind::weather, std::move(settings));
        own = makeModel({item});
        return reopen();
    }
    WeatherPopout* reopen()
    {
        // Takes the item as the model has it now, so settings written since open count; the item
        // member still holds the first ones.
        controller.show(WidgetContext::make(*own->layout().findItem(item.id), *own));
        return controller.root() ? dynamic_cast<WeatherPopout*>(controller.root()->view()) : nullptr;
    }
    void closePopout()
    {
        controller.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void set(const QString& key, std::optional<QString> value) { own->setSetting(value, key, item.id); }
    void answerLast(QByteArray body) { http.answerRequest(http.requests.size() - 1, 200, std::move(body)); }

    ScopedLocale english {"en_US"};
    FakeHttpClient http;
    WeatherService service {http, clock, scheduler, QStringLiteral("en")};
    DockItem item;
    std::unique_ptr<DockModel> own;
};

// A long place takes the whole header row up to the least gap before the temperature, and is cut
// only when it needs more.
TEST_F(WeatherPopoutTest, ALongPlaceTakesTheWholeRowBeforeItIsCut)
{
    for (const char* place : {"Kassel", "Frankfurt am Main", "Garmisch-Partenkirchen Hausberg"}) {
        SCOPED_TRACE(place);
        Settings settings = kassel;
        settings.insert("place", QString::fromLatin1(place));
        WeatherPopout* popout = open(settings);
        ASSERT_NE(popout, nullptr);
        answerLast(forecast());
        popout->window()->adjustSize();
        // Delivers the posted layout requests, so that the positions read below are the final
        // ones.
        QApplication::sendPostedEvents();
        const ElidedLabel* label = popout->placeLabel();
        const ElidedLabel* temperature = popout->temperatureLabel();
        // Both points are in the popout's coordinates: the right edge of the place label and the
        // left edge of the temperature. Their distance is the free gap.
        const QPoint placeEnd = label->mapTo(popout, QPoint(label->width(), 0));
        const QPoint temperatureStart = temperature->mapTo(popout, QPoint(0, 0));
        EXPECT_GE(temperatureStart.x() - placeEnd.x(), WeatherPopout::minimumGap);
        if (label->shownText() != label->text()) {
            EXPECT_EQ(temperatureStart.x() - placeEnd.x(), WeatherPopout::minimumGap)
                << "a cut place leaves no more room unused than the least gap";
        }
        saveSnapshot(renderWidget(*popout->window(), Qt::white), QString::fromLatin1(place));
        closePopout();
    }
}

TEST_F(WeatherPopoutTest, TheForecastInEitherUnit)
{
    // Temperatures are converted first and rounded last. The day's low of 11.6 °C shows as 12°,
    // and in Fahrenheit it is 11.6 × 1.8 + 32 = 52.88, shown as 53°; converting the rounded 12°
    // would give 53.6 and so 54°. The high of 21.4 °C gives 70.52 and 71° in the same way.
    const struct {
        const char* unit; // none: no "unit"
        const char* temperature;
        const char* summary;
        QStringList hours;
        QStringList lows;
        QStringList highs;
    } cases[] = {
        {nullptr, "19°", "Clear · H 21° L 12°", {"19°", "20°", "18°", "15°", "13°", "12°", "12°"},
            {"12°", "10°", "9°", "7°", "10°", "13°", "13°"},
            {"21°", "19°", "16°", "18°", "20°", "24°", "22°"}},
        {"f", "66°", "Clear · H 71° L 53°", {"66°", "68°", "65°", "60°", "56°", "54°", "53°"},
            {"53°", "50°", "48°", "45°", "50°", "55°", "55°"},
            {"71°", "66°", "61°", "64°", "69°", "75°", "72°"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit ? c.unit : "none");
        Settings settings = kassel;
        if (c.unit)
            settings.insert("unit", QString::fromLatin1(c.unit));
        WeatherPopout* popout = open(settings);
        ASSERT_NE(popout, nullptr);
        answerLast(forecast());

        EXPECT_EQ(popout->placeLabel()->text(), "Kassel");
        EXPECT_EQ(popout->glyph()->symbol(), Weather::symbolName(0, true));
        EXPECT_EQ(popout->temperatureLabel()->text(), QString::fromUtf8(c.temperature));
        EXPECT_EQ(popout->summaryLabel()->text(), QString::fromUtf8(c.summary));
        EXPECT_TRUE(popout->placeholder()->isHidden());

        // Thirteen hours from 14:00: every second one, now first.
        QList<ElidedLabel*> labels, temperatures, chances;
        for (const WeatherPopout::HourColumn& column : popout->hourColumns()) {
            labels << column.label;
            temperatures << column.temperature;
            chances << column.precipitation;
        }
        // Places 0, 2 and so on to 12 of the thirteen entries give seven columns, the last at 14 +
        // 12 = 26, which is 02 of the next day.
        EXPECT_EQ(texts(labels), (QStringList {"Now", "16", "18", "20", "22", "00", "02"}));
        EXPECT_EQ(texts(temperatures), c.hours);
        EXPECT_EQ(texts(chances), (QStringList {" ", "20%", "35%", "70%", " ", " ", " "}));
        // Column 4 is entry 8, at 22:00, so the night form of the symbol is due.
        EXPECT_EQ(popout->hourColumns()[4].glyph->symbol(), Weather::symbolName(2, false));

        // Seven days, today first; the bars stay in degrees Celsius whatever the unit.
        QList<ElidedLabel*> names, dayChances, lows, highs;
        for (const WeatherPopout::DayRow& row : popout->dayRows()) {
            names << row.name;
            dayChances << row.precipitation;
            lows << row.low;
            highs << row.high;
        }
        EXPECT_EQ(texts(names), (QStringList {"Today", "Thu", "Fri", "Sat", "Sun", "Mon", "Tue"}));
        EXPECT_EQ(texts(dayChances), (QStringList {"20%", " ", "65%", "30%", " ", " ", " "}));
        EXPECT_EQ(texts(lows), c.lows);
        EXPECT_EQ(texts(highs), c.highs);
        // low and high are the day's own; lowest and highest span all seven days, here from
        // Saturday's 7.4 to Monday's 23.8.
        const TemperatureRange& first = *popout->dayRows().first().range;
        EXPECT_DOUBLE_EQ(first.low(), 11.6);
        EXPECT_DOUBLE_EQ(first.high(), 21.4);
        EXPECT_DOUBLE_EQ(first.lowest(), 7.4);
        EXPECT_DOUBLE_EQ(first.highest(), 23.8);
        closePopout();
    }
}

TEST_F(WeatherPopoutTest, HoursAreEveryOtherEntryOfTheDecodedList)
{
    // Every other place is counted after decoding, not by the clock. With 15:00 dropped the list
    // runs 14, 16, 17, 18 and so on for twelve entries, and places 0, 2, 4, 6, 8 and 10 give Now,
    // 17, 19, 21, 23 and 01. An unreadable time keeps its place with an empty label, so the other
    // columns do not move.
    const struct {
        const char* name;
        std::function<void(QJsonObject&)> edit;
        QStringList labels;
    } cases[] = {
        {"thirteen hours", {}, {"Now", "16", "18", "20", "22", "00", "02"}},
        // The decoder drops 15:00 (no temperature): the later places shift.
        {"one dropped",
            [](QJsonObject& root) { setEntry(root, "hourly", "temperature_2m", 1, QJsonValue()); },
            {"Now", "17", "19", "21", "23", "01"}},
        {"unreadable time",
            [](QJsonObject& root) { setEntry(root, "hourly", "time", 2, QStringLiteral("2024-05-01T4pm")); },
            {"Now", "", "18", "20", "22", "00", "02"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WeatherPopout* popout = open(kassel);
        ASSERT_NE(popout, nullptr);
        // The service keeps the forecast from case to case, so a later case opens onto fresh data
        // and asks nothing by itself. refresh forces the request that answerLast answers; in the
        // first case the fetch begun by open still runs and refresh adds none.
        service.refresh();
        answerLast(forecast(c.edit));
        QList<ElidedLabel*> labels;
        for (const WeatherPopout::HourColumn& column : popout->hourColumns())
            labels << column.label;
        EXPECT_EQ(texts(labels), c.labels);
        closePopout();
    }
}

TEST_F(WeatherPopoutTest, WhatShowsWithoutAForecastOrWithoutHoursOrDays)
{
    WeatherPopout* popout = open(kassel);
    ASSERT_NE(popout, nullptr);
    EXPECT_EQ(popout->placeholder()->text(), QString::fromUtf8("Loading…"));
    EXPECT_EQ(popout->glyph()->symbol(), Weather::symbolName(3, true));
    EXPECT_TRUE(popout->summaryLabel()->isHidden());
    EXPECT_TRUE(popout->temperatureLabel()->isHidden());
    EXPECT_TRUE(popout->hoursSection()->isHidden());
    EXPECT_TRUE(popout->daysSection()->isHidden());

    // With no older forecast to fall back on, a failure turns the placeholder from loading to no
    // data.
    http.answerRequest(0, 503, "");
    EXPECT_EQ(popout->placeholder()->text(), "No data");
    EXPECT_FALSE(popout->placeholder()->isHidden());

    // Reopened, the failed place is fetched again at once.
    closePopout();
    popout = reopen();
    ASSERT_EQ(http.requests.size(), 2);
    answerLast(forecast([](QJsonObject& root) { removeSeries(root, "hourly"); }));
    EXPECT_TRUE(popout->placeholder()->isHidden());
    EXPECT_TRUE(popout->hoursSection()->isHidden());
    EXPECT_FALSE(popout->daysSection()->isHidden());
    EXPECT_EQ(popout->dayRows().size(), 7);

    // Without days: an empty week and the condition alone.
    service.refresh();
    // The popout stays open here and takes the new forecast in place. The high and low in the
    // summary are those of the first day, so without days only the condition is left.
    answerLast(forecast([](QJsonObject& root) { emptySeries(root, "daily"); }));
    EXPECT_FALSE(popout->daysSection()->isHidden());
    EXPECT_TRUE(popout->dayRows().isEmpty());
    EXPECT_EQ(popout->summaryLabel()->text(), "Clear");
}

TEST_F(WeatherPopoutTest, ThePlaceIsShownAsTextWithTheFollowingMark)
{
    Settings settings {{"place", "<b>Here</b>"}, {"lat", "1.0"}, {"lon", "2.0"}, {"currentLocation", "1"}};
    WeatherPopout* popout = open(settings);
    ASSERT_NE(popout, nullptr);
    // Markup in a name has to appear letter by letter, both in the stored text and in what the
    // label draws.
    EXPECT_EQ(popout->placeLabel()->text(), "<b>Here</b>");
    EXPECT_EQ(popout->placeLabel()->shownText(), "<b>Here</b>");
    EXPECT_FALSE(popout->followGlyph()->isHidden());
    set("currentLocation", std::nullopt);
    EXPECT_TRUE(popout->followGlyph()->isHidden());
}

// Left alone, a place changed under the open popout would be detached though never attached and the
// old one kept attached, fetched every 20 minutes for good.
TEST_F(WeatherPopoutTest, APlaceChangedWhileOpenMovesTheRegistrationAndClosingBalancesIt)
{
    WeatherPopout* popout = open(kassel);
    ASSERT_NE(popout, nullptr);
    const QString first = popout->location().key();
    EXPECT_EQ(service.clients(first), 1);

    // A picked place comes as four writes in one turn.
    set("place", QStringLiteral("Paris"));
    set("lat", QStringLiteral("48.8566"));
    set("lon", QStringLiteral("2.3522"));
    set("currentLocation", std::nullopt);
    // The popout moves its registration in a later turn, when all four writes are in. The two
    // requests are then Kassel's and Paris's; a move at each write would also ask for mixed
    // places, such as latitude 48.8566 with longitude 9.4797.
    QCoreApplication::processEvents();
    const QString second = popout->location().key();
    EXPECT_EQ(service.clients(first), 0);
    EXPECT_EQ(service.clients(second), 1);
    ASSERT_EQ(http.requests.size(), 2);
    EXPECT_EQ(QUrlQuery(http.requests.last().url).queryItemValue("latitude"), "48.8566");

    closePopout();
    EXPECT_EQ(service.clients(first), 0);
    EXPECT_EQ(service.clients(second), 0);
    // Neither request was answered, and still the last detach stops the refreshing.
    EXPECT_FALSE(service.isRefreshing());
}

TEST_F(WeatherPopoutTest, FooterButtonsActAndClose)
{
    WeatherPopout* popout = open(kassel);
    ASSERT_NE(popout, nullptr);
    popout->openButton()->click();
    EXPECT_EQ(workspace.openedApplications, QStringList {"file:///System/Applications/Weather.app"});
    EXPECT_FALSE(controller.isShowing(item.id));

    // Without a "Weather" desktop entry only a line goes to the log.
    workspace.openApplicationError = Error {"no application named Weather is installed"};
    popout = reopen();
    popout->openButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(log.lines().size(), 1);
    EXPECT_EQ(dialogs.askedCount(), 0);
    EXPECT_FALSE(controller.isShowing(item.id));

    // With no Weather application installed there is no button that would do nothing.
    workspace.missingApplications.insert(QStringLiteral("file:///System/Applications/Weather.app"));
    popout = reopen();
    // isVisibleTo tells whether the button would show along with the popout, whatever the state of
    // the popout itself.
    EXPECT_FALSE(popout->openButton()->isVisibleTo(popout));
    EXPECT_TRUE(popout->changeLocationButton()->isVisibleTo(popout));
    workspace.missingApplications.clear();

    const qint64 depth = foreground.depth();
    popout = reopen();
    popout->changeLocationButton()->click();
    EXPECT_FALSE(controller.isShowing(item.id));
    // The popout is closed within the click itself; the depth is read after the events, by when
    // the location window has added one.
    QCoreApplication::processEvents();
    EXPECT_EQ(foreground.depth(), depth + 1);
    // The window's class is not included here, so it is found by its class name. Closing it keeps
    // it from staying open into later tests.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->inherits("pelvane::WeatherLocationWindow"))
            window->close();
    }
}

} // namespace
} // namespace pelvane
