/*
 * Keeps one countdown on two clocks: a wall-clock end for showing the time left, and a monotonic
 * task that calls onEnd.
 */
#include "widgets/time/TimerDeadline.h"

#include "platform/Clock.h"
#include "platform/Scheduler.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace pelvane {

TimerDeadline::TimerDeadline(
    const Clock& clock, Scheduler& scheduler, double seconds, std::function<void()> onEnd)
    : m_endDate(clock.now().addMSecs(qint64(std::llround(std::max(seconds, 0.0) * 1000))))
    , m_length(std::max(seconds, 0.0))
{
    const auto length
        = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(m_length));
    m_task = scheduler.atMonotonic(clock.monotonic() + length, std::move(onEnd));
}

double TimerDeadline::remaining(const QDateTime& date) const
{
    // A 300 s countdown whose wall clock goes back 60 s at the start computes 360 and shows 300.
    return std::clamp(double(date.msecsTo(m_endDate)) / 1000, 0.0, m_length);
}

} // namespace pelvane
