/*
 * Checks the larger stock chart in two ways: its geometry through functions that need no widget,
 * and its drawing by rendering the widget. Closes become positions from 0 to 1, positions become
 * points in the plot, and points become the filled area under the line. The rendered tests cover
 * what the state set on the chart, a comparison or a hovered close, adds to the picture.
 */
#include "widgets/stocks/StockDetailChart.h"

#include "support/QtPrinters.h"
#include "support/Snapshot.h"
#include "widgets/stocks/StocksSettings.h"

#include <gtest/gtest.h>

namespace pelvane {
namespace {

const QRectF plot(0, 6, 292, 118); // the plot of a 292 x 130 chart

// Positions run from 0 at the bottom to 1 at the top, so y is 124 - position * 118, and 0.5 gives
// 65. With closes 101 and 102 and a previous close of 90, the scale runs from 90 to 102 and 101
// lies at 11 / 12.
TEST(StockDetailChart, PointsAndArea)
{
    // Two closes: the ends of the plot, the higher one at the top.
    EXPECT_EQ(StockDetailChart::points(StockDetailChart::positions({10, 20}, std::nullopt), plot),
        (QList<QPointF> {{0, 124}, {292, 6}}));
    // All equal, no previous close: a flat line through the middle.
    EXPECT_EQ(StockDetailChart::points(StockDetailChart::positions({5, 5, 5}, std::nullopt), plot),
        (QList<QPointF> {{0, 65}, {146, 65}, {292, 65}}));
    // A previous close outside the span stretches the scale.
    EXPECT_EQ(StockDetailChart::positions({101, 102}, 90), (QList<double> {11.0 / 12, 1}));
    EXPECT_TRUE(StockDetailChart::points({}, plot).isEmpty());
    // A single position has no step to spread over the width and stays at the left edge.
    EXPECT_EQ(StockDetailChart::points({0.5}, plot), (QList<QPointF> {{0, 65}}));

    EXPECT_TRUE(StockDetailChart::area({}, 130).isEmpty());
    // The line's points, then the two corners at the given bottom, then back to the start: five
    // elements for two points.
    const QPainterPath area = StockDetailChart::area({{0, 124}, {292, 6}}, 130);
    ASSERT_EQ(area.elementCount(), 5);
    const QList<QPointF> corners {{0, 124}, {292, 6}, {292, 130}, {0, 130}, {0, 124}};
    for (int i = 0; i < area.elementCount(); ++i)
        EXPECT_EQ(QPointF(area.elementAt(i)), corners[i]) << i;
}

TEST(StockDetailChart, LabelHangsBelowTheLineNearTheTop)
{
    // From y = 14 on, the label's top lies 14 above: 60 gives 46. Nearer the top that would be
    // negative, as 10 - 14 = -4, so the label goes 3 below instead: 10 gives 13.
    const struct {
        qreal y;
        qreal top;
    } cases[] = {{10, 13}, {13.9, 16.9}, {14, 0}, {60, 46}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_DOUBLE_EQ(StockDetailChart::labelTop(c.y), c.top);
    }
}

TEST(StockDetailChart, TintAndPreviousCloseLine)
{
    using Appearance = SystemColors::Appearance;
    StockQuote quote;
    quote.price = 105;
    quote.previousClose = 100;
    quote.closes = {101, 103, 99, 105};
    EXPECT_EQ(StockDetailChart::tint(quote, std::nullopt, Appearance::light),
        StocksSettings::gain(Appearance::light));
    // Matches the closes at 1 and 2: 99 - 103 = -4, as a fraction of 103. A comparison takes
    // precedence over the day's gain.
    const StockComparison falling {1, 2, -4, -4.0 / 103};
    EXPECT_EQ(
        StockDetailChart::tint(quote, falling, Appearance::light), StocksSettings::loss(Appearance::light));
    // A previous close of 0 gives no move to judge, so the tint is neutral.
    quote.previousClose = 0;
    EXPECT_EQ(StockDetailChart::tint(quote, std::nullopt, Appearance::light),
        SystemColors::secondaryLabel(Appearance::light));

    // 90 is below the lowest close, 99, so it becomes the bottom of the scale.
    quote.previousClose = 90;
    StockDetailChart chart;
    chart.setQuote(quote);
    EXPECT_EQ(chart.previousCloseY(), std::nullopt);
    chart.setShowsPreviousClose(true);
    ASSERT_TRUE(chart.previousCloseY());
    EXPECT_DOUBLE_EQ(*chart.previousCloseY(), 124); // the bottom of the plot
}

TEST(StockDetailChart, ANegativeComparisonIsDrawnInTheLossColour)
{
    using Appearance = SystemColors::Appearance;
    StockQuote quote;
    quote.price = 110;
    quote.previousClose = 100; // a rising day
    quote.closes = {100, 104, 108, 102, 106, 110};
    StockDetailChart chart;
    chart.setAppearance(Appearance::light);
    chart.setQuote(quote);
    chart.setComparison(StockComparison {2, 3, -6, -6.0 / 108});
    const QImage image = renderWidget(chart, Qt::white);
    // Inside the band, above the line: the band's wash, in the loss colour's hue.
    const QColor band(image.pixel(int(292 * 2.5 / 5), 2));
    const QColor loss = StocksSettings::loss(Appearance::light);
    EXPECT_LT(band.lightness(), 255);
    EXPECT_NEAR(band.hslHue(), loss.hslHue(), 10);
}

TEST(StockDetailChart, AHoverBeyondTheLastCloseMarksNothing)
{
    StockQuote quote;
    quote.price = 103;
    quote.previousClose = 100;
    quote.closes = {101, 103, 99, 103};
    StockDetailChart chart;
    chart.setAppearance(SystemColors::Appearance::light);
    chart.setQuote(quote);
    const QImage plain = renderWidget(chart, Qt::white);
    // The four closes have indexes 0 to 3, so 4 is the first one beyond.
    chart.setHovered(4);
    EXPECT_EQ(renderWidget(chart, Qt::white), plain);
    // Shows that hovering a real close does change the picture, without which the check above
    // would prove nothing.
    chart.setHovered(1);
    EXPECT_NE(renderWidget(chart, Qt::white), plain);
}

} // namespace
} // namespace pelvane
