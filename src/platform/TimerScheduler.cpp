#include "platform/Scheduler.h"

#include "platform/linux/BootTimer.h"

#include <QPointer>
#include <QTimer>

namespace pelvane {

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
    auto state = std::make_shared<ScheduledTask::State>();
    auto* timer = new BootTimer(deadline, &m_timers);
    QPointer<BootTimer> guard(timer);
    std::weak_ptr<ScheduledTask::State> weak = state;
    QObject::connect(timer, &BootTimer::fired, timer, [weak, guard, action = std::move(action)] {
        auto state = weak.lock();
        if (!state || !state->active)
            return;
        state->active = false;
        state->onCancel = nullptr;
        if (guard)
            guard->deleteLater();
        action();
    });
    state->onCancel = [guard] {
        if (guard)
            guard->deleteLater();
    };
    return ScheduledTask(std::move(state));
}

ScheduledTask TimerScheduler::start(Duration delay, bool repeats, std::function<void()> action)
{
    auto state = std::make_shared<ScheduledTask::State>();
    auto* timer = new QTimer(&m_timers);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(!repeats);
    QPointer<QTimer> guard(timer);
    std::weak_ptr<ScheduledTask::State> weak = state;
    QObject::connect(timer, &QTimer::timeout, timer, [weak, guard, repeats, action = std::move(action)] {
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
        if (guard) {
            guard->stop();
            guard->deleteLater();
        }
    };
    timer->start(delay);
    return ScheduledTask(std::move(state));
}

} // namespace pelvane
