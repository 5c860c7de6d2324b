/*
 * Draws a widget into an image off screen, writes images to disk for a person to look at, and
 * measures how far two images differ. A test renders first, then hands the image to the saving or
 * comparing functions, which keep no state. Saving is inert unless its environment variable holds
 * a directory.
 */
#include "support/Snapshot.h"

#include <QDir>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace pelvane {

QImage renderWidget(QWidget& widget, QColor background)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    // DrawWindowBackground is left out, so `background` shows wherever the widget paints nothing
    // itself.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

void saveSnapshot(const QImage& image, const QString& suffix)
{
    const QString directory = qEnvironmentVariable("PELVANE_SNAPSHOT_DIR");
    if (directory.isEmpty())
        return;
    // Null outside a running test, hence the fixed name below.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = test ? QStringLiteral("%1.%2").arg(
                       QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()))
                        : QStringLiteral("snapshot");
    // Parameterized names carry "/", which a file name cannot.
    name.replace(u'/', u'_');
    if (!suffix.isEmpty())
        name += u'-' + suffix;
    QDir().mkpath(directory);
    const QString path = QDir(directory).filePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(image.save(path)) << "could not save snapshot " << path.toStdString();
}

int largestDifference(const QImage& one, const QImage& other, const QRect& area)
{
    // A given area must lie inside both images, as sizes are not compared here.
    const QRect within = area.isNull() ? one.rect() : area;
    int largest = 0;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            const QColor a = one.pixelColor(x, y);
            const QColor b = other.pixelColor(x, y);
            // White against (250, 255, 255) gives 5: channels are not summed.
            largest = std::max({largest, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())});
        }
    }
    return largest;
}

int differingPixels(const QImage& one, const QImage& other)
{
    // Checked first, so the loops can read both images at the same coordinates.
    if (one.size() != other.size())
        return -1;
    int count = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x)
            count += one.pixel(x, y) != other.pixel(x, y);
    }
    return count;
}

} // namespace pelvane
