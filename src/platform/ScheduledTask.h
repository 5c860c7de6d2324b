#pragma once

#include <functional>
#include <memory>

namespace pelvane {

// A handle to work a Scheduler will run later. Cancelling, or dropping the handle, makes sure the
// work never runs (again); a one-shot task that has run is no longer active.
class ScheduledTask {
public:
    struct State {
        bool active = true;
        std::function<void()> onCancel;
    };

    ScheduledTask() = default;
    explicit ScheduledTask(std::shared_ptr<State> state)
        : m_state(std::move(state))
    { }
    ScheduledTask(ScheduledTask&& other) noexcept = default;
    ScheduledTask& operator=(ScheduledTask&& other) noexcept
    {
        if (this != &other) {
            cancel();
            m_state = std::move(other.m_state);
        }
        return *this;
    }
    ScheduledTask(const ScheduledTask&) = delete;
    ScheduledTask& operator=(const ScheduledTask&) = delete;
    ~ScheduledTask() { cancel(); }

    bool isActive() const { return m_state && m_state->active; }

    void cancel()
    {
        if (!isActive())
            return;
        m_state->active = false;
        if (auto onCancel = std::move(m_state->onCancel))
            onCancel();
    }

private:
    std::shared_ptr<State> m_state;
};

} // namespace pelvane
