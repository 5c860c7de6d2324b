#include "widgets/kit/RoundedShape.h"

#include <algorithm>

namespace pelvane {

QPainterPath RoundedShape::rect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    const qreal r = std::clamp<qreal>(radius, 0, std::min(rect.width(), rect.height()) / 2);
    path.addRoundedRect(rect, r, r);
    return path;
}

QPainterPath RoundedShape::capsule(const QRectF& rect)
{
    return RoundedShape::rect(rect, std::min(rect.width(), rect.height()) / 2);
}

std::array<QRect, 2> RoundedShape::cross(const QRect& whole, int corner, int margin)
{
    return {
        whole.adjusted(margin, corner, -margin, -corner), whole.adjusted(corner, margin, -corner, -margin)};
}

bool RoundedShape::liesWithin(const QRegion& region, const std::array<QRect, 2>& bands)
{
    // A rectangle within a cross of two bands lies within one of them: one that reached out of
    // both would take in a corner square between them.
    return std::ranges::all_of(region, [&](const QRect& part) {
        return std::ranges::any_of(
            bands, [&](const QRect& band) { return band.isValid() && band.contains(part); });
    });
}

} // namespace pelvane
