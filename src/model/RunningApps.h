#pragma once

#include "core/bar/RunningApp.h"
#include "core/items/DockItem.h"

#include <QList>
#include <QMetaObject>

#include <optional>

namespace pelvane {

class DockModel;
class Workspace;

// Follows the running applications for the model: re-reads them from the workspace on every launch,
// termination and activation, and answers which running application an item stands for. Without a
// workspace nothing runs. Main thread only.
class RunningApps {
public:
    // The model owns this and outlives it; the workspace must outlive it.
    RunningApps(DockModel& model, Workspace* workspace);
    ~RunningApps();

    // Reads the running applications now. Runs on every activation of any application, so it
    // replaces the model's list and re-derives the bar only when the applications or their
    // processes changed.
    void refresh();

    // The running application of an application item: the first, in order, whose bundle has the
    // item's canonical path; none for other kinds and applications that do not run.
    std::optional<RunningApp> runningApp(const DockItem& item) const;
    // Every running instance of the application at this URL, in order.
    QList<RunningApp> instances(const QString& url) const;
    // The running applications that no application item of the active profile pins, in order.
    QList<RunningApp> unpinned() const;

private:
    DockModel& m_model;
    Workspace* m_workspace;
    QList<QMetaObject::Connection> m_observers;
};

} // namespace pelvane
