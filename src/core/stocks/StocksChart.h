#pragma once

#include "core/stocks/ChartRange.h"
#include "core/stocks/StockComparison.h"

#include <QList>

#include <optional>

namespace pelvane {

// The arithmetic of the stock charts: scale, the point under the pointer, two points compared.
namespace Stocks {

// From the smallest to the largest of the previous close and the closes; none without any value.
std::optional<ChartRange> chartRange(const QList<double>& closes, std::optional<double> previousClose);
// The index of the point nearest to a horizontal fraction of the plot's width, for `count` evenly
// spaced points; none for no points.
std::optional<int> index(double fraction, int count);
// Two points compared, in either order; none when an index is outside the list.
std::optional<StockComparison> compare(const QList<double>& closes, int from, int to);

} // namespace Stocks

} // namespace pelvane
