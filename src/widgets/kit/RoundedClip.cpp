#include "widgets/kit/RoundedClip.h"

#include "widgets/kit/CachedPicture.h"
#include "widgets/kit/RoundedShape.h"

#include <QPaintEngine>
#include <QPainter>
#include <QtMath>

#include <cmath>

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
    return painted.intersects(cutPixels(view));
}

QRegion RoundedClip::cutPixels(const QRect& view) const
{
    if (m_cut && m_cut->view == view && m_cut->radius == m_radius)
        return m_cut->pixels;
    // In each row of a corner, the pixels short of the curve. A pixel counts whole once its corner
    // nearest the view's corner lies within the curve; one more pixel allows for smoothing and a
    // view off whole pixels.
    const qreal r = m_radius;
    QRegion pixels;
    for (int row = 0; row < qCeil(r); ++row) {
        const qreal dy = r - row;
        const int width = qMin(qCeil(r - std::sqrt(qMax(0.0, r * r - dy * dy))) + 1, qCeil(r) + 1);
        pixels += QRect(view.left(), view.top() + row, width, 1);
        pixels += QRect(view.right() + 1 - width, view.top() + row, width, 1);
        pixels += QRect(view.left(), view.bottom() - row, width, 1);
        pixels += QRect(view.right() + 1 - width, view.bottom() - row, width, 1);
    }
    m_cut = Cut {view, m_radius, pixels};
    return pixels;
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
            shape, CachedPicture::Key {"rounded-clip", {qRound64(m_radius * 64)}}, size, [&](QPainter& mask) {
                mask.setPen(Qt::NoPen);
                mask.setBrush(Qt::black);
                mask.drawPath(RoundedShape::rect(area, m_radius));
            });
    }
    painter->drawImage(QPointF(offset), clipped);
}

} // namespace pelvane
