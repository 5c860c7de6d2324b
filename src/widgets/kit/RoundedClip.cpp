#include "widgets/kit/RoundedClip.h"

#include "widgets/kit/RoundedShape.h"

#include <QPainter>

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
    const QRectF area(offset, source.deviceIndependentSize());
    QBrush brush(source);
    brush.setTransform(QTransform::fromTranslate(offset.x(), offset.y()));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->drawPath(RoundedShape::rect(area, m_radius));
    painter->restore();
}

} // namespace pelvane
