/*
 * Builds the text key for a window's picture and compares two frames with a small tolerance.
 */
#include "core/previews/WindowMatching.h"

#include <cmath>

namespace pelvane {

QString WindowMatching::thumbnailKey(qint32 pid, const QString& title, const std::optional<QRectF>& frame)
{
    // Dropping the fraction gives x 10.2 and x 10.8 the same key.
    const qint64 x = frame ? qint64(std::trunc(frame->x())) : 0;
    const qint64 y = frame ? qint64(std::trunc(frame->y())) : 0;
    return QString::number(pid) + u':' + title + u':' + QString::number(x) + u':' + QString::number(y);
}

bool WindowMatching::sameFrame(const QRectF& a, const QRectF& b)
{
    // The bounds are strict: an offset of 2.9 still matches, one of 3 does not.
    return std::abs(a.x() - b.x()) < frameTolerance && std::abs(a.y() - b.y()) < frameTolerance
        && std::abs(a.width() - b.width()) < frameTolerance
        && std::abs(a.height() - b.height()) < frameTolerance;
}

} // namespace pelvane
