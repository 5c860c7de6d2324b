/*
 * Rounds up before splitting off the minutes, so 59.2 seconds reads "1:00", not "0:60".
 */
#include "core/time/MinutesSeconds.h"

#include <cmath>

namespace pelvane {

QString minutesSeconds(double seconds)
{
    const qint64 whole = seconds > 0 ? qint64(std::ceil(seconds)) : 0;
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

} // namespace pelvane
