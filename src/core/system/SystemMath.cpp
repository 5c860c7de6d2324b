#include "core/system/SystemMath.h"

#include <cmath>

namespace pelvane {

QString SystemMath::percent(double fraction)
{
    if (fraction >= 1)
        return QStringLiteral("100%");
    // NaN counts as 0 too.
    const double percent = fraction > 0 ? std::round(fraction * 100) : 0;
    return QString::number(qint64(percent)) + u'%';
}

} // namespace pelvane
