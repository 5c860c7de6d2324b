/*
 * Checks how StocksSettings turns quotes and widget settings into what is displayed: numbers in
 * the form of the locale, the move as percent or change, the list of symbols for a style, and the
 * colour for a direction. Most tests walk a table of cases, with a trace naming the case that
 * failed. Expected texts depend on the locale, so the tests that format numbers set one through
 * ScopedLocale for as long as they need it.
 */
#include "widgets/stocks/StocksSettings.h"

#include "support/QtPrinters.h"
#include "support/ScopedLocale.h"
#include "support/WidgetContexts.h"

#include <gtest/gtest.h>

namespace pelvane {
namespace {

// Fills in what the formatting tests need and leaves the currency unset. Without a previous close
// there is no move to compute.
StockQuote quote(double price, std::optional<double> previousClose, int digits = 2)
{
    StockQuote q;
    q.symbol = QStringLiteral("AAPL");
    q.price = price;
    q.previousClose = previousClose;
    q.fractionDigits = digits;
    return q;
}

TEST(StocksSettings, NumbersByTheLocale)
{
    // German puts a no-break space before the percent sign. An ordinary space looks the same in a
    // failure message but does not compare equal.
    const QString nbsp(QChar(0x00a0));
    const struct {
        const char* locale;
        QString price; // 1234.5 with two decimals
        QString small; // 0.81234 with four
        QString whole; // 212 with none
        QString rise; // +1.2 signed
        QString fall; // -0.4 signed
        QString zero; // 0 signed
        QString tiny; // -0.004 signed, rounded to zero and still negative
        QString percent; // 0.0123
        QString negativePercent; // -0.005
    } cases[] = {
        {"en_US", "1,234.50", "0.8123", "212", "+1.20", "-0.40", "+0.00", "-0.00", "+1.23%", "-0.50%"},
        {"de_DE", "1.234,50", "0,8123", "212", "+1,20", "-0,40", "+0,00", "-0,00", "+1,23" + nbsp + "%",
            "-0,50" + nbsp + "%"},
        {"tr_TR", "1.234,50", "0,8123", "212", "+1,20", "-0,40", "+0,00", "-0,00", "+%1,23", "-%0,50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const ScopedLocale locale(c.locale);
        // The number to write is the first argument. The quote is there for its decimals, so its
        // price of 0 does not show up in the text.
        EXPECT_EQ(StocksSettings::format(1234.5, quote(0, 0)), c.price);
        EXPECT_EQ(StocksSettings::format(0.81234, quote(0, 0, 4)), c.small);
        EXPECT_EQ(StocksSettings::format(212, quote(0, 0, 0)), c.whole);
        EXPECT_EQ(StocksSettings::formatSigned(1.2, quote(0, 0)), c.rise);
        EXPECT_EQ(StocksSettings::formatSigned(-0.4, quote(0, 0)), c.fall);
        EXPECT_EQ(StocksSettings::formatSigned(0, quote(0, 0)), c.zero);
        EXPECT_EQ(StocksSettings::formatSigned(-0.004, quote(0, 0)), c.tiny);
        // change() takes a fraction, not a percentage: 0.0123 becomes 1.23%. The place of the sign
        // is the locale's too, as in Turkish "+%1,23".
        EXPECT_EQ(StocksSettings::change(0.0123), c.percent);
        EXPECT_EQ(StocksSettings::change(-0.005), c.negativePercent);
    }
    const ScopedLocale english("en_US");
    EXPECT_EQ(StocksSettings::change(0), QStringLiteral("+0.00%"));
    // Never a currency, whatever the quote's.
    StockQuote euro = quote(1234.5, 1000);
    euro.currency = QStringLiteral("EUR");
    EXPECT_EQ(StocksSettings::format(euro.price, euro), QStringLiteral("1,234.50"));
}

// Every finite price is written whole, however many digits it has: its integer digits, a group
// separator for each three of them and the decimals.
TEST(StocksSettings, HugePricesAreWrittenWhole)
{
    const ScopedLocale english("en_US");
    // 1e30 is a one followed by 30 zeros, hence 31 digits. The last row is the largest finite
    // double.
    const struct {
        double price;
        int digits;
    } cases[]
        = {{1e30, 31}, {1e93, 94}, {1e150, 151}, {1e300, 301}, {-1e300, 301}, {1.7976931348623157e308, 309}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        const QString text = StocksSettings::format(c.price, quote(0, 0));
        ASSERT_FALSE(text.isEmpty());
        EXPECT_TRUE(text.endsWith(QStringLiteral(".00"))) << text.toStdString();
        // Drops the three characters of ".00" and the minus, leaving digits and separators.
        const QString integer = text.chopped(3).remove(u'-');
        // A separator needs a digit in front of it, hence digits - 1: 31 digits have 30 / 3 = 10
        // separators, and 301 digits have 100.
        EXPECT_EQ(integer.count(u','), (c.digits - 1) / 3);
        EXPECT_EQ(integer.size() - integer.count(u','), c.digits);
        EXPECT_EQ(text.startsWith(u'-'), c.price < 0);
        // A positive number grows by its plus sign; a negative one already has its minus.
        EXPECT_EQ(
            StocksSettings::formatSigned(c.price, quote(0, 0)).size(), text.size() + (c.price < 0 ? 0 : 1));
    }
}

TEST(StocksSettings, Move)
{
    const ScopedLocale english("en_US");
    // Against 100, a price of 101.5 is a change of 1.5 and a fraction of 0.015. A previous close
    // of 0 still allows the difference, 101.5 - 0, but no percentage, as that would divide by
    // zero.
    const struct {
        const char* name;
        StockQuote quote;
        QString percent;
        QString change;
    } cases[] = {
        {"a rise", quote(101.5, 100), "+1.50%", "+1.50"},
        {"no previous close", quote(101.5, std::nullopt), "--", "--"},
        {"previous close 0", quote(101.5, 0), "--", "+101.50"},
        {"unchanged", quote(100, 100), "+0.00%", "+0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StocksSettings::move(c.quote, StockPriceDisplay::percent), c.percent);
        EXPECT_EQ(StocksSettings::move(c.quote, StockPriceDisplay::change), c.change);
        // Here the text is one space, not an empty string, whatever the quote holds.
        EXPECT_EQ(StocksSettings::move(c.quote, StockPriceDisplay::price), QStringLiteral(" "));
    }
}

TEST(StocksSettings, Displayed)
{
    const struct {
        // No value means that the setting is absent, which brings the default symbols. Commas and
        // blanks both separate, and lower case becomes upper case. A watchlist stops after three,
        // so QCOM is dropped; the other styles, even an unknown one, show the first symbol.
        std::optional<QString> symbols;
        const char* style;
        QStringList shown;
    } cases[] = {
        {std::nullopt, "stock", {"AAPL"}},
        {std::nullopt, "watchlist", {"AAPL", "MSFT", "NVDA"}},
        {"tsla, amd, intc, qcom", "watchlist", {"TSLA", "AMD", "INTC"}},
        {"tsla, amd, intc, qcom", "stock", {"TSLA"}},
        {"tsla amd", "watchlist", {"TSLA", "AMD"}},
        {"tsla amd", "something else", {"TSLA"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        QMap<QString, QString> settings;
        // The key is left out altogether for the default rows; an empty text under it would be a
        // different case.
        if (c.symbols)
            settings.insert(QStringLiteral("symbols"), *c.symbols);
        const WidgetContext context = widgetContext(WidgetKind::stocks, DockEdge::bottom, 48,
            WidgetStyle {QString::fromLatin1(c.style), QString::fromLatin1(c.style)}, settings);
        EXPECT_EQ(StocksSettings::displayed(context), c.shown);
    }
}

TEST(StocksSettings, Colours)
{
    using Appearance = SystemColors::Appearance;
    EXPECT_EQ(StocksSettings::gain(Appearance::dark), QColor::fromRgbF(0.19f, 0.82f, 0.35f));
    EXPECT_EQ(StocksSettings::gain(Appearance::light), QColor::fromRgbF(0.08f, 0.5f, 0.2f));
    EXPECT_EQ(StocksSettings::loss(Appearance::dark), QColor::fromRgbF(1.0f, 0.36f, 0.33f));
    EXPECT_EQ(StocksSettings::loss(Appearance::light), QColor::fromRgbF(0.78f, 0.13f, 0.11f));
    // The sign of the fraction picks the colour, and its size plays no part here.
    EXPECT_EQ(StocksSettings::tint(0.01, Appearance::light), StocksSettings::gain(Appearance::light));
    EXPECT_EQ(StocksSettings::tint(-0.01, Appearance::light), StocksSettings::loss(Appearance::light));
    // Zero and a missing move share the neutral label colour, so neither reads as a gain or a
    // loss.
    EXPECT_EQ(StocksSettings::tint(0, Appearance::dark), SystemColors::secondaryLabel(Appearance::dark));
    EXPECT_EQ(
        StocksSettings::tint(std::nullopt, Appearance::dark), SystemColors::secondaryLabel(Appearance::dark));
}

} // namespace
} // namespace pelvane
