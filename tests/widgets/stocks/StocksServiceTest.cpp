/*
 * Steps StocksService through loading, refreshing, failures, charts, symbol checks and searches
 * with a fake HTTP client and a clock moved by hand. A request stays held in the fake until a test
 * answers it, so the state during a load can be examined. An answer reaches the service's data
 * within the answering call, while outcomes that need no request, and the steps of a symbol check,
 * come on a later turn of the event loop, which settle() runs. Refresh passes come from advancing
 * or suspending the scheduler.
 */
#include "widgets/stocks/StocksService.h"

#include "core/stocks/Stocks.h"
#include "support/ManualScheduler.h"
#include "support/QtPrinters.h"
#include "widgets/stocks/StocksFixtures.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

using namespace std::chrono_literals;

class StocksServiceTest : public ::testing::Test {
protected:
    // Lets answers that come on the next turn arrive.
    static void settle() { QCoreApplication::processEvents(); }

    // Lists the requests still waiting for an answer. A symbol requested twice would appear twice,
    // so comparing the whole list also catches duplicate loads.
    QStringList heldSymbols() const
    {
        QStringList symbols;
        for (const HttpRequest& request : http.held())
            symbols.append(requestedSymbol(request));
        // A refresh walks the registered symbols in no fixed order.
        symbols.sort();
        return symbols;
    }

    // The symbol is enclosed by "/chart/" and "?", so that a search for A cannot hit the request
    // for AAPL.
    bool answerChart(const QString& symbol, double price, std::optional<double> previousClose = 100)
    {
        return http.answer(QStringLiteral("/chart/") + symbol + u'?',
            FakeHttpClient::response(200, chartBody(symbol, price, previousClose)));
    }

    ManualClock clock;
    ManualScheduler scheduler {clock};
    FakeHttpClient http;
    // Depends on the three members above, so it has to stay declared after them.
    StocksService service {clock, scheduler, http, QString::fromLatin1(Stocks::defaultBase)};
};

TEST_F(StocksServiceTest, FirstAttachLoadsEachSymbolOnceAndRefreshesEveryFiveMinutes)
{
    service.attach({"AAPL", "MSFT"});
    ASSERT_EQ(http.requests.size(), 2);
    // Read before the clock moves: later requests are added to the same list and may move its
    // elements.
    const HttpRequest& request = http.requests.first();
    EXPECT_EQ(request.url.toEncoded(),
        "https://query1.finance.yahoo.com/v8/finance/chart/AAPL?range=1d&interval=5m");
    EXPECT_EQ(request.headers, (QList<QPair<QByteArray, QByteArray>> {{"User-Agent", "Mozilla/5.0"}}));
    EXPECT_EQ(request.timeout, 15s);
    EXPECT_EQ(request.maximumBytes, 1024 * 1024);
    EXPECT_TRUE(service.isLoopArmed());

    ASSERT_TRUE(answerChart("AAPL", 101));
    ASSERT_TRUE(answerChart("MSFT", 402));
    EXPECT_EQ(service.quotes().value("AAPL").price, 101);

    // The period is exact: nothing at 299.999 s, both symbols at 300 s. The next pass finds both
    // still unanswered and leaves the total at 4; once they are answered, the pass after it brings
    // 6.
    scheduler.advance(300s - 1ms);
    EXPECT_EQ(http.requests.size(), 2);
    scheduler.advance(1ms);
    EXPECT_EQ(heldSymbols(), (QStringList {"AAPL", "MSFT"}));
    // The loop goes on while the symbols stay shown, one pass per period, never two requests at once.
    scheduler.advance(300s);
    EXPECT_EQ(http.requests.size(), 4);
    ASSERT_TRUE(answerChart("AAPL", 102));
    ASSERT_TRUE(answerChart("MSFT", 403));
    scheduler.advance(300s);
    EXPECT_EQ(http.requests.size(), 6);
}

TEST_F(StocksServiceTest, FreshQuotesAndRunningLoadsAreNotRequestedAgain)
{
    service.attach({"AAPL"});
    service.attach({"AAPL"}); // while its load runs
    EXPECT_EQ(http.requests.size(), 1);
    ASSERT_TRUE(answerChart("AAPL", 101));

    // These 10 s and the 290 s below add up to the 300 s at which the quote turns stale. At 10 s
    // it is still fresh, so this attach adds a client but no request.
    scheduler.advance(10s);
    service.attach({"AAPL"});
    EXPECT_EQ(http.requests.size(), 1);
    EXPECT_EQ(service.clients("AAPL"), 3);

    // One client is taken off for each time the symbol is listed, so three entries bring the count
    // from 3 to 0 and stop the loop.
    service.detach({"AAPL", "AAPL", "AAPL"});
    EXPECT_FALSE(service.isLoopArmed());
    EXPECT_EQ(scheduler.pendingCount(), 0);
    // Exactly five minutes after it was stored the quote is stale.
    scheduler.advance(290s);
    service.attach({"AAPL"});
    EXPECT_EQ(http.requests.size(), 2);
}

TEST_F(StocksServiceTest, AFailureKeepsTheOldQuoteAndIsClearedByTheNextSuccess)
{
    QSignalSpy changed(&service, &StocksService::quotesChanged);
    service.attach({"AAPL"});
    ASSERT_TRUE(answerChart("AAPL", 101));
    EXPECT_EQ(changed.size(), 1);

    // The bodies of the server error and the cut answer hold a price of 1, so accepting either by
    // mistake would replace the 101.
    const struct {
        const char* name;
        HttpClient::Result answer;
    } failures[] = {
        {"transport", FakeHttpClient::failure()},
        {"server error", FakeHttpClient::response(500, chartBody("AAPL", 1))},
        {"404 page", FakeHttpClient::response(404, "<html>Not found</html>")},
        {"cut body", FakeHttpClient::response(200, chartBody("AAPL", 1), true)},
        {"unknown", FakeHttpClient::response(404, stocksFixture("unknown-404.json"))},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.name);
        // The clock has not moved and the quote is still fresh: refresh() asks again regardless of
        // age.
        service.refresh();
        ASSERT_EQ(http.heldCount(), 1);
        http.answer(0, c.answer);
        EXPECT_EQ(service.quotes().value("AAPL").price, 101);
        EXPECT_TRUE(service.failures().contains("AAPL"));
    }
    // Only the first failure changed what the views show.
    EXPECT_EQ(changed.size(), 2);

    // The price stays 101, but removing the failure is a change in itself, so the count goes from
    // 2 to 3.
    service.refresh();
    ASSERT_TRUE(answerChart("AAPL", 101));
    EXPECT_FALSE(service.failures().contains("AAPL"));
    EXPECT_EQ(changed.size(), 3);
    // The same quote again changes nothing.
    service.refresh();
    ASSERT_TRUE(answerChart("AAPL", 101));
    EXPECT_EQ(changed.size(), 3);
}

TEST_F(StocksServiceTest, AnInvalidSymbolFailsWithoutARequest)
{
    // No request means no answer to wait for, so the failure is looked for after one turn of the
    // event loop.
    service.attach({QString(21, u'A')});
    EXPECT_EQ(http.requests.size(), 0);
    settle();
    EXPECT_TRUE(service.failures().contains(QString(21, u'A')));
}

TEST_F(StocksServiceTest, DetachLeavesDataAndRunningLoadsAlone)
{
    // Detaching a symbol that was never attached leaves its count at 0 and not below.
    service.detach({"IBM"});
    EXPECT_EQ(service.clients("IBM"), 0);
    service.attach({"AAPL"});
    // The load is still running here. Detaching does not cancel it, and its answer is stored
    // although no client is left.
    service.detach({"AAPL"});
    EXPECT_FALSE(service.isLoopArmed());
    ASSERT_TRUE(answerChart("AAPL", 101));
    EXPECT_EQ(service.quotes().value("AAPL").price, 101);
    // Twelve periods pass without a request, since the last detach disarmed the loop.
    scheduler.advance(1h);
    EXPECT_EQ(http.requests.size(), 1);
}

TEST_F(StocksServiceTest, RefreshSkipsSymbolsInFlight)
{
    service.attach({"AAPL", "MSFT"});
    ASSERT_TRUE(answerChart("MSFT", 400));
    // AAPL is still unanswered, so MSFT alone is requested again: 2 + 1 = 3.
    service.refresh();
    EXPECT_EQ(heldSymbols(), (QStringList {"AAPL", "MSFT"}));
    EXPECT_EQ(http.requests.size(), 3);
}

TEST_F(StocksServiceTest, ALoopPassSleptThroughComesOnWaking)
{
    service.attach({"AAPL"});
    ASSERT_TRUE(answerChart("AAPL", 101));
    // Two hours hold 24 periods, yet waking brings a single pass, from 1 request to 2. The next
    // one comes a full period later.
    scheduler.suspend(2h);
    EXPECT_EQ(http.requests.size(), 2);
    ASSERT_TRUE(answerChart("AAPL", 101));
    scheduler.advance(300s);
    EXPECT_EQ(http.requests.size(), 3);
}

TEST_F(StocksServiceTest, ChartsFallBackAndStayFreshByRange)
{
    service.attach({"AAPL"});
    ASSERT_TRUE(answerChart("AAPL", 101));
    service.detach({"AAPL"}); // no refresh from here on: only charts are requested
    // No chart has been loaded yet. The quote stands in for the one-day range, but not for a
    // longer one.
    EXPECT_EQ(service.chart("AAPL", StockRange::oneDay)->price, 101);
    EXPECT_EQ(service.chart("AAPL", StockRange::oneMonth), std::nullopt);

    QSignalSpy charts(&service, &StocksService::chartsChanged);
    service.loadChart("AAPL", StockRange::oneMonth, false);
    service.loadChart("AAPL", StockRange::fiveDays, false);
    EXPECT_TRUE(service.isLoadingChart("AAPL", StockRange::oneMonth));
    service.loadChart("AAPL", StockRange::oneMonth, true); // running: no second request
    EXPECT_EQ(http.heldCount(), 2);
    // Both held requests are for AAPL, so the range in the query tells them apart. They can be
    // answered in either order.
    EXPECT_TRUE(http.answer("range=1mo", FakeHttpClient::response(200, chartBody("AAPL", 90))));
    EXPECT_TRUE(http.answer("range=5d", FakeHttpClient::response(200, chartBody("AAPL", 95))));
    EXPECT_EQ(service.chart("AAPL", StockRange::oneMonth)->price, 90);
    EXPECT_FALSE(service.isLoadingChart("AAPL", StockRange::oneMonth));
    // Two loads give four signals, so the arrival of an answer is not the sole occasion for one.
    EXPECT_EQ(charts.size(), 4);

    // How long a chart stays fresh depends on its range: after six minutes the five-day chart is
    // requested again and the one-month chart is not.
    scheduler.advance(6min);
    service.loadChart("AAPL", StockRange::oneMonth, false);
    service.loadChart("AAPL", StockRange::fiveDays, false);
    EXPECT_EQ(heldSymbols(), QStringList {"AAPL"});
    EXPECT_TRUE(http.held().first().url.query().contains("range=5d"));
    // At 6 + 14 = 20 minutes the one-month chart is still fresh, and the one held request is the
    // unanswered five-day load. Passing true overrides freshness, though not a load already
    // running, as seen above.
    scheduler.advance(14min);
    service.loadChart("AAPL", StockRange::oneMonth, false);
    EXPECT_EQ(http.heldCount(), 1);
    service.loadChart("AAPL", StockRange::oneMonth, true);
    EXPECT_EQ(http.heldCount(), 2);
}

TEST_F(StocksServiceTest, AOneDayChartRenewsTheQuote)
{
    service.attach({"AAPL"});
    http.answer(0, FakeHttpClient::failure());
    // No chart was asked for: the failed quote load alone marks the one-day chart as failed,
    // because there is no older quote to show.
    EXPECT_TRUE(service.chartFailed("AAPL", StockRange::oneDay));
    // One answer serves both stores. It goes into the charts under "symbol|range" and also becomes
    // the quote, which clears the failure.
    service.loadChart("AAPL", StockRange::oneDay, false);
    ASSERT_TRUE(answerChart("AAPL", 120));
    EXPECT_EQ(service.charts().value("AAPL|1d").price, 120);
    EXPECT_EQ(service.quotes().value("AAPL").price, 120);
    EXPECT_FALSE(service.failures().contains("AAPL"));
    // The quote is fresh again: a new view causes no request.
    service.attach({"AAPL"});
    EXPECT_EQ(http.heldCount(), 0);
}

TEST_F(StocksServiceTest, ChartFailedShowsOnlyWhatNothingStandsInFor)
{
    service.attach({"AAPL"});
    ASSERT_TRUE(answerChart("AAPL", 101));
    service.refresh();
    http.answer(0, FakeHttpClient::failure());
    EXPECT_FALSE(service.chartFailed("AAPL", StockRange::oneDay)); // the old quote stands in

    // MSFT has no client; charts load without one. The failure is kept for symbol and range
    // together, so the one-month chart is unaffected.
    service.loadChart("MSFT", StockRange::fiveDays, false);
    http.answer(0, FakeHttpClient::failure());
    EXPECT_TRUE(service.chartFailed("MSFT", StockRange::fiveDays));
    EXPECT_FALSE(service.chartFailed("MSFT", StockRange::oneMonth));
    EXPECT_EQ(service.chartFailures(), QSet<QString> {"MSFT|5d"});
    // A failed chart is tried again at once.
    service.loadChart("MSFT", StockRange::fiveDays, false);
    // The call did not force a load, so a failure does not count as a fresh result.
    EXPECT_EQ(http.heldCount(), 1);
}

TEST_F(StocksServiceTest, UnknownSymbolsOneRequestAtATime)
{
    const QString tooLong(21, u'Z');
    // The placeholder tells "callback not run yet" from "run with an empty list".
    QStringList unknown {"(not yet)"};
    // Unknown means a 404 with the service's own error body, a chart without results, or a symbol
    // too long to send. DOWN and HTML leave the question open and are not reported. The long
    // symbol has no row in the answers because it causes no request, but it keeps its place in the
    // result.
    service.unknownSymbols({"AAPL", "ZZZZ", tooLong, "DOWN", "QQQQ", "HTML"}, &service,
        [&](QStringList symbols) { unknown = symbols; });
    const struct {
        const char* symbol;
        HttpClient::Result answer;
    } answers[] = {
        {"AAPL", FakeHttpClient::response(200, chartBody("AAPL", 101))},
        {"ZZZZ", FakeHttpClient::response(404, stocksFixture("unknown-404.json"))},
        {"DOWN", FakeHttpClient::response(500, "")},
        {"QQQQ", FakeHttpClient::response(200, R"({"chart":{"result":[]}})")},
        {"HTML", FakeHttpClient::response(404, "<html>gone</html>")},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.symbol);
        // The next symbol is requested on a later turn, so without this the list of held requests
        // would still be empty.
        settle();
        ASSERT_EQ(heldSymbols(), QStringList {a.symbol});
        http.answer(0, a.answer);
    }
    EXPECT_EQ(unknown, QStringList {"(not yet)"});
    settle();
    EXPECT_EQ(unknown, (QStringList {"ZZZZ", tooLong, "QQQQ"}));
    // A check stores the quotes it happens to get, but records no failures and adds no clients.
    EXPECT_EQ(service.quotes().value("AAPL").price, 101);
    EXPECT_TRUE(service.failures().isEmpty());
    EXPECT_EQ(service.clients("AAPL"), 0);
}

TEST_F(StocksServiceTest, ACheckWhoseContextWentStops)
{
    auto context = std::make_unique<QObject>();
    bool called = false;
    service.unknownSymbols({"AAPL", "MSFT"}, context.get(), [&](QStringList) { called = true; });
    // The context goes while AAPL is loading. MSFT is then never requested, and the callback is
    // not called.
    context.reset();
    ASSERT_TRUE(answerChart("AAPL", 101));
    settle();
    EXPECT_EQ(http.requests.size(), 1);
    EXPECT_FALSE(called);
    // What arrived is still stored.
    EXPECT_TRUE(service.quotes().contains("AAPL"));

    // With nothing to check, the callback still waits for the next turn, so it does not run inside
    // the call that passed it.
    bool emptyCalled = false;
    service.unknownSymbols({}, &service, [&](QStringList symbols) { emptyCalled = symbols.isEmpty(); });
    EXPECT_FALSE(emptyCalled);
    settle();
    EXPECT_TRUE(emptyCalled);
}

TEST_F(StocksServiceTest, Search)
{
    // Three states: no value until the callback runs, an inner empty value for a failed search,
    // and an inner list, possibly empty, for a successful one.
    std::optional<StocksService::SearchResults> results;
    const auto keep = [&](StocksService::SearchResults r) { results = std::move(r); };

    // A query of blanks is trimmed to nothing and gives an empty success without a request.
    service.search("   ", &service, keep);
    EXPECT_FALSE(results);
    settle();
    ASSERT_TRUE(results && *results);
    EXPECT_TRUE((*results)->isEmpty());
    EXPECT_TRUE(http.requests.isEmpty());

    service.search(" apple ", &service, keep);
    ASSERT_EQ(http.heldCount(), 1);
    EXPECT_EQ(http.held().first().url.toEncoded(),
        "https://query1.finance.yahoo.com/v1/finance/search?q=apple&quotesCount=8&newsCount=0");
    EXPECT_EQ(http.held().first().timeout, 15s);
    http.answer(0, FakeHttpClient::response(200, stocksFixture("search-apple.json")));
    ASSERT_TRUE(results && *results);
    EXPECT_EQ((*results)->size(), 3);

    // The 404 carries a body that was accepted above with status 200, so the status alone makes it
    // fail.
    for (const HttpClient::Result& answer :
        {FakeHttpClient::response(404, stocksFixture("search-apple.json")),
            FakeHttpClient::response(200, "nope"), FakeHttpClient::failure()}) {
        results.reset();
        service.search("apple", &service, keep);
        http.answer(0, answer);
        ASSERT_TRUE(results);
        EXPECT_FALSE(*results);
    }

    auto context = std::make_unique<QObject>();
    results.reset();
    // One search waits for its answer and the other for the next turn. Both must drop their
    // callback once the context is gone.
    service.search("apple", context.get(), keep);
    service.search(" ", context.get(), keep);
    context.reset();
    http.answer(0, FakeHttpClient::response(200, stocksFixture("search-apple.json")));
    settle();
    EXPECT_FALSE(results);
}

} // namespace
} // namespace pelvane
