#include "app/SystemMonitor.h"

#include "app/DockBadges.h"
#include "model/DockModel.h"
#include "platform/Trash.h"

namespace pelvane {

SystemMonitor::SystemMonitor(DockModel& model, Trash& trash, BadgeReader readBadges)
    : m_model(model)
    , m_trash(trash)
    , m_readBadges(readBadges ? std::move(readBadges) : BadgeReader(&DockBadges::read))
{ }

SystemMonitor::~SystemMonitor()
{
    m_trash.watch({});
}

void SystemMonitor::start()
{
    QMap<QString, QString> badges = m_readBadges();
    if (badges != m_model.badges())
        m_model.setBadges(std::move(badges));
    // The watch is ended when the monitor goes, so it never calls a monitor that is gone.
    m_trash.watch([this] { readTrash(); });
    readTrash();
}

bool SystemMonitor::isTrashFull() const
{
    return m_trash.isFull();
}

void SystemMonitor::readTrash()
{
    const bool full = isTrashFull();
    if (full != m_model.isTrashFull())
        m_model.setTrashFull(full);
}

} // namespace pelvane
