#pragma once

#include "platform/ScheduledTask.h"

#include <QDateTime>

#include <functional>
#include <optional>

namespace pelvane {

class Clock;
class Scheduler;

// The end of a running countdown (a focus phase, a quick timer): shown against the wall clock,
// kept on the continuous clock, which counts through suspend, so the countdown ends on time after a
// sleep and a change of the system time does not move it.
class TimerDeadline {
public:
    // Starts counting `seconds` (at least 0) from now; `onEnd` runs once when they have passed,
    // unless cancel() came first or the deadline was dropped.
    TimerDeadline(const Clock& clock, Scheduler& scheduler, double seconds, std::function<void()> onEnd);

    // The wall-clock moment it ends, as it was when the countdown started.
    const QDateTime& endDate() const { return m_endDate; }

    // Seconds left at `date`: the end minus the date, within 0 and the time the countdown started
    // with, so a wall clock set back shows no more than the countdown ever had.
    double remaining(const QDateTime& date) const;

    void cancel() { m_task.cancel(); }

private:
    QDateTime m_endDate;
    double m_length;
    ScheduledTask m_task;
};

} // namespace pelvane
