#pragma once

#include "core/bar/RunningApp.h"
#include "core/items/DockItem.h"
#include "platform/ScheduledTask.h"
#include "platform/Workspace.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <optional>
#include <vector>

namespace pelvane {

class DockModel;
class ForegroundDialogs;
class RunningApps;
class Scheduler;
class Trash;
class WindowSystem;

// Opens and raises what the bar's items stand for: launches or brings forward applications (marking
// a launch on its tile for a while, and raising all windows of one that already runs), minimizes an
// application in front when the user asked clicks to do that, opens folders, files, links and the
// Trash, quits applications and shows items in the file manager. What could not be opened or shown
// is told in an alert, since the user asked for it. Without a workspace it opens nothing; without
// a window system it leaves windows alone. Main thread only.
class ItemLauncher final : public QObject {
    Q_OBJECT
public:
    // How long a tile may show that its application is launching.
    static constexpr std::chrono::milliseconds launchMarkDuration {12000};
    // How long after an already running application was opened its windows are all raised.
    static constexpr std::chrono::milliseconds raiseDelay {60};

    // The model owns this and outlives it; everything else must outlive it too.
    ItemLauncher(DockModel& model, const RunningApps& running, Scheduler& scheduler,
        ForegroundDialogs& dialogs, Workspace* workspace, WindowSystem* windowSystem, Trash* trash);

    // What a click on an item does: launches or brings forward an application (or minimizes it
    // when it is in front and the user asked for that), opens a folder, file or link.
    void open(const DockItem& item);
    // A click on a running application that no item pins.
    void openRunning(const RunningApp& app);
    // Asks every running instance of an application item to quit.
    void quit(const DockItem& item);
    // Shows the file, folder or application of the item selected in the file manager.
    void revealInFinder(const DockItem& item);
    void openTrash();
    // Minimizes the application's windows when it is in front, shows one and the user asked clicks
    // to do that. True when the click is thereby handled.
    bool minimizeIfInFront(const RunningApp& app);

private:
    void startLaunching(const QString& url);
    // `name` is what the user knows the application by.
    void openApplication(const QString& url, const QString& name);
    void raiseAllWindows(const RunningApp& app);
    // Keeps a fire-and-forget task alive until it has run (or this goes).
    void keepTask(ScheduledTask task);
    // A completion that logs a failure and shows it in an alert with `message` over the error.
    Workspace::Completion alertOnFailure(QString message, QString logLine);
    Workspace::Completion alertIfNotOpened(const QString& name);

    DockModel& m_model;
    const RunningApps& m_running;
    Scheduler& m_scheduler;
    ForegroundDialogs& m_dialogs;
    Workspace* m_workspace;
    WindowSystem* m_windowSystem;
    Trash* m_trash;
    std::vector<ScheduledTask> m_pendingTasks;
};

} // namespace pelvane
