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
    QMetaObject::invokeMethod(
        this, [action = std::exchange(m_action, {})] { action(); }, Qt::QueuedConnection);
}

} // namespace pelvane
