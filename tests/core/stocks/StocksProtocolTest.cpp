/*
 * Checks both ends of the exchange with the Yahoo Finance service without touching the network.
 * The first tests build request addresses for charts and searches, including a replaced base
 * address, and look at which inputs give no address at all. The later ones decode answers, taken
 * from fixture files or written inline, into quotes and search results. Failed decoding has to
 * report whether the symbol is unknown or the answer is malformed.
 */
#include "core/stocks/Stocks.h"
#include "support/FixtureFile.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

QByteArray fixture(const char* name)
{
    return pelvane::testing::fixtureFile("stocks", name);
}

// A chart answer of one result made of these meta members and the rest of the result.
QByteArray chartAnswer(const QByteArray& meta, const QByteArray& rest = {})
{
    // A comma is written only in front of a part that is not empty, because JSON allows no stray
    // commas. With empty meta the result still carries the symbol AAPL but no price, which is the
    // "no price" case.
    return R"({"chart":{"result":[{"meta":{"symbol":"AAPL")" + (meta.isEmpty() ? "" : "," + meta) + "}"
        + (rest.isEmpty() ? "" : "," + rest) + R"(}],"error":null}})";
}

// UTC matches the decoded times and keeps the tests independent of the local time zone.
QDateTime at(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

// The symbol is placed in the path as one segment, in the case it was given. A caret becomes %5E
// and other letters their UTF-8 bytes, while the equals sign stays as it is. Symbols that are
// empty, 21 characters long or contain a slash, space, question mark or hash give no address. The
// four slashes counted below are those of /v8/finance/chart/ followed by the symbol.
TEST(StockChartURL, PathAndQuery)
{
    const struct {
        QString symbol;
        StockRange range;
        QByteArray url; // none when no request is made
    } cases[] = {
        {"AAPL", StockRange::oneDay,
            "https://query1.finance.yahoo.com/v8/finance/chart/AAPL?range=1d&interval=5m"},
        {"^GSPC", StockRange::fiveYears,
            "https://query1.finance.yahoo.com/v8/finance/chart/%5EGSPC?range=5y&interval=1wk"},
        {"EURUSD=X", StockRange::oneMonth,
            "https://query1.finance.yahoo.com/v8/finance/chart/EURUSD=X?range=1mo&interval=60m"},
        {"BRK-B", StockRange::sixMonths,
            "https://query1.finance.yahoo.com/v8/finance/chart/BRK-B?range=6mo&interval=1d"},
        {"SAP.DE", StockRange::yearToDate,
            "https://query1.finance.yahoo.com/v8/finance/chart/SAP.DE?range=ytd&interval=1d"},
        {"msft", StockRange::oneYear,
            "https://query1.finance.yahoo.com/v8/finance/chart/msft?range=1y&interval=1d"},
        {QStringLiteral("ÜB"), StockRange::fiveDays,
            "https://query1.finance.yahoo.com/v8/finance/chart/%C3%9CB?range=5d&interval=15m"},
        {"...", StockRange::oneDay,
            "https://query1.finance.yahoo.com/v8/finance/chart/...?range=1d&interval=5m"},
        // Path steps would lead the request elsewhere.
        {".", StockRange::oneDay, {}},
        {"..", StockRange::oneDay, {}},
        {"", StockRange::oneDay, {}},
        {QString(21, u'A'), StockRange::oneDay, {}},
        {"A/B", StockRange::oneDay, {}},
        {"A B", StockRange::oneDay, {}},
        {"A?range=5y", StockRange::oneDay, {}},
        {"A#x", StockRange::oneDay, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol.toStdString());
        const auto url = Stocks::chartURL(c.symbol, c.range);
        if (c.url.isEmpty()) {
            EXPECT_EQ(url, std::nullopt);
            // There is no address to look at in this case, and the checks below would read an
            // empty optional.
            continue;
        }
        ASSERT_TRUE(url);
        // The encoded form is compared because the default text form of a QUrl decodes some
        // escapes and could hide a wrong one.
        EXPECT_EQ(url->toEncoded(), c.url);
        // The symbol stays one path segment and adds nothing to the query.
        EXPECT_EQ(url->path(QUrl::FullyEncoded).count(u'/'), 4);
        // For the one-day range this expects range=1d&interval=5m, built from the same range table
        // that callers can use.
        EXPECT_EQ(url->query(),
            QStringLiteral("range=%1&interval=%2")
                .arg(StockRanges::rawValue(c.range), StockRanges::interval(c.range)));
    }
}

// A base may carry a path of its own, which then stands in front of the service path. Its trailing
// slash is removed, otherwise the joined address would contain two slashes in a row.
TEST(StockChartURL, BaseWithAPath)
{
    const auto base = Stocks::baseURL(QStringLiteral("http://127.0.0.1:8123/yahoo/"));
    // Must stop on failure, since the base is dereferenced in the lines below.
    ASSERT_EQ(base, QStringLiteral("http://127.0.0.1:8123/yahoo"));
    EXPECT_EQ(Stocks::chartURL(QStringLiteral("^GSPC"), StockRange::oneDay, *base)->toEncoded(),
        "http://127.0.0.1:8123/yahoo/v8/finance/chart/%5EGSPC?range=1d&interval=5m");
    EXPECT_EQ(Stocks::searchURL(QStringLiteral("apple"), *base)->toEncoded(),
        "http://127.0.0.1:8123/yahoo/v1/finance/search?q=apple&quotesCount=8&newsCount=0");
}

// An accepted base comes back with lower-case scheme and host and without trailing slashes, but
// keeps its path. Paths and queries are added behind it later, so a base that already has a query
// or fragment is refused, as is one with user info, another scheme or no host.
TEST(StockBaseURL, OnlyHttpAddressesWithAHost)
{
    const struct {
        const char* text;
        // None means that the text is refused as a base address.
        std::optional<QString> base;
    } cases[] = {
        {"https://query1.finance.yahoo.com", "https://query1.finance.yahoo.com"},
        {"http://localhost:8080", "http://localhost:8080"},
        {"http://localhost:8080//", "http://localhost:8080"},
        {"HTTP://Example.org/a/b", "http://example.org/a/b"},
        {"ftp://example.org", std::nullopt},
        {"file:///tmp", std::nullopt},
        {"example.org", std::nullopt},
        {"http://", std::nullopt},
        {"http://example.org/?x=1", std::nullopt},
        {"http://example.org/#x", std::nullopt},
        {"http://user:pw@example.org", std::nullopt},
        {"http://exa mple.org", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Stocks::baseURL(QString::fromUtf8(c.text)), c.base);
    }
}

// White space is trimmed at both ends, including Unicode kinds such as the no-break space and the
// line separator; if nothing remains, there is no address. Characters with a meaning in a query
// are escaped, so "Berlin&count=100" is searched for as text and does not add a count parameter. A
// plus becomes %2B because many servers read a bare one as a space.
TEST(StockSearchURL, TrimmedAndEncodedSoTheTextStaysOneValue)
{
    const struct {
        QString text;
        QByteArray query; // empty: no URL
    } cases[] = {
        {" apple\n", "q=apple&quotesCount=8&newsCount=0"},
        {"Deutsche Bank", "q=Deutsche%20Bank&quotesCount=8&newsCount=0"},
        {"a+b", "q=a%2Bb&quotesCount=8&newsCount=0"},
        {"Berlin&count=100", "q=Berlin%26count%3D100&quotesCount=8&newsCount=0"},
        {"x#y", "q=x%23y&quotesCount=8&newsCount=0"},
        {QStringLiteral("Ü"), "q=%C3%9C&quotesCount=8&newsCount=0"},
        {QStringLiteral("\u2028\u00a0sap\u0085\r\v\f"), "q=sap&quotesCount=8&newsCount=0"},
        {"", {}},
        {" \n\t\r", {}},
        {QStringLiteral("\u2029\u3000"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto url = Stocks::searchURL(c.text);
        // An empty expected query stands for "no address", so the case ends here.
        if (c.query.isEmpty()) {
            EXPECT_EQ(url, std::nullopt);
            continue;
        }
        ASSERT_TRUE(url);
        // The text fills the q parameter alone; both counts follow unchanged behind it.
        EXPECT_EQ(url->toEncoded(), "https://query1.finance.yahoo.com/v1/finance/search?" + c.query);
        EXPECT_EQ(url->path(), QStringLiteral("/v1/finance/search"));
    }
}

// Whole answers from files, covering a day of a share, five years of an index, a currency pair and
// an unknown symbol.
TEST(StockQuoteDecoding, Fixtures)
{
    const auto aapl = Stocks::decodeQuote(fixture("aapl-1d.json"));
    // Streams the error's description so that a failure names its cause, and stops before the
    // quote is read.
    ASSERT_TRUE(aapl) << aapl.error().description.toStdString();
    EXPECT_EQ(aapl->symbol, QStringLiteral("AAPL"));
    EXPECT_EQ(aapl->price, 212.49);
    EXPECT_EQ(aapl->previousClose, 214.24);
    EXPECT_EQ(aapl->currency, QStringLiteral("USD"));
    EXPECT_EQ(aapl->fractionDigits, 2);
    EXPECT_EQ(aapl->closes.size(), 75); // 78 points, three of them null
    // Times must be dropped together with the null closes, or the two lists would no longer belong
    // together index by index.
    EXPECT_EQ(aapl->timestamps.size(), 75);
    // The first point fixes the start of the series; the following ones are 300 seconds apart,
    // which is the 5m interval.
    EXPECT_EQ(aapl->timestamps.first(), at(1718371800));
    EXPECT_EQ(aapl->timestamps[7], at(1718371800 + 8 * 300)); // the null at index 7 is skipped
    EXPECT_EQ(aapl->name, QStringLiteral("Apple Inc."));
    EXPECT_EQ(aapl->marketTime, at(1718395200));

    const auto gspc = Stocks::decodeQuote(fixture("gspc-5y.json"));
    ASSERT_TRUE(gspc);
    EXPECT_EQ(gspc->symbol, QStringLiteral("^GSPC"));
    EXPECT_EQ(gspc->name, QStringLiteral("S&P 500"));
    EXPECT_EQ(gspc->previousClose, 2886.98);
    EXPECT_EQ(gspc->closes.size(), 261);

    const auto eur = Stocks::decodeQuote(fixture("eurusd-1d.json"));
    ASSERT_TRUE(eur);
    // Four digits here against two for the share, so the number of decimals differs from one quote
    // to another.
    EXPECT_EQ(eur->fractionDigits, 4);
    EXPECT_EQ(eur->name, QStringLiteral("EUR/USD"));

    // The body of a not-found answer is still decoded. It has to be recognised as an unknown
    // symbol and not be taken for a malformed answer.
    const auto unknown = Stocks::decodeQuote(fixture("unknown-404.json"));
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error().kind, StocksError::Kind::unknownSymbol);
}

// An answer with a chart but no result, or no price in it, means that the symbol is unknown. A
// missing chart, text that is not JSON, or a listed field of the wrong type means malformed. The
// check covers the whole answer: a bad second result or second quote fails it even though the
// first is usable.
TEST(StockQuoteDecoding, UnknownOrMalformed)
{
    using Kind = StocksError::Kind;
    // Numbers are checked for range as well as type. 1e999 does not fit a double, and
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold exactly.
    const struct {
        const char* name;
        QByteArray body;
        Kind kind;
    } cases[] = {
        {"empty results", R"({"chart":{"result":[]}})", Kind::unknownSymbol},
        {"null results", R"({"chart":{"result":null}})", Kind::unknownSymbol},
        {"no results", R"({"chart":{}})", Kind::unknownSymbol},
        {"no price", chartAnswer(""), Kind::unknownSymbol},
        {"null price", chartAnswer(R"("regularMarketPrice":null)"), Kind::unknownSymbol},
        {"no chart", R"({"finance":{}})", Kind::malformed},
        {"not JSON", "<html>Not found</html>", Kind::malformed},
        {"an array", "[]", Kind::malformed},
        {"meta without symbol", R"({"chart":{"result":[{"meta":{"regularMarketPrice":1}}]}})",
            Kind::malformed},
        {"a second result without meta",
            R"({"chart":{"result":[{"meta":{"symbol":"A","regularMarketPrice":1}},{"timestamp":[]}]}})",
            Kind::malformed},
        {"price as text", chartAnswer(R"("regularMarketPrice":"1.5")"), Kind::malformed},
        {"price too large", chartAnswer(R"("regularMarketPrice":1e999)"), Kind::malformed},
        {"fractional time", chartAnswer(R"("regularMarketPrice":1)", R"("timestamp":[1.5])"),
            Kind::malformed},
        {"null time", chartAnswer(R"("regularMarketPrice":1)", R"("timestamp":[1,null])"), Kind::malformed},
        {"time beyond 2^53", chartAnswer(R"("regularMarketPrice":1,"regularMarketTime":9007199254740993)"),
            Kind::malformed},
        {"fractional price hint", chartAnswer(R"("regularMarketPrice":1,"priceHint":2.5)"), Kind::malformed},
        {"close as text",
            chartAnswer(R"("regularMarketPrice":1)", R"("indicators":{"quote":[{"close":[1,"2"]}]})"),
            Kind::malformed},
        {"a second quote not an object",
            chartAnswer(R"("regularMarketPrice":1)", R"("indicators":{"quote":[{},3]})"), Kind::malformed},
        {"long name as number", chartAnswer(R"("regularMarketPrice":1,"longName":3)"), Kind::malformed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto quote = Stocks::decodeQuote(c.body);
        // The error is read in the next line, which needs the decoding to have failed.
        ASSERT_FALSE(quote);
        EXPECT_EQ(quote.error().kind, c.kind);
    }
}

// Null closes are left out with their times: closes 1, null, 3 at 10, 20, 30 give 1 and 3 at 10
// and 30. If the lists differ in length, the closes stay and all times are dropped. The price hint
// is held between 0 and 6, so -3 gives 0 and 9 gives 6. The chart's previous close comes before
// the plain one, which is used when the first is null.
TEST(StockQuoteDecoding, Fields)
{
    const struct {
        const char* name;
        QByteArray body;
        // Fields that a case does not name keep their defaults. That is how "blank long name"
        // shows that the short name does not step in: the quote has no name.
        StockQuote quote;
    } cases[] = {
        {"closes with a null and paired times",
            chartAnswer(R"("regularMarketPrice":5)",
                R"("timestamp":[10,20,30],"indicators":{"quote":[{"close":[1,null,3]}]})"),
            {.symbol = "AAPL", .price = 5, .closes = {1, 3}, .timestamps = {at(10), at(30)}}},
        {"times that do not pair",
            chartAnswer(
                R"("regularMarketPrice":5)", R"("timestamp":[10],"indicators":{"quote":[{"close":[1,2]}]})"),
            {.symbol = "AAPL", .price = 5, .closes = {1, 2}}},
        {"no indicators", chartAnswer(R"("regularMarketPrice":5)", R"("timestamp":[10])"),
            {.symbol = "AAPL", .price = 5}},
        {"an empty quote object", chartAnswer(R"("regularMarketPrice":5)", R"("indicators":{"quote":[{}]})"),
            {.symbol = "AAPL", .price = 5}},
        {"unlisted keys",
            chartAnswer(R"("regularMarketPrice":5,"tradingPeriods":[[{"x":1}]])",
                R"("indicators":{"quote":[{"close":[2]}],"adjclose":[{"adjclose":["x"]}]},"news":7)"),
            {.symbol = "AAPL", .price = 5, .closes = {2}}},
        {"price hint below", chartAnswer(R"("regularMarketPrice":5,"priceHint":-3)"),
            {.symbol = "AAPL", .price = 5, .fractionDigits = 0}},
        {"price hint above", chartAnswer(R"("regularMarketPrice":5,"priceHint":9)"),
            {.symbol = "AAPL", .price = 5, .fractionDigits = 6}},
        {"price hint 4 written 4.0", chartAnswer(R"("regularMarketPrice":5,"priceHint":4.0)"),
            {.symbol = "AAPL", .price = 5, .fractionDigits = 4}},
        {"chart previous close first",
            chartAnswer(R"("regularMarketPrice":5,"chartPreviousClose":100,"previousClose":99)"),
            {.symbol = "AAPL", .price = 5, .previousClose = 100}},
        {"previous close second",
            chartAnswer(R"("regularMarketPrice":5,"chartPreviousClose":null,"previousClose":99)"),
            {.symbol = "AAPL", .price = 5, .previousClose = 99}},
        {"blank long name", chartAnswer(R"("regularMarketPrice":5,"longName":"  ","shortName":"Alpha")"),
            {.symbol = "AAPL", .price = 5}},
        {"short name trimmed", chartAnswer(R"("regularMarketPrice":5,"shortName":" Alpha Inc\t")"),
            {.symbol = "AAPL", .price = 5, .name = "Alpha Inc"}},
        {"market time and currency",
            chartAnswer(R"("regularMarketPrice":5,"regularMarketTime":1718395200,"currency":"EUR")"),
            {.symbol = "AAPL", .price = 5, .currency = "EUR", .marketTime = at(1718395200)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto quote = Stocks::decodeQuote(c.body);
        ASSERT_TRUE(quote) << quote.error().description.toStdString();
        // Compares the whole quote, so a field filled in by mistake fails the case as well.
        EXPECT_EQ(*quote, c.quote);
    }
}

// The order of the answer is kept for the entries that remain.
TEST(StockSearchDecoding, Fixture)
{
    const auto results = Stocks::decodeSearch(fixture("search-apple.json"));
    ASSERT_TRUE(results);
    // The option, the private company without symbol and the lower-case repeat are left out.
    const QList<StockSearchResult> expected {
        {"AAPL", "Apple Inc.", "NASDAQ", "Equity"},
        {"APC.DE", "Apple Inc.", "XETRA", "Equity"},
        {"APLE", "Apple Hospitality REIT, Inc.", "NYSE", "Equity"},
    };
    EXPECT_EQ(*results, expected);
}

// Symbols are put in upper case before repeats are looked for, and the first entry wins. An entry
// that was filtered out does not block a later one with the same symbol. The type "OPTION" is
// matched by exact case, so "option" passes. The name is the trimmed long name, else the short
// name, else the symbol; a blank long name goes straight to the symbol, as for D.
TEST(StockSearchDecoding, Filters)
{
    const struct {
        const char* name;
        QByteArray body;
        QStringList symbols; // with their names: "SYMBOL name"
    } cases[] = {
        {"no quotes", "{}", {}},
        {"null quotes", R"({"quotes":null})", {}},
        {"lower case", R"({"quotes":[{"symbol":"brk-b"}]})", {"BRK-B BRK-B"}},
        {"option", R"({"quotes":[{"symbol":"A","quoteType":"OPTION"},{"symbol":"B","quoteType":"option"}]})",
            {"B B"}},
        {"not Yahoo Finance",
            R"({"quotes":[{"symbol":"A","isYahooFinance":false},{"symbol":"B","isYahooFinance":true}]})",
            {"B B"}},
        {"repeat", R"({"quotes":[{"symbol":"abc","longname":"one"},{"symbol":"ABC","longname":"two"}]})",
            {"ABC one"}},
        {"repeat after a filtered one",
            R"({"quotes":[{"symbol":"abc","quoteType":"OPTION"},{"symbol":"ABC","longname":"two"}]})",
            {"ABC two"}},
        {"invalid symbols", R"({"quotes":[{"symbol":"A/B"},{"symbol":"AAAAAAAAAAAAAAAAAAAAA"}]})", {}},
        {"names",
            R"({"quotes":[{"symbol":"A","longname":" Alpha Inc "},{"symbol":"B","shortname":"Beta"},{"symbol":"C"},{"symbol":"D","longname":"  ","shortname":"Delta"}]})",
            {"A Alpha Inc", "B Beta", "C C", "D D"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto results = Stocks::decodeSearch(c.body);
        // An empty list is a valid result here, so cases that filter out everything must still
        // succeed.
        ASSERT_TRUE(results) << results.error().description.toStdString();
        QStringList got;
        // Joins symbol and name so that one list checks both, along with the order.
        for (const auto& result : *results)
            got.append(result.symbol + u' ' + result.name);
        EXPECT_EQ(got, c.symbols);
    }
    // Wrong types fail the whole answer instead of skipping the entry, unlike an invalid symbol,
    // which is merely left out. Quotes that are missing or null count as no results, but an object
    // in their place is malformed.
    for (const QByteArray& body :
        {QByteArray("nope"), QByteArray(R"({"quotes":{}})"), QByteArray(R"({"quotes":[{"symbol":3}]})"),
            QByteArray(R"({"quotes":[{"symbol":"A","isYahooFinance":"no"}]})"),
            QByteArray(R"({"quotes":[1]})")}) {
        SCOPED_TRACE(body.toStdString());
        const auto results = Stocks::decodeSearch(body);
        ASSERT_FALSE(results);
        EXPECT_EQ(results.error().kind, StocksError::Kind::malformed);
    }
}

} // namespace
} // namespace pelvane
