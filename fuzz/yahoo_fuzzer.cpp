// Yahoo Finance's answers: a chart as a quote and a symbol search as its hits. A quote's price and
// chart are finite numbers, and every hit names a symbol the watchlist takes.
#include "FuzzSupport.h"
#include "core/stocks/Stocks.h"

#include <cmath>

using namespace pelvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body = fuzz::bytes(data, size);
    if (const auto quote = Stocks::decodeQuote(body)) {
        fuzz::check(std::isfinite(quote->price), "a price is a finite number");
        for (const double close : quote->closes)
            fuzz::check(std::isfinite(close), "a chart point is a finite number");
        fuzz::check(quote->timestamps.isEmpty() || quote->timestamps.size() == quote->closes.size(),
            "a chart's times go with its points");
        fuzz::check(
            quote->fractionDigits >= 0 && quote->fractionDigits <= 6, "a price shows 0 to 6 decimals");
        Stocks::change(quote->price, quote->previousClose);
    }
    if (const auto hits = Stocks::decodeSearch(body))
        for (const auto& hit : *hits)
            fuzz::check(Stocks::isValidSymbol(hit.symbol) && Stocks::upperCased(hit.symbol) == hit.symbol,
                "a hit names a valid symbol in upper case", hit.symbol);
    return 0;
}
