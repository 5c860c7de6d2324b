/*
 * Turns settings and quotes into the symbols, texts and colours that stock views show. Numbers are
 * described by an ICU skeleton, with the decimals taken from the quote, and written by one shared
 * helper. That helper returns an empty string on failure, while a move that cannot be computed
 * becomes the placeholder. Nothing is cached, so each call follows the current locale.
 */
#include "widgets/stocks/StocksSettings.h"

#include "core/stocks/Stocks.h"
#include "widgets/kit/WidgetContext.h"

#include <QLocale>

#include <unicode/unumberformatter.h>

#include <memory>

namespace pelvane {

namespace {

// A number written by ICU's rules for the current locale, as the skeleton says; empty when ICU
// cannot (a skeleton it does not know, which the ones below never are).
QString formatted(double value, const QString& skeleton)
{
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray locale = QLocale().name().toLatin1();
    const std::unique_ptr<UNumberFormatter, decltype(&unumf_close)> formatter(
        unumf_openForSkeletonAndLocale(reinterpret_cast<const UChar*>(skeleton.utf16()),
            int32_t(skeleton.size()), locale.constData(), &status),
        &unumf_close);
    // One check covers both opens, because ICU calls return at once when handed a failed status.
    // The smart pointers close whatever was opened on every return path.
    const std::unique_ptr<UFormattedNumber, decltype(&unumf_closeResult)> result(
        unumf_openResult(&status), &unumf_closeResult);
    if (U_FAILURE(status))
        return {};
    unumf_formatDouble(formatter.get(), value, result.get(), &status);
    if (U_FAILURE(status))
        return {};
    // Asked for its length first: a price of 1e300 is written with all its 301 digits and separators.
    const int32_t length = unumf_resultToString(result.get(), nullptr, 0, &status);
    // Asking with no buffer is expected to report an overflow, so that code alone is let through.
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return {};
    // Must be reset: the second call would do nothing if it were handed the overflow code.
    status = U_ZERO_ERROR;
    QString text(length, Qt::Uninitialized);
    // The text has no room for a terminating zero; ICU reports that as a warning, which does not
    // count as failure.
    unumf_resultToString(result.get(), reinterpret_cast<UChar*>(text.data()), length, &status);
    if (U_FAILURE(status))
        return {};
    return text;
}

// Exactly `digits` decimals.
QString precision(int digits)
{
    // Limits the decimals to six: 2 gives ".00", 8 gives ".000000", and 0 or less gives whole
    // numbers.
    digits = std::clamp(digits, 0, 6);
    return digits == 0 ? QStringLiteral("precision-integer") : QStringLiteral(".") + QString(digits, u'0');
}

} // namespace

namespace StocksSettings {

QStringList displayed(const WidgetContext& context)
{
    const QStringList symbols = Stocks::parseSymbols(context.setting(QStringLiteral("symbols")));
    return context.style.id == u"watchlist" ? symbols.first(std::min<qsizetype>(3, symbols.size()))
                                            : symbols.first(1);
}

QString format(double value, const StockQuote& quote)
{
    return formatted(value, precision(quote.fractionDigits));
}

QString formatSigned(double value, const StockQuote& quote)
{
    return formatted(value, precision(quote.fractionDigits) + QStringLiteral(" sign-always"));
}

QString change(double fraction)
{
    // In a skeleton "percent" only adds the sign, so the scale does the multiplying: 0.0123
    // becomes 1.23 and reads "+1.23%" in English.
    return formatted(fraction, QStringLiteral("percent scale/100 .00 sign-always"));
}

QString move(const StockQuote& quote, StockPriceDisplay display)
{
    switch (display) {
    case StockPriceDisplay::price:
        // Keeps the line's height.
        return QStringLiteral(" ");
    case StockPriceDisplay::percent:
        if (const auto relative = quote.change())
            return change(*relative);
        return QString::fromLatin1(placeholder);
    case StockPriceDisplay::change:
        // A previous close of 0 still gives a difference.
        if (quote.previousClose)
            return formatSigned(quote.price - *quote.previousClose, quote);
        // Without a previous close there is nothing to subtract from. With one, a price of 101.5
        // after 100 reads "+1.50" at two decimals in English.
        return QString::fromLatin1(placeholder);
    }
    return QString::fromLatin1(placeholder);
}

QColor gain(SystemColors::Appearance appearance)
{
    return appearance == SystemColors::Appearance::dark ? QColor::fromRgbF(0.19f, 0.82f, 0.35f)
                                                        : QColor::fromRgbF(0.08f, 0.5f, 0.2f);
}

QColor loss(SystemColors::Appearance appearance)
{
    return appearance == SystemColors::Appearance::dark ? QColor::fromRgbF(1.0f, 0.36f, 0.33f)
                                                        : QColor::fromRgbF(0.78f, 0.13f, 0.11f);
}

QColor tint(std::optional<double> change, SystemColors::Appearance appearance)
{
    // The unrounded change decides: 0.00001 is tinted as a gain although its text reads "+0.00%".
    if (change && *change > 0)
        return gain(appearance);
    if (change && *change < 0)
        return loss(appearance);
    return SystemColors::secondaryLabel(appearance);
}

} // namespace StocksSettings

} // namespace pelvane
