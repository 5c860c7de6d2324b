#include "app/ObservationLoop.h"

namespace pelvane {

ObservationLoop::ObservationLoop(QObject* parent)
    : QObject(parent)
{ }

void ObservationLoop::arm(std::function<void()> action)
{
    m_action = std::move(action);
}

void ObservationLoop::changed()
{
    if (!m_action)
        return;
    // Queued, so the changes still to come in this turn find the loop disarmed; dropped with the loop.
    m_queued << std::exchange(m_action, {});
    m_run.request();
}

} // namespace pelvane
