#include "widgets/kit/RoundedClip.h"

#include "widgets/kit/CachedPicture.h"
#include "widgets/kit/RoundedShape.h"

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

void RoundedClip::draw(QPainter* painter)
{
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
