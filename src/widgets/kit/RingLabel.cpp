#include "widgets/kit/RingLabel.h"

#include "widgets/kit/Accessibility.h"
#include "widgets/kit/RollingText.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace pelvane {

RingLabel::RingLabel(QString text, qreal ring, QWidget* parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_ring(ring)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    Accessibility::setShownText(this, [this] { return m_text; });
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
    // Measuring shapes the text: the font is found once for each text, room and ring, not on every
    // frame of a roll. The full font follows the application's font and the screen's density.
    const qreal room = width() - 2 * m_ring * insetShare;
    QFont application = QGuiApplication::font();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 0;
    if (!m_shown || m_shown->text != m_text || m_shown->room != room || m_shown->ring != m_ring
        || m_shown->dpi != dpi || m_shown->application != application) {
        QFont font = SystemFont::shrunkToFit(fullFont(), m_text, room, minimumScale);
        const qreal textWidth = std::min(room, QFontMetricsF(font).horizontalAdvance(m_text));
        m_shown = Shown {m_text, room, m_ring, dpi, std::move(application), std::move(font), textWidth};
    }
    return m_shown->font;
}

QSize RingLabel::sizeHint() const
{
    const int side = int(std::ceil(m_ring));
    return {side, side};
}

void RingLabel::paintEvent(QPaintEvent* event)
{
    const QFont font = shownFont();
    const QRectF area = QRectF(rect()).adjusted(m_ring * insetShare, 0, -m_ring * insetShare, 0);
    // The label spans its whole ring, so every step of the ring's arc repaints some of it: a repaint
    // that misses the text leaves it alone. A rolling character may be anywhere up and down the label.
    RollingText* rolling = m_figure.rolling();
    if (!rolling || !rolling->isRolling()) {
        const qreal line = QFontMetricsF(font).height();
        const qreal overhang = std::ceil(line / 6);
        const qreal textWidth = m_shown->textWidth;
        const QRectF text(area.center().x() - textWidth / 2 - overhang,
            area.center().y() - line / 2 - overhang, textWidth + 2 * overhang, line + 2 * overhang);
        if (!event->region().intersects(text.toAlignedRect()))
            return;
    }
    QPainter painter(this);
    painter.setFont(font);
    painter.setPen(SystemColors::label());
    if (rolling) {
        rolling->paint(painter, area, Qt::AlignCenter, Qt::ElideRight);
        return;
    }
    const QString shown = QFontMetricsF(font).elidedText(m_text, Qt::ElideRight, area.width());
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

} // namespace pelvane
