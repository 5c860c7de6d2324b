#include "widgets/kit/RoundedClip.h"

#include "widgets/kit/CachedPicture.h"
#include "widgets/kit/RoundedShape.h"

#include <QPaintEngine>
#include <QPainter>
#include <QtMath>

namespace pelvane {

RoundedClip::RoundedClip(qreal radius, QObject* parent)
    : QGraphicsEffect(parent)
    , m_radius(radius)
{ }

void RoundedClip::setRadius(qreal radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    update();
}

bool RoundedClip::reachesCorner(QPainter& painter) const
{
    if (m_radius <= 0)
        return false;
    // What the repaint draws anew, in the view's coordinates; no clip is all of it.
    QPaintEngine* engine = painter.paintEngine();
    const QRegion device = engine ? engine->systemClip() : QRegion();
    if (device.isEmpty())
        return true;
    QRegion painted = painter.deviceTransform().inverted().map(device);
    if (painter.hasClipping())
        painted &= painter.clipRegion();
    const QRect view = sourceBoundingRect(Qt::LogicalCoordinates).toAlignedRect();
    const int r = qCeil(m_radius) + 1;
    const QSize corner(r, r);
    QRegion corners;
    corners += QRect(view.topLeft(), corner);
    corners += QRect(QPoint(view.right() + 1 - r, view.top()), corner);
    corners += QRect(QPoint(view.left(), view.bottom() + 1 - r), corner);
    corners += QRect(QPoint(view.right() + 1 - r, view.bottom() + 1 - r), corner);
    return painted.intersects(corners);
}

void RoundedClip::draw(QPainter* painter)
{
    // A repaint that keeps off the rounded corners needs no cut: the view draws straight onto the
    // painter, only where it changed. Only one that reaches a corner goes through a picture of the
    // whole view, cut by the shape.
    if (!reachesCorner(*painter)) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull())
        return;
    // The source keeps what lies inside the rounded rectangle: its pixels times the shape's coverage.
    QImage clipped = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter shape(&clipped);
        shape.setRenderHint(QPainter::Antialiasing);
        shape.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        const QRectF area(QPointF(0, 0), source.deviceIndependentSize());
        const QSize size(qCeil(area.width()), qCeil(area.height()));
        CachedPicture::draw(
            shape, QStringLiteral("rounded-clip-%1").arg(m_radius), size, [&](QPainter& mask) {
                mask.setPen(Qt::NoPen);
                mask.setBrush(Qt::black);
                mask.drawPath(RoundedShape::rect(area, m_radius));
            });
    }
    painter->drawImage(QPointF(offset), clipped);
}

} // namespace pelvane
