#pragma once

#include "platform/ScheduledTask.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

namespace pelvane {

// Runs work later on the main thread: once after a delay, or every interval, or once at a reading of
// the continuous clock. Every debounce, poll and time-out of the program goes through here, so
// tests can drive time by hand.
//
// Delays and intervals do not count time the computer spends suspended, as Qt's timers do not. A
// deadline on the continuous clock does: work that must happen at a moment (a timer's end) uses it.
class Scheduler {
public:
    using Duration = std::chrono::milliseconds;

    virtual ~Scheduler() = default;
    [[nodiscard]] virtual ScheduledTask after(Duration delay, std::function<void()> action) = 0;
    [[nodiscard]] virtual ScheduledTask every(Duration interval, std::function<void()> action) = 0;
    // Runs once when Clock::monotonic() reaches `deadline` (at once when it already has), also when
    // the computer slept through it: then as soon as it wakes. Any deadline a 64-bit count of
    // nanoseconds holds is kept, weeks and years away included.
    [[nodiscard]] virtual ScheduledTask atMonotonic(
        std::chrono::nanoseconds deadline, std::function<void()> action)
        = 0;
};

// The application's scheduler, on Qt's timers in the thread that owns it. One object keeps every
// pending delay and interval as a timer of its own, so work re-armed at each run (a clock's tick)
// makes and deletes no timer object.
class TimerScheduler final : public Scheduler {
public:
    TimerScheduler();
    ~TimerScheduler() override;

    ScheduledTask after(Duration delay, std::function<void()> action) override;
    ScheduledTask every(Duration interval, std::function<void()> action) override;
    ScheduledTask atMonotonic(std::chrono::nanoseconds deadline, std::function<void()> action) override;

private:
    class Timers;

    ScheduledTask start(Duration delay, bool repeats, std::function<void()> action);

    std::unique_ptr<Timers> m_timers;
};

} // namespace pelvane
