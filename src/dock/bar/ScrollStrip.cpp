#include "dock/bar/ScrollStrip.h"

#include "core/bar/DockMetrics.h"

#include <QGraphicsEffect>
#include <QImage>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace pelvane {

// Draws the strip and what it holds through the edge fade.
class ScrollStrip::FadeEffect final : public QGraphicsEffect {
public:
    explicit FadeEffect(QObject* parent)
        : QGraphicsEffect(parent)
    { }

    void setFade(const EdgeFade& fade)
    {
        m_fade = fade;
        update();
    }

protected:
    void draw(QPainter* painter) override
    {
        if (m_fade.leading == 0 && m_fade.trailing == 0) {
            drawSource(painter);
            return;
        }
        QPoint offset;
        const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        if (source.isNull())
            return;
        QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        {
            QPainter mask(&image);
            // The fade runs over the whole strip, whatever part of it is drawn now.
            const QRectF strip = sourceBoundingRect(Qt::LogicalCoordinates).translated(-offset);
            m_fade.apply(mask, strip);
        }
        painter->drawImage(offset, image);
    }

private:
    EdgeFade m_fade;
};

qreal ScrollStrip::viewportLength(qreal maxLength)
{
    return maxLength - DockMetrics::arrowLength - DockMetrics::handleLength;
}

qreal ScrollStrip::thickness(qreal unit, std::optional<qreal> widgetThickness)
{
    return std::max(unit, widgetThickness.value_or(unit)) + 2 * DockMetrics::padding;
}

qreal ScrollStrip::headroom(qreal unit, qreal maxScale)
{
    return unit * (maxScale - 1) + headroomExtra;
}

qreal ScrollStrip::stepTarget(qreal offset, qreal direction, qreal length, qreal viewport)
{
    qreal target = offset + direction * arrowStep * viewport;
    target = std::max(target, 0.0);
    return std::min(length - viewport, target);
}

ScrollStrip::ScrollStrip(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void ScrollStrip::setScrolling(bool scrolling)
{
    if (scrolling == m_scrolling)
        return;
    m_scrolling = scrolling;
    if (m_scrolling) {
        m_effect = new FadeEffect(this);
        m_effect->setFade(m_fade);
        setGraphicsEffect(m_effect);
    } else {
        setGraphicsEffect(nullptr); // deletes the effect
        m_effect = nullptr;
    }
}

void ScrollStrip::setFade(const EdgeFade& fade)
{
    if (fade == m_fade)
        return;
    m_fade = fade;
    if (m_effect)
        m_effect->setFade(fade);
}

void ScrollStrip::wheelEvent(QWheelEvent* event)
{
    if (!m_scrolling || !m_onScroll) {
        event->ignore();
        return;
    }
    // Points when the device gives them, else the wheel's notches; scrolling mostly across the bar
    // counts along it too, since a mouse wheel turns only one way.
    const QPointF pixels = event->pixelDelta();
    const QPointF delta
        = !pixels.isNull() ? pixels : QPointF(event->angleDelta()) / 120.0 * pointsPerWheelNotch;
    const qreal primary = m_fade.isHorizontal ? delta.x() : delta.y();
    const qreal secondary = m_fade.isHorizontal ? delta.y() : delta.x();
    const qreal along = std::abs(primary) >= std::abs(secondary) ? primary : secondary;
    if (along == 0) {
        event->ignore();
        return;
    }
    // A wheel turned away from the user, or fingers moving toward the start, show the start.
    m_onScroll(-along);
    event->accept();
}

} // namespace pelvane
