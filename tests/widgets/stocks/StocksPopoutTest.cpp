/*
 * Drives a stocks popout end to end, from the item's settings through the controller to the texts,
 * tints and client counts it shows, without a network. A test picks the scripted answers, opens
 * the popout, then changes settings or sends mouse events and reads the widgets back. Requests
 * wait in the fake HTTP client until they are answered, so states before an answer can be checked
 * too. The service's count of clients per symbol is the shared state that several tests watch: it
 * must follow what is on screen and return to zero. Widgets go through deferred deletion, so those
 * checks flush posted events first.
 */
#include "widgets/stocks/StocksPopout.h"
#include "widgets/stocks/StockDetail.h"
#include "widgets/stocks/StockListRow.h"
#include "widgets/stocks/StocksMenu.h"

#include "core/stocks/Stocks.h"
#include "support/ScopedLocale.h"
#include "support/ScopedTimeZone.h"
#include "widgets/kit/PopoutSegments.h"
#include "widgets/popout/PopoutButton.h"
#include "widgets/popout/PopoutIconButton.h"
#include "widgets/popout/PopoutNavigation.h"
#include "widgets/popout/PopoutRoot.h"
#include "widgets/stocks/StockDetailChart.h"
#include "widgets/stocks/StocksFixtures.h"
#include "widgets/stocks/StocksService.h"
#include "widgets/stocks/StocksSettings.h"
#include "widgets/system/SystemTileClicksTest.h"

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

using Settings = QMap<QString, QString>;

// A stocks item's popout opened by the application's controller, over a service whose HTTP client
// answers when the test lets it: AAPL rises 1.2 from 97.56, others sit at 42 against 40.
class StocksPopoutTest : public SystemTileClicksTest<WidgetKind::stocks> {
protected:
    // The body runs after the members are built, so the service already exists when it becomes the
    // shared one. The script captures nothing and can be replaced by a test, as long as that
    // happens before open(), which already answers the first requests.
    StocksPopoutTest()
    {
        StocksService::setShared(&service);
        http.script = [](const HttpRequest& request) -> std::optional<HttpClient::Result> {
            const QString symbol = requestedSymbol(request);
            // Last price 98.76 against a previous close of 97.56 gives +1.20, and 1.20 / 97.56 is
            // +1.23%. The last close equals the price, so hovering the right end of the chart
            // reads 98.76 as well.
            if (symbol == u"AAPL")
                return FakeHttpClient::response(200, chartBody(symbol, 98.76, 97.56, {97, 98, 96, 98.76}));
            return FakeHttpClient::response(200, chartBody(symbol, 42, 40));
        };
    }
    ~StocksPopoutTest() override
    {
        // The order matters. The popout is closed and its deferred deletion carried out while the
        // service, a member destroyed after this body, is still alive and still shared; then the
        // shared pointer is cleared so that it doesn't dangle into the next test. The controller
        // comes from the base class and outlives this class's members, so it can't be left to
        // close the popout later.
        controller.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StocksService::setShared(nullptr);
    }

    // Opens the popout of a new item with these settings.
    PopoutView* open(const char* style, Settings settings)
    {
        // The style argument wins over a "style" entry already in the settings, since insert()
        // replaces the value of an existing key.
        settings.insert(QStringLiteral("style"), QString::fromLatin1(style));
        item = widgetItem(WidgetKind::stocks, settings);
        // Replacing the model destroys the one from an earlier open(), so a test that opens
        // several popouts closes the previous one first.
        own = makeModel({item});
        controller.show(WidgetContext::make(*own->layout().findItem(item.id), *own));
        // Answers what the popout has just asked for, so callers normally see loaded quotes. With
        // a null script the requests stay pending.
        http.answerScripted();
        // Null when nothing was shown. The callers' dynamic_cast passes null on, and their
        // ASSERT_NE stops the test there.
        return controller.root() ? controller.root()->view() : nullptr;
    }
    // Changes one setting of the open item through the model, the way an edit reaches an open
    // popout. Passing std::nullopt leaves the key missing.
    void set(const QString& key, std::optional<QString> value) { own->setSetting(value, key, item.id); }
    // Sends a press and a release at the same local point, both delivered before the call returns.
    // The release has an empty button set because the left button is no longer held by then.
    static void clickAt(QWidget& widget, QPointF at)
    {
        QMouseEvent press(
            QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton, {}, {});
        QCoreApplication::sendEvent(&widget, &release);
    }

    // Fixes the decimal point and the wording of numbers, which the tests compare as exact text.
    ScopedLocale english {"en_US"};
    FakeHttpClient http;
    // Declared after the HTTP client it is built on, so it is destroyed before it. Swapping the
    // two would hand the service a client that isn't constructed yet.
    StocksService service {clock, scheduler, http, QString::fromLatin1(Stocks::defaultBase)};
    DockItem item;
    std::unique_ptr<DockModel> own;
};

// Covers the choice of layout: the "stock" style shows a single symbol however many are listed,
// and a watchlist of one symbol falls back to the same layout. Longer watchlists get rows, up to
// eight.
TEST_F(StocksPopoutTest, LayoutByStyleAndList)
{
    const struct {
        const char* style;
        const char* symbols;
        int rows; // 0: the single layout
    } cases[] = {
        {"watchlist", "aapl", 0},
        {"watchlist", "aapl msft", 2},
        {"stock", "a b c d e", 0},
        {"watchlist", "a b c d e f g h i j", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + c.symbols);
        auto* popout = dynamic_cast<StocksPopout*>(open(c.style, {{"symbols", c.symbols}}));
        ASSERT_NE(popout, nullptr);
        EXPECT_EQ(popout->rows().size(), c.rows);
        EXPECT_EQ(popout->detail() == nullptr, c.rows > 0);
        // Ten symbols were given and eight rows are shown. The eighth, H, holds a client while the
        // ninth, I, has none, so symbols cut from the list aren't held either.
        if (c.rows == 8) {
            EXPECT_EQ(service.clients("H"), 1);
            EXPECT_EQ(service.clients("I"), 0);
        }
        if (c.rows == 0) {
            EXPECT_EQ(
                popout->detail()->symbol(), Stocks::parseSymbols(QString::fromLatin1(c.symbols)).first());
        }
        // The widgets must be really gone before the next case and before the final counts. Naming
        // the DeferredDelete type delivers those events here, without a running event loop.
        controller.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(service.clients("A"), 0);
    EXPECT_EQ(service.clients("AAPL"), 0);
}

// Walks one open popout through a symbol change, a style change and a list change. A symbol that
// stays on screen must end at exactly one client: 2 would mean an old holder never let go, 0 that
// a release took the new holder's claim.
TEST_F(StocksPopoutTest, ANewListOrStyleWhileOpenKeepsTheCountsBalanced)
{
    auto* popout = dynamic_cast<StocksPopout*>(open("stock", {{"symbols", "aapl"}}));
    ASSERT_NE(popout, nullptr);
    StockDetail* detail = popout->detail();
    EXPECT_EQ(service.clients("AAPL"), 1);
    // The single layout's symbol changes under the open page: the page itself swaps what it holds.
    set("symbols", QStringLiteral("msft"));
    EXPECT_EQ(popout->detail(), detail);
    EXPECT_EQ(detail->symbol(), QStringLiteral("MSFT"));
    EXPECT_EQ(service.clients("AAPL"), 0);
    EXPECT_EQ(service.clients("MSFT"), 1);
    // Another style switches the layout in place.
    set("symbols", QStringLiteral("msft nvda"));
    set("style", QStringLiteral("watchlist"));
    // The view is the same object as before, so the pointer taken at the start stays valid across
    // the change of style.
    EXPECT_EQ(controller.root()->view(), popout);
    EXPECT_EQ(popout->rows().size(), 2);
    EXPECT_EQ(service.clients("MSFT"), 1);
    EXPECT_EQ(service.clients("NVDA"), 1);
    set("symbols", QStringLiteral("nvda tsla"));
    // MSFT leaves the list, TSLA joins it and NVDA is in both, so one change exercises release,
    // acquire and keep.
    EXPECT_EQ(service.clients("MSFT"), 0);
    EXPECT_EQ(service.clients("NVDA"), 1);
    EXPECT_EQ(service.clients("TSLA"), 1);
    controller.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(service.clients("NVDA"), 0);
    EXPECT_EQ(service.clients("TSLA"), 0);
}

TEST_F(StocksPopoutTest, RowsShowNamesPricesAndBadges)
{
    // NONE has no previous close and ZERO has one of 0, two cases without a usable percentage.
    // Other symbols get the stored answers.
    http.script = [](const HttpRequest& request) -> std::optional<HttpClient::Result> {
        const QString symbol = requestedSymbol(request);
        if (symbol == u"NONE")
            return FakeHttpClient::response(200, chartBody(symbol, 5, std::nullopt));
        if (symbol == u"ZERO")
            return FakeHttpClient::response(200, chartBody(symbol, 5, 0));
        return FakeHttpClient::response(
            200, stocksFixture(symbol == u"EURUSD=X" ? "eurusd-1d.json" : "aapl-1d.json"));
    };
    auto* popout = dynamic_cast<StocksPopout*>(
        open("watchlist", {{"symbols", "aapl eurusd=x none zero"}, {"names", "AAPL=<b>Apple</b>"}}));
    ASSERT_NE(popout, nullptr);
    const auto& rows = popout->rows();
    ASSERT_EQ(rows.size(), 4);
    // The markup comes back literally, so a name typed by the user is treated as plain text.
    EXPECT_EQ(rows[0]->nameText(), QStringLiteral("<b>Apple</b>"));
    EXPECT_EQ(rows[0]->subtitleText(), QStringLiteral("Apple Inc."));
    EXPECT_EQ(rows[1]->subtitleText(), QStringLiteral("EUR/USD"));
    EXPECT_EQ(rows[2]->subtitleText(), QStringLiteral("USD")); // no name: the currency
    EXPECT_EQ(rows[0]->priceText(), QStringLiteral("212.49"));
    // Agrees with the -1.75 checked at the end: the previous close is 212.49 + 1.75 = 214.24, and
    // 1.75 / 214.24 rounds to 0.82%.
    EXPECT_EQ(rows[0]->badgeText(), QStringLiteral("-0.82%"));
    EXPECT_EQ(rows[0]->badgeTint(), StocksSettings::loss());
    EXPECT_EQ(rows[2]->badgeText(), QStringLiteral("--"));
    EXPECT_EQ(rows[2]->badgeTint(), SystemColors::secondaryLabel());
    EXPECT_EQ(rows[3]->badgeTint(), SystemColors::secondaryLabel());

    set("priceDisplay", QStringLiteral("price"));
    // Asks for the rows again after the setting changed instead of relying on those fetched
    // before. No badge at all is std::nullopt, which differs from the "--" of a badge without a
    // value.
    for (StockListRow* row : popout->rows())
        EXPECT_EQ(row->badgeText(), std::nullopt);
    set("priceDisplay", QStringLiteral("change"));
    EXPECT_EQ(popout->rows()[0]->badgeText(), QStringLiteral("-1.75"));
}

TEST_F(StocksPopoutTest, ARowPushesItsDetailAndTheListLetsGoMeanwhile)
{
    auto* popout = dynamic_cast<StocksPopout*>(
        open("watchlist", {{"symbols", "aapl msft"}, {"names", "MSFT=Micro & Soft"}}));
    ASSERT_NE(popout, nullptr);
    EXPECT_EQ(service.clients("AAPL"), 1);
    StockListRow* row = popout->rows()[1];
    clickAt(*row, QPointF(row->width() / 2.0, row->height() / 2.0));
    PopoutNavigation* navigation = controller.navigation();
    ASSERT_EQ(navigation->pages().size(), 1);
    EXPECT_EQ(navigation->pages().first().title, QStringLiteral("Micro & Soft"));
    // The pushed page is looked up as the view after posted events have been delivered; the
    // navigation's own list of pages is already up to date before that.
    QCoreApplication::sendPostedEvents();
    auto* page = dynamic_cast<StockDetail*>(controller.root()->view());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->symbol(), QStringLiteral("MSFT"));
    EXPECT_EQ(page->nameText(), QStringLiteral("Micro & Soft"));
    // The covered list releases its symbols: AAPL drops to 0, and MSFT stays at 1 because the
    // detail page holds it instead of the row. After the pop the list holds both again.
    EXPECT_EQ(service.clients("AAPL"), 0);
    EXPECT_EQ(service.clients("MSFT"), 1);
    navigation->pop();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(service.clients("AAPL"), 1);
    EXPECT_EQ(service.clients("MSFT"), 1);
}

TEST_F(StocksPopoutTest, OpenStocksOpensTheApplicationAndCloses)
{
    for (const char* style : {"watchlist", "stock"}) {
        SCOPED_TRACE(style);
        auto* popout = dynamic_cast<StocksPopout*>(open(style, {{"symbols", "aapl msft"}}));
        ASSERT_NE(popout, nullptr);
        popout->openButton()->click();
        EXPECT_EQ(
            workspace.openedApplications.last(), QStringLiteral("file:///System/Applications/Stocks.app"));
        // The click itself must have closed the popout, as the test doesn't call close() here. The
        // flush that follows clears it away before the next style is opened.
        EXPECT_FALSE(controller.isShowing(item.id));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Where there is no Stocks application there is no button that would do nothing.
    workspace.missingApplications.insert(QString::fromLatin1(StocksMenu::stocksApplication));
    auto* without = dynamic_cast<StocksPopout*>(open("watchlist", {{"symbols", "aapl msft"}}));
    ASSERT_NE(without, nullptr);
    EXPECT_EQ(without->openButton(), nullptr);
}

TEST_F(StocksPopoutTest, DetailRangesReadoutsAndComparison)
{
    const ScopedTimeZone zone("UTC");
    auto* popout = dynamic_cast<StocksPopout*>(open("stock", {{"symbols", "aapl"}, {"chartRange", "1D"}}));
    ASSERT_NE(popout, nullptr);
    StockDetail* detail = popout->detail();
    EXPECT_EQ(detail->range(), StockRange::oneDay);
    EXPECT_EQ(detail->valueText(), QStringLiteral("98.76"));
    EXPECT_EQ(detail->moveText(), QStringLiteral("+1.20  (+1.23%)"));
    EXPECT_EQ(detail->moveDetail(), QStringLiteral("Today"));

    // Hover at both ends, then drag either way: the same comparison.
    QMouseEvent move(QEvent::MouseMove, QPointF(0, 50), QPointF(0, 50), Qt::NoButton, {}, {});
    // The chart's closes are 97, 98, 96 and 98.76. Position 0 picks the first and position 292 the
    // last.
    QCoreApplication::sendEvent(detail->tracking(), &move);
    EXPECT_EQ(detail->valueText(), QStringLiteral("97.00"));
    EXPECT_EQ(detail->moveDetail(), QString()); // no timestamps in this answer
    QMouseEvent end(QEvent::MouseMove, QPointF(292, 50), QPointF(292, 50), Qt::NoButton, {}, {});
    QCoreApplication::sendEvent(detail->tracking(), &end);
    EXPECT_EQ(detail->valueText(), QStringLiteral("98.76"));

    QStringList comparisons;
    for (const auto& [from, to] : {std::pair {0.0, 292.0}, std::pair {292.0, 0.0}}) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(from, 50), QPointF(from, 50), Qt::LeftButton,
            Qt::LeftButton, {});
        QCoreApplication::sendEvent(detail->tracking(), &press);
        // A move has no button that caused it, hence NoButton, but it reports the left button as
        // held. That is what makes it a drag and not a hover.
        QMouseEvent drag(
            QEvent::MouseMove, QPointF(to, 50), QPointF(to, 50), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(detail->tracking(), &drag);
        // Read before the release, while the comparison is still in force.
        comparisons << detail->moveText() + u'|' + detail->moveDetail() + u'|' + detail->valueText();
        QMouseEvent release(
            QEvent::MouseButtonRelease, QPointF(to, 50), QPointF(to, 50), Qt::LeftButton, {}, {});
        QCoreApplication::sendEvent(detail->tracking(), &release);
    }
    // From 97 to 98.76 is +1.76, and 1.76 / 97 is +1.81%. Dragging right to left gives the same
    // text and not a loss, so the ends are taken in chart order. The dash stands alone because the
    // answer has no times to put around it.
    EXPECT_EQ(
        comparisons, (QStringList {"+1.76  (+1.81%)| \u2013 |98.76", "+1.76  (+1.81%)| \u2013 |98.76"}));

    // The pointer leaves: the day's move again.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(detail->tracking(), &leave);
    EXPECT_EQ(detail->moveText(), QStringLiteral("+1.20  (+1.23%)"));

    // Five days: written, asked for once, with its interval.
    const qsizetype before = http.requests.size();
    detail->rangePicker()->segments()[1]->click();
    EXPECT_EQ(own->layout().findItem(item.id)->settings.value("chartRange"), QStringLiteral("5d"));
    QCoreApplication::sendPostedEvents();
    // Exactly one request more, although the click both changes the page's range and writes the
    // setting the page is built from.
    ASSERT_EQ(http.requests.size(), before + 1);
    EXPECT_TRUE(http.requests.last().url.toEncoded().endsWith("/AAPL?range=5d&interval=15m"));
    EXPECT_EQ(detail->valueText(), QStringLiteral("Loading…"));
    EXPECT_EQ(detail->refreshOpacity(), StockDetail::loadingOpacity);
    detail->refreshButton()->click(); // dimmed, still a button, but nothing more while loading
    EXPECT_EQ(http.requests.size(), before + 1);
    http.answerScripted();
    EXPECT_EQ(detail->refreshOpacity(), 1);
    EXPECT_EQ(detail->moveDetail(), QStringLiteral("Past 5 days"));

    // One day chosen when the setting is missing is written all the same.
    set("chartRange", std::nullopt);
    // With the setting missing the page already shows one day, so this click picks the range that
    // is current. It must still be stored.
    detail->rangePicker()->segments()[0]->click();
    EXPECT_EQ(own->layout().findItem(item.id)->settings.value("chartRange"), QStringLiteral("1d"));
}

TEST_F(StocksPopoutTest, ARowBeforeAnyQuoteAndAfterAFailure)
{
    // Without a script open() leaves the requests unanswered, which keeps the rows in their state
    // before any quote.
    http.script = nullptr;
    auto* popout = dynamic_cast<StocksPopout*>(open("watchlist", {{"symbols", "aapl msft"}}));
    ASSERT_NE(popout, nullptr);
    StockListRow* row = popout->rows()[1];
    EXPECT_EQ(row->subtitleText(), QStringLiteral(" ")); // keeps its height
    EXPECT_EQ(row->priceText(), QStringLiteral("--"));
    EXPECT_EQ(row->badgeText(), QStringLiteral("--"));
    EXPECT_EQ(row->badgeTint(), SystemColors::secondaryLabel());
    // Fails the pending MSFT request, and the assertion makes sure there was one. The price then
    // changes from "--", nothing known yet, to "No data".
    ASSERT_TRUE(http.answer(QStringLiteral("/MSFT"), FakeHttpClient::failure()));
    EXPECT_EQ(row->priceText(), QStringLiteral("No data"));
}

// A missing setting and an unknown word both give one day, so a stray value in the settings still
// opens a usable chart.
TEST_F(StocksPopoutTest, DetailRangeFromTheSetting)
{
    const struct {
        std::optional<QString> stored;
        StockRange range;
    } cases[] = {
        {std::nullopt, StockRange::oneDay},
        {"1D", StockRange::oneDay},
        {"weekly", StockRange::oneDay},
        {"5d", StockRange::fiveDays},
        {"5y", StockRange::fiveYears},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("none").toStdString());
        Settings settings {{"symbols", "aapl"}};
        if (c.stored)
            settings.insert(QStringLiteral("chartRange"), *c.stored);
        auto* popout = dynamic_cast<StocksPopout*>(open("stock", settings));
        ASSERT_NE(popout, nullptr);
        EXPECT_EQ(popout->detail()->range(), c.range);
        controller.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(StocksPopoutTest, DetailMoveLineWithoutPreviousCloseAndFromAZeroClose)
{
    http.script = [](const HttpRequest& request) -> std::optional<HttpClient::Result> {
        return FakeHttpClient::response(
            200, chartBody(requestedSymbol(request), 5, std::nullopt, {0, 2, 4, 5}));
    };
    auto* popout = dynamic_cast<StocksPopout*>(open("stock", {{"symbols", "zero"}}));
    ASSERT_NE(popout, nullptr);
    StockDetail* detail = popout->detail();
    // Sends one mouse event at height 50 of the chart. Press and release name the left button as
    // their cause, a move names none; the caller passes the buttons held afterwards.
    const auto send = [&](QEvent::Type type, qreal x, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(x, 50), QPointF(x, 50),
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, {});
        QCoreApplication::sendEvent(detail->tracking(), &event);
    };
    // No previous close: the caption alone.
    EXPECT_EQ(detail->moveText(), QString());
    EXPECT_EQ(detail->moveDetail(), QStringLiteral("Today"));
    // Pressed and dragged within one close: no comparison, and no hover either.
    send(QEvent::MouseButtonPress, 0, Qt::LeftButton);
    // Position 20 still falls on the first close, 0. The value stays at the latest price of 5.00,
    // where a hover would have read 0.00.
    send(QEvent::MouseMove, 20, Qt::LeftButton);
    EXPECT_EQ(detail->moveText(), QString());
    EXPECT_EQ(detail->moveDetail(), QStringLiteral("Today"));
    EXPECT_EQ(detail->valueText(), QStringLiteral("5.00"));
    // From the close of 0 to the last: no percentage.
    send(QEvent::MouseMove, 292, Qt::LeftButton);
    // The same press at 0 is still held, so this compares the first close with the last: 5 - 0 is
    // +5.00. A percentage would divide by the starting close of 0, so "--" takes its place.
    EXPECT_EQ(detail->moveText(), QStringLiteral("+5.00  (--)"));
    EXPECT_EQ(detail->moveDetail(), QStringLiteral(" \u2013 "));
    EXPECT_EQ(detail->valueText(), QStringLiteral("5.00"));
    send(QEvent::MouseButtonRelease, 292, {});
}

} // namespace
