#pragma once

#include "platform/NextTurn.h"

#include <QList>
#include <QObject>

#include <functional>

namespace pelvane {

// Runs an action once after what it watches has changed, on a later turn of the event loop. Arming
// it waits for the next change; the first change disarms it and queues the action, so a burst of
// changes in one turn of the event loop runs the action once. The action reads the current state
// and usually ends by arming the loop again; changes made before that are not reported separately.
//
// Destroying the loop (with its parent, its owner) drops a queued action too; something destroyed
// reports no more changes.
class ObservationLoop final : public QObject {
    Q_OBJECT
public:
    explicit ObservationLoop(QObject* parent = nullptr);

    // Counts every emission of `signal` by `sender` as a change.
    template <typename Sender, typename Signal> void track(const Sender* sender, Signal signal)
    {
        connect(sender, signal, this, &ObservationLoop::changed);
    }

    // The next change runs `action` once. Arming again before that replaces the action.
    void arm(std::function<void()> action);
    bool isArmed() const { return static_cast<bool>(m_action); }

private:
    void changed();

    std::function<void()> m_action;
    // Actions of changes in this turn, run in order on the next.
    QList<std::function<void()>> m_queued;
    NextTurn m_run {[this] {
        for (const auto& action : std::exchange(m_queued, {}))
            action();
    }};
};

} // namespace pelvane
