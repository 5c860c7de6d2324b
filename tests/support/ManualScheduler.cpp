#include "support/ManualScheduler.h"

#include <algorithm>

namespace pelvane {

ScheduledTask ManualScheduler::after(Duration delay, std::function<void()> action)
{
    return add(delay, Duration::zero(), std::move(action));
}

ScheduledTask ManualScheduler::every(Duration interval, std::function<void()> action)
{
    // A zero interval would run forever within one advance().
    return add(interval, std::max(interval, Duration(1)), std::move(action));
}

ScheduledTask ManualScheduler::add(Duration delay, Duration interval, std::function<void()> action)
{
    auto state = std::make_shared<ScheduledTask::State>();
    m_entries.push_back({m_clock.monotonic() + std::max(delay, Duration::zero()), m_nextOrder++, interval,
                         state, std::move(action)});
    return ScheduledTask(std::move(state));
}

void ManualScheduler::advance(Duration by)
{
    const auto target = m_clock.monotonic() + by;
    for (;;) {
        std::erase_if(m_entries, [](const Entry& e) {
            const auto state = e.state.lock();
            return !state || !state->active;
        });
        auto next = std::min_element(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == m_entries.end() || next->due > target)
            break;
        m_clock.advance(std::chrono::duration_cast<Duration>(next->due - m_clock.monotonic()));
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
    m_clock.advance(std::chrono::duration_cast<Duration>(target - m_clock.monotonic()));
}

int ManualScheduler::pendingCount() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) {
        const auto state = e.state.lock();
        return state && state->active;
    }));
}

} // namespace pelvane
