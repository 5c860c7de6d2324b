#pragma once

#include <QtGlobal>

#include <optional>

namespace pelvane {

// The system's own Dock, as a running process: whether one runs, a restart that makes it read its
// preferences again, and where the system offers one, a switch of its auto-hide that acts at once.
class SystemDockProcess {
public:
    virtual ~SystemDockProcess() = default;

    // The process id of the running system Dock; none when none runs.
    virtual std::optional<qint32> pid() = 0;
    // Asks the system Dock to restart; returns at once, the new one comes later.
    virtual void restart() = 0;
    // Whether setAutoHide() reaches the running system Dock.
    virtual bool canSetAutoHide() const = 0;
    // Switches the running system Dock's auto-hide at once, when canSetAutoHide().
    virtual void setAutoHide(bool on) = 0;
};

} // namespace pelvane
