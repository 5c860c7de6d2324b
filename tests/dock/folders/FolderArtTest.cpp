/*
 * Renders folder art into off-screen images and reads single pixels back, so drawing is checked
 * without a window. One helper paints a folder on a transparent square, another compares colours
 * within a tolerance, and a third reduces two renderings to the box of pixels that changed. The
 * tests use that box to find the folder against an empty image, and the letter against a folder
 * without one.
 */
#include "dock/folders/FolderArt.h"
#include "widgets/kit/OkLab.h"
#include "widgets/kit/SystemFont.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstdlib>

namespace pelvane {
namespace {

::testing::AssertionResult near(QColor actual, QColor expected, int tolerance)
{
    // The tolerance applies to each channel on its own, and alpha is not compared, so transparency
    // needs its own check.
    if (std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.name().toStdString() << " is not within " << tolerance
                                         << " of " << expected.name().toStdString();
}

QImage art(qreal size, FolderColor color, const QString& letter)
{
    // A new QImage holds undefined memory; the transparent fill gives unpainted pixels alpha 0,
    // which the tests rely on.
    QImage image(qRound(size), qRound(size), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    FolderArt::paint(painter, QRectF(0, 0, size, size), color, letter);
    return image;
}

// Rows (top, bottom) and columns (left, right) that hold any pixel differing between the two.
QRect difference(const QImage& a, const QImage& b)
{
    // Starts as a null rectangle, which uniting ignores, so identical images give an empty box.
    // Both images must have the same size, as the loops follow the first one's.
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(OkLab, MixKeepsTheEndsAndDarkensRedAsReferenced)
{
    const QColor red(204, 87, 87);
    // An amount of 0 gives the first colour and 1 the second, exactly, with no rounding loss from
    // the round trip.
    EXPECT_TRUE(near(OkLab::mix(red, Qt::black, 0), red, 0));
    EXPECT_TRUE(near(OkLab::mix(red, Qt::black, 1), Qt::black, 0));
    EXPECT_TRUE(near(OkLab::mix(red, Qt::white, 1), Qt::white, 0));
    EXPECT_TRUE(near(FolderArt::backColor(FolderColor::red), QColor(138, 56, 56), 0));
    EXPECT_TRUE(near(FolderArt::frontTopColor(FolderColor::red), QColor(215, 113, 111), 0));
    // Out of the sRGB range on the way back: clamped, never wrapped.
    const QColor clamped = OkLab {1.2, 0.3, 0}.toColor();
    EXPECT_EQ(clamped.red(), 255);
}

TEST(FolderArt, EveryTintDrawsItsBackTabAndFront)
{
    constexpr qreal s = 64;
    const QRectF folder = FolderArt::folderRect(QRectF(0, 0, s, s));
    for (const FolderColor color :
        {FolderColor::blue, FolderColor::teal, FolderColor::green, FolderColor::purple, FolderColor::pink,
            FolderColor::red, FolderColor::orange, FolderColor::brown, FolderColor::gray}) {
        SCOPED_TRACE(int(color));
        const QImage image = art(s, color, QString());
        // The tab rises above the front on the left; the front ends in the plain tint.
        const QPoint tab(
            int(folder.left() + 0.2 * folder.width()), int(folder.top() + 0.09 * folder.height()));
        EXPECT_TRUE(near(image.pixelColor(tab), FolderArt::backColor(color), 1));
        // One pixel above the folder's last row, so the sample misses the blended edge.
        const QPoint frontBottom(int(folder.center().x()), int(folder.bottom()) - 1);
        EXPECT_TRUE(near(image.pixelColor(frontBottom), FolderArt::tint(color), 2));
        // Right of the tab, above the body: nothing.
        EXPECT_EQ(image.pixelColor(int(folder.right()) - 4, int(folder.top()) + 1).alpha(), 0);
        // The front gets lighter upwards: the sample three quarters of the way up must be lighter
        // than the bottom one.
        EXPECT_LT(image.pixelColor(frontBottom).lightness(),
            image.pixelColor(int(folder.center().x()), int(folder.bottom() - 0.75 * folder.height()))
                .lightness());
    }
}

TEST(FolderArt, StaysSquareCentredAndScalesItsLetter)
{
    constexpr qreal s = 64;
    const QImage plain = art(s, FolderColor::blue, QString());
    const QImage lettered = art(s, FolderColor::blue, QStringLiteral("H"));

    QImage empty(plain.size(), plain.format());
    empty.fill(Qt::transparent);
    const QRect folder = difference(plain, empty);
    // 0.84 of 64 is 53.76, so a box 53 to 55 pixels wide passes.
    EXPECT_NEAR(folder.width(), 0.84 * s, 1.5);
    // QRect's bottom and right name the last pixel inside, hence the extra 1: with the last row at
    // 58, 64 - 1 - 58 leaves 5 empty rows below.
    EXPECT_NEAR(folder.top(), s - 1 - folder.bottom(), 1);
    EXPECT_NEAR(folder.left(), s - 1 - folder.right(), 1);

    // The letter is the 19.2-point semibold face: its capital's height, centred on the front.
    const QRect letter = difference(plain, lettered);
    ASSERT_FALSE(letter.isEmpty());
    const QFont expected = SystemFont::ofSize(19.2, QFont::DemiBold);
    EXPECT_NEAR(
        letter.height(), QFontMetricsF(expected).tightBoundingRect(QStringLiteral("H")).height(), 1.5);
    const QRectF rect = FolderArt::folderRect(QRectF(0, 0, s, s));
    const qreal frontCentre = rect.bottom() - 0.4 * rect.height();
    // QRect's centre is a pixel index; adding 0.5 moves it to the middle of that pixel, to compare
    // with the real-valued centre.
    EXPECT_NEAR(letter.center().y() + 0.5, frontCentre, 2);
    EXPECT_NEAR(letter.center().x() + 0.5, s / 2, 1.5);
}

} // namespace
} // namespace pelvane
