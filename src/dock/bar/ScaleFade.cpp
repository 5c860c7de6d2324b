#include "dock/bar/ScaleFade.h"

#include <QPainter>

#include <algorithm>

namespace pelvane {

ScaleFade::ScaleFade(qreal fromScale, QObject* parent)
    : QGraphicsEffect(parent)
    , m_fromScale(fromScale)
{ }

void ScaleFade::setProgress(qreal progress)
{
    if (progress == m_progress)
        return;
    m_progress = progress;
    updateBoundingRect();
    update();
}

void ScaleFade::setCenter(QPointF center)
{
    if (center == m_center)
        return;
    m_center = center;
    updateBoundingRect();
    update();
}

qreal ScaleFade::currentScale() const
{
    return m_fromScale + (1 - m_fromScale) * m_progress;
}

qreal ScaleFade::currentOpacity() const
{
    return std::clamp(m_progress, 0.0, 1.0);
}

QRectF ScaleFade::boundingRectFor(const QRectF& sourceRect) const
{
    const qreal scale = std::max(currentScale(), 1.0);
    if (scale <= 1)
        return sourceRect;
    const QRectF grown((sourceRect.topLeft() - m_center) * scale + m_center,
        (sourceRect.bottomRight() - m_center) * scale + m_center);
    return sourceRect.united(grown.normalized());
}

void ScaleFade::draw(QPainter* painter)
{
    // Always through a picture of the piece, even at full progress, where it looks as it is: drawn
    // straight onto the window, a view inside it with an effect of its own (a widget's rounded cut,
    // a tile's pressed look) would open a second painter on the window, which Qt refuses, and that
    // view would not be drawn.
    const qreal opacity = currentOpacity();
    const qreal scale = currentScale();
    if (!(opacity > 0) || !(scale > 0))
        return;
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (pixmap.isNull())
        return;
    painter->save();
    painter->setOpacity(painter->opacity() * opacity);
    painter->translate(m_center);
    painter->scale(scale, scale);
    painter->translate(-m_center);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

} // namespace pelvane
