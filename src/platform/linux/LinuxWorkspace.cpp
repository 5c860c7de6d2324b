#include "platform/linux/LinuxWorkspace.h"

#include "core/FileURL.h"
#include "core/items/CanonicalPath.h"
#include "platform/linux/DesktopOpener.h"
#include "platform/linux/ProcessInfo.h"
#include "platform/linux/QProcessLauncher.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11ManagedWindows.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace pelvane {

namespace {

const QString bundleSuffix = QStringLiteral(".app");
const QString entrySuffix = QStringLiteral(".desktop");

QString withoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// The local path a URL text (or a plain absolute path) names; empty for anything else.
QString localPath(const QString& url)
{
    if (url.startsWith(u'/'))
        return url;
    const QUrl parsed(url);
    return parsed.isLocalFile() ? parsed.toLocalFile() : QString();
}

// The application name a bundle path ("/Applications/Editor.app/") stands for ("Editor"); none for
// any other path.
std::optional<QString> bundleName(const QString& path)
{
    const QString trimmed = withoutTrailingSlash(path);
    const QString fileName = trimmed.mid(trimmed.lastIndexOf(u'/') + 1);
    if (!fileName.endsWith(bundleSuffix) || fileName.size() <= bundleSuffix.size())
        return std::nullopt;
    return fileName.chopped(bundleSuffix.size());
}

Error nothingAt(const QString& path)
{
    return Error {QStringLiteral("there is no file or folder at %1").arg(path)};
}

} // namespace

LinuxWorkspace::LinuxWorkspace(QObject* parent)
    : LinuxWorkspace(Environment {}, parent)
{ }

LinuxWorkspace::LinuxWorkspace(Environment environment, QObject* parent)
    : Workspace(parent)
    , m_environment(std::move(environment))
    , m_windows(m_environment.windows)
    , m_index(m_environment.dataFolders)
{
    if (!m_windows) {
        m_ownWindows = std::make_unique<X11ManagedWindows>(X11Connection::shared());
        m_windows = m_ownWindows.get();
    }
    if (!m_environment.launcher) {
        m_environment.launcher
            = [](const QString& program, const QStringList& arguments, const QString& workingDirectory) {
                  return QProcessLauncher().startDetached(program, arguments, workingDirectory);
              };
    }
    if (!m_environment.urlOpener) {
        m_opener = std::make_unique<DesktopOpener>(m_environment.opener, m_environment.handlerQuery);
        m_environment.urlOpener = [opener = m_opener.get()](const QUrl& url, std::function<void(bool)> done) {
            opener->open(url, std::move(done));
        };
    }
    if (!m_environment.itemShower) {
        m_environment.itemShower = [this](const QString& url, std::function<void(bool)> done) {
            showItemOnSessionBus(url, std::move(done));
        };
    }

    connect(m_windows, &ManagedWindows::windowsChanged, this, &LinuxWorkspace::windowsChanged);
    connect(m_windows, &ManagedWindows::activeWindowChanged, this, &LinuxWorkspace::activeWindowChanged);
    m_known = runningApplications();
    if (const auto front = frontmostApplication())
        m_front = front->identity();
}

LinuxWorkspace::~LinuxWorkspace() = default;

LinuxWorkspace::Match LinuxWorkspace::matchProcess(
    qint32 pid, const QStringList& classes, const QStringList& applicationIDs) const
{
    Match match {classes, applicationIDs, std::nullopt, {}, {}};
    const QString launchedPath = m_launched.value(pid);
    const std::optional<ProcessInfo> process = ProcessInfo::read(pid, m_environment.procRoot);
    if (!launchedPath.isEmpty()) {
        if (auto entry = applicationAt(launchedPath))
            match.entry = *entry;
    } else {
        ProcessInfo unknown;
        unknown.pid = pid;
        match.entry = m_index.match(process.value_or(unknown), classes, applicationIDs);
    }

    // One application per desktop entry, however many processes run it; without an entry, one per
    // script, or per program, so that two windows of one program share a tile all the same.
    if (match.entry) {
        const QString canonical = QFileInfo(match.entry->path).canonicalFilePath();
        match.key = QStringLiteral("entry:") + (canonical.isEmpty() ? match.entry->path : canonical);
    } else if (!launchedPath.isEmpty()) {
        match.key = QStringLiteral("entry:") + launchedPath;
    } else if (process && !process->script.isEmpty()) {
        match.key = QStringLiteral("script:") + process->script;
        // Named by what the user ran, not by the interpreter that runs it.
        match.name = QFileInfo(process->script).fileName();
    } else if (process && !process->executable.isEmpty()) {
        match.key = QStringLiteral("program:") + process->executable;
    } else {
        match.key = QStringLiteral("process:") + QString::number(pid);
    }
    if (match.name.isEmpty() && !match.entry)
        match.name = classes.isEmpty() ? QString() : classes.constFirst();
    if (match.name.isEmpty() && !match.entry && process)
        match.name = process->name;
    return match;
}

QList<RunningApplication> LinuxWorkspace::runningApplications() const
{
    const QList<ManagedWindow> windows = m_windows->windows();
    const quint32 active = m_windows->activeWindow();

    QList<qint32> order;
    QHash<qint32, QList<ManagedWindow>> byPid;
    qint32 activePid = 0;
    for (const ManagedWindow& window : windows) {
        if (window.pid <= 0)
            continue; // a window of no known local process cannot be told apart or acted on
        // The Dock is no application of its own bar, whatever window (a dialog, a panel) it shows.
        if (window.isOwn)
            continue;
        if (!byPid.contains(window.pid))
            order << window.pid;
        byPid[window.pid] << window;
        if (window.id == active)
            activePid = window.pid;
    }

    // Forget what belongs to processes that are gone, so that a reused pid is matched afresh.
    for (auto it = m_matches.begin(); it != m_matches.end();)
        it = byPid.contains(it.key()) ? std::next(it) : m_matches.erase(it);
    for (auto it = m_launched.begin(); it != m_launched.end();) {
        const bool alive = QFileInfo::exists(m_environment.procRoot + u'/' + QString::number(it.key()));
        it = alive ? std::next(it) : m_launched.erase(it);
    }

    QList<RunningApplication> result;
    QHash<QString, qsizetype> byKey;
    for (qint32 pid : order) {
        const QList<ManagedWindow>& own = byPid.value(pid);
        QStringList classes;
        QStringList applicationIDs;
        for (const ManagedWindow& window : own) {
            classes << window.className << window.instanceName;
            applicationIDs << window.applicationID;
        }
        classes.removeAll(QString());
        applicationIDs.removeAll(QString());

        auto match = m_matches.find(pid);
        if (match == m_matches.end() || match->windowClasses != classes
            || match->applicationIDs != applicationIDs)
            match = m_matches.insert(pid, matchProcess(pid, classes, applicationIDs));

        const bool inTaskbar
            = std::any_of(own.cbegin(), own.cend(), [](const ManagedWindow& w) { return w.inTaskbar; });
        const QString launchedPath = m_launched.value(pid);
        if (const auto known = byKey.constFind(match->key); known != byKey.cend()) {
            RunningApplication& app = result[*known];
            app.pids << pid;
            if (inTaskbar)
                app.activationPolicy = RunningApplication::ActivationPolicy::regular;
            app.isFrontmost = app.isFrontmost || pid == activePid;
            // The path a process was started from is what its tile was asked for.
            if (!launchedPath.isEmpty() && match->entry && app.bundleURL == fileURL(match->entry->path))
                app.bundleURL = fileURL(launchedPath);
            continue;
        }

        RunningApplication app;
        app.pid = pid;
        app.pids = {pid};
        app.key = match->key;
        app.activationPolicy = inTaskbar ? RunningApplication::ActivationPolicy::regular
                                         : RunningApplication::ActivationPolicy::accessory;
        if (match->entry) {
            app.name = match->entry->name;
            app.icon = match->entry->icon;
            app.bundleURL = fileURL(launchedPath.isEmpty() ? match->entry->path : launchedPath);
        } else if (!launchedPath.isEmpty()) {
            app.bundleURL = fileURL(launchedPath);
        }
        if (app.name.isEmpty())
            app.name = match->name;
        app.isFrontmost = pid == activePid;
        // A process is listed once the window manager shows one of its windows, by which time it
        // has finished launching.
        app.isFinishedLaunching = true;
        byKey.insert(app.key, result.size());
        result << app;
    }
    return result;
}

void LinuxWorkspace::openURL(const QString& url, Completion completion)
{
    openWithHandler(url, std::move(completion));
}

void LinuxWorkspace::openWithHandler(const QString& url, Completion completion)
{
    const QUrl parsed(url);
    if (!parsed.isValid() || parsed.isEmpty()) {
        finish(std::move(completion), Error {QStringLiteral("%1 is not a valid address").arg(url)});
        return;
    }
    // Panes of another system's settings: nothing here opens them, and the desktop's opener would put
    // up a dialog of its own saying so.
    if (parsed.scheme() == u"x-apple.systempreferences") {
        finish(
            std::move(completion), Error {QStringLiteral("%1 has no settings pane on this system").arg(url)});
        return;
    }
    // Found out here, before any handler is asked.
    if (parsed.isLocalFile() && !QFileInfo::exists(parsed.toLocalFile())) {
        finish(std::move(completion), nothingAt(parsed.toLocalFile()));
        return;
    }
    const QString name = parsed.isLocalFile() ? parsed.toLocalFile() : url;
    m_environment.urlOpener(parsed,
        [workspace = QPointer<LinuxWorkspace>(this), name, completion = std::move(completion)](bool opened) {
            if (!workspace)
                return;
            std::optional<Error> error;
            if (!opened)
                error = Error {QStringLiteral("no application could be started to open %1").arg(name)};
            workspace->finish(completion, std::move(error));
        });
}

std::expected<DesktopEntry, Error> LinuxWorkspace::applicationAt(const QString& path) const
{
    const QString trimmed = withoutTrailingSlash(path);
    if (const auto name = bundleName(trimmed)) {
        if (auto entry = m_index.findByName(*name))
            return *entry;
        return std::unexpected(Error {QStringLiteral("no application named %1 is installed").arg(*name)});
    }
    if (!trimmed.endsWith(entrySuffix))
        return std::unexpected(Error {QStringLiteral("%1 is not an application").arg(path)});
    auto entry = DesktopEntry::load(trimmed);
    if (!entry)
        return std::unexpected(entry.error());
    if (!entry->isLaunchable())
        return std::unexpected(
            Error {QStringLiteral("%1 is not an application that can be started").arg(path)});
    return entry;
}

std::optional<QString> LinuxWorkspace::applicationFile(const QString& url) const
{
    const QString path = localPath(url);
    if (!bundleName(path))
        return url;
    const auto entry = applicationAt(path);
    return entry ? std::optional<QString>(fileURL(entry->path)) : std::nullopt;
}

std::optional<QString> LinuxWorkspace::applicationName(const QString& url) const
{
    const auto file = applicationFile(url);
    if (!file)
        return std::nullopt;
    const QString path = localPath(*file);
    if (!path.endsWith(QLatin1String(".desktop")))
        return std::nullopt;
    const QString key = path + u'\n' + m_environment.language;
    if (const auto known = m_names.constFind(key); known != m_names.cend())
        return *known;
    const auto entry = DesktopEntry::load(path, m_environment.language);
    if (!entry || entry->name.isEmpty())
        return std::nullopt;
    m_names.insert(key, entry->name);
    return entry->name;
}

bool LinuxWorkspace::hasApplication(const QString& url) const
{
    const QString path = localPath(url);
    return !path.isEmpty() && applicationAt(path).has_value();
}

void LinuxWorkspace::openApplication(const QString& url, Completion completion)
{
    const QString path = localPath(url);
    if (path.isEmpty()) {
        finish(std::move(completion), Error {QStringLiteral("%1 is not a local application").arg(url)});
        return;
    }
    const auto entry = applicationAt(path);
    if (!entry) {
        finish(std::move(completion), entry.error());
        return;
    }

    // Already running: brought forward, as a second launch would on macOS.
    const QSet<QString> targets {canonicalPath(fileURL(path)), canonicalPath(fileURL(entry->path))};
    for (const RunningApplication& app : runningApplications()) {
        if (app.bundleURL && targets.contains(canonicalPath(*app.bundleURL))) {
            std::optional<Error> error;
            if (!activate(app.pid))
                error = Error {QStringLiteral("%1 runs but could not be brought forward").arg(entry->path)};
            finish(std::move(completion), error);
            return;
        }
    }

    auto command = entry->command();
    if (!command) {
        finish(std::move(completion), command.error());
        return;
    }
    if (entry->terminal) {
        // Debian's chosen terminal emulator; "-e" takes the program and its arguments as they are.
        const QString terminal = QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"));
        if (terminal.isEmpty()) {
            finish(std::move(completion),
                Error {QStringLiteral("%1 needs a terminal and none is installed").arg(entry->path)});
            return;
        }
        command->arguments.prepend(command->program);
        command->arguments.prepend(QStringLiteral("-e"));
        command->program = terminal;
    }
    const auto pid = m_environment.launcher(command->program, command->arguments, entry->workingDirectory);
    if (!pid) {
        finish(std::move(completion),
            Error {QStringLiteral("could not start %1: %2").arg(command->program, pid.error().description)});
        return;
    }
    if (*pid > 0)
        m_launched.insert(*pid, withoutTrailingSlash(path));
    finish(std::move(completion), std::nullopt);
}

void LinuxWorkspace::finish(Completion completion, std::optional<Error> error)
{
    if (!completion)
        return;
    QMetaObject::invokeMethod(
        this, [completion = std::move(completion), error = std::move(error)] { completion(error); },
        Qt::QueuedConnection);
}

QList<qint32> LinuxWorkspace::processesOf(qint32 pid) const
{
    for (const RunningApplication& app : runningApplications()) {
        if (app.pids.contains(pid))
            return app.pids;
    }
    return {pid};
}

QList<quint32> LinuxWorkspace::windowsOf(qint32 pid) const
{
    // Top of the stack first; windows the stacking list lacks go last, in list order.
    const QList<qint32> pids = processesOf(pid);
    const QList<quint32> stacking = m_windows->stackingOrder();
    QList<ManagedWindow> own;
    for (const ManagedWindow& window : m_windows->windows()) {
        if (pids.contains(window.pid) && !window.isOwn)
            own << window;
    }
    std::stable_sort(own.begin(), own.end(), [&](const ManagedWindow& a, const ManagedWindow& b) {
        return stacking.lastIndexOf(a.id) > stacking.lastIndexOf(b.id);
    });
    // Prefer what a task bar would show, and among those what is not minimized.
    std::stable_sort(own.begin(), own.end(), [](const ManagedWindow& a, const ManagedWindow& b) {
        const int rankA = (a.inTaskbar ? 0 : 2) + (a.isMinimized ? 1 : 0);
        const int rankB = (b.inTaskbar ? 0 : 2) + (b.isMinimized ? 1 : 0);
        return rankA < rankB;
    });
    QList<quint32> ids;
    for (const ManagedWindow& window : own)
        ids << window.id;
    return ids;
}

bool LinuxWorkspace::activate(qint32 pid)
{
    const QList<quint32> ids = windowsOf(pid);
    return !ids.isEmpty() && m_windows->activate(ids.constFirst());
}

bool LinuxWorkspace::hide(qint32 pid)
{
    const QList<qint32> pids = processesOf(pid);
    bool any = false;
    for (const ManagedWindow& window : m_windows->windows()) {
        if (pids.contains(window.pid) && !window.isOwn && !window.isMinimized)
            any = m_windows->minimize(window.id) || any;
    }
    return any;
}

bool LinuxWorkspace::terminate(qint32 pid)
{
    // The application's own windows are asked to close, which is how a Linux desktop quits an
    // application politely: it may ask to save first. No signal is ever sent to the process. Each
    // process of the application closes its documents, or else whatever windows it has.
    const QList<qint32> pids = processesOf(pid);
    QHash<qint32, QList<quint32>> standard;
    QHash<qint32, QList<quint32>> all;
    for (const ManagedWindow& window : m_windows->windows()) {
        if (!pids.contains(window.pid) || window.isOwn)
            continue;
        all[window.pid] << window.id;
        if (window.isStandard)
            standard[window.pid] << window.id;
    }
    bool any = false;
    for (qint32 process : pids) {
        const QList<quint32> own = standard.value(process);
        for (quint32 id : own.isEmpty() ? all.value(process) : own)
            any = m_windows->close(id) || any;
    }
    return any;
}

void LinuxWorkspace::revealFile(const QString& url, Completion completion)
{
    const QString path = withoutTrailingSlash(localPath(url));
    if (path.isEmpty()) {
        finish(std::move(completion), Error {QStringLiteral("%1 is not a local file").arg(url)});
        return;
    }
    if (!QFileInfo::exists(path)) {
        finish(std::move(completion), nothingAt(path));
        return;
    }
    m_environment.itemShower(fileURL(path),
        [workspace = QPointer<LinuxWorkspace>(this), path, completion = std::move(completion)](bool shown) {
            if (!workspace)
                return;
            // No file manager showed it: the folder that holds it, opened by the desktop's handler.
            if (shown)
                workspace->finish(completion, std::nullopt);
            else
                workspace->openWithHandler(fileURL(QFileInfo(path).absolutePath()), completion);
        });
}

void LinuxWorkspace::showItemOnSessionBus(const QString& url, std::function<void(bool shown)> done)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        done(false);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowItems"));
    call << QStringList {url} << QString();
    constexpr int timeoutMs = 5000;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, timeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, done = std::move(done)] {
        done(!watcher->isError());
        watcher->deleteLater();
    });
}

void LinuxWorkspace::windowsChanged()
{
    const QList<RunningApplication> now = runningApplications();
    QHash<QString, RunningApplication> before;
    for (const RunningApplication& app : std::as_const(m_known))
        before.insert(app.identity(), app);
    QSet<QString> after;
    for (const RunningApplication& app : now)
        after.insert(app.identity());
    const QList<RunningApplication> previous = std::exchange(m_known, now);
    for (const RunningApplication& app : now) {
        const auto known = before.constFind(app.identity());
        if (known == before.cend()) {
            emit didLaunchApplication(app);
            continue;
        }
        if (known->activationPolicy != app.activationPolicy)
            emit didChangeActivationPolicy(app);
        if (known->pids != app.pids)
            emit didChangeProcesses(app);
    }
    for (const RunningApplication& app : previous) {
        if (!after.contains(app.identity()))
            emit didTerminateApplication(app);
    }
}

void LinuxWorkspace::activeWindowChanged()
{
    // Another window of the application in front, of whichever of its processes, activates nothing.
    const auto front = frontmostApplication();
    const QString identity = front ? front->identity() : QString();
    if (identity == m_front)
        return;
    m_front = identity;
    if (front)
        emit didActivateApplication(*front);
}

} // namespace pelvane
