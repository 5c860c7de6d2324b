#include "platform/Scheduler.h"

#include "platform/linux/BootTimer.h"

#include <QPointer>
#include <QTimerEvent>

#include <unordered_map>

namespace pelvane {

// Each pending delay or interval is one of Qt's timers on this object, started and killed by id:
// nothing is allocated for a timer but its entry here. A deadline on the continuous clock is a
// BootTimer child of this object, kept under its address.
class TimerScheduler::Timers final : public QObject {
public:
    struct Pending {
        bool repeats = false;
        std::weak_ptr<ScheduledTask::State> state;
        // Shared, so that a run holds the action while the action cancels its own task.
        std::shared_ptr<const std::function<void()>> action;
    };

    ~Timers() override { close(); }

    bool isClosed() const { return m_closed; }

    void forget(int id)
    {
        killTimer(id);
        m_pending.erase(id);
    }
    void add(int id, Pending pending) { m_pending.emplace(id, std::move(pending)); }

    void forget(BootTimer* timer)
    {
        if (m_deadlines.erase(timer) != 0)
            timer->deleteLater();
    }
    void add(BootTimer* timer, Pending pending)
    {
        m_deadlines.emplace(timer, std::move(pending));
        connect(timer, &BootTimer::fired, this, [this, timer] { fire(timer); });
    }

    // Ends every pending task: none of them runs any more and every handle reads as no longer active.
    // The actions own whatever their work needs, and what they own may cancel or start other work of
    // this scheduler as it goes (an HTTP exchange cancels its time-out). So the entries leave the
    // containers first and are let go only then, when no container is being changed.
    void close()
    {
        m_closed = true; // nothing new is taken from here on
        auto pending = std::exchange(m_pending, {});
        auto deadlines = std::exchange(m_deadlines, {});
        for (auto& [id, entry] : pending) {
            killTimer(id);
            retire(entry);
        }
        for (auto& [timer, entry] : deadlines) {
            delete timer;
            retire(entry);
        }
    }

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
    void fire(BootTimer* timer)
    {
        const auto it = m_deadlines.find(timer);
        if (it == m_deadlines.end())
            return;
        const auto state = it->second.state.lock();
        const auto action = it->second.action;
        forget(timer);
        if (!state || !state->active)
            return;
        state->active = false;
        state->onCancel = nullptr;
        (*action)();
    }

    static void retire(const Pending& entry)
    {
        if (const auto state = entry.state.lock()) {
            state->active = false;
            state->onCancel = nullptr;
        }
    }

    std::unordered_map<int, Pending> m_pending;
    std::unordered_map<BootTimer*, Pending> m_deadlines;
    bool m_closed = false;
};

TimerScheduler::TimerScheduler()
    : m_timers(std::make_unique<Timers>())
{ }

TimerScheduler::~TimerScheduler()
{
    // While the timers' object is still whole: what the pending work lets go of may reach it.
    m_timers->close();
}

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
    // Work asked for while the scheduler goes never runs.
    if (m_timers->isClosed())
        return {};
    // A task run by the first firing; cancelling it or its run deletes the timer.
    auto* timer = new BootTimer(deadline, m_timers.get());
    auto state = std::make_shared<ScheduledTask::State>();
    m_timers->add(timer, {false, state, std::make_shared<const std::function<void()>>(std::move(action))});
    state->onCancel = [timers = QPointer<Timers>(m_timers.get()), timer] {
        if (timers)
            timers->forget(timer);
    };
    return ScheduledTask(std::move(state));
}

ScheduledTask TimerScheduler::start(Duration delay, bool repeats, std::function<void()> action)
{
    if (m_timers->isClosed())
        return {};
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
