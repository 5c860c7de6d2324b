#pragma once

#include <QHash>
#include <QMetaObject>
#include <QString>

namespace pelvane {

class AppBadges;
class DockModel;
class Trash;

// Keeps the model's badges and Trash state up to date. Both follow what the system announces: the
// Trash state a watch of the Trash folder, the badges the applications' own announcements, so
// nothing is looked at again while nothing changes. The model is told only what really changed, so
// a change that leaves the state as it was redraws nothing.
class SystemMonitor {
public:
    // Everything is kept by reference and must outlive the monitor.
    SystemMonitor(DockModel& model, Trash& trash, AppBadges& badges);
    // Ends the watches.
    ~SystemMonitor();

    // Reads both now and starts following them; a second start reads again.
    void start();
    // Whether the Trash holds anything.
    bool isTrashFull() const;

private:
    void readTrash();
    void readBadges();

    DockModel& m_model;
    Trash& m_trash;
    AppBadges& m_badges;
    QMetaObject::Connection m_badgeWatch;
    QHash<QString, QString> m_keys; // the model's key of each badge's path, as first found
};

} // namespace pelvane
