#include "widgets/storage/StorageGuard.h"

#include "widgets/storage/StorageService.h"

namespace pelvane {

StorageGuard::StorageGuard(QWidget& view, StorageService* service)
    : m_service(service)
    , m_sight(view, [this] { hold(m_sight.isInSight()); })
{
    hold(m_sight.isInSight());
}

StorageGuard::~StorageGuard()
{
    hold(false);
}

void StorageGuard::hold(bool held)
{
    if (held == m_held || !m_service)
        return;
    m_held = held;
    if (held)
        m_service->acquire();
    else
        m_service->release();
}

} // namespace pelvane
