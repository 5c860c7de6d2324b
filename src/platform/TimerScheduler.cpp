#include "platform/Scheduler.h"

#include "platform/linux/BootTimer.h"

#include <QPointer>
#include <QTimerEvent>

#include <unordered_map>

namespace pelvane {

// Each pending delay or interval is one of Qt's timers on this object, started and killed by id:
// nothing is allocated for a timer but its entry here.
class TimerScheduler::Timers final : public QObject {
public:
    struct Pending {
        bool repeats = false;
        std::weak_ptr<ScheduledTask::State> state;
        // Shared, so that a run holds the action while the action cancels its own task.
        std::shared_ptr<const std::function<void()>> action;
    };

    void forget(int id)
    {
        killTimer(id);
        m_pending.erase(id);
    }
    void add(int id, Pending pending) { m_pending.emplace(id, std::move(pending)); }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        const int id = event->timerId();
        const auto it = m_pending.find(id);
        if (it == m_pending.end()) {
            killTimer(id);
            return;
        }
        const auto state = it->second.state.lock();
        if (!state || !state->active) {
            forget(id);
            return;
        }
        const auto action = it->second.action;
        if (!it->second.repeats) {
            forget(id);
            state->active = false;
            state->onCancel = nullptr;
        }
        (*action)();
    }

private:
    std::unordered_map<int, Pending> m_pending;
};

TimerScheduler::TimerScheduler()
    : m_timers(std::make_unique<Timers>())
{ }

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
    // A task run by the first firing; cancelling it or its run deletes the timer.
    auto* timer = new BootTimer(deadline, m_timers.get());
    auto state = std::make_shared<ScheduledTask::State>();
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
    const int id = m_timers->startTimer(std::max(delay, Duration::zero()), Qt::PreciseTimer);
    auto state = std::make_shared<ScheduledTask::State>();
    m_timers->add(id, {repeats, state, std::make_shared<const std::function<void()>>(std::move(action))});
    state->onCancel = [timers = QPointer<Timers>(m_timers.get()), id] {
        if (timers)
            timers->forget(id);
    };
    return ScheduledTask(std::move(state));
}

} // namespace pelvane
