/*
 * Checks the text rules behind the stock settings: which symbols are valid, how a watchlist and a
 * symbol-to-name map are read from optional text, how names are written back, and how display and
 * range settings map to raw strings. Most tests walk a table of input and expected result, with a
 * scoped trace naming the failing row. Bad input raises no error in these rows; it is dropped,
 * replaced by a default or answered with an empty optional. Length and separators are judged by
 * whole characters, not UTF-16 code units, so several rows use combining marks and surrogates.
 */
#include "core/stocks/StockPriceDisplay.h"
#include "core/stocks/StockRange.h"
#include "core/stocks/Stocks.h"
#include "support/QtPrinters.h"
#include "support/ScopedLocale.h"

#include <gtest/gtest.h>

namespace pelvane {
namespace {

QStringList list(std::initializer_list<const char*> items)
{
    QStringList result;
    for (const char* item : items)
        result.append(QString::fromUtf8(item));
    return result;
}

// Takes a string as the piece because one character may span several code units; the
// QString(count, QChar) constructor used in the tables can repeat only a single unit.
QString repeated(const QString& piece, int times)
{
    QString result;
    for (int i = 0; i < times; ++i)
        result += piece;
    return result;
}

// The limit is 20 characters, so 20 accented letters pass although they fill 40 code units, and 21
// fail. Lower case is accepted as it stands, and letters and digits need not be ASCII.
TEST(StockSymbols, Validity)
{
    const QString accented = QStringLiteral("A\u0301"); // one character of two code units
    const struct {
        QString text;
        bool valid;
    } cases[] = {
        {"", false},
        {"aapl", true},
        {"BRK-B", true},
        {"^GSPC", true},
        {"EURUSD=X", true},
        {"SAP.DE", true},
        {QString(20, u'A'), true},
        {QString(21, u'A'), false},
        {"A/B", false},
        {"A B", false},
        {"AAPL!", false},
        {QStringLiteral("ÜB"), true},
        {QStringLiteral("٣"), true}, // an Arabic-Indic digit
        {repeated(accented, 20), true}, // 40 code units, 20 characters
        {repeated(accented, 21), false},
        {QString(QChar(0xD835)), false}, // a lone surrogate
        {QStringLiteral("A") + QChar(0xDC00), false},
        {QStringLiteral("\U0001D400"), true}, // a letter outside the basic plane
        {QStringLiteral("😀"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Stocks::isValidSymbol(c.text), c.valid);
    }
}

// Valid symbols are kept upper-cased in order of first appearance, with repeats dropped. The
// defaults come back only when no symbol survives: "ibm!, ibm" still yields IBM alone, while "a/b
// !x" falls back.
TEST(StockSymbols, ParseWatchlist)
{
    const auto defaults = list({"AAPL", "MSFT", "NVDA"});
    // The limit applies to the upper-cased form: eleven "ß" become 22 letters and are refused, ten
    // become exactly 20 and pass. A comma followed by a combining mark is a different character
    // from a comma, so it separates nothing and the whole text fails as one symbol.
    const struct {
        std::optional<QString> text;
        QStringList symbols;
    } cases[] = {
        {std::nullopt, defaults},
        {"", defaults},
        {" ,;\t\n", defaults},
        {"a/b !x", defaults},
        {"aapl, msft;aapl\tnvda", list({"AAPL", "MSFT", "NVDA"})},
        {"brk-b ^gspc eurusd=x sap.de", list({"BRK-B", "^GSPC", "EURUSD=X", "SAP.DE"})},
        {QString(20, u'x') + " " + QString(21, u'y'), {QString(20, u'X')}},
        {"ibm!, ibm", list({"IBM"})},
        // A carriage return and line feed are one character, not a separator.
        {"IBM\r\nSAP", defaults},
        {QStringLiteral("IBM,\u0301SAP"), defaults},
        // A symbol beginning with a mark would join the comma it is written after.
        {QStringLiteral("IBM\t\u0301SAP"), list({"IBM"})},
        {QStringLiteral("IBM\t\uFF9ESAP"), list({"IBM"})},
        // Upper-casing comes before the test: "ß" becomes "SS".
        {QStringLiteral("ßx"), list({"SSX"})},
        {repeated(QStringLiteral("ß"), 11), defaults},
        {repeated(QStringLiteral("ß"), 10), {QString(20, u'S')}},
        {"i", list({"I"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("(none)").toStdString());
        EXPECT_EQ(Stocks::parseSymbols(c.text), c.symbols);
    }
}

// Turkish casing turns "i" into a dotted capital İ, which would make "ibm" a different symbol from
// IBM.
TEST(StockSymbols, UpperCasingIgnoresTheLocale)
{
    const ScopedLocale turkish("tr_TR");
    EXPECT_EQ(Stocks::parseSymbols(QStringLiteral("ibm")), list({"IBM"}));
    EXPECT_EQ(Stocks::upperCased(QStringLiteral("istanbul")), QStringLiteral("ISTANBUL"));
}

// Pairs are split at semicolons, then at the first equals sign after any leading one:
// "AAPL==Alpha" gives the name "=Alpha", while "=Alpha" has no separator left and is dropped. A
// pair with an invalid symbol or a blank name is dropped too, and the last of two pairs for one
// symbol wins.
TEST(StockNames, Parse)
{
    using Names = QMap<QString, QString>;
    const struct {
        std::optional<QString> text;
        Names names;
    } cases[] = {
        {std::nullopt, {}},
        {"aapl = Alpha Inc ; MSFT=Beta", {{"AAPL", "Alpha Inc"}, {"MSFT", "Beta"}}},
        {"AAPL=", {}},
        {"=Alpha", {}},
        {"AAPL", {}},
        {"AAPL==Alpha", {{"AAPL", "=Alpha"}}},
        {"=AAPL=Alpha", {{"AAPL", "Alpha"}}},
        {"AAPL=A;AAPL=B", {{"AAPL", "B"}}},
        {"A/B=Alpha", {}},
        {"AAPL=\t  ", {}},
        // Line breaks are not blanks here: the name keeps them.
        {"AAPL=Alpha\n", {{"AAPL", "Alpha\n"}}},
        {QStringLiteral("AAPL=Alpha\u00a0"), {{"AAPL", "Alpha"}}},
        {QStringLiteral("AAPL=A;\u0301B"), {{"AAPL", QStringLiteral("A;\u0301B")}}},
        // Marks left at the start once blanks are trimmed have nothing to sit on.
        {QStringLiteral("AAPL=\t\u0301\u200D Alpha"), {{"AAPL", "Alpha"}}},
        {QStringLiteral("\t\u0301msft=Beta"), {{"MSFT", "Beta"}}},
    };
    // The placeholder keeps an absent text distinguishable from an empty one in the failure trace.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("(none)").toStdString());
        EXPECT_EQ(Stocks::parseNames(c.text), c.names);
    }
}

// Separators are removed from a name before it is trimmed, so " Alpha; Inc = " becomes "Alpha Inc"
// and ";=" becomes nothing. Entries left blank are skipped, and with none left the result is
// nullopt, not an empty string. Symbols are written as given, without upper-casing.
TEST(StockNames, Serialize)
{
    using Names = QMap<QString, QString>;
    const struct {
        Names names;
        std::optional<QString> text;
    } cases[] = {
        {{{"MSFT", "Beta"}, {"AAPL", " Alpha; Inc = "}}, "AAPL=Alpha Inc;MSFT=Beta"},
        {{}, std::nullopt},
        {{{"AAPL", "  "}, {"MSFT", ";="}}, std::nullopt},
        {{{"aapl", "x"}}, "aapl=x"},
        // By code points: the full-width A (U+FF21) before the mathematical A (U+1D400), which the
        // UTF-16 order would put first.
        {{{QStringLiteral("\U0001D400"), "m"}, {QStringLiteral("\uFF21"), "f"}},
            QStringLiteral("\uFF21=f;\U0001D400=m")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("(none)").toStdString());
        EXPECT_EQ(Stocks::serializeNames(c.names), c.text);
    }
}

TEST(StockNames, RoundTrip)
{
    // These symbols are already upper case and the names hold no separators or outer blanks, so
    // the map must return unchanged.
    const QMap<QString, QString> names {{"AAPL", "Alpha Inc"}, {"^GSPC", "S&P 500"}, {"SAP.DE", "SAP"}};
    EXPECT_EQ(Stocks::parseNames(Stocks::serializeNames(names)), names);

    // Writing leaves out the separators a name read may hold; once written, names read back as written.
    const QString texts[] = {
        QStringLiteral("AAPL=\t\u0301Alpha;MSFT=Beta"),
        QStringLiteral("2in=A=;\t\t\u03075Inc.=Apv"),
        QStringLiteral("\uFFFDfv;.=x\uFFFDYL=os;\t\t\u03075Inc.=Apv;2In5Inc.c.=A="),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // The first pass brings the text to its written form: the first sample becomes
        // "AAPL=Alpha;MSFT=Beta". A second pass must then change nothing.
        const std::optional<QString> written = Stocks::serializeNames(Stocks::parseNames(text));
        // Without this check a nullopt would pass the comparison below, since reading and writing
        // nullopt gives nullopt again.
        ASSERT_TRUE(written);
        EXPECT_EQ(Stocks::serializeNames(Stocks::parseNames(written)), written);
    }
}

TEST(StockSettings, PriceDisplayAndRange)
{
    using namespace StockPriceDisplays;
    // An absent or unknown setting falls back to percent, whereas fromRawName reports a failed
    // match as nullopt. Matching is case-sensitive, as "Price" shows.
    EXPECT_EQ(fromSetting(std::nullopt), StockPriceDisplay::percent);
    EXPECT_EQ(fromSetting(QStringLiteral("Percent")), StockPriceDisplay::percent);
    EXPECT_EQ(fromSetting(QStringLiteral("bogus")), StockPriceDisplay::percent);
    EXPECT_EQ(fromSetting(QStringLiteral("price")), StockPriceDisplay::price);
    EXPECT_EQ(fromSetting(QStringLiteral("change")), StockPriceDisplay::change);
    EXPECT_EQ(fromRawName(QStringLiteral("Price")), std::nullopt);
    EXPECT_EQ(title(StockPriceDisplay::price), QStringLiteral("Price Only"));

    EXPECT_EQ(StockRanges::fromRawValue(QStringLiteral("1D")), std::nullopt);
    const struct {
        StockRange range;
        const char* raw;
        const char* interval;
        // True in the rows whose interval ends in "m", false for "1d" and "1wk".
        bool showsTime;
    } ranges[] = {
        {StockRange::oneDay, "1d", "5m", true},
        {StockRange::fiveDays, "5d", "15m", true},
        {StockRange::oneMonth, "1mo", "60m", true},
        {StockRange::sixMonths, "6mo", "1d", false},
        {StockRange::yearToDate, "ytd", "1d", false},
        {StockRange::oneYear, "1y", "1d", false},
        {StockRange::fiveYears, "5y", "1wk", false},
    };
    // Must stop the test on a mismatch: the loop runs to the size of allCases() and would index
    // past this table if a range were added there alone. The rows must also keep the order of
    // allCases().
    ASSERT_EQ(StockRanges::allCases().size(), std::size(ranges));
    for (qsizetype i = 0; i < StockRanges::allCases().size(); ++i) {
        const auto& c = ranges[i];
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(StockRanges::allCases()[i], c.range);
        EXPECT_EQ(StockRanges::rawValue(c.range), QLatin1String(c.raw));
        EXPECT_EQ(StockRanges::fromRawValue(QLatin1String(c.raw)), c.range);
        EXPECT_EQ(StockRanges::interval(c.range), QLatin1String(c.interval));
        EXPECT_EQ(StockRanges::showsTime(c.range), c.showsTime);
    }
}

TEST(StockSettings, Change)
{
    // The change is a fraction of the previous close, not a percentage: (110 - 100) / 100 = 0.1. A
    // zero or absent previous close gives nullopt, as there is nothing to divide by.
    EXPECT_DOUBLE_EQ(*Stocks::change(110, 100), 0.1);
    EXPECT_EQ(Stocks::change(110, 0), std::nullopt);
    EXPECT_EQ(Stocks::change(110, std::nullopt), std::nullopt);
    // The quote applies the same rule to its own fields: (99 - 100) / 100 = -0.01, so a fall is
    // negative.
    const StockQuote falling {.price = 99, .previousClose = 100};
    EXPECT_DOUBLE_EQ(*falling.change(), -0.01);
}

} // namespace
} // namespace pelvane
