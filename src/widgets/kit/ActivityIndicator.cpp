/*
 * Paints a ring of spokes whose darkest one moves round. An endless animation counts through the
 * spokes, each change of its value asks for a repaint, and paintEvent takes the leading spoke from
 * the current value. Showing the widget starts the animation and hiding it stops it.
 */
#include "widgets/kit/ActivityIndicator.h"

#include "widgets/kit/PausedOutOfSight.h"
#include "widgets/kit/SystemColors.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace pelvane {

ActivityIndicator::ActivityIndicator(int side, QWidget* parent)
    : QWidget(parent)
    , m_side(side)
    , m_turn(new QVariantAnimation(this))
{
    setFixedSize(side, side);
    // Clicks pass through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_turn->setStartValue(0);
    // The end value 8 stands for the same spoke as 0, hence the remainder in paintEvent. Each
    // spoke leads for about 800 / 8 = 100 ms.
    m_turn->setEndValue(spokes);
    m_turn->setDuration(periodMs);
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this] { update(); });
    new PausedOutOfSight(*this, *m_turn);
}

bool ActivityIndicator::isAnimating() const
{
    return m_turn->state() == QAbstractAnimation::Running;
}

void ActivityIndicator::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_turn->start();
}

void ActivityIndicator::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_turn->stop();
}

void ActivityIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int lead = m_turn->currentValue().toInt() % spokes;
    const qreal radius = m_side / 2.0;
    const qreal width = std::max<qreal>(1.5, m_side / 9.0);
    painter.translate(radius, radius);
    for (int i = 0; i < spokes; ++i) {
        // The leading spoke is darkest; the ones behind it fade.
        const int behind = (lead - i + spokes) % spokes;
        QColor color = SystemColors::secondaryLabel();
        // With spoke 2 leading, spoke 5 is (2 - 5 + 8) % 8 = 5 behind and keeps 1 - 0.8 * 5 / 8 =
        // 0.5 of the opacity.
        color.setAlphaF(color.alphaF() * (1.0 - 0.8 * behind / spokes));
        painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
        const qreal angle = 2 * M_PI * i / spokes;
        // Sine and negated cosine put spoke 0 at the top and count clockwise. The outer end stops
        // half a pen width short so that the round cap stays inside the widget.
        painter.drawLine(QPointF(std::sin(angle), -std::cos(angle)) * radius * 0.45,
            QPointF(std::sin(angle), -std::cos(angle)) * (radius - width / 2));
    }
}

} // namespace pelvane
