#include "platform/Scheduler.h"

#include "platform/linux/BootTimer.h"

#include <QPointer>
#include <QTimer>

#include <type_traits>

namespace pelvane {

namespace {

// A task run by each emission of the timer's signal (the first only, unless it repeats). Cancelling
// the task or its first run, when it does not repeat, deletes the timer.
template <typename Timer, typename Signal>
ScheduledTask track(Timer* timer, Signal signal, bool repeats, std::function<void()> action)
{
    auto state = std::make_shared<ScheduledTask::State>();
    QPointer<Timer> guard(timer);
    std::weak_ptr<ScheduledTask::State> weak = state;
    QObject::connect(timer, signal, timer, [weak, guard, repeats, action = std::move(action)] {
        auto state = weak.lock();
        if (!state || !state->active)
            return;
        if (!repeats) {
            state->active = false;
            state->onCancel = nullptr;
            if (guard)
                guard->deleteLater();
        }
        action();
    });
    state->onCancel = [guard] {
        if (!guard)
            return;
        if constexpr (std::is_same_v<Timer, QTimer>)
            guard->stop();
        guard->deleteLater();
    };
    return ScheduledTask(std::move(state));
}

} // namespace

TimerScheduler::TimerScheduler() = default;
TimerScheduler::~TimerScheduler() = default;

ScheduledTask TimerScheduler::after(Duration delay, std::function<void()> action)
{
    return start(delay, false, std::move(action));
}

ScheduledTask TimerScheduler::every(Duration interval, std::function<void()> action)
{
    return start(interval, true, std::move(action));
}

ScheduledTask TimerScheduler::atMonotonic(std::chrono::nanoseconds deadline, std::function<void()> action)
{
    auto* timer = new BootTimer(deadline, &m_timers);
    return track(timer, &BootTimer::fired, false, std::move(action));
}

ScheduledTask TimerScheduler::start(Duration delay, bool repeats, std::function<void()> action)
{
    auto* timer = new QTimer(&m_timers);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(!repeats);
    timer->start(delay);
    return track(timer, &QTimer::timeout, repeats, std::move(action));
}

} // namespace pelvane
