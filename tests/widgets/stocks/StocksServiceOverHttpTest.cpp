/*
 * Runs StocksService through QtHttpClient against a loopback HTTP server, so that the request
 * lines and headers under test are those a server receives. The fixture registers replies under
 * encoded paths and points the service at the server's /base/ address; a test then attaches
 * symbols or searches, waits for the outcome and compares what the service stored with what the
 * server got. The service's clock is moved by hand, but the sockets need the real event loop,
 * hence the waits bounded by patienceMs.
 */
#include "widgets/stocks/StocksService.h"

#include "core/stocks/Stocks.h"
#include "platform/linux/QtHttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualScheduler.h"
#include "support/Patience.h"
#include "support/QtPrinters.h"
#include "widgets/stocks/StocksFixtures.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

// The service against a real HTTP exchange on the loopback address: what goes over the wire.
class StocksServiceOverHttpTest : public ::testing::Test {
protected:
    StocksServiceOverHttpTest()
    {
        // Routes are written in encoded form: "^" is %5E, and "Ü" is the UTF-8 pair %C3%9C, so the
        // B after it is the symbol's own letter.
        server.route("/base/v8/finance/chart/%5EGSPC?range=1d&interval=5m",
            LoopbackHttpServer::reply(200, "application/json", stocksFixture("gspc-5y.json")));
        server.route("/base/v8/finance/chart/%C3%9CB?range=1d&interval=5m",
            LoopbackHttpServer::reply(404, "application/json", stocksFixture("unknown-404.json")));
        server.route("/base/v1/finance/search?q=a%2Bb&quotesCount=8&newsCount=0",
            LoopbackHttpServer::reply(200, "application/json", stocksFixture("search-apple.json")));
    }

    // Waits until the service has an outcome for every symbol.
    bool settled(const QStringList& symbols)
    {
        // A failure counts as an outcome too, so symbols meant to fail do not use up the whole
        // wait. False means that time ran out.
        return QTest::qWaitFor(
            [&] {
                return std::ranges::all_of(symbols, [&](const QString& symbol) {
                    return service.quotes().contains(symbol) || service.failures().contains(symbol);
                });
            },
            patienceMs);
    }

    ManualClock clock;
    ManualScheduler scheduler {clock};
    QtHttpClient http {scheduler};
    LoopbackHttpServer server;
    // Built last from the members above, and therefore destroyed before them.
    StocksService service {clock, scheduler, http, *Stocks::baseURL(server.url("/base/"))};
};

TEST_F(StocksServiceOverHttpTest, RequestLinesAndHeaders)
{
    service.attach({"^GSPC", QStringLiteral("ÜB"), "..", "."});
    ASSERT_TRUE(settled({"^GSPC", QStringLiteral("ÜB"), "..", "."}));
    EXPECT_EQ(service.quotes().value("^GSPC").name, QStringLiteral("S&P 500"));
    EXPECT_TRUE(service.failures().contains(QStringLiteral("ÜB")));

    // The outer optional tells whether the callback ran, the inner value whether the search
    // succeeded.
    std::optional<StocksService::SearchResults> results;
    service.search("a+b", &service, [&](StocksService::SearchResults r) { results = std::move(r); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return results.has_value(); }, patienceMs));
    ASSERT_TRUE(*results);
    EXPECT_EQ((*results)->size(), 3);

    QList<QByteArray> lines;
    for (const auto& received : server.received()) {
        lines.append(received.line);
        // Counted without regard to case, so a second agent header in another spelling would be
        // noticed.
        const auto agents = std::ranges::count_if(received.headers,
            [](const QByteArray& header) { return header.toLower().startsWith("user-agent:"); });
        EXPECT_EQ(agents, 1) << received.line.toStdString();
        EXPECT_TRUE(received.headers.contains("User-Agent: Mozilla/5.0")) << received.line.toStdString();
    }
    // Arrival order is not fixed. Sorted, v1 comes before v8 and %5E before %C3.
    std::ranges::sort(lines);
    // "." and ".." are never sent: they would reach another path.
    EXPECT_EQ(lines,
        (QList<QByteArray> {
            "GET /base/v1/finance/search?q=a%2Bb&quotesCount=8&newsCount=0 HTTP/1.1",
            "GET /base/v8/finance/chart/%5EGSPC?range=1d&interval=5m HTTP/1.1",
            "GET /base/v8/finance/chart/%C3%9CB?range=1d&interval=5m HTTP/1.1",
        }));
}

TEST_F(StocksServiceOverHttpTest, AnAnswerOverOneMebibyteIsAFailure)
{
    // Valid JSON up to the limit, and one byte more.
    QByteArray body = chartBody("BIG", 1);
    // The spaces go in before the closing brace, where JSON allows them: (n - 1) + (1048577 - n) +
    // 1 = 1048577 bytes.
    const QByteArray padding(1024 * 1024 + 1 - body.size(), ' ');
    body = body.left(body.size() - 1) + padding + "}";
    ASSERT_EQ(body.size(), 1024 * 1024 + 1);
    // The body decodes, so the failure below must come from its size.
    ASSERT_TRUE(Stocks::decodeQuote(body));
    server.route("/base/v8/finance/chart/BIG?range=1d&interval=5m",
        LoopbackHttpServer::reply(200, "application/json", body));
    // Takes off the brace and one space and puts the brace back: 1048577 - 2 + 1 = 1048576,
    // exactly the limit.
    const QByteArray fits = body.left(body.size() - 2) + "}";
    server.route("/base/v8/finance/chart/FITS?range=1d&interval=5m",
        LoopbackHttpServer::reply(200, "application/json", fits));

    service.attach({"BIG", "FITS"});
    ASSERT_TRUE(settled({"BIG", "FITS"}));
    EXPECT_TRUE(service.failures().contains("BIG"));
    EXPECT_FALSE(service.quotes().contains("BIG"));
    EXPECT_TRUE(service.quotes().contains("FITS"));
}

} // namespace
} // namespace pelvane
