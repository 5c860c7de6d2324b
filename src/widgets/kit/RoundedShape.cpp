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

} // namespace pelvane
