/*
 * The workspace's notices all lead to refresh(), which builds a new list of the regular
 * applications, hands it to the model when it differs, and clears the launch marks of those that
 * have finished starting. The lookups read the model's list, not the workspace, so they are as
 * current as the last refresh(). The constructor only connects; the first list needs a notice or a
 * call to refresh().
 */
#include "model/RunningApps.h"

#include "model/DockModel.h"
#include "platform/Workspace.h"

#include <QSet>

#include <algorithm>

namespace pelvane {

RunningApps::RunningApps(DockModel& model, Workspace* workspace)
    : m_model(model)
    , m_workspace(workspace)
{
    if (!m_workspace)
        return;
    // The workspace's launch, termination, activation and policy notices each re-read the running
    // applications; the connections end with this, or with the model.
    const auto refresh = [this] { this->refresh(); };
    // This class is no QObject, so the model serves as the context and the handles are kept for
    // the destructor.
    m_observers = {
        QObject::connect(m_workspace, &Workspace::didLaunchApplication, &m_model, refresh),
        QObject::connect(m_workspace, &Workspace::didTerminateApplication, &m_model, refresh),
        QObject::connect(m_workspace, &Workspace::didActivateApplication, &m_model, refresh),
        QObject::connect(m_workspace, &Workspace::didChangeActivationPolicy, &m_model, refresh),
        QObject::connect(m_workspace, &Workspace::didChangeProcesses, &m_model, refresh),
    };
}

RunningApps::~RunningApps()
{
    // The lambdas hold a bare pointer to this; a notice that came after its end would call into
    // freed memory.
    for (const QMetaObject::Connection& observer : std::as_const(m_observers))
        QObject::disconnect(observer);
}

void RunningApps::refresh()
{
    if (!m_workspace)
        return;
    QList<RunningApp> apps;
    QSet<QString> finished;
    for (const RunningApplication& app : m_workspace->runningApplications()) {
        // Skipped before finished is filled, so an application that is not regular keeps its
        // launch mark here.
        if (app.activationPolicy != RunningApplication::ActivationPolicy::regular)
            continue;
        apps << RunningApp {
            app.pid, app.name, app.bundleURL, app.icon, app.processes(), app.key, app.windows};
        if (app.isFinishedLaunching && app.bundleURL)
            finished.insert(m_model.canonical(*app.bundleURL));
    }

    // The same applications with the same processes: an activation, which changes nothing drawn.
    const QList<RunningApp>& current = m_model.runningApps();
    // Order and length count: A, B followed by B, A is a change, and so is a different set of
    // windows.
    const bool same = std::equal(apps.cbegin(), apps.cend(), current.cbegin(), current.cend(),
        [](const RunningApp& a, const RunningApp& b) {
            return a.identity() == b.identity() && a.processes() == b.processes() && a.windows == b.windows
                && a.bundleURL == b.bundleURL;
        });
    if (!same) {
        // Gathered before apps is moved from; two instances of one bundle give one path.
        QSet<QString> paths;
        for (const RunningApp& app : apps) {
            if (app.bundleURL)
                paths.insert(m_model.canonical(*app.bundleURL));
        }
        m_model.setRunningApps(std::move(apps));
        m_model.setRunningPaths(std::move(paths));
        m_model.updateDerived();
    }

    // Outside the check above, since an application can finish launching while the list stays the
    // same. Marks {a, b} with finished {b, c} leave {a}.
    const QSet<QString>& launching = m_model.launchingPaths();
    if (launching.intersects(finished))
        m_model.setLaunchingPaths(QSet<QString>(launching).subtract(finished));
}

QList<RunningApp> RunningApps::instances(const QString& url) const
{
    const QString path = m_model.canonical(url);
    QList<RunningApp> found;
    for (const RunningApp& app : m_model.runningApps()) {
        if (app.bundleURL && m_model.canonical(*app.bundleURL) == path)
            found << app;
    }
    return found;
}

std::optional<RunningApp> RunningApps::runningApp(const DockItem& item) const
{
    if (!item.kind.is(DockItem::Kind::Case::app))
        return std::nullopt;
    const QList<RunningApp> found = instances(item.kind.url);
    return found.isEmpty() ? std::nullopt : std::optional<RunningApp>(found.first());
}

QList<RunningApp> RunningApps::unpinned() const
{
    QSet<QString> pinned;
    for (const DockItem& item : m_model.layout().items()) {
        if (item.kind.is(DockItem::Kind::Case::app))
            pinned.insert(m_model.canonical(item.kind.url));
    }
    // An application without a bundle URL can match no pin, so it is listed. With x pinned and x,
    // x, y running, only y is left.
    QList<RunningApp> unpinned;
    for (const RunningApp& app : m_model.runningApps()) {
        if (!app.bundleURL || !pinned.contains(m_model.canonical(*app.bundleURL)))
            unpinned << app;
    }
    return unpinned;
}

} // namespace pelvane
