#include "widgets/kit/SystemFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace pelvane {

QFont SystemFont::ofSize(qreal pixels, QFont::Weight weight, const QPaintDevice* device)
{
    qreal dpi = device ? device->logicalDpiY() : 0;
    if (dpi <= 0 && QGuiApplication::primaryScreen())
        dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    if (dpi <= 0)
        dpi = 96;
    QFont font = QGuiApplication::font();
    font.setPointSizeF(std::max<qreal>(0.5, pixels * 72.0 / dpi));
    font.setWeight(weight);
    return font;
}

bool SystemFont::hasMonospacedDigits(const QFont& font)
{
    const QFontMetricsF metrics(font);
    const qreal zero = metrics.horizontalAdvance(u'0');
    for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
        if (!qFuzzyCompare(metrics.horizontalAdvance(digit), zero))
            return false;
    }
    return true;
}

QFont SystemFont::monospacedDigits(QFont font)
{
    if (hasMonospacedDigits(font))
        return font;
    // The system's fixed-pitch font always has even digits; it is the last resort because it
    // looks least like the interface font.
    for (const QString& family :
        {QStringLiteral("DejaVu Sans"), QFontDatabase::systemFont(QFontDatabase::FixedFont).family()}) {
        QFont candidate = font;
        candidate.setFamilies({family});
        if (hasMonospacedDigits(candidate))
            return candidate;
    }
    return font;
}

QFont SystemFont::shrunkToFit(QFont font, const QString& text, qreal width, qreal minimumScale)
{
    qreal shown = QFontMetricsF(font).horizontalAdvance(text);
    if (shown <= width || shown <= 0)
        return font;
    // A font sized in pixels takes whole pixels only.
    const bool inPixels = font.pointSizeF() <= 0;
    const auto size = [&] { return inPixels ? qreal(font.pixelSize()) : font.pointSizeF(); };
    const qreal smallest = size() * minimumScale;
    // A text does not narrow exactly in step with its font size (hinting, rounded advances):
    // shrink by the share that is too wide until the text fits or the size reaches the floor.
    for (int step = 0; step < 16 && shown > width && size() > smallest; ++step) {
        const qreal next = std::max(size() * std::min(width / shown, 0.98), smallest);
        if (inPixels) {
            const int pixels = std::min(font.pixelSize() - 1, int(std::ceil(next)));
            if (pixels < std::max(1.0, std::ceil(smallest)))
                break;
            font.setPixelSize(pixels);
        } else {
            font.setPointSizeF(next);
        }
        shown = QFontMetricsF(font).horizontalAdvance(text);
    }
    return font;
}

} // namespace pelvane
