#include "support/ManualScheduler.h"

#include <algorithm>
#include <functional>

namespace pelvane {

ScheduledTask ManualScheduler::after(Duration delay, std::function<void()> action)
{
    return add(
        m_clock.monotonic() + std::max(delay, Duration::zero()), Duration::zero(), false, std::move(action));
}

ScheduledTask ManualScheduler::every(Duration interval, std::function<void()> action)
{
    // A zero interval would run forever within one advance().
    return add(m_clock.monotonic() + std::max(interval, Duration::zero()), std::max(interval, Duration(1)),
        false, std::move(action));
}

ScheduledTask ManualScheduler::atMonotonic(std::chrono::nanoseconds deadline, std::function<void()> action)
{
    // A deadline already passed runs at the next advance, at the present time.
    return add(deadline, Duration::zero(), true, std::move(action));
}

ScheduledTask ManualScheduler::add(
    std::chrono::nanoseconds due, Duration interval, bool continuous, std::function<void()> action)
{
    auto state = std::make_shared<ScheduledTask::State>();
    m_entries.push_back({due, m_nextOrder++, interval, continuous, state, std::move(action)});
    return ScheduledTask(std::move(state));
}

void ManualScheduler::suspend(Duration by)
{
    for (Entry& entry : m_entries) {
        if (!entry.continuous)
            entry.due += by;
    }
    m_clock.advance(by);
    runDue();
}

void ManualScheduler::advance(Duration by)
{
    const auto target = m_clock.monotonic() + by;
    for (;;) {
        // The actions of finished tasks go after they are out of the list: what they hold may schedule
        // or cancel work as it goes.
        std::vector<std::function<void()>> finished;
        std::erase_if(m_entries, [&](Entry& e) {
            const auto state = e.state.lock();
            const bool done = !state || !state->active;
            if (done)
                finished.push_back(std::move(e.action));
            return done;
        });
        finished.clear();
        auto next = std::min_element(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == m_entries.end() || next->due > target)
            break;
        // Work already due (a deadline slept through) runs now; time never goes back.
        if (next->due > m_clock.monotonic())
            m_clock.advance(next->due - m_clock.monotonic());
        auto action = next->action;
        const auto state = next->state.lock();
        if (next->interval == Duration::zero()) {
            state->active = false;
            m_entries.erase(next);
        } else {
            next->due += next->interval;
            next->order = m_nextOrder++;
        }
        action();
    }
    m_clock.advance(target - m_clock.monotonic());
}

int ManualScheduler::pendingCount() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) {
        const auto state = e.state.lock();
        return state && state->active;
    }));
}

} // namespace pelvane
