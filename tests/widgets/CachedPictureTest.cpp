/*
 * Checks that a picture drawn through CachedPicture matches the same paint run directly. Both
 * tests go through one helper, which draws a disc on two equal canvases under the same transform,
 * and then compare the results pixel by pixel. The keys decide what may be shared between draws,
 * so their values matter here.
 */
#include "widgets/kit/CachedPicture.h"

#include "support/Snapshot.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

// An anti-aliased disc of `color` filling (0, 0, 40, 30).
void disc(QPainter& painter, QColor color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(0, 0, 40, 30));
}

QImage canvas()
{
    // Roomy enough for the scaled case: 40 by 30 becomes 60 by 36. The opaque ground makes the
    // disc's soft edges blend, so wrong blending shows up too.
    QImage image(64, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(20, 120, 40));
    return image;
}

// Draws under `transform`, once directly and once from the cache, and returns both images.
std::pair<QImage, QImage> drawnBothWays(
    const QTransform& transform, const CachedPicture::Key& key, QColor color)
{
    QImage direct = canvas();
    QImage cached = canvas();
    {
        // The painter ends with this block, before its image is copied into the result.
        QPainter painter(&direct);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(transform);
        disc(painter, color);
    }
    {
        QPainter painter(&cached);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(transform);
        CachedPicture::draw(painter, key, QSize(40, 30), [&](QPainter& p) { disc(p, color); });
    }
    return {direct, cached};
}

TEST(CachedPictureTest, drawsWhatThePaintDrawsWhereverThePainterStands)
{
    struct Case {
        const char* name;
        QTransform transform;
    };
    const Case cases[] = {
        {"at the origin", QTransform()},
        {"moved by whole pixels", QTransform::fromTranslate(11, 7)},
        {"moved by part of a pixel", QTransform::fromTranslate(10.5, 6.25)},
        {"scaled", QTransform::fromScale(1.5, 1.2)},
        {"rotated", QTransform().rotate(20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drawn twice: the second comes from the cache where it is used.
        for (int round = 0; round < 2; ++round) {
            // All cases use one key, so a picture kept from one transform must not spoil the next.
            const auto [direct, cached]
                = drawnBothWays(c.transform, CachedPicture::Key {"test-disc"}, Qt::white);
            // One step per channel is allowed for rounding when soft edges are blended.
            EXPECT_LE(largestDifference(direct, cached), 1);
        }
    }
}

TEST(CachedPictureTest, aNewKeyDrawsAfresh)
{
    // Draws red under the first key only to fill the cache; the images are dropped.
    drawnBothWays(QTransform(), CachedPicture::Key {"test-disc", {1}}, Qt::red);
    const auto [direct, cached]
        = drawnBothWays(QTransform(), CachedPicture::Key {"test-disc", {2}}, Qt::blue);
    // The disc's centre is fully covered, so it must be exactly blue; a reused red picture would
    // fail here.
    EXPECT_EQ(cached.pixelColor(20, 15), QColor(Qt::blue));
    EXPECT_LE(largestDifference(direct, cached), 1);
}

} // namespace
} // namespace pelvane
