/*
 * Checks the arithmetic behind a stock chart: scaling a value into a range, finding that range,
 * turning a horizontal fraction into a point index, and comparing two points. The functions are
 * pure, so the cases concentrate on empty, reversed and NaN input.
 */
#include "core/stocks/StocksChart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pelvane {
namespace {

// The position is (value - lower) / (upper - lower), held between 0 and 1. A range that is flat,
// reversed or has a NaN bound gives the middle, 0.5, instead of a division by zero or NaN.
TEST(StockChartMath, Position)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        ChartRange range;
        double value;
        double position;
    } cases[] = {
        {{10, 20}, 15, 0.5},
        {{10, 20}, 5, 0},
        {{10, 20}, 25, 1},
        {{10, 20}, 20, 1},
        {{10, 20}, nan, 0},
        {{10, 10}, 15, 0.5},
        {{20, 10}, 15, 0.5},
        {{nan, 10}, 5, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.range.lower << ".." << c.range.upper << " " << c.value);
        EXPECT_DOUBLE_EQ(c.range.position(c.value), c.position);
    }
}

// The optional second value widens the range: closes of 101 and 102 with 90 give 90 to 102. There
// is no range only when both inputs are empty.
TEST(StockChartMath, Range)
{
    EXPECT_EQ(Stocks::chartRange({}, std::nullopt), std::nullopt);
    EXPECT_EQ(Stocks::chartRange({}, 100), (ChartRange {100, 100}));
    EXPECT_EQ(Stocks::chartRange({101, 99, 105}, 100), (ChartRange {99, 105}));
    EXPECT_EQ(Stocks::chartRange({101, 102}, 90), (ChartRange {90, 102}));
    EXPECT_EQ(Stocks::chartRange({101, 102}, std::nullopt), (ChartRange {101, 102}));
}

// The fraction is scaled by count - 1 and rounded, halves upwards: 0.375 * 4 is 1.5 and gives 2.
// Results stay within 0 and count - 1.
TEST(StockChartMath, Index)
{
    const struct {
        double fraction;
        int count;
        std::optional<int> index;
    } cases[] = {
        {0.5, 0, std::nullopt},
        {0.5, -3, std::nullopt},
        {0.9, 1, 0},
        {0.5, 5, 2},
        {0.375, 5, 2},
        {0.125, 5, 1},
        {-0.2, 5, 0},
        {1.7, 5, 4},
        {std::numeric_limits<double>::quiet_NaN(), 5, 0},
        {std::numeric_limits<double>::infinity(), 5, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fraction << " of " << c.count);
        EXPECT_EQ(Stocks::index(c.fraction, c.count), c.index);
    }
}

// The indexes may come in either order, as the lower becomes the start. From 10 to 9 the
// difference is -1 and the change -0.1. A start value of 0 leaves the change empty, since nothing
// can be divided by it.
TEST(StockChartMath, Compare)
{
    const QList<double> closes {10, 12, 9};
    const auto backwards = Stocks::compare(closes, 2, 0);
    ASSERT_TRUE(backwards);
    EXPECT_EQ(backwards->start, 0);
    EXPECT_EQ(backwards->end, 2);
    EXPECT_DOUBLE_EQ(backwards->difference, -1);
    EXPECT_DOUBLE_EQ(*backwards->change, -0.1);
    EXPECT_EQ(Stocks::compare(closes, 0, 2), backwards);
    EXPECT_EQ(Stocks::compare(closes, 1, 1), (StockComparison {1, 1, 0, 0.0}));
    EXPECT_EQ(Stocks::compare(closes, 3, 0), std::nullopt);
    EXPECT_EQ(Stocks::compare(closes, -1, 0), std::nullopt);
    EXPECT_EQ(Stocks::compare({0, 5}, 0, 1), (StockComparison {0, 1, 5, std::nullopt}));
}

} // namespace
} // namespace pelvane
