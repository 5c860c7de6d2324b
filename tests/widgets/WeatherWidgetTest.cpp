/*
 * Runs the weather tile against a real WeatherService whose HTTP client, clock and scheduler are
 * controlled by the test. Showing the tile registers it with the service, which sends a request;
 * the test answers it by its index and then reads the tile's labels, symbols and tint. Tests that
 * show several tiles drop the window and advance the scheduler by a refresh interval between them,
 * so that the last request belongs to the tile on show. The tests of sky tints, temperature bars
 * and weekday names call static functions and need no service.
 */
#include "widgets/weather/WeatherWidget.h"

#include "core/weather/Weather.h"
#include "support/FixtureFile.h"
#include "support/GermanCatalogue.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/SymbolView.h"
#include "widgets/kit/WidgetReadout.h"
#include "widgets/kit/WindowConcealment.h"
#include "widgets/weather/TemperatureRange.h"
#include "widgets/weather/WeatherService.h"

#include "support/FakeHttpClient.h"
#include "support/ManualScheduler.h"
#include "support/ScopedLocale.h"
#include "support/Snapshot.h"
#include "support/TileFit.h"
#include "support/WholeTexts.h"
#include "support/WidgetContexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTranslator>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace pelvane {
namespace {

QByteArray fixture(const char* name)
{
    return pelvane::testing::fixtureFile("weather", name);
}

// The forecast fixture cut to its first `days` days.
QByteArray forecastWithDays(int days)
{
    // value() returns copies, so the shortened arrays have to be inserted into daily, and daily
    // back into root, to take effect.
    QJsonObject root = QJsonDocument::fromJson(fixture("forecast.json")).object();
    QJsonObject daily = root.value("daily").toObject();
    // keys() returns a list of its own, so replacing values inside the loop does not disturb the
    // walk. Every array is cut to the same length, which keeps the entries of one day at the same
    // index.
    for (const QString& key : daily.keys()) {
        QJsonArray cut;
        // `days` must not exceed the days in the fixture: at() past the end gives an undefined
        // value and no error.
        for (int i = 0; i < days; ++i)
            cut.append(daily.value(key).toArray().at(i));
        daily.insert(key, cut);
    }
    root.insert("daily", daily);
    return QJsonDocument(root).toJson();
}

// The default settings of context(). Coordinates are text, as in the stored settings.
const QMap<QString, QString> berlin {{"place", "Berlin"}, {"lat", "52.52"}, {"lon", "13.405"}};

// Holds the service with its fakes and one window at a time. A tile belongs to its window, so the
// pointer from tile() is good only until the next tile() or window.reset().
class WeatherWidgetTest : public ::testing::Test {
protected:
    // A tile in a shown window of its own.
    WeatherWidget* tile(WidgetContext context)
    {
        window = std::make_unique<QWidget>();
        auto* view = new WeatherWidget(context, &service, window.get());
        view->setGeometry(QRect(QPoint(), context.size.toSize()));
        // The window is 20 larger than the tile in each direction, so the tile keeps the size
        // given by its context.
        window->resize(context.size.toSize() + QSize(20, 20));
        // Shown last, when the geometry is set, because the tile registers with the service only
        // while it is visible.
        window->show();
        return view;
    }
    static WidgetContext context(DockEdge edge, const char* style, QMap<QString, QString> settings = berlin)
    {
        // The parameter named style hides the function of that name, hence the qualified call.
        return widgetContext(WidgetKind::weather, edge, 48,
            pelvane::style(WidgetKind::weather, QString::fromLatin1(style)), settings);
    }

    // The order of these members matters. The scheduler needs the clock, and the service needs all
    // three above it. The window comes last and is therefore destroyed first, so the tile can
    // still sign off from a living service.
    ManualClock clock;
    ManualScheduler scheduler {clock};
    FakeHttpClient http;
    WeatherService service {http, clock, scheduler, QStringLiteral("en")};
    std::unique_ptr<QWidget> window;
};

TEST_F(WeatherWidgetTest, LoadingFailedAndShowing)
{
    // Without any settings the tile falls back to Kassel, and it names the place while the first
    // answer is still awaited.
    WeatherWidget* view = tile(context(DockEdge::bottom, "current", {}));
    ASSERT_EQ(http.requests.size(), 1);
    EXPECT_EQ(view->symbol()->symbol(), "cloud");
    EXPECT_EQ(view->readout()->title(), QString::fromUtf8("--°"));
    EXPECT_EQ(view->readout()->caption(), "Kassel");
    EXPECT_FALSE(view->sky());
    EXPECT_EQ(view->toolTip(), "Kassel");

    // A failure before any forecast has arrived changes the symbol and the caption, while the
    // title keeps its placeholder.
    http.answerRequest(0, 503, "");
    EXPECT_EQ(view->symbol()->symbol(), "icloud.slash");
    EXPECT_EQ(view->readout()->title(), QString::fromUtf8("--°"));
    EXPECT_EQ(view->readout()->caption(), "No data");

    // Sends the request with index 1. Its answer clears the failed state completely, caption
    // included.
    service.refresh();
    http.answerRequest(1, 200, fixture("forecast.json"));
    EXPECT_EQ(view->symbol()->symbol(), "sun.max.fill");
    EXPECT_EQ(view->readout()->title(), QString::fromUtf8("19°"));
    EXPECT_EQ(view->readout()->caption(), "Kassel");
    // Code 0 by day, which the tooltip below calls Clear.
    EXPECT_EQ(view->sky(), WeatherWidget::skyTint(0, true));
    EXPECT_EQ(view->toolTip(), "Kassel: Clear");

    // A later failure keeps the forecast on show.
    service.refresh();
    http.answerRequest(2, 500, "");
    EXPECT_EQ(view->readout()->title(), QString::fromUtf8("19°"));
}

TEST_F(WeatherWidgetTest, StylesEdgesAndDays)
{
    // The forecast's first day is today and is left out, and at most three of the others are
    // shown: 7 days give 3, 2 give 1 and 1 gives 0. The forecast style has no single condition
    // symbol, so symbol() is null there. An unknown style id behaves like "current".
    const struct {
        DockEdge edge;
        const char* style;
        int forecastDays;
        int shownDays;
        bool symbol;
        const char* caption;
    } cases[] = {
        {DockEdge::bottom, "forecast", 7, 3, false, "Berlin"},
        {DockEdge::left, "forecast", 7, 3, false, "Berlin"},
        {DockEdge::bottom, "forecast", 2, 1, false, "Berlin"},
        {DockEdge::right, "forecast", 1, 0, false, "Berlin"},
        {DockEdge::bottom, "current", 7, 0, true, "Berlin"},
        {DockEdge::left, "conditions", 7, 0, true, "Clear"},
        {DockEdge::bottom, "no-such-style", 7, 0, true, "Berlin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + std::to_string(c.forecastDays));
        WidgetContext shown = context(c.edge, "current");
        // Only the id is replaced, so that an unknown one reaches the tile as it stands. The size
        // remains the one worked out for "current".
        shown.style.id = QString::fromLatin1(c.style);
        WeatherWidget* view = tile(shown);
        http.answerRequest(http.requests.size() - 1, 200, forecastWithDays(c.forecastDays));
        EXPECT_EQ(view->symbol() != nullptr, c.symbol);
        EXPECT_EQ(view->readout()->caption(), c.caption);
        // Stops the test on a wrong count, because first() below would have nothing to read.
        ASSERT_EQ(view->dayHighs().size(), c.shownDays);
        if (c.shownDays > 0) {
            // Tomorrow first: 2024-05-02 is a Thursday with a high of 19.0.
            EXPECT_EQ(view->dayNames().first()->text(), "Thu");
            EXPECT_EQ(view->dayHighs().first()->text(), QString::fromUtf8("19°"));
            EXPECT_EQ(view->daySymbols().first()->symbol(), "cloud.rain.fill");
        }
        // The tile goes before time moves on, so it is no longer registered when the interval runs
        // out and cannot ask for a request of its own.
        window.reset();
        // A new place for the next case, so that each fetches afresh.
        scheduler.advance(WeatherService::refreshInterval);
    }
}

TEST_F(WeatherWidgetTest, EveryStyleReadsWholeOnEveryEdge)
{
    for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
        for (const char* style : {"current", "conditions", "forecast"}) {
            const QString name = rawName(edge) + u'-' + QString::fromLatin1(style);
            SCOPED_TRACE(name.toStdString());
            WeatherWidget* view = tile(context(edge, style));
            http.answerRequest(http.requests.size() - 1, 200, fixture("forecast.json"));
            // Delivers the posted layout requests, so that the measurements below see final
            // geometries.
            QApplication::sendPostedEvents();
            // The caption is optional and is dereferenced here, so each of these styles must have
            // one.
            const QStringList texts {view->readout()->title(), *view->readout()->caption()};
            // The sun is yellow, too light for the ink test of the glyph: its frame is checked instead.
            EXPECT_EQ(testing::cutParts(*view, *view->readout(), texts, nullptr), QStringList());
            // Null for the forecast style, which shows a symbol for each day instead.
            if (SymbolView* symbol = view->symbol()) {
                EXPECT_GE(symbol->width(), symbol->sizeHint().width());
                EXPECT_GE(symbol->height(), symbol->sizeHint().height());
                // mapTo() turns the symbol's corner into the tile's coordinates; a frame reaching
                // over the tile's edge would fail here although its size is sufficient.
                EXPECT_TRUE(view->rect().contains(QRect(symbol->mapTo(view, QPoint()), symbol->size())));
            }
            for (const ElidedLabel* label : view->dayNames() + view->dayHighs()) {
                // A label that had to shorten its text would show something other than its full
                // text.
                EXPECT_EQ(label->shownText(), label->text());
                EXPECT_TRUE(view->rect().contains(QRect(label->mapTo(view, QPoint()), label->size())));
            }
            saveSnapshot(renderWidget(*view, Qt::white), name);
            window.reset();
            scheduler.advance(WeatherService::refreshInterval);
        }
    }
}

// In German a condition's name ("Teilweise bewölkt") takes both caption lines on a side Dock: the
// readout is as high as its lines, and every line is drawn whole inside the tile.
TEST_F(WeatherWidgetTest, ConditionsReadWholeInGermanOnSideDocks)
{
    // The catalogue and the locale must both be in place before a tile is built, so that its texts
    // come out in German from the start.
    QTranslator german;
    ASSERT_TRUE(loadGermanCatalogue(german));
    const ScopedLocale locale("de_DE");
    QCoreApplication::installTranslator(&german);
    QJsonObject root = QJsonDocument::fromJson(fixture("forecast.json")).object();
    QJsonObject current = root.value("current").toObject();
    current.insert("weather_code", 2); // partly cloudy
    root.insert("current", current);
    const QByteArray cloudy = QJsonDocument(root).toJson();
    // Gathers the cut texts of all six combinations of edge and unit, so that one run reports
    // every bad size and not just the first.
    QStringList cut;
    for (const DockEdge edge : {DockEdge::left, DockEdge::right}) {
        for (const double unit : {32.0, 48.0, 64.0}) {
            WeatherWidget* view = tile(widgetContext(WidgetKind::weather, edge, unit,
                pelvane::style(WidgetKind::weather, QStringLiteral("conditions")), berlin));
            http.answerRequest(http.requests.size() - 1, 200, cloudy);
            QApplication::sendPostedEvents();
            EXPECT_EQ(view->readout()->caption(), QStringLiteral("Teilweise bewölkt"));
            for (const QString& text : testing::cutTexts(*view))
                cut << QStringLiteral("%1 %2: %3").arg(rawName(edge)).arg(unit).arg(text);
            saveSnapshot(
                renderWidget(*view, Qt::white), QStringLiteral("%1-%2").arg(rawName(edge)).arg(unit));
            window.reset();
            scheduler.advance(WeatherService::refreshInterval);
        }
    }
    // Taken out before the check, so that the tests that follow read English again.
    QCoreApplication::removeTranslator(&german);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

TEST_F(WeatherWidgetTest, FahrenheitConvertsTheTemperatureAndTheHighs)
{
    QMap<QString, QString> settings = berlin;
    settings.insert("unit", "f");
    WeatherWidget* view = tile(context(DockEdge::bottom, "forecast", settings));
    http.answerRequest(0, 200, fixture("forecast.json"));
    // 19.0 °C makes 19 × 1.8 + 32 = 66.2, shown as 66°. The setting is applied to the title and to
    // the daily highs alike, while the fixture stays in Celsius.
    EXPECT_EQ(view->readout()->title(), QString::fromUtf8("66°"));
    EXPECT_EQ(view->dayHighs().at(0)->text(), QString::fromUtf8("66°"));
    EXPECT_EQ(view->dayHighs().at(1)->text(), QString::fromUtf8("61°"));
}

TEST(WeatherSky, Tints)
{
    // By night, code 2 shares the tint of code 0, while 3 by night and 48 by day have the same
    // grey. The codes 100 and -1 have no tint of their own and get that of 61, so an unexpected
    // code still gives a usable colour.
    const struct {
        int code;
        bool isDay;
        QColor tint;
    } cases[] = {
        {0, true, QColor::fromRgbF(0.24f, 0.56f, 0.96f)},
        {0, false, QColor::fromRgbF(0.22f, 0.24f, 0.56f)},
        {2, false, QColor::fromRgbF(0.22f, 0.24f, 0.56f)},
        {3, false, QColor::fromRgbF(0.55f, 0.55f, 0.55f)},
        {48, true, QColor::fromRgbF(0.55f, 0.55f, 0.55f)},
        {86, true, QColor::fromRgbF(0.6f, 0.78f, 0.96f)},
        {99, false, QColor::fromRgbF(0.38f, 0.32f, 0.52f)},
        {61, true, QColor::fromRgbF(0.3f, 0.42f, 0.62f)},
        {100, false, QColor::fromRgbF(0.3f, 0.42f, 0.62f)},
        {-1, true, QColor::fromRgbF(0.3f, 0.42f, 0.62f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(WeatherWidget::skyTint(c.code, c.isDay), c.tint);
    }
}

TEST(WeatherTemperatureRange, BarsStayOnTheirTrack)
{
    using Bar = TemperatureRange::Bar;
    // A bar starts at its share of the whole range: (12 - 10) / 10 × 100 = 20, and is (16 - 12) /
    // 10 × 100 = 40 wide. It is never narrower than 6, and to keep that width it is moved back at
    // the end: 19.9 would start at 99 but starts at 94. On a track of 4 the start would be 4 - 6 =
    // -2 and is held at 0. A range without span starts at 0, with no division by zero.
    const struct {
        const char* name;
        double low, high, lowest, highest, width;
        Bar bar;
    } cases[] = {
        {"within", 12, 16, 10, 20, 100, {20, 40}},
        {"a point", 15, 15, 10, 20, 100, {50, 6}},
        {"no span", 10, 10, 10, 10, 100, {0, 6}},
        {"past the end", 19.9, 20, 10, 20, 100, {94, 6}},
        {"a track narrower than the bar", 15, 15, 10, 20, 4, {0, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bar bar = TemperatureRange::bar(c.low, c.high, c.lowest, c.highest, c.width);
        EXPECT_DOUBLE_EQ(bar.x, c.bar.x);
        EXPECT_DOUBLE_EQ(bar.width, c.bar.width);
    }
}

TEST(WeatherWeekdays, InTheLanguageShown)
{
    // The name follows the locale passed in, including its spelling: German abbreviates with a
    // full stop. A date that cannot be read gives an empty name.
    const WeatherForecast::Day thursday {"2024-05-02", 20, 10, 0};
    EXPECT_EQ(WeatherWidget::weekdayName(thursday, QLocale(QLocale::English)), "Thu");
    EXPECT_EQ(WeatherWidget::weekdayName(thursday, QLocale(QLocale::German)), "Do.");
    EXPECT_EQ(WeatherWidget::weekdayName({"soon", 20, 10, 0}, QLocale(QLocale::English)), "");
}

TEST_F(WeatherWidgetTest, APlaceChangeWhileShownMovesTheRegistrationOnce)
{
    WeatherWidget* view = tile(context(DockEdge::bottom, "current"));
    // Kept as a copy, because the tile's own location changes below and the old key is still
    // needed to look for a leftover registration.
    const WeatherLocation first = view->location();
    ASSERT_EQ(service.clients(first.key()), 1);
    ASSERT_EQ(http.requests.size(), 1);

    // A located place comes as four writes in one turn.
    WidgetContext moved = view->context();
    for (const auto& [key, value] :
        {std::pair {"place", "Kaufungen"}, {"lat", "51.2291"}, {"lon", "9.5235"}, {"currentLocation", "1"}}) {
        // After the first write the context pairs Kaufungen with Berlin's coordinates. A tile that
        // followed every write at once would ask for such half-changed places.
        moved.item.settings.insert(key, value);
        view->setContext(moved);
    }
    // The move happens here, in the event loop, after all four writes. That is why one further
    // request is enough, two in all.
    QCoreApplication::processEvents();
    EXPECT_EQ(service.clients(first.key()), 0);
    ASSERT_TRUE(view->attached());
    EXPECT_EQ(view->attached()->place, "Kaufungen");
    EXPECT_EQ(service.clients(view->attached()->key()), 1);
    ASSERT_EQ(http.requests.size(), 2);
    EXPECT_EQ(QUrlQuery(http.requests.last().url).queryItemValue("latitude"), "51.2291");
    EXPECT_EQ(QUrlQuery(http.requests.last().url).queryItemValue("longitude"), "9.5235");

    // The Dock fading out and back asks nothing, even for a failed place.
    http.answerRequest(1, 500, "");
    // Concealing is not hiding: the registration stays, and so revealing the Dock does not count
    // as a new client that would need data.
    WindowConcealment::of(*window).setConcealed(true);
    WindowConcealment::of(*window).setConcealed(false);
    EXPECT_EQ(http.requests.size(), 2);
    EXPECT_EQ(service.clients(view->attached()->key()), 1);

    // Hidden: the registration goes; gone: nothing is left behind.
    const QString key = view->attached()->key();
    view->hide();
    EXPECT_EQ(service.clients(key), 0);
    view->show();
    EXPECT_EQ(service.clients(key), 1);
    // Destroys the tile along with its window, so view must not be used from here on. With its
    // last client gone the service also stops refreshing.
    window.reset();
    EXPECT_EQ(service.clients(key), 0);
    EXPECT_FALSE(service.isRefreshing());
}

} // namespace
} // namespace pelvane
