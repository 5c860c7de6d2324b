#include "model/ItemLauncher.h"

#include "core/Texts.h"
#include "core/bar/AppClickAction.h"
#include "model/AppWindows.h"
#include "model/DockModel.h"
#include "model/RunningApps.h"
#include "platform/ForegroundDialogs.h"
#include "platform/Scheduler.h"
#include "platform/SystemLog.h"
#include "platform/Trash.h"
#include "platform/WindowSystem.h"

#include <QPointer>
#include <QUrl>

#include <algorithm>

namespace pelvane {

ItemLauncher::ItemLauncher(DockModel& model, const RunningApps& running, Scheduler& scheduler,
    ForegroundDialogs& dialogs, Workspace* workspace, WindowSystem* windowSystem, Trash* trash)
    : m_model(model)
    , m_running(running)
    , m_scheduler(scheduler)
    , m_dialogs(dialogs)
    , m_workspace(workspace)
    , m_windowSystem(windowSystem)
    , m_trash(trash)
{ }

void ItemLauncher::open(const DockItem& item)
{
    switch (item.kind.tag) {
    case DockItem::Kind::Case::app: {
        const std::optional<RunningApp> running = m_running.runningApp(item);
        if (m_model.onAppClicked())
            m_model.onAppClicked()(running ? std::optional(PreviewTarget::of(*running)) : std::nullopt);
        if (running && minimizeIfInFront(*running))
            return;
        if (!m_model.runningPaths().contains(m_model.canonical(item.kind.url)))
            startLaunching(item.kind.url);
        openApplication(item.kind.url, item.title());
        return;
    }
    case DockItem::Kind::Case::folder:
    case DockItem::Kind::Case::file:
    case DockItem::Kind::Case::link:
        if (m_workspace)
            m_workspace->openURL(item.kind.url, alertIfNotOpened(item.title()));
        return;
    case DockItem::Kind::Case::widget:
    case DockItem::Kind::Case::spacer:
        return;
    }
}

void ItemLauncher::openRunning(const RunningApp& app)
{
    if (m_model.onAppClicked())
        m_model.onAppClicked()(PreviewTarget::of(app));
    if (minimizeIfInFront(app))
        return;
    // No launch mark: it runs already.
    if (app.bundleURL)
        openApplication(*app.bundleURL, app.name);
    else if (m_workspace)
        m_workspace->activate(app.pid, app.identity());
}

bool ItemLauncher::minimizeIfInFront(const RunningApp& app)
{
    const DockSettings& settings = m_model.layout().settings;
    if (!settings.clickMinimizes || !m_windowSystem || !m_windowSystem->isPermitted())
        return false;
    const std::optional<RunningApplication> front
        = m_workspace ? m_workspace->frontmostApplication() : std::nullopt;
    // In front when the window in front is one of its own, of any of its processes.
    const QList<qint32> pids = app.processes();
    const bool inFront = front
        && (front->identity() == app.identity()
            || (front->windows.isEmpty() && app.windows.isEmpty()
                && std::ranges::any_of(front->processes(), [&](qint32 pid) { return pids.contains(pid); })));
    const QList<WindowSystem::Window> windows
        = inFront ? AppWindows::visible(*m_windowSystem, app) : QList<WindowSystem::Window> {};

    switch (decideAppClick(settings, inFront, !windows.isEmpty())) {
    case AppClickAction::open:
        return false;
    case AppClickAction::minimizeAllWindows:
        for (const WindowSystem::Window& window : windows)
            m_windowSystem->minimize(window.id);
        return true;
    case AppClickAction::minimizeFocusedWindow: {
        // A window that refuses to go still ends the click.
        const WindowSystem::Window target
            = AppWindows::focused(*m_windowSystem, app).value_or(windows.first());
        m_windowSystem->minimize(target.id);
        return true;
    }
    }
    return false;
}

void ItemLauncher::keepTask(ScheduledTask task)
{
    std::erase_if(m_pendingTasks, [](const ScheduledTask& pending) { return !pending.isActive(); });
    m_pendingTasks.push_back(std::move(task));
}

void ItemLauncher::startLaunching(const QString& url)
{
    const QString path = m_model.canonical(url);
    m_model.setLaunchingPaths(QSet<QString>(m_model.launchingPaths()).unite({path}));
    // Removes the mark even when a refresh already did, or a later click set it again meanwhile.
    keepTask(m_scheduler.after(launchMarkDuration, [this, path] {
        m_model.setLaunchingPaths(QSet<QString>(m_model.launchingPaths()).subtract({path}));
    }));
}

Workspace::Completion ItemLauncher::alertOnFailure(QString message, QString logLine)
{
    return [launcher = QPointer<ItemLauncher>(this), message = std::move(message),
               logLine = std::move(logLine)](const std::optional<Error>& error) {
        if (!launcher || !error)
            return;
        SystemLog::shared().write(
            QStringLiteral("pelvane: ") + logLine + QStringLiteral(": ") + error->description);
        launcher->m_dialogs.showFailure(message, error->description);
    };
}

Workspace::Completion ItemLauncher::alertIfNotOpened(const QString& name)
{
    return alertOnFailure(
        Text::localized("“%1” could not be opened.").arg(name), QStringLiteral("could not open ") + name);
}

void ItemLauncher::openApplication(const QString& url, const QString& name)
{
    if (!m_workspace)
        return;
    // Only an application that already runs has its windows raised; a fresh launch is left to the
    // system.
    std::optional<RunningApp> raised;
    if (m_model.layout().settings.raisesAllWindows) {
        if (const QList<RunningApp> instances = m_running.instances(url); !instances.isEmpty())
            raised = instances.first();
    }
    // The workspace may complete after this is gone, or before openApplication() returns.
    m_workspace->openApplication(url,
        [launcher = QPointer<ItemLauncher>(this), raised, alert = alertIfNotOpened(name)](
            const std::optional<Error>& error) {
            // The raise follows the alert: its windows would otherwise come up over it.
            alert(error);
            if (!launcher || !raised)
                return;
            const RunningApp app = *raised;
            launcher->keepTask(launcher->m_scheduler.after(raiseDelay, [launcher, app] {
                if (launcher)
                    launcher->raiseAllWindows(app);
            }));
        });
}

void ItemLauncher::raiseAllWindows(const RunningApp& app)
{
    if (!m_windowSystem || !m_windowSystem->isPermitted())
        return;
    // Backwards, so that the first window of the list ends up in front of the others.
    const QList<WindowSystem::Window> windows = m_windowSystem->windows(app.processes());
    for (auto window = windows.crbegin(); window != windows.crend(); ++window) {
        if (!window->isMinimized && app.owns(window->id))
            m_windowSystem->raise(window->id);
    }
}

void ItemLauncher::quit(const DockItem& item)
{
    if (!item.kind.is(DockItem::Kind::Case::app) || !m_workspace)
        return;
    // Every instance of the application with every process of it, politely: it may ask the user or
    // refuse.
    for (const RunningApp& app : m_running.instances(item.kind.url))
        m_workspace->terminate(app.pid, app.identity());
}

void ItemLauncher::revealInFinder(const DockItem& item)
{
    if (const std::optional<QString> url = item.fileURL(); url && m_workspace) {
        m_workspace->revealFile(*url,
            alertOnFailure(Text::localized("“%1” could not be shown in the file manager.").arg(item.title()),
                QStringLiteral("could not show %1 in the file manager").arg(item.title())));
    }
}

void ItemLauncher::openTrash()
{
    if (!m_trash || !m_workspace)
        return;
    // A Trash never used has no folder yet; it is shown empty, not as missing.
    m_trash->makeLocation();
    m_workspace->openURL(
        QUrl::fromLocalFile(m_trash->location()).toString(), alertIfNotOpened(Text::localized("Trash")));
}

} // namespace pelvane
