#include "widgets/kit/DockBackdrop.h"

#include "support/Snapshot.h"

#include <gtest/gtest.h>

namespace pelvane {
namespace {

QImage render(DockMaterial material, qreal radius, bool compositing, QSize size = {200, 60})
{
    DockBackdrop backdrop(material, radius);
    backdrop.setCompositing(compositing);
    backdrop.resize(size);
    return renderWidget(backdrop);
}

TEST(DockBackdrop, FillsARoundedTranslucentShapeInTheMaterialsLook)
{
    for (const DockMaterial material : {DockMaterial::glass, DockMaterial::blur}) {
        SCOPED_TRACE(rawName(material).toStdString());
        const QImage image = render(material, 22, true);
        saveSnapshot(image, rawName(material));
        const QColor centre = image.pixelColor(100, 40);
        // See-through, yet there: the desktop shows through the tint.
        EXPECT_GT(centre.alpha(), 40);
        EXPECT_LT(centre.alpha(), 255);
        // The corners are cut round.
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
        EXPECT_EQ(image.pixelColor(199, 59).alpha(), 0);
        EXPECT_GT(image.pixelColor(22, 0).alpha(), 0);
    }
    // Glass is the lighter of the two.
    EXPECT_GT(render(DockMaterial::glass, 22, true).pixelColor(100, 40).lightness(),
        render(DockMaterial::blur, 22, true).pixelColor(100, 40).lightness());
}

// Without a compositing manager see-through pixels show black: the fill is opaque instead.
TEST(DockBackdrop, IsOpaqueWithoutCompositing)
{
    for (const DockMaterial material : {DockMaterial::glass, DockMaterial::blur}) {
        SCOPED_TRACE(rawName(material).toStdString());
        const QColor centre = render(material, 22, false).pixelColor(100, 30);
        EXPECT_EQ(centre.alpha(), 255);
        EXPECT_GT(centre.lightness(), 30); // not a black slab
        EXPECT_EQ(DockBackdrop::fillColor(material, false).alpha(), 255);
    }
}

TEST(DockBackdrop, RadiusZeroFillsTheWholeFrame)
{
    const QImage image = render(DockMaterial::blur, 0, true);
    EXPECT_GT(image.pixelColor(0, 0).alpha(), 0);
    EXPECT_GT(image.pixelColor(199, 59).alpha(), 0);
    EXPECT_EQ(DockBackdrop::shape(QSize(200, 60), 0), QRegion(0, 0, 200, 60));
}

TEST(DockBackdrop, ShapeCutsTheCornersOnly)
{
    const QRegion shape = DockBackdrop::shape(QSize(200, 60), 22);
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(199, 0)));
    EXPECT_FALSE(shape.contains(QPoint(0, 59)));
    EXPECT_FALSE(shape.contains(QPoint(199, 59)));
    for (const QPoint inside :
        {QPoint(100, 0), QPoint(0, 30), QPoint(199, 30), QPoint(100, 59), QPoint(7, 7)})
        EXPECT_TRUE(shape.contains(inside)) << inside.x() << "," << inside.y();
    // A radius beyond half the height gives a capsule, not a broken shape.
    const QRegion capsule = DockBackdrop::shape(QSize(200, 60), 100);
    EXPECT_TRUE(capsule.contains(QPoint(100, 30)));
    EXPECT_TRUE(capsule.contains(QPoint(1, 30)));
    EXPECT_FALSE(capsule.contains(QPoint(3, 3)));
}

TEST(DockBackdrop, TakesNoMouse)
{
    DockBackdrop backdrop(DockMaterial::glass, DockBackdrop::popoutCornerRadius);
    EXPECT_TRUE(backdrop.testAttribute(Qt::WA_TransparentForMouseEvents));
    backdrop.setMaterial(DockMaterial::blur);
    backdrop.setCornerRadius(DockBackdrop::barCornerRadius);
    EXPECT_EQ(backdrop.material(), DockMaterial::blur);
    EXPECT_EQ(backdrop.cornerRadius(), 22);
}

} // namespace
} // namespace pelvane
