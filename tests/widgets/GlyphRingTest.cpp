#include "widgets/kit/GlyphRing.h"

#include "support/Snapshot.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/WindowConcealment.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace pelvane {
namespace {

// The pixel on the middle of the stroke at a clock position (hours, clockwise from 12).
QRgb atClock(const QImage& image, double hours)
{
    const double size = image.width();
    const double radius = size / 2 - GlyphRing::lineShare * size / 2;
    const double angle = hours / 12 * 2 * std::numbers::pi;
    const int x = static_cast<int>(size / 2 + radius * std::sin(angle));
    const int y = static_cast<int>(size / 2 - radius * std::cos(angle));
    return image.pixel(x, y);
}

bool isTint(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 120 && qBlue(pixel) < 100;
}

QImage drawn(double progress)
{
    GlyphRing ring(progress, SystemColors::brand(), 60);
    return renderWidget(ring, Qt::white);
}

TEST(GlyphRing, ArcStartsAtTwelveAndGrowsClockwise)
{
    const QImage quarter = drawn(0.25);
    saveSnapshot(quarter, QStringLiteral("ring-quarter"));
    EXPECT_EQ(quarter.size(), QSize(60, 60));
    EXPECT_TRUE(isTint(atClock(quarter, 1.5)));
    EXPECT_FALSE(isTint(atClock(quarter, 7.5)));
    EXPECT_FALSE(isTint(atClock(quarter, 4.5)));
    // The track is there where the arc is not.
    EXPECT_LT(qRed(atClock(quarter, 7.5)), 250);
}

TEST(GlyphRing, ProgressIsClampedAndNanIsEmpty)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double progress;
        bool tinted;
    } cases[] = {{0, false}, {-1, false}, {nan, false}, {-inf, false}, {2, true}, {inf, true}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        const QImage image = drawn(c.progress);
        for (const double hours : {0.5, 3.0, 6.0, 9.0, 11.5})
            EXPECT_EQ(isTint(atClock(image, hours)), c.tinted) << hours;
    }
}

TEST(GlyphRing, ShownRingSpringsToANewProgress)
{
    GlyphRing ring(0, SystemColors::brand(), 60);
    ring.show();
    ring.setProgress(0.5);
    EXPECT_TRUE(ring.motion().isAnimating());
    EXPECT_LT(ring.displayedProgress(), 0.5);
    ring.motion().finish();
    EXPECT_DOUBLE_EQ(ring.displayedProgress(), 0.5);
    // While hidden nothing runs: the arc is simply at its new place.
    ring.hide();
    ring.setProgress(0.75);
    EXPECT_FALSE(ring.motion().isAnimating());
    EXPECT_DOUBLE_EQ(ring.displayedProgress(), 0.75);
    // Nor in a window that is shown but slid out of sight.
    ring.show();
    WindowConcealment::of(ring).setConcealed(true);
    ring.setProgress(0.25);
    EXPECT_FALSE(ring.motion().isAnimating());
    EXPECT_DOUBLE_EQ(ring.displayedProgress(), 0.25);
}

TEST(GlyphRing, CentreViewSitsInTheMiddle)
{
    auto* centre = new QWidget;
    centre->setFixedSize(10, 10);
    GlyphRing ring(0.5, SystemColors::brand(), 40, centre);
    EXPECT_EQ(centre->parentWidget(), &ring);
    EXPECT_EQ(centre->geometry(), QRect(15, 15, 10, 10));
}

} // namespace
} // namespace pelvane
