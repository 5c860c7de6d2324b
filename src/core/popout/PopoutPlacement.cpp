#include "core/popout/PopoutPlacement.h"

#include <algorithm>

namespace pelvane {

namespace {

// Bottom-left coordinates: a QRectF's y() is the lowest edge and y() + height() the highest.
qreal minY(const QRectF& r)
{
    return r.y();
}
qreal maxY(const QRectF& r)
{
    return r.y() + r.height();
}
qreal midY(const QRectF& r)
{
    return r.y() + r.height() / 2;
}

} // namespace

QRectF PopoutPlacement::frame(QSizeF size, const QRectF& anchor, const QRectF& bar, DockEdge edge,
    const QRectF& screen, qreal gap, qreal margin)
{
    const qreal w = size.width();
    const qreal h = size.height();
    qreal x = 0;
    qreal y = 0;
    switch (edge) {
    case DockEdge::left:
        x = std::max(bar.right(), anchor.right()) + gap;
        y = midY(anchor) - h / 2;
        break;
    case DockEdge::bottom:
        x = anchor.center().x() - w / 2;
        y = std::max(maxY(bar), maxY(anchor)) + gap;
        break;
    case DockEdge::right:
        x = std::min(bar.left(), anchor.left()) - gap - w;
        y = midY(anchor) - h / 2;
        break;
    }
    const QRectF inner = screen.adjusted(margin, margin, -margin, -margin);
    // The upper bound first and the lower bound last: an oversize popout stays on screen at the
    // left and bottom.
    x = std::max(inner.left(), std::min(inner.right() - w, x));
    y = std::max(minY(inner), std::min(maxY(inner) - h, y));
    return QRectF(x, y, w, h);
}

} // namespace pelvane
