#pragma once

#include "core/layout/DockLayout.h"
#include "core/layout/LayoutStore.h"
#include "platform/ScheduledTask.h"

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace pelvane {

class Clock;
class Scheduler;

// Keeps the layout file safe. It reads the layout at launch, falling back to a first layout; writes
// the layout at once, or 0.4 s after the last change; and never lets a save replace a file that
// holds something the layout lacks (a file that could not be read, or items that could not) before
// a copy of it is kept beside it. Main thread only.
class LayoutKeeper {
public:
    // How long the layout waits after the last change before it is written.
    static constexpr std::chrono::milliseconds saveDelay {400};

    // `current` answers the layout to write whenever a save runs. The clock and the scheduler must
    // outlive the keeper.
    LayoutKeeper(
        LayoutStore store, Clock& clock, Scheduler& scheduler, std::function<const DockLayout&()> current);

    const LayoutStore& store() const { return m_store; }

    // The stored layout. Without a file, `firstLayout` is asked for one, which is written at once;
    // with a file that cannot be read, the file is set aside (or, when
    // it cannot be moved, copied before the first save) and `firstLayout` is asked too.
    DockLayout load(const std::function<DockLayout()>& firstLayout);
    // Writes the layout now; a failure is logged and the file stays as it is.
    void saveNow();
    // Writes the layout after the save delay, replacing a save already waiting. Never runs after the
    // keeper is gone.
    void scheduleSave();

private:
    void save(const DockLayout& layout);
    void setAsideUnreadableFile();
    bool keepCopyBeforeSave();
    QString asideName(const QString& path, const QString& reason) const;

    LayoutStore m_store;
    Clock& m_clock;
    Scheduler& m_scheduler;
    std::function<const DockLayout&()> m_current;
    ScheduledTask m_saveTask;
    // Set when the file on disk holds something the layout in memory lacks: the file is copied
    // aside under this reason before a save replaces it, and no save happens until the copy is made.
    std::optional<QString> m_pendingCopyReason;
};

} // namespace pelvane
