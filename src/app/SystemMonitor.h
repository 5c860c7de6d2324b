#pragma once

#include <QMap>
#include <QString>

#include <functional>

namespace pelvane {

class DockModel;
class Trash;

// Keeps the model's badges and Trash state up to date. The Trash state follows a watch of the Trash
// folder, so nothing is looked at again while nothing changes; the badges are read once, as no Linux
// desktop announces or offers other applications' badges. The model is told only what really changed,
// so a change that leaves the state as it was redraws nothing.
class SystemMonitor {
public:
    using BadgeReader = std::function<QMap<QString, QString>()>;

    // Everything is kept by reference and must outlive the monitor. Without a reader the badges come
    // from DockBadges::read().
    SystemMonitor(DockModel& model, Trash& trash, BadgeReader readBadges = {});
    // Ends the watch.
    ~SystemMonitor();

    // Reads both now and starts watching the Trash; a second start reads again.
    void start();
    // Whether the Trash holds anything.
    bool isTrashFull() const;

private:
    void readTrash();

    DockModel& m_model;
    Trash& m_trash;
    BadgeReader m_readBadges;
};

} // namespace pelvane
