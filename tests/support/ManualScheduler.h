#pragma once

#include "platform/Scheduler.h"
#include "support/ManualClock.h"

#include <vector>

namespace pelvane {

// A scheduler for tests: nothing runs until advance() moves its clock; then what falls due runs
// in order of due time, ties in order of scheduling, with the clock set to each task's due time.
// suspend() plays a computer asleep: wall and continuous time jump, delays and intervals stand still.
class ManualScheduler final : public Scheduler {
public:
    explicit ManualScheduler(ManualClock& clock)
        : m_clock(clock)
    { }

    ScheduledTask after(Duration delay, std::function<void()> action) override;
    ScheduledTask every(Duration interval, std::function<void()> action) override;
    ScheduledTask atMonotonic(std::chrono::nanoseconds deadline, std::function<void()> action) override;

    // Moves time forward by `by`, running everything that falls due on the way.
    void advance(Duration by);
    // Sleeps for `by`: the clock moves on by it, what waits on a delay or an interval is pushed back
    // by it, and then, at the moment of waking, the deadlines on the continuous clock that were
    // passed run in order.
    void suspend(Duration by);
    // Runs what is due now (a delay of zero) without moving time.
    void runDue() { advance(Duration::zero()); }
    // Tasks scheduled and neither run (one-shot) nor cancelled.
    int pendingCount() const;

    ManualClock& clock() { return m_clock; }

private:
    struct Entry {
        std::chrono::nanoseconds due;
        quint64 order;
        Duration interval; // zero for a one-shot task
        bool continuous; // a deadline on the continuous clock, which counts suspended time
        std::weak_ptr<ScheduledTask::State> state;
        std::function<void()> action;
    };

    ScheduledTask add(
        std::chrono::nanoseconds due, Duration interval, bool continuous, std::function<void()> action);

    ManualClock& m_clock;
    std::vector<Entry> m_entries;
    quint64 m_nextOrder = 0;
};

} // namespace pelvane
