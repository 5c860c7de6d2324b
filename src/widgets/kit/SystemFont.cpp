#include "widgets/kit/SystemFont.h"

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

} // namespace pelvane
