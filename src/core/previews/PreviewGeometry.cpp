/*
 * Plain arithmetic that turns window sizes, window counts and an anchor point into picture sizes,
 * card measures and a panel frame. The functions keep no state and don't call each other.
 */
#include "core/previews/PreviewGeometry.h"

#include <algorithm>

namespace pelvane {

std::optional<QSize> PreviewGeometry::captureSize(QSizeF size)
{
    // The negated comparisons also refuse a NaN size; a width of exactly 80 is refused as well.
    if (!(size.width() > narrowestCaptured) || !(size.height() > 0))
        return std::nullopt;
    // A 1040 x 600 window gets scale 0.5 and a picture of 1040 x 600 pixels; a 400 x 300 one keeps
    // 1.0 and gets 800 x 600.
    const qreal scale = std::min(thumbnailWidthBudget / size.width(), 1.0);
    // Truncated, as a whole-pixel buffer size is.
    return QSize(int(size.width() * scale * pixelsPerPoint), int(size.height() * scale * pixelsPerPoint));
}

qreal PreviewGeometry::cardWidth(qsizetype windowCount)
{
    return windowCount <= fewWindows ? wideCard : narrowCard;
}

qsizetype PreviewGeometry::shownCards(qsizetype windowCount)
{
    return std::clamp<qsizetype>(windowCount, 0, maxCards);
}

QRectF PreviewGeometry::panelFrame(QPointF anchor, DockEdge edge, QSizeF size, const QList<QRectF>& screens)
{
    const qreal w = size.width();
    const qreal h = size.height();
    qreal x = anchor.x() - w / 2;
    qreal y = anchor.y();
    if (edge == DockEdge::left) {
        x = anchor.x();
        y = anchor.y() - h / 2;
    } else if (edge == DockEdge::right) {
        x = anchor.x() - w;
        y = anchor.y() - h / 2;
    }
    for (const QRectF& screen : screens) {
        // Contains as a closed rectangle would: a point on the screen's far edge still belongs to it.
        if (anchor.x() < screen.left() || anchor.x() > screen.right() || anchor.y() < screen.top()
            || anchor.y() > screen.bottom())
            continue;
        const QRectF inset = screen.adjusted(screenInset, screenInset, -screenInset, -screenInset);
        // On a screen from x 0 to 1000 the inset ends at 992, so a 300 wide panel at 850 moves to
        // 692.
        x = std::min(std::max(x, inset.left()), inset.right() - w);
        y = std::min(std::max(y, inset.top()), inset.bottom() - h);
        break;
    }
    return QRectF(x, y, w, h);
}

} // namespace pelvane
