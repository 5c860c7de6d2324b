#pragma once

#include "core/layout/DockLayout.h"
#include "core/layout/LayoutStore.h"
#include "platform/SaveFailureLog.h"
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
// a copy of it is kept beside it, nor write through a layout link that led nowhere. A failed save is
// told once and tried again with the next change, the quit, or the end of the process. Main thread
// only.
class LayoutKeeper {
public:
    // How long the layout waits after the last change before it is written.
    static constexpr std::chrono::milliseconds saveDelay {400};

    // `current` answers the layout to write whenever a save runs. The clock and the scheduler must
    // outlive the keeper.
    LayoutKeeper(
        LayoutStore store, Clock& clock, Scheduler& scheduler, std::function<const DockLayout&()> current);
    ~LayoutKeeper();
    LayoutKeeper(const LayoutKeeper&) = delete;
    LayoutKeeper& operator=(const LayoutKeeper&) = delete;

    const LayoutStore& store() const { return m_store; }

    // The stored layout. Without a file, `firstLayout` is asked for one, which is written at once;
    // with a file that cannot be read, the file is set aside (or, when
    // it cannot be moved, copied before the first save) and `firstLayout` is asked too. What is no
    // regular file is left as it is, and saves fail while it is there; a link that leads nowhere is
    // left as it is, and saves fail as long as the keeper lives, whatever appears at its end.
    DockLayout load(const std::function<DockLayout()>& firstLayout);

    // What read() found.
    struct Found {
        // None when there is no layout file, or when it cannot be read (it is then set aside, as by
        // load()).
        std::optional<DockLayout> layout;
        // There is no file: the first layout is to be written as soon as it is known.
        bool isMissing = false;
    };
    // The stored layout, for a caller that makes the first layout itself.
    Found read();
    // Writes the layout now; a failure is logged and the file stays as it is.
    void saveNow();
    // Writes the layout after the save delay, replacing a save already waiting. Never runs after the
    // keeper is gone.
    void scheduleSave();
    // Whether the file lacks a change of the layout: a save waits, or the last one failed.
    bool hasUnsavedChanges() const { return m_unsaved; }
    // Writes the layout at once when the file lacks a change of it; otherwise does nothing.
    void saveUnsavedChanges();
    // From now until the keeper is gone (or this is called with false), a process that ends through
    // exit() or quick_exit() writes what the file lacks first, without the event loop and without the
    // display: so does the display library's own exit when the connection to the X server breaks. One
    // keeper at a time.
    void saveWhenTheProcessEnds(bool saves = true);

private:
    bool save(const DockLayout& layout);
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
    // The target of the layout's link, when it led nowhere as the layout was read: nothing is written
    // through the link while the keeper lives.
    std::optional<QString> m_untouchedLink;
    // How many items the file holds that the layout lacks.
    qsizetype m_leftOutCount = 0;
    bool m_unsaved = false;
    SaveFailureLog m_failures {QStringLiteral("layout")};
};

} // namespace pelvane
