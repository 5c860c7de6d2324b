#include "widgets/kit/RingLabel.h"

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
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RingLabel::setText(QString text)
{
    if (text == m_text)
        return;
    m_text = std::move(text);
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

QFont RingLabel::font() const
{
    return SystemFont::monospacedDigits(SystemFont::ofSize(fontShare * m_ring, QFont::Bold, this));
}

QFont RingLabel::shownFont() const
{
    QFont shown = font();
    const qreal available = width() - 2 * insetShare * m_ring;
    const qreal needed = QFontMetricsF(shown).horizontalAdvance(m_text);
    if (needed > available && needed > 0) {
        const qreal scale = std::max(minimumScale, available / needed);
        shown.setPointSizeF(shown.pointSizeF() * scale);
    }
    return shown;
}

QSize RingLabel::sizeHint() const
{
    const int side = int(std::ceil(m_ring));
    return {side, side};
}

void RingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont shown = shownFont();
    painter.setFont(shown);
    painter.setPen(SystemColors::primary());
    const QRectF area = QRectF(rect()).adjusted(insetShare * m_ring, 0, -insetShare * m_ring, 0);
    const QString line = QFontMetricsF(shown).elidedText(m_text, Qt::ElideRight, area.width());
    painter.drawText(area, Qt::AlignCenter, line);
}

} // namespace pelvane
