#pragma once

#include "platform/Scheduler.h"
#include "support/ManualClock.h"

#include <vector>

namespace pelvane {

// A scheduler for tests: nothing runs until advance() moves its clock; then what falls due runs
// in order of due time, ties in order of scheduling, with the clock set to each task's due time.
class ManualScheduler final : public Scheduler {
public:
    explicit ManualScheduler(ManualClock& clock) : m_clock(clock) {}

    ScheduledTask after(Duration delay, std::function<void()> action) override;
    ScheduledTask every(Duration interval, std::function<void()> action) override;

    // Moves time forward by `by`, running everything that falls due on the way.
    void advance(Duration by);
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
        std::weak_ptr<ScheduledTask::State> state;
        std::function<void()> action;
    };

    ScheduledTask add(Duration delay, Duration interval, std::function<void()> action);

    ManualClock& m_clock;
    std::vector<Entry> m_entries;
    quint64 m_nextOrder = 0;
};

} // namespace pelvane
