#pragma once

#include "core/stocks/StockPriceDisplay.h"
#include "core/stocks/StockQuote.h"
#include "widgets/kit/SystemColors.h"

#include <QColor>
#include <QStringList>

namespace pelvane {

struct WidgetContext;

// What every stocks view shares in turning a watchlist and a quote into what the user reads: the
// symbols a tile shows, prices and moves written by the current locale's rules (never with a
// currency), and the colours of rising and falling prices.
namespace StocksSettings {

// Stands for a value that cannot be computed.
inline constexpr char placeholder[] = "--";

// The first symbol of the item's watchlist, or the first three for the style "watchlist".
QStringList displayed(const WidgetContext& context);
// A price with the quote's number of decimals.
QString format(double value, const StockQuote& quote);
// A price difference with the quote's number of decimals, always signed ("signed" is a C++ keyword).
QString formatSigned(double value, const StockQuote& quote);
// A relative change (0.0123) as a signed percentage with two decimals.
QString change(double fraction);
// The text beside a price for the item's price display.
QString move(const StockQuote& quote, StockPriceDisplay display);

// Prices above their previous close.
QColor gain(SystemColors::Appearance appearance = SystemColors::currentAppearance());
// Prices below their previous close.
QColor loss(SystemColors::Appearance appearance = SystemColors::currentAppearance());
// The colour of a relative change: gain above 0, loss below, the secondary label colour at 0 or none.
QColor tint(
    std::optional<double> change, SystemColors::Appearance appearance = SystemColors::currentAppearance());

} // namespace StocksSettings

} // namespace pelvane
