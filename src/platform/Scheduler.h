#pragma once

#include "platform/ScheduledTask.h"

#include <QObject>
#include <chrono>
#include <functional>

namespace pelvane {

// Runs work later on the main thread: once after a delay, or every interval. Every debounce, poll
// and time-out of the program goes through here, so tests can drive time by hand.
class Scheduler {
public:
    using Duration = std::chrono::milliseconds;

    virtual ~Scheduler() = default;
    [[nodiscard]] virtual ScheduledTask after(Duration delay, std::function<void()> action) = 0;
    [[nodiscard]] virtual ScheduledTask every(Duration interval, std::function<void()> action) = 0;
};

// The application's scheduler, on QTimer in the thread that owns it.
class TimerScheduler final : public Scheduler {
public:
    TimerScheduler();
    ~TimerScheduler() override;

    ScheduledTask after(Duration delay, std::function<void()> action) override;
    ScheduledTask every(Duration interval, std::function<void()> action) override;

private:
    ScheduledTask start(Duration delay, bool repeats, std::function<void()> action);

    QObject m_timers; // parent of every pending timer
};

} // namespace pelvane
