#include "widgets/kit/GlyphRing.h"

#include "core/ClampedFraction.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/WindowConcealment.h"

#include <QPainter>

#include <cmath>

namespace pelvane {

GlyphRing::GlyphRing(double progress, QColor tint, qreal size, QWidget* center, QWidget* parent)
    : QWidget(parent)
    , m_progress(progress)
    , m_tint(tint)
    , m_size(size)
    , m_center(center)
    , m_motion(new SpringValue(Spring {springResponse, springDamping}, clampedFraction(progress), this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(sizeHint());
    if (m_center)
        m_center->setParent(this);
    connect(m_motion, &SpringValue::valueChanged, this, qOverload<>(&QWidget::update));
    placeCenter();
}

void GlyphRing::setProgress(double progress)
{
    m_progress = progress;
    m_motion->setTarget(clampedFraction(progress), WindowConcealment::isInSight(*this));
}

void GlyphRing::setTint(QColor tint)
{
    if (tint == m_tint)
        return;
    m_tint = tint;
    update();
}

void GlyphRing::setRingSize(qreal size)
{
    if (size == m_size)
        return;
    m_size = size;
    setFixedSize(sizeHint());
    update();
}

double GlyphRing::displayedProgress() const
{
    return m_motion->value();
}

QSize GlyphRing::sizeHint() const
{
    const int side = static_cast<int>(std::ceil(m_size));
    return QSize(side, side);
}

void GlyphRing::resizeEvent(QResizeEvent*)
{
    placeCenter();
}

void GlyphRing::placeCenter()
{
    if (!m_center)
        return;
    QSize hint = m_center->sizeHint();
    if (!hint.isValid())
        hint = m_center->size();
    hint = hint.boundedTo(size());
    m_center->setGeometry(QRect(QPoint((width() - hint.width()) / 2, (height() - hint.height()) / 2), hint));
}

void GlyphRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A step of the arc shorter than a quarter of a pixel along the ring is not drawn on its own.
    m_motion->setResolution(0.25 / (M_PI * std::max<qreal>(1, m_size)));
    const qreal line = lineShare * m_size;
    const QRectF square((width() - m_size) / 2, (height() - m_size) / 2, m_size, m_size);
    const QRectF circle = square.adjusted(line / 2, line / 2, -line / 2, -line / 2);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(SystemColors::withOpacity(SystemColors::primary(), trackOpacity), line));
    painter.drawEllipse(circle);
    // Nothing at all for an empty ring: a round-capped arc of no length would still draw a dot.
    const double p = displayedProgress();
    if (!(p > 0))
        return;
    painter.setPen(QPen(m_tint, line, Qt::SolidLine, Qt::RoundCap));
    if (p >= 1) {
        painter.drawEllipse(circle);
        return;
    }
    // Qt's angles run counter-clockwise from 3 o'clock in sixteenths of a degree.
    painter.drawArc(circle, 90 * 16, -static_cast<int>(std::lround(p * 360 * 16)));
}

} // namespace pelvane
