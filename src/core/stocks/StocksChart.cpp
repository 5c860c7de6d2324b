/*
 * Maps chart values to relative heights and pointer positions to points, and compares two closes,
 * with edge cases answered by fixed values or none.
 */
#include "core/stocks/StocksChart.h"

#include <algorithm>
#include <cmath>

namespace pelvane {

double ChartRange::position(double value) const
{
    // Also false when a bound is not a number.
    if (!(lower < upper))
        return 0.5;
    const double t = (value - lower) / (upper - lower);
    // Written negated so that a NaN also gives 0; 120 between 100 and 200 gives 0.2.
    if (!(t >= 0))
        return 0;
    return t >= 1 ? 1 : t;
}

namespace Stocks {

std::optional<ChartRange> chartRange(const QList<double>& closes, std::optional<double> previousClose)
{
    QList<double> values;
    // Including the previous close keeps it inside the scale even when every close lies above it.
    if (previousClose)
        values.append(*previousClose);
    values += closes;
    if (values.isEmpty())
        return std::nullopt;
    const auto [lowest, highest] = std::ranges::minmax_element(values);
    return ChartRange {*lowest, *highest};
}

std::optional<int> index(double fraction, int count)
{
    if (count <= 0)
        return std::nullopt;
    if (count == 1)
        return 0;
    const double clamped = !(fraction >= 0) ? 0 : std::min(fraction, 1.0);
    // With 5 points, 0.6 gives 2.4 and so index 2.
    return int(std::round(clamped * (count - 1)));
}

std::optional<StockComparison> compare(const QList<double>& closes, int from, int to)
{
    if (from < 0 || to < 0 || from >= closes.size() || to >= closes.size())
        return std::nullopt;
    // Ordering the indexes makes the difference later minus earlier, whichever came first.
    const int start = std::min(from, to);
    const int end = std::max(from, to);
    StockComparison comparison {start, end, closes[end] - closes[start], std::nullopt};
    if (closes[start] != 0)
        comparison.change = comparison.difference / closes[start];
    return comparison;
}

} // namespace Stocks

} // namespace pelvane
