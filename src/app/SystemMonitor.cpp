#include "app/SystemMonitor.h"

#include "app/DockBadges.h"
#include "model/DockModel.h"
#include "platform/Scheduler.h"
#include "platform/Trash.h"

namespace pelvane {

SystemMonitor::SystemMonitor(DockModel& model, Scheduler& scheduler, Trash& trash, BadgeReader readBadges)
    : m_model(model)
    , m_scheduler(scheduler)
    , m_trash(trash)
    , m_readBadges(readBadges ? std::move(readBadges) : BadgeReader(&DockBadges::read))
{ }

void SystemMonitor::start()
{
    poll();
    // The task is cancelled when the monitor goes, so the action never outlives it.
    m_timer = m_scheduler.every(interval, [this] { poll(); });
}

bool SystemMonitor::isTrashFull() const
{
    return m_trash.isFull();
}

void SystemMonitor::poll()
{
    QMap<QString, QString> badges = m_readBadges();
    if (badges != m_model.badges())
        m_model.setBadges(std::move(badges));
    const bool full = isTrashFull();
    if (full != m_model.isTrashFull())
        m_model.setTrashFull(full);
}

} // namespace pelvane
