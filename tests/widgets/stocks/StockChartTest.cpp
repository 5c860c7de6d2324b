/*
 * Checks the small stock chart by painting it into an image and counting pixels, since line, tint
 * and dots show nowhere else. A quote goes through painted() to a white picture; tinted() then
 * decides whether a pixel has a given colour, at any opacity. The dot grid below the line is also
 * tested directly as a list of centres.
 */
#include "widgets/stocks/StockChart.h"
#include "widgets/stocks/DotField.h"
#include "widgets/stocks/StocksSettings.h"

#include "support/QtPrinters.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <limits>

namespace pelvane {
namespace {

TEST(DotField, AnchoredAtTheBottomLeft)
{
    // Dots start half a spacing in from the left and the bottom: with spacing 4 in a 10 x 10
    // square, x is 2 and 6 and y is 10 - 2 = 8, then 4. The lowest row comes first.
    EXPECT_EQ(DotField::centers(QRectF(0, 0, 10, 10), 4), (QList<QPointF> {{2, 8}, {6, 8}, {2, 4}, {6, 4}}));
    EXPECT_EQ(DotField::path(QRectF(0, 0, 10, 10), 4, 1).elementCount() > 0, true);
    // No spacing, none that is a number, or one under a pixel: no dots rather than millions.
    for (const qreal spacing :
        {0.0, -1.0, 0.5, std::numeric_limits<qreal>::quiet_NaN(), std::numeric_limits<qreal>::infinity()}) {
        SCOPED_TRACE(spacing);
        EXPECT_TRUE(DotField::centers(QRectF(0, 0, 1000, 1000), spacing).isEmpty());
        EXPECT_TRUE(DotField::path(QRectF(0, 0, 1000, 1000), spacing, 1).isEmpty());
    }
}

// The chart painted on white in the light appearance, 200 x 100 with a line 4 wide.
QImage painted(const StockQuote& quote)
{
    // Filled with opaque white, so a pixel that was not drawn on reads exactly 255, 255, 255.
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    StockChart::paint(painter, image.rect(), quote, 4, SystemColors::Appearance::light);
    return image;
}

// Whether a pixel is drawn in about this colour (over white, at any opacity).
bool tinted(QRgb pixel, QColor colour)
{
    // Nearly white counts as undrawn, because so faint a tint has no dependable hue.
    if (qGray(pixel) > 250)
        return false;
    // Grey has no hue to compare, so a grey colour is matched by low saturation on both sides
    // instead.
    const QColor shown(pixel);
    // The hue of a tint survives blending with white.
    return std::abs(shown.hslHue() - colour.hslHue()) <= 12
        || (colour.hslSaturation() < 30 && shown.hslSaturation() < 30);
}

int countTinted(const QImage& image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += tinted(image.pixel(x, y), colour);
    return count;
}

TEST(StockChart, LineTintFollowsTheDaysMove)
{
    using Appearance = SystemColors::Appearance;
    const struct {
        const char* name;
        double price;
        std::optional<double> previousClose;
        QColor tint;
    } cases[] = {
        {"rise", 103, 100, StocksSettings::gain(Appearance::light)},
        {"fall", 97, 100, StocksSettings::loss(Appearance::light)},
        {"unchanged", 100, 100, SystemColors::secondaryLabel(Appearance::light)},
        {"no previous close", 100, std::nullopt, SystemColors::secondaryLabel(Appearance::light)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StockQuote quote;
        quote.price = c.price;
        quote.previousClose = c.previousClose;
        // The same closes in each case, so the tint can come only from the price against the
        // previous close. The closes end higher than they start, yet a price of 97 against 100
        // must still give the loss colour.
        quote.closes = {99, 101, 100, 102, 98, 103};
        const QImage image = painted(quote);
        // The image is 200 pixels wide, so a line across it leaves more than 200 tinted pixels.
        EXPECT_GT(countTinted(image, c.tint), 200);
        const QColor other = c.tint == StocksSettings::gain(Appearance::light)
            ? StocksSettings::loss(Appearance::light)
            : StocksSettings::gain(Appearance::light);
        EXPECT_EQ(countTinted(image, other), 0);
    }
}

TEST(StockChart, DotsOnlyBelowTheLine)
{
    // A flat line along the middle: above it nothing, below it dots.
    StockQuote quote;
    quote.price = 110;
    quote.previousClose = 100;
    quote.closes = {100, 100, 100};
    const QImage image = painted(quote);
    int above = 0;
    int below = 0;
    for (int x = 0; x < image.width(); ++x) {
        // The flat line lies at y = 50 and is 4 wide. Rows 40 to 59 are left out, so neither count
        // includes the line itself.
        for (int y = 0; y < 40; ++y)
            above += qGray(image.pixel(x, y)) < 250;
        for (int y = 60; y < 100; ++y)
            below += qGray(image.pixel(x, y)) < 250;
    }
    EXPECT_EQ(above, 0);
    EXPECT_GT(below, 100);
    // Equal closes have no span to scale by and are placed in the middle, at 0.5.
    EXPECT_EQ(StockChart::values(quote), (QList<double> {0.5, 0.5, 0.5}));
}

// A line needs two closes. With one, the picture must stay untouched, dots included, even though
// the day has a gain.
TEST(StockChart, OneCloseDrawsNothing)
{
    StockQuote quote;
    quote.price = 110;
    quote.previousClose = 100;
    quote.closes = {100};
    const QImage image = painted(quote);
    EXPECT_EQ(countTinted(image, StocksSettings::gain(SystemColors::Appearance::light)), 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255));
}

} // namespace
} // namespace pelvane
