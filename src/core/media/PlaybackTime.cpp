/*
 * Splits a number of seconds into hours, minutes and seconds and joins them with colons, taking
 * digits and padding from the locale.
 */
#include "core/media/PlaybackTime.h"

#include <cmath>
#include <limits>

namespace pelvane {

QString formatPlaybackTime(double seconds, const QLocale& locale)
{
    // NaN fails both comparisons below and so stays 0.
    qint64 whole = 0;
    // 2^63 as a double: from it on no 64-bit count holds the value.
    constexpr double limit = 9223372036854775808.0;
    if (seconds >= limit)
        whole = std::numeric_limits<qint64>::max();
    else if (seconds > 0)
        whole = qint64(std::trunc(seconds));
    // 3725.9 is cut to 3725, which splits into 1, 2 and 5: "1:02:05".
    const qint64 hours = whole / 3600;
    const int minutes = int(whole / 60 % 60);
    const int secs = int(whole % 60);
    const auto two
        = [&](int value) { return locale.toString(value).rightJustified(2, locale.zeroDigit().at(0)); };
    if (hours > 0)
        return locale.toString(hours) + u':' + two(minutes) + u':' + two(secs);
    return locale.toString(minutes) + u':' + two(secs);
}

} // namespace pelvane
