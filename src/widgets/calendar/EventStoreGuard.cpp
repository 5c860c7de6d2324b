/*
 * Turns two conditions, the view needing the store and being in sight, into at most one acquire()
 * on the service, paired with one release() when either ends.
 */
#include "widgets/calendar/EventStoreGuard.h"

#include "widgets/calendar/EventStoreService.h"

namespace pelvane {

EventStoreGuard::EventStoreGuard(QWidget& view, EventStoreService* service)
    : m_service(service)
    , m_sight(view, [this] { follow(); })
{
    follow();
}

EventStoreGuard::~EventStoreGuard()
{
    // Clearing the need makes follow() return a viewer still held.
    m_needed = false;
    follow();
}

void EventStoreGuard::setNeeded(bool needed)
{
    m_needed = needed;
    follow();
}

void EventStoreGuard::follow()
{
    const bool held = m_needed && m_sight.isInSight();
    if (held == m_held)
        return;
    m_held = held;
    if (!m_service)
        return;
    if (held)
        m_service->acquire();
    else
        m_service->release();
}

} // namespace pelvane
