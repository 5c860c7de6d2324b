/*
 * Draws a capsule track and a capsule fill whose length follows a spring. setFraction keeps the
 * fraction as given and hands the spring the result of clampedFraction; each new spring value asks
 * for a repaint, in which fillWidth turns the value into pixels. Tint and thickness change without
 * animation.
 */
#include "widgets/kit/MeterBar.h"

#include "core/ClampedFraction.h"
#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/WindowConcealment.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace pelvane {

MeterBar::MeterBar(double fraction, QColor tint, qreal thickness, QWidget* parent)
    : QWidget(parent)
    , m_fraction(fraction)
    , m_tint(tint)
    , m_thickness(thickness)
    , m_motion(new SpringValue(Spring {springResponse, springDamping}, clampedFraction(fraction), this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Widget heights are whole pixels, so a thickness of 4.5 reserves 5, and paintEvent centres
    // the track with 0.25 above and below.
    setFixedHeight(static_cast<int>(std::ceil(m_thickness)));
    connect(m_motion, &SpringValue::valueChanged, this, qOverload<>(&QWidget::update));
}

void MeterBar::setFraction(double fraction)
{
    m_fraction = fraction;
    // Out of sight the fill takes its new length without animation.
    m_motion->setTarget(clampedFraction(fraction), WindowConcealment::isInSight(*this));
}

void MeterBar::setTint(QColor tint)
{
    if (tint == m_tint)
        return;
    m_tint = tint;
    update();
}

void MeterBar::setThickness(qreal thickness)
{
    if (thickness == m_thickness)
        return;
    m_thickness = thickness;
    setFixedHeight(static_cast<int>(std::ceil(m_thickness)));
    updateGeometry();
    update();
}

qreal MeterBar::fillWidth(double c, qreal thickness, qreal width)
{
    // Written as a negation so that NaN, which fails every comparison, gives an empty fill too.
    if (!(c > 0))
        return 0;
    // With thickness 4 and width 100, a fraction of 0.01 gives 4 and 0.5 gives 50. The outer
    // minimum keeps the fill inside the track, even when the track is shorter than the bar is
    // thick.
    return std::min(width, std::max(thickness, c * width));
}

qreal MeterBar::displayedFillWidth() const
{
    return fillWidth(m_motion->value(), m_thickness, width());
}

QSize MeterBar::sizeHint() const
{
    return QSize(static_cast<int>(std::ceil(m_thickness)) * 4, static_cast<int>(std::ceil(m_thickness)));
}

QSize MeterBar::minimumSizeHint() const
{
    return QSize(0, static_cast<int>(std::ceil(m_thickness)));
}

void MeterBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A step of the fill shorter than a quarter of a pixel is not drawn on its own, and the fill has
    // settled within half a pixel of its end.
    m_motion->setResolution(0.25 / std::max(1, width()));
    m_motion->setSettledWithin(0.5 / std::max(1, width()));
    const QRectF track(0, (height() - m_thickness) / 2, width(), m_thickness);
    painter.fillPath(
        RoundedShape::capsule(track), SystemColors::withOpacity(SystemColors::primary(), trackOpacity));
    const qreal fill = displayedFillWidth();
    if (fill <= 0)
        return;
    // The fill starts at the leading end, which is the right one in a right-to-left layout.
    const qreal x = layoutDirection() == Qt::RightToLeft ? track.right() - fill : track.left();
    painter.fillPath(RoundedShape::capsule(QRectF(x, track.top(), fill, m_thickness)), m_tint);
}

} // namespace pelvane
