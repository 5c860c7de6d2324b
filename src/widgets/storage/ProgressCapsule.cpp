#include "widgets/storage/ProgressCapsule.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace pelvane {

ProgressCapsule::ProgressCapsule(double fraction, QColor color, QWidget* parent)
    : QWidget(parent)
    , m_fraction(std::clamp(fraction, 0.0, 1.0))
    , m_color(std::move(color))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setProperty("fraction", m_fraction);
}

void ProgressCapsule::paintEvent(QPaintEvent*)
{
    const qreal filled = filledWidth();
    if (filled <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal left = layoutDirection() == Qt::RightToLeft ? width() - filled : 0;
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(left, 0, filled, height()), height() / 2.0, height() / 2.0);
    painter.fillPath(capsule, m_color);
}

} // namespace pelvane
