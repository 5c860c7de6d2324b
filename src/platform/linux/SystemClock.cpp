/*
 * Gives local time for dates and, for measuring spans, time since boot, which also runs during
 * suspend.
 */
#include "platform/Clock.h"

#include <time.h>

namespace pelvane {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

std::chrono::nanoseconds SystemClock::monotonic() const
{
    timespec ts {};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

} // namespace pelvane
