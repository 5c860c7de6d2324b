#include "widgets/kit/RingLabel.h"

#include "widgets/kit/RollingText.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace pelvane {

RingLabel::RingLabel(QString text, qreal ring, QWidget* parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_ring(ring)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RingLabel::setText(QString text)
{
    if (m_figure.replace(m_text, std::move(text)))
        update();
}

void RingLabel::setNumericText(QString text, double value)
{
    if (m_figure.replace(m_text, std::move(text), value))
        update();
}

void RingLabel::setRing(qreal ring)
{
    if (ring == m_ring)
        return;
    m_ring = ring;
    updateGeometry();
    update();
}

QFont RingLabel::fullFont() const
{
    return SystemFont::monospacedDigits(SystemFont::ofSize(m_ring * fontShare, QFont::Bold));
}

QFont RingLabel::shownFont() const
{
    return SystemFont::shrunkToFit(fullFont(), m_text, width() - 2 * m_ring * insetShare, minimumScale);
}

QSize RingLabel::sizeHint() const
{
    const int side = int(std::ceil(m_ring));
    return {side, side};
}

void RingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFont font = shownFont();
    painter.setFont(font);
    painter.setPen(SystemColors::label());
    const QRectF area = QRectF(rect()).adjusted(m_ring * insetShare, 0, -m_ring * insetShare, 0);
    if (RollingText* rolling = m_figure.rolling()) {
        rolling->paint(painter, area, Qt::AlignCenter, Qt::ElideRight);
        return;
    }
    const QString shown = QFontMetricsF(font).elidedText(m_text, Qt::ElideRight, area.width());
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

} // namespace pelvane
