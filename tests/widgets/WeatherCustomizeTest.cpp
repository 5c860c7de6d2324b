/*
 * Drives the weather widget's settings panel against a real DockModel, with the network, location
 * and time under the test's control. Typing in the field starts a pause on the manual scheduler,
 * the request then waits in the fake HTTP client until the test answers it, and a pick writes
 * settings into the model. The model's layoutChanged signal closes the circle: the fixture records
 * what changed and hands the panel a new context. Requests are addressed by their index in the
 * order they were sent, so the order of searches within a test matters.
 */
#include "widgets/weather/WeatherCustomize.h"

#include "model/DockModelFixture.h"
#include "support/FixtureFile.h"
#include "support/SharedWeatherServices.h"
#include "widgets/kit/ActivityIndicator.h"
#include "widgets/kit/CustomizeToggle.h"
#include "widgets/kit/PopoutListButton.h"
#include "widgets/kit/PopoutSegments.h"
#include "widgets/kit/PopoutSwitch.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/weather/PlaceSearch.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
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

// Three places: whole degrees, a longitude west of Greenwich, a latitude just north of the equator;
// the second with neither region nor country, the third named as markup.
const QByteArray threePlaces = R"({"results": [
    {"id": 1, "name": "Alpha", "latitude": 13, "longitude": -0.1275, "admin1": "Region", "country": "Land"},
    {"id": 2, "name": "Beta", "latitude": 1e-05, "longitude": 100},
    {"id": 3, "name": "<b>x</b>", "latitude": 1, "longitude": 2, "country": "<i>y</i>"}]})";

// The weather panel of an item in a model, handed a new context after every write as the popout
// does; every write is recorded as "key=value" ("key-" for a removal).
class WeatherCustomizeTest : public DockModelTest, protected SharedWeatherServices {
protected:
    // Base classes are built in the order they are listed, so DockModelTest is complete before
    // SharedWeatherServices is given the clock and scheduler.
    WeatherCustomizeTest()
        : SharedWeatherServices(clock, scheduler)
    { }

    // Builds a new model and page from the stored settings. A test that calls this more than once
    // resets the page first, so that no old page is left when its model is replaced.
    WeatherCustomize& open(QMap<QString, QString> stored)
    {
        item = widgetItem(WidgetKind::weather, std::move(stored));
        model = makeModel({item});
        // The baseline for the comparison below; without it the stored settings would be recorded
        // as writes at the first change.
        seen = item.settings;
        page = std::make_unique<WeatherCustomize>(WidgetContext::make(item, *model), &service);
        // The page is the connection's context object, so the recording stops when the page is
        // destroyed. Each signal is compared with the settings noted at the one before. A QMap
        // iterates in key order, so keys changed within one signal would be noted as lat, lon,
        // place; an expected order of place, lat, lon therefore also demands a separate signal for
        // each write.
        QObject::connect(model.get(), &DockModel::layoutChanged, page.get(), [this] {
            const QMap<QString, QString> now = settings();
            for (auto it = now.begin(); it != now.end(); ++it) {
                if (!seen.contains(it.key()) || seen.value(it.key()) != it.value())
                    writes << it.key() + u'=' + it.value();
            }
            for (auto it = seen.begin(); it != seen.end(); ++it) {
                if (!now.contains(it.key()))
                    writes << it.key() + u'-';
            }
            // Updated before the page gets its context: should setContext write something itself,
            // the nested signal would then report just that change and not repeat these.
            seen = now;
            // Looks the item up again because the fixture's own copy keeps the settings it was
            // opened with.
            page->setContext(WidgetContext::make(*model->layout().findItem(item.id), *model));
        });
        page->resize(292, 400);
        page->show();
        return *page;
    }
    QMap<QString, QString> settings() const { return model->layout().findItem(item.id)->settings; }
    void type(const QString& text) { page->field()->setText(text); }
    // Types `text` and lets the pause pass, so that its request goes out.
    void search(const QString& text)
    {
        type(text);
        scheduler.advance(PlaceSearch::debounce);
    }
    QStringList shownRows() const
    {
        QStringList titles;
        // Hidden rows are skipped, so a row object that stays in the list without a result to show
        // does not count.
        for (const PopoutListButton* row : page->resultRows()) {
            if (!row->isHidden())
                titles << row->title();
        }
        return titles;
    }
    void answerLast(QByteArray body = threePlaces)
    {
        // Uses the last index because requests pile up over the rounds of a test. That request
        // must still be unanswered.
        http.answerRequest(http.requests.size() - 1, 200, std::move(body));
    }
    bool spinning() const { return !page->spinner()->isHidden(); }
    QString nameQuery(qsizetype index) const
    {
        // Fully decoded, so the comparison is with the text as typed and not with its
        // percent-encoded form.
        return QUrlQuery(http.requests.at(index).url).queryItemValue("name", QUrl::FullyDecoded);
    }

    DockItem item;
    std::unique_ptr<DockModel> model;
    std::unique_ptr<WeatherCustomize> page;
    QMap<QString, QString> seen;
    QStringList writes;
};

TEST_F(WeatherCustomizeTest, TypingAsksOnceAfterTheLastKeystrokeAndBlankTextAsksNothing)
{
    open({});
    EXPECT_EQ(page->footerLabel()->text(), "Current: Kassel");
    for (const char* text : {"B", "Be", "Ber", "Berl", "Berli"}) {
        type(QString::fromLatin1(text));
        scheduler.advance(50ms);
    }
    // 50 ms have already passed since the last keystroke, so this stops 1 ms short of the full
    // pause. The next 1 ms completes it, and one request goes out for the final text.
    scheduler.advance(PlaceSearch::debounce - 50ms - 1ms);
    EXPECT_TRUE(http.requests.isEmpty());
    scheduler.advance(1ms);
    ASSERT_EQ(http.requests.size(), 1);
    EXPECT_EQ(nameQuery(0), "Berli");
    http.answerRequest(0, 200, fixture("search-berlin.json"));
    EXPECT_EQ(shownRows(), (QStringList {"Berlin", "Berlin"}));

    // The rows must go at once, before any time passes. The second that follows shows that no
    // request was merely waiting for the pause.
    type(QStringLiteral("  \n "));
    EXPECT_TRUE(shownRows().isEmpty());
    scheduler.advance(1s);
    EXPECT_EQ(http.requests.size(), 1);
}

TEST_F(WeatherCustomizeTest, TheSpinnerShowsWhileAnyRequestIsOut)
{
    open({});
    EXPECT_FALSE(spinning());

    // Success and failure both end it.
    search(QStringLiteral("Berlin"));
    EXPECT_TRUE(spinning());
    http.answerRequest(0, 200, fixture("search-berlin.json"));
    EXPECT_FALSE(spinning());
    search(QStringLiteral("Offline"));
    EXPECT_TRUE(spinning());
    http.failRequest(1, "offline");
    EXPECT_FALSE(spinning());
    EXPECT_TRUE(shownRows().isEmpty());

    // An older search that ends while a newer one is out leaves it spinning.
    search(QStringLiteral("Pa"));
    // The two requests before have indexes 0 and 1, so "Pa" is 2 and "Paris" is 3. The answer to 2
    // arrives while 3 is out and must change neither the rows nor the spinner.
    search(QStringLiteral("Paris"));
    http.answerRequest(2, 200, fixture("search-sao-paulo.json"));
    EXPECT_TRUE(spinning());
    EXPECT_TRUE(shownRows().isEmpty());
    http.answerRequest(3, 200, fixture("search-none.json"));
    EXPECT_FALSE(spinning());

    // A search given up for an empty field spins until its answer, which is dropped.
    search(QStringLiteral("Berlin"));
    type(QString());
    EXPECT_TRUE(spinning());
    http.answerRequest(4, 200, fixture("search-berlin.json"));
    EXPECT_FALSE(spinning());
    EXPECT_TRUE(shownRows().isEmpty());
}

TEST_F(WeatherCustomizeTest, APickWritesTheRoundTripPlaceInOrderAndEmptiesTheSearch)
{
    const struct {
        const char* name;
        int row; // -1: Return in the field
        QStringList writes;
    } cases[] = {
        {"click", 0, {"place=Alpha", "lat=13.0", "lon=-0.1275", "currentLocation-"}},
        {"click", 1, {"place=Beta", "lat=1e-05", "lon=100.0", "currentLocation-"}},
        {"Return", -1, {"place=Alpha", "lat=13.0", "lon=-0.1275", "currentLocation-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.row));
        open({{"place", "Here"}, {"lat", "51.0000"}, {"lon", "9.0000"}, {"currentLocation", "1"}});
        // The target is where the switch is heading, 1 for on and 0 for off, so the check does not
        // depend on how far its animation has run.
        EXPECT_EQ(page->followToggle()->toggle()->motion().target(), 1);
        search(QStringLiteral("a"));
        answerLast();
        if (c.row < 0)
            QTest::keyClick(page->field(), Qt::Key_Return);
        else
            page->resultRows()[c.row]->click();
        EXPECT_EQ(writes, c.writes);
        EXPECT_TRUE(page->field()->text().isEmpty());
        EXPECT_TRUE(shownRows().isEmpty());
        EXPECT_EQ(page->footerLabel()->text(), "Current: " + settings().value("place"));
        EXPECT_EQ(page->followToggle()->toggle()->motion().target(), 0);
        page.reset();
        writes.clear();
    }
}

TEST_F(WeatherCustomizeTest, ReturnWithoutResultsDoesNothing)
{
    open({{"place", "Here"}, {"lat", "51.0"}, {"lon", "9.0"}});
    type(QStringLiteral("Nowhere"));
    // The first Return comes while the pause is still running, the second after an empty answer.
    // Neither has a result to pick, so nothing is written and the text stays.
    QTest::keyClick(page->field(), Qt::Key_Return);
    scheduler.advance(PlaceSearch::debounce);
    http.answerRequest(0, 200, fixture("search-none.json"));
    QTest::keyClick(page->field(), Qt::Key_Return);
    EXPECT_TRUE(writes.isEmpty());
    EXPECT_EQ(page->field()->text(), "Nowhere");
}

TEST_F(WeatherCustomizeTest, ResultsAreShownAsTextWithTheirSecondLine)
{
    open({});
    search(QStringLiteral("a"));
    answerLast();
    ASSERT_EQ(shownRows(), (QStringList {"Alpha", "Beta", "<b>x</b>"}));
    const QList<PopoutListButton*>& rows = page->resultRows();
    EXPECT_EQ(rows[0]->detail(), "Region, Land");
    // A place with neither region nor country keeps a blank second line, so the rows line up.
    EXPECT_TRUE(rows[1]->showsDetail());
    EXPECT_EQ(rows[2]->detail(), "<i>y</i>");

    // The footer too: a place named as markup stays text.
    rows[2]->click();
    EXPECT_EQ(page->footerLabel()->text(), "Current: <b>x</b>");
    // A QLabel left to detect the format itself would render the tags, and the name would show as
    // a bold x.
    EXPECT_EQ(page->footerLabel()->textFormat(), Qt::PlainText);
}

TEST_F(WeatherCustomizeTest, AtMostFiveResults)
{
    open({});
    search(QStringLiteral("Berlin"));
    QByteArray many = R"({"results": [)";
    for (int i = 1; i <= 7; ++i)
        many += QStringLiteral(R"(%1{"id": %2, "name": "P%2", "latitude": 1, "longitude": 2})")
                    .arg(i > 1 ? "," : "")
                    .arg(i)
                    .toUtf8();
    many += "]}";
    answerLast(many);
    EXPECT_EQ(shownRows(), (QStringList {"P1", "P2", "P3", "P4", "P5"}));
}

TEST_F(WeatherCustomizeTest, TheToggleIsOnOnlyOnceTheLookupHasWritten)
{
    open({{"place", "Here"}, {"lat", "1.0"}, {"lon", "2.0"}});
    PopoutSwitch* toggle = page->followToggle()->toggle();
    toggle->click();
    EXPECT_EQ(provider.locationRequests, 1);
    // A click alone must not move the switch. It follows the stored currentLocation key, which is
    // written once both the position and the name of its city have arrived.
    EXPECT_EQ(toggle->motion().target(), 0);
    EXPECT_TRUE(writes.isEmpty());

    provider.answer({{52.52, 13.405}});
    http.answerRequest(http.requests.size() - 1, 200, R"({"address": {"city": "Berlin"}})");
    // A position found this way is stored with four decimals, 13.405 as 13.4050, unlike the
    // shortest form used for a picked search result.
    EXPECT_EQ(writes, (QStringList {"place=Berlin", "lat=52.5200", "lon=13.4050", "currentLocation=1"}));
    EXPECT_EQ(toggle->motion().target(), 1);
    EXPECT_EQ(page->footerLabel()->text(), "Current: Berlin");

    // Off removes only the key; the place stays.
    writes.clear();
    toggle->click();
    EXPECT_EQ(writes, QStringList {"currentLocation-"});
    EXPECT_EQ(toggle->motion().target(), 0);
}

TEST_F(WeatherCustomizeTest, TheUnitIsReadByTheRuleAndBothSegmentsWrite)
{
    const struct {
        const char* stored; // none: no "unit"
        int selected;
    } cases[] = {{nullptr, 0}, {"c", 0}, {"F", 0}, {"f", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        QMap<QString, QString> stored;
        if (c.stored)
            stored.insert("unit", QString::fromLatin1(c.stored));
        open(stored);
        const QList<PopoutSegment*> segments = page->unitSegments()->segments();
        ASSERT_EQ(segments.size(), 2);
        EXPECT_EQ(page->unitSegments()->width(), WeatherCustomize::unitWidth);
        EXPECT_EQ(segments[0]->isSelected(), c.selected == 0);
        EXPECT_EQ(segments[1]->isSelected(), c.selected == 1);
        // Clicking the segment already selected still writes: with nothing stored this puts "c" in
        // the model, and a stored "F" becomes "c". The pointers in the list are used again after
        // each write, so a new context must keep the same segment objects.
        segments[c.selected]->click();
        EXPECT_EQ(settings().value("unit"), c.selected == 0 ? "c" : "f");
        segments[1 - c.selected]->click();
        EXPECT_EQ(settings().value("unit"), c.selected == 0 ? "f" : "c");
        EXPECT_TRUE(segments[1 - c.selected]->isSelected());
        page.reset();
    }
}

TEST_F(WeatherCustomizeTest, TheSearchAndTheFocusOutliveEachNewContext)
{
    open({});
    page->activateWindow();
    page->field()->setFocus();
    search(QStringLiteral("Berlin"));
    http.answerRequest(0, 200, fixture("search-berlin.json"));
    // Focus needs an active window, and activation arrives through the event loop, hence the wait
    // before relying on it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->field()->hasFocus(); }));

    // This write makes the fixture call setContext, so the checks below see the page after a new
    // context.
    page->unitSegments()->segments()[1]->click();
    EXPECT_EQ(settings().value("unit"), "f");
    EXPECT_EQ(page->field()->text(), "Berlin");
    EXPECT_EQ(shownRows(), (QStringList {"Berlin", "Berlin"}));
    EXPECT_TRUE(page->field()->hasFocus());

    // Leaving the page drops the answer still on its way.
    search(QStringLiteral("Paris"));
    // Request 1 is still unanswered when the page is destroyed. The answer that follows must not
    // reach the deleted page.
    page.reset();
    http.answerRequest(1, 200, fixture("search-berlin.json"));
    EXPECT_EQ(http.heldCount(), 0);
}

} // namespace
} // namespace pelvane
