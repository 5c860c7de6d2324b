#pragma once

#include "platform/ScheduledTask.h"

#include <QMap>
#include <QString>

#include <chrono>
#include <functional>

namespace pelvane {

class DockModel;
class Scheduler;
class Trash;

// Keeps the model's badges and Trash state up to date: neither is announced by the system, so it
// looks every two seconds. The model is told only what really changed, so an idle poll redraws
// nothing.
class SystemMonitor {
public:
    using BadgeReader = std::function<QMap<QString, QString>()>;

    static constexpr std::chrono::milliseconds interval {2000};

    // Everything is kept by reference and must outlive the monitor. Without a reader the badges come
    // from DockBadges::read().
    SystemMonitor(DockModel& model, Scheduler& scheduler, Trash& trash, BadgeReader readBadges = {});

    // Polls once now, then every two seconds; a second start replaces the first timer.
    void start();
    // Whether the Trash holds anything.
    bool isTrashFull() const;

private:
    void poll();

    DockModel& m_model;
    Scheduler& m_scheduler;
    Trash& m_trash;
    BadgeReader m_readBadges;
    ScheduledTask m_timer;
};

} // namespace pelvane
