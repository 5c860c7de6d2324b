/*
 * Checks how a bar turns a fraction into a fill width, how a tiny fill is painted and how a shown
 * bar moves to a new fraction.
 */
#include "widgets/kit/MeterBar.h"

#include "support/Snapshot.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SystemColors.h"

#include <QImage>
#include <gtest/gtest.h>

#include <limits>

namespace pelvane {
namespace {

bool isTint(QRgb pixel)
{
    // Alpha counts too, because the picture has a see-through background and the track is only
    // faintly opaque.
    return qAlpha(pixel) > 200 && qRed(pixel) > 200 && qGreen(pixel) < 120;
}

TEST(MeterBar, FillWidthIsZeroOrAtLeastTheThickness)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // With a width of 100 and a thickness of 5, 0.001 gives 0.1 and is raised to 5, while 3 and
    // infinity are capped at 100. NaN and negative values give 0, not the minimum dot.
    const struct {
        double fraction;
        qreal fill;
    } cases[] = {
        {0, 0},
        {-0.5, 0},
        {nan, 0},
        {-inf, 0},
        {0.001, 5},
        {0.5, 50},
        {1, 100},
        {3, 100},
        {inf, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        MeterBar bar(c.fraction, SystemColors::brand(), 5);
        bar.resize(100, 5);
        EXPECT_DOUBLE_EQ(bar.displayedFillWidth(), c.fill);
    }
}

TEST(MeterBar, TinyFractionDrawsADotAsWideAsTheBarIsThick)
{
    MeterBar bar(0.001, SystemColors::brand(), 5);
    bar.resize(100, 5);
    EXPECT_EQ(bar.height(), 5);
    const QImage image = renderWidget(bar);
    saveSnapshot(image, QStringLiteral("meter-0.001"));
    EXPECT_TRUE(isTint(image.pixel(2, 2)));
    EXPECT_TRUE(isTint(image.pixel(4, 2)));
    EXPECT_FALSE(isTint(image.pixel(6, 2)));
    // The rest is the faint track.
    EXPECT_GT(qAlpha(image.pixel(50, 2)), 0);
    EXPECT_LT(qAlpha(image.pixel(50, 2)), 60);
}

TEST(MeterBar, ShownBarSpringsToANewFraction)
{
    MeterBar bar(0.2, SystemColors::brand(), 5);
    bar.resize(100, 5);
    bar.show();
    bar.setFraction(0.8);
    ASSERT_TRUE(bar.motion().isAnimating());
    // Read before the spring has had time to get there from 20.
    EXPECT_LT(bar.displayedFillWidth(), 80);
    bar.motion().finish();
    EXPECT_DOUBLE_EQ(bar.displayedFillWidth(), 80);
}

} // namespace
} // namespace pelvane
