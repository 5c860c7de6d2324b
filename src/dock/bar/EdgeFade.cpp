#include "dock/bar/EdgeFade.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace pelvane {

namespace {

// The fade lengths as shares of the strip, never overlapping: on a strip shorter than both fades
// together the trailing one gives way.
struct Stops {
    qreal leading;
    qreal trailing;
};

Stops stops(const EdgeFade& fade, qreal extent)
{
    if (!(extent > 0))
        return {0, 0};
    const qreal leading = std::clamp(fade.leading / extent, 0.0, 1.0);
    const qreal trailing = std::clamp(fade.trailing / extent, 0.0, 1.0 - leading);
    return {leading, trailing};
}

} // namespace

EdgeFade EdgeFade::forScroll(bool isHorizontal, qreal offset, qreal length, qreal viewport)
{
    return {
        isHorizontal,
        std::min(std::max(offset, 0.0), maximumLength),
        std::min(std::max(length - viewport - offset, 0.0), maximumLength),
    };
}

qreal EdgeFade::opacity(qreal along, qreal extent) const
{
    const Stops s = stops(*this, extent);
    const qreal t = extent > 0 ? along / extent : 0;
    if (s.leading > 0 && t < s.leading)
        return std::max(t, 0.0) / s.leading;
    if (s.trailing > 0 && t > 1 - s.trailing)
        return std::max(1 - t, 0.0) / s.trailing;
    return 1;
}

void EdgeFade::apply(QPainter& painter, const QRectF& rect) const
{
    const qreal extent = isHorizontal ? rect.width() : rect.height();
    const Stops s = stops(*this, extent);
    if (s.leading == 0 && s.trailing == 0)
        return;
    QLinearGradient gradient(rect.topLeft(), isHorizontal ? rect.topRight() : rect.bottomLeft());
    const QColor shown(0, 0, 0, 255);
    const QColor hidden(0, 0, 0, 0);
    gradient.setColorAt(0, s.leading > 0 ? hidden : shown);
    gradient.setColorAt(s.leading, shown);
    gradient.setColorAt(1 - s.trailing, shown);
    gradient.setColorAt(1, s.trailing > 0 ? hidden : shown);
    // Between the fades the mask is opaque and changes nothing: only the two bands are filled,
    // each reaching a pixel into the opaque part.
    const auto band = [&](qreal from, qreal to) {
        from = std::max<qreal>(0, from - 1);
        to = std::min(extent, to + 1);
        return isHorizontal ? QRectF(rect.left() + from, rect.top(), to - from, rect.height())
                            : QRectF(rect.left(), rect.top() + from, rect.width(), to - from);
    };
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    if (s.leading > 0)
        painter.fillRect(band(0, s.leading * extent), gradient);
    if (s.trailing > 0)
        painter.fillRect(band((1 - s.trailing) * extent, extent), gradient);
    painter.restore();
}

} // namespace pelvane
