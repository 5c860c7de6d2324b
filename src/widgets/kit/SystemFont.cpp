#include "widgets/kit/SystemFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>

#include <algorithm>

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

} // namespace pelvane
