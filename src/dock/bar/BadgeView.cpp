/*
 * Sizes, places and draws a badge in proportion to its tile. The diameter is the base from which
 * font size, padding and least width follow; frame hangs the measured size on the tile's corner,
 * and paint fills that frame and centres the text in it. Measuring and drawing use the same font
 * and device, so the capsule fits its text.
 */
#include "dock/bar/BadgeView.h"

#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace pelvane {

namespace {

const QColor badgeText = Qt::white;

} // namespace

qreal BadgeView::diameter() const
{
    // The minimum takes over below a unit of about 39: a unit of 32 would give 11.52 and gets 14,
    // while 100 gives 36.
    return std::max(unit * diameterShare, minimumDiameter);
}

qreal BadgeView::fontSize() const
{
    return diameter() * fontShare;
}

QSizeF BadgeView::size(const QPaintDevice* device) const
{
    const qreal d = diameter();
    const QFontMetricsF metrics(SystemFont::ofSize(fontSize(), QFont::DemiBold, device));
    const qreal width = metrics.horizontalAdvance(text) + 2 * d * paddingShare;
    // The line height is taken from the size, not from the font's metrics: fallback fonts with tall
    // metrics would otherwise stretch a one-digit badge into an oval.
    return QSizeF(std::max(width, d), std::max(fontSize() * lineHeightShare, d));
}

QRectF BadgeView::frame(const QRectF& tile, const QPaintDevice* device) const
{
    const QSizeF s = size(device);
    // The width is subtracted from the right edge, so longer texts grow to the left over the tile.
    return QRectF(tile.right() - s.width() + unit * offsetRightShare, tile.top() - unit * offsetUpShare,
        s.width(), s.height());
}

void BadgeView::paint(QPainter& painter, const QRectF& tile) const
{
    // Without this an empty text would still be drawn as a red circle, since size never goes below
    // the diameter.
    if (text.isEmpty())
        return;
    const QRectF box = frame(tile, painter.device());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(SystemColors::red());
    const qreal radius = std::min(box.width(), box.height()) / 2;
    painter.drawRoundedRect(box, radius, radius);
    painter.setFont(SystemFont::ofSize(fontSize(), QFont::DemiBold, painter.device()));
    painter.setPen(badgeText);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
}

} // namespace pelvane
