#include "app/SystemMonitor.h"

#include "app/DockBadges.h"
#include "model/DockModel.h"
#include "platform/AppBadges.h"
#include "platform/Trash.h"

#include <QUrl>

namespace pelvane {

SystemMonitor::SystemMonitor(DockModel& model, Trash& trash, AppBadges& badges)
    : m_model(model)
    , m_trash(trash)
    , m_badges(badges)
{ }

SystemMonitor::~SystemMonitor()
{
    QObject::disconnect(m_badgeWatch);
    m_trash.watch({});
}

void SystemMonitor::start()
{
    // Both watches end with the monitor, so neither calls a monitor that is gone.
    QObject::disconnect(m_badgeWatch);
    m_badgeWatch = QObject::connect(&m_badges, &AppBadges::badgesChanged, &m_model, [this] { readBadges(); });
    readBadges();
    m_trash.watch([this] { readTrash(); });
    readTrash();
}

bool SystemMonitor::isTrashFull() const
{
    return m_trash.isFull();
}

void SystemMonitor::readBadges()
{
    // Badges come as often as once a frame, mostly for the same applications.
    QMap<QString, QString> badges = DockBadges::read(m_badges, [this](const QString& path) {
        auto key = m_keys.constFind(path);
        if (key == m_keys.cend())
            key = m_keys.insert(path, m_model.canonical(QUrl::fromLocalFile(path).toString()));
        return *key;
    });
    if (badges != m_model.badges())
        m_model.setBadges(std::move(badges));
}

void SystemMonitor::readTrash()
{
    const bool full = isTrashFull();
    if (full != m_model.isTrashFull())
        m_model.setTrashFull(full);
}

} // namespace pelvane
