#include "widgets/kit/GlyphRing.h"

#include "widgets/kit/RingLabel.h"

#include "support/PaintRecorder.h"
#include "support/Patience.h"
#include "support/Snapshot.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/WindowConcealment.h"

#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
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

// The ring as one stroke: the track, then the arc with round caps, drawn straight by Qt.
QImage stroked(double progress, QColor tint, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal line = GlyphRing::lineShare * size;
    const QRectF circle = QRectF(0, 0, size, size).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    painter.setPen(QPen(SystemColors::withOpacity(SystemColors::primary(), GlyphRing::trackOpacity), line));
    painter.drawEllipse(circle);
    painter.setPen(QPen(tint, line, Qt::SolidLine, Qt::RoundCap));
    if (progress >= 1)
        painter.drawEllipse(circle);
    else
        painter.drawArc(circle, 90 * 16, -static_cast<int>(std::lround(progress * 360 * 16)));
    return image;
}

TEST(GlyphRing, KeptPicturesDrawWhatOneStrokeDraws)
{
    // Sizes and tints in turn, so that a picture kept for one ring showing up in another fails.
    const struct {
        int size;
        QColor tint;
        double progress;
    } cases[] = {
        {25, SystemColors::meterBlue(), 0.02},
        {25, SystemColors::meterPurple(), 0.37},
        {60, SystemColors::meterBlue(), 0.25},
        {60, SystemColors::brand(), 0.5},
        {60, SystemColors::meterPurple(), 0.83},
        {25, SystemColors::meterBlue(), 0.999},
        {60, SystemColors::brand(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.progress);
        GlyphRing ring(c.progress, c.tint, c.size);
        const QImage image = renderWidget(ring, Qt::white);
        const QImage expected = stroked(c.progress, c.tint, c.size);
        // Edges may differ by a little coverage; no pixel may differ by a colour.
        int largest = 0;
        int off = 0;
        for (int y = 0; y < c.size; ++y) {
            for (int x = 0; x < c.size; ++x) {
                const QRgb a = image.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                const int difference = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                    std::abs(qBlue(a) - qBlue(b))});
                largest = std::max(largest, difference);
                off += difference > 24;
            }
        }
        EXPECT_LE(largest, 48);
        EXPECT_LE(off, 3);
    }
}

TEST(GlyphRing, AStepRepaintsWhatTheArcSweptAndLeavesTheFigureAlone)
{
    const struct {
        double from;
        double to;
    } cases[] = {{0.25, 0.28}, {0.7, 0.8}, {0.8, 0.7}, {0.97, 1}, {0.03, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        // In a window, as in a tile.
        QWidget window;
        window.resize(80, 80);
        auto* figure = new RingLabel(QStringLiteral("42%"), 60);
        auto& ring = *new GlyphRing(c.from, SystemColors::brand(), 60, figure, &window);
        ring.move(10, 10);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        const QImage before = renderWidget(ring, Qt::white);
        PaintRecorder ringPaints(ring);
        ring.setProgress(c.to);
        ASSERT_TRUE(ring.motion().isAnimating());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !ring.motion().isAnimating() && ringPaints.paints > 0; }, patienceMs));
        QCoreApplication::processEvents();
        const QRegion painted = ringPaints.painted;
        // Every pixel that differs at the end was drawn anew; the figure in the middle was not.
        const QImage after = renderWidget(ring, Qt::white);
        int changed = 0;
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                if (after.pixel(x, y) == before.pixel(x, y))
                    continue;
                ++changed;
                EXPECT_TRUE(painted.contains(QPoint(x, y))) << x << "," << y;
            }
        }
        EXPECT_GT(changed, 0);
        EXPECT_FALSE(painted.contains(QPoint(30, 30)));
        // What the window shows after the steps is what a whole paint draws: no piece of the arc
        // and neither round cap was left out of a step's repaint.
        QPaintDevice* device = window.backingStore()->paintDevice();
        ASSERT_EQ(device->devType(), QInternal::Image);
        const QImage shown = static_cast<QImage*>(device)->convertToFormat(QImage::Format_ARGB32);
        QImage whole(window.size(), QImage::Format_ARGB32);
        window.render(&whole);
        EXPECT_LE(largestDifference(shown, whole, ring.geometry()), 2);
    }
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
