#include "platform/linux/LinuxWorkspace.h"

#include "core/FileURL.h"
#include "core/items/CanonicalPath.h"
#include "platform/linux/DesktopOpener.h"
#include "platform/linux/ProcessInfo.h"
#include "platform/linux/QProcessLauncher.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11ManagedWindows.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QSysInfo>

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
        m_environment.launcher = [](const QString& program, const QStringList& arguments,
                                     const QString& workingDirectory, const QStringList& environment) {
            return QProcessLauncher::startApplication(program, arguments, workingDirectory, environment,
                QStringLiteral("GIO_LAUNCHED_DESKTOP_FILE_PID"));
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

namespace {

// How many of its launches the workspace remembers; a launch's startup id is its only trace once
// the process launched is gone (a wrapper that started its program and ended).
constexpr qsizetype rememberedLaunches = 32;
// How far up a process's ancestors a launch is looked for.
constexpr int deepestAncestor = 32;

QStringList present(std::initializer_list<QString> texts)
{
    QStringList result;
    for (const QString& text : texts) {
        if (!text.isEmpty() && !result.contains(text))
            result << text;
    }
    return result;
}

QString entryKey(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return QStringLiteral("entry:") + (canonical.isEmpty() ? path : canonical);
}

bool sameClass(const QString& a, const QString& b)
{
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// Whether the entry states a StartupWMClass that is not the window's: it names windows of
// another class.
bool namesAnotherClass(const DesktopEntry& entry, const ManagedWindow& window)
{
    return !entry.startupWMClass.isEmpty() && !sameClass(entry.startupWMClass, window.className)
        && !sameClass(entry.startupWMClass, window.instanceName);
}

} // namespace

void LinuxWorkspace::setFileManager(const QString& url)
{
    const QString path = withoutTrailingSlash(localPath(url));
    std::optional<DesktopEntry> entry;
    if (!path.isEmpty()) {
        if (auto found = applicationAt(path))
            entry = *found;
    }
    if (entry == m_fileManager)
        return;
    m_fileManager = std::move(entry);
    m_matches.clear();
    windowsChanged();
}

bool LinuxWorkspace::startsSameProgram(const DesktopEntry& a, const DesktopEntry& b) const
{
    if (sameClass(a.startupWMClass, b.startupWMClass))
        return true;
    const auto programA = m_index.programOf(a);
    return programA && programA == m_index.programOf(b);
}

bool LinuxWorkspace::isFileManagerWindow(const ManagedWindow& window,
    const std::optional<DesktopEntry>& entry, DesktopEntryIndex::Naming naming,
    std::optional<ProcessInfo>& process) const
{
    if (!m_fileManager)
        return false;
    const DesktopEntry& fileManager = *m_fileManager;
    if (entry) {
        if (entryKey(entry->path) == entryKey(fileManager.path))
            return true;
        // A window that states its application id is that application's, whatever program shows it.
        if (naming == DesktopEntryIndex::Naming::applicationID)
            return false;
        // The file manager an entry of the desktop's hands its folders to (MATE's folder handler
        // starts Caja, whose windows name Caja's own entry).
        if (startsSameProgram(fileManager, *entry))
            return true;
    }
    if (sameClass(fileManager.startupWMClass, window.className)
        || sameClass(fileManager.startupWMClass, window.instanceName))
        return true;
    const auto program = m_index.programOf(fileManager);
    if (!program || entry)
        return false;
    if (!process)
        process = ProcessInfo::read(window.pid, m_environment.procRoot);
    if (!process || process->executable.isEmpty())
        return false;
    if (program->startsWith(u'/'))
        return QFileInfo(process->executable).canonicalFilePath() == *program;
    return process->executable.section(u'/', -1) == *program;
}

LinuxWorkspace::LaunchFound LinuxWorkspace::launchOf(
    qint32 pid, const QString& startupID, const QSet<qint32>& showingWindows) const
{
    // The process and its ancestors up to one that shows windows of its own: a terminal the program
    // was started from is a program of its own, and what started the terminal did not start this.
    QList<qint32> chain;
    const qint32 self = qint32(QCoreApplication::applicationPid());
    for (qint32 process = pid; process > 1 && process != self && chain.size() < deepestAncestor;) {
        chain << process;
        process = ProcessInfo::parentOf(process, m_environment.procRoot);
        if (showingWindows.contains(process))
            break;
    }
    if (chain.isEmpty())
        return {};
    for (auto launch = m_launches.crbegin(); launch != m_launches.crend(); ++launch) {
        if (launch->pid > 0 && chain.contains(launch->pid))
            return {launch->path, true};
    }
    // A startup id this workspace gave: the launch it was given to, where that launch's process is
    // one of the chain or is gone (a wrapper that started its program and ended).
    const ProcessInfo::Launch recorded = ProcessInfo::readLaunch(pid, m_environment.procRoot);
    for (const QString& id : present({startupID, recorded.startupID})) {
        for (const Launch& launch : std::as_const(m_launches)) {
            if (launch.startupID == id && (launch.pid <= 0 || chain.contains(launch.pid)))
                return {launch.path, true};
        }
    }
    if (!recorded.desktopFile.isEmpty() && chain.contains(recorded.desktopFilePid))
        return {recorded.desktopFile, false};
    return {};
}

LinuxWorkspace::WindowMatch LinuxWorkspace::matchWindow(
    const ManagedWindow& window, const QSet<qint32>& showingWindows) const
{
    WindowMatch match {window.pid, window.instanceName, window.className, window.applicationID,
        window.desktopFile, window.startupID, std::nullopt, {}, {}, {}};

    // What the window says it is.
    auto naming = DesktopEntryIndex::Naming::entryName;
    match.entry = m_index.matchWindow(present({window.className, window.instanceName}),
        present({window.applicationID, window.desktopFile}), &naming);

    // What was recorded when its process was launched.
    const LaunchFound launched = launchOf(window.pid, window.startupID, showingWindows);
    std::optional<DesktopEntry> launchedEntry;
    if (!launched.path.isEmpty()) {
        if (auto entry = applicationAt(launched.path))
            launchedEntry = *entry;
    }
    if (!match.entry) {
        match.entry = launchedEntry;
        match.launchedPath = launched.path;
    } else if (launched.own && launchedEntry) {
        // Started from a tile of this Dock, itself or through a wrapper (a script that starts
        // xterm, an entry of the user's that starts an installed program with other arguments): the
        // tile clicked is the one lit. Not where the window states its application id, nor where
        // the entry launched names windows of another class (a Writer launch of LibreOffice, whose
        // one process also shows Calc's windows).
        const bool same = entryKey(launchedEntry->path) == entryKey(match.entry->path);
        if (same
            || (naming != DesktopEntryIndex::Naming::applicationID
                && !namesAnotherClass(*launchedEntry, window))) {
            match.entry = launchedEntry;
            match.launchedPath = launched.path;
        }
    }

    // What its command line tells.
    std::optional<ProcessInfo> process;
    if (!match.entry && match.launchedPath.isEmpty()) {
        process = ProcessInfo::read(window.pid, m_environment.procRoot);
        if (process)
            match.entry = m_index.matchCommand(*process);
    }

    // The folder application: every window of the program the desktop opens folders with lights
    // it, from wherever the window was opened, unless a launch of another tile accounts for it.
    const bool launchedHere = launched.own && !match.launchedPath.isEmpty();
    if (!launchedHere && isFileManagerWindow(window, match.entry, naming, process)) {
        if (!match.entry)
            match.entry = m_fileManager;
        match.launchedPath = m_fileManager->path;
        match.key = entryKey(m_fileManager->path);
        return match;
    }

    // One application per desktop entry, however many processes show its windows; without an entry,
    // one per window class and program together: two windows of one program share a tile, two
    // programs to which their toolkit gave the same class ("Tk") do not.
    const QString windowClass = window.className.isEmpty() ? window.instanceName : window.className;
    if (match.entry) {
        match.key = entryKey(match.entry->path);
    } else if (!match.launchedPath.isEmpty()) {
        match.key = QStringLiteral("entry:") + match.launchedPath;
    } else {
        if (!process)
            process = ProcessInfo::read(window.pid, m_environment.procRoot);
        const QString script = process ? process->script : QString();
        const QString program = process ? process->program : QString();
        if (!windowClass.isEmpty())
            match.key
                = QStringLiteral("class:") + windowClass + (program.isEmpty() ? QString() : u'\n' + program);
        else if (!script.isEmpty())
            match.key = QStringLiteral("script:") + script;
        else if (process && !process->executable.isEmpty())
            match.key = QStringLiteral("program:") + process->executable;
        else
            match.key = QStringLiteral("process:") + QString::number(window.pid);
        // Named by what the user ran, not by the interpreter that runs it.
        match.name = !script.isEmpty() ? QFileInfo(script).fileName() : windowClass;
        if (match.name.isEmpty() && process)
            match.name = process->name;
    }
    return match;
}

QList<RunningApplication> LinuxWorkspace::runningApplications() const
{
    const QList<ManagedWindow> windows = m_windows->windows();
    const quint32 active = m_windows->activeWindow();

    QList<ManagedWindow> listed;
    QSet<qint32> showingWindows;
    QSet<quint32> ids;
    for (const ManagedWindow& window : windows) {
        // A window of no known local process cannot be told apart or acted on; the Dock is no
        // application of its own bar, whatever window it shows; the desktop a file manager draws
        // makes no application run.
        if (window.pid <= 0 || window.isOwn || window.isDesktop)
            continue;
        listed << window;
        showingWindows.insert(window.pid);
        ids.insert(window.id);
    }

    // Forget the windows that are gone, so that a reused id is matched afresh, and the processes of
    // launches that are gone, so that a reused pid is not taken for one.
    for (auto it = m_matches.begin(); it != m_matches.end();)
        it = ids.contains(it.key()) ? std::next(it) : m_matches.erase(it);
    for (Launch& launch : m_launches) {
        if (launch.pid > 0 && !QFileInfo::exists(m_environment.procRoot + u'/' + QString::number(launch.pid)))
            launch.pid = 0;
    }

    QList<RunningApplication> result;
    QHash<QString, qsizetype> byKey;
    QHash<qint32, QSet<QString>> keysOfProcess;
    for (const ManagedWindow& window : std::as_const(listed)) {
        auto match = m_matches.find(window.id);
        if (match == m_matches.end() || match->pid != window.pid || match->className != window.className
            || match->instanceName != window.instanceName || match->applicationID != window.applicationID
            || match->desktopFile != window.desktopFile || match->startupID != window.startupID)
            match = m_matches.insert(window.id, matchWindow(window, showingWindows));
        keysOfProcess[window.pid].insert(match->key);

        if (const auto known = byKey.constFind(match->key); known != byKey.cend()) {
            RunningApplication& app = result[*known];
            if (!app.pids.contains(window.pid))
                app.pids << window.pid;
            app.windows << window.id;
            if (window.inTaskbar)
                app.activationPolicy = RunningApplication::ActivationPolicy::regular;
            app.isFrontmost = app.isFrontmost || window.id == active;
            // The path a process was started from is what its tile was asked for.
            if (!match->launchedPath.isEmpty() && match->entry
                && app.bundleURL == fileURL(match->entry->path))
                app.bundleURL = fileURL(match->launchedPath);
            continue;
        }

        RunningApplication app;
        app.pid = window.pid;
        app.pids = {window.pid};
        app.windows = {window.id};
        app.key = match->key;
        app.activationPolicy = window.inTaskbar ? RunningApplication::ActivationPolicy::regular
                                                : RunningApplication::ActivationPolicy::accessory;
        const QString& launchedPath = match->launchedPath;
        if (match->entry) {
            app.name = match->entry->name;
            app.icon = match->entry->icon;
            app.bundleURL = fileURL(launchedPath.isEmpty() ? match->entry->path : launchedPath);
        } else if (!launchedPath.isEmpty()) {
            app.bundleURL = fileURL(launchedPath);
        }
        if (app.name.isEmpty())
            app.name = match->name;
        app.isFrontmost = window.id == active;
        // An application is listed once the window manager shows one of its windows, by which time
        // it has finished launching.
        app.isFinishedLaunching = true;
        byKey.insert(app.key, result.size());
        result << app;
    }

    // Where no process of an application shows another's windows, all of its processes' windows are
    // its own.
    for (RunningApplication& app : result) {
        const bool shares = std::any_of(app.pids.cbegin(), app.pids.cend(),
            [&](qint32 pid) { return keysOfProcess.value(pid).size() > 1; });
        // A fresh list, not a cleared one: Qt compares an emptied list's buffer with an empty list's
        // null one byte by byte.
        if (!shares)
            app.windows = {};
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
            if (!activate(app.pid, app.identity()))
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
    // As the desktop records a launch: the entry, the process started for it, and a startup id
    // that the program's first window shows.
    const QString launchedPath = withoutTrailingSlash(path);
    static const QString hostName = QSysInfo::machineHostName();
    // Without a "_TIME" part: a time made up here would keep the focus from the new window.
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._+-]"));
    const QString startupID
        = QStringLiteral("pelvane-%1-%2-%3-%4")
              .arg(QCoreApplication::applicationPid())
              .arg(QString(hostName).replace(unsafe, QStringLiteral("_")),
                  QFileInfo(command->program).fileName().replace(unsafe, QStringLiteral("_")))
              .arg(++m_launchCount);
    const QStringList environment {QStringLiteral("GIO_LAUNCHED_DESKTOP_FILE=")
            + (launchedPath.endsWith(entrySuffix) ? launchedPath : entry->path),
        QStringLiteral("DESKTOP_STARTUP_ID=") + startupID};
    const auto pid
        = m_environment.launcher(command->program, command->arguments, entry->workingDirectory, environment);
    if (!pid) {
        finish(std::move(completion),
            Error {QStringLiteral("could not start %1: %2").arg(command->program, pid.error().description)});
        return;
    }
    m_launches << Launch {qint32(*pid > 0 ? *pid : 0), launchedPath, startupID};
    if (m_launches.size() > rememberedLaunches)
        m_launches.removeFirst();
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

QList<ManagedWindow> LinuxWorkspace::windowsOfApplication(qint32 pid, const QString& identity) const
{
    // Read afresh, which also matches every window listed now.
    const QList<RunningApplication> apps = runningApplications();
    auto app = std::find_if(
        apps.cbegin(), apps.cend(), [&](const RunningApplication& a) { return a.identity() == identity; });
    if (identity.isEmpty() || app == apps.cend())
        app = std::find_if(
            apps.cbegin(), apps.cend(), [&](const RunningApplication& a) { return a.pids.contains(pid); });
    if (app == apps.cend())
        return {};
    QList<ManagedWindow> own;
    for (const ManagedWindow& window : m_windows->windows()) {
        const auto match = m_matches.constFind(window.id);
        if (match != m_matches.cend() && match->key == app->key && match->pid == window.pid)
            own << window;
    }
    return own;
}

QList<quint32> LinuxWorkspace::windowsOf(qint32 pid, const QString& identity) const
{
    // Top of the stack first; windows the stacking list lacks go last, in list order.
    QList<ManagedWindow> own = windowsOfApplication(pid, identity);
    const QList<quint32> stacking = m_windows->stackingOrder();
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

bool LinuxWorkspace::activate(qint32 pid, const QString& identity)
{
    const QList<quint32> ids = windowsOf(pid, identity);
    return !ids.isEmpty() && m_windows->activate(ids.constFirst());
}

bool LinuxWorkspace::hide(qint32 pid, const QString& identity)
{
    bool any = false;
    for (const ManagedWindow& window : windowsOfApplication(pid, identity)) {
        if (!window.isMinimized)
            any = m_windows->minimize(window.id) || any;
    }
    return any;
}

bool LinuxWorkspace::terminate(qint32 pid, const QString& identity)
{
    // The application's own windows are asked to close, which is how a Linux desktop quits an
    // application politely: it may ask to save first. No signal is ever sent to the process: one
    // that shows another application's windows as well keeps running with those. Each process of
    // the application closes its documents, or else whatever windows of the application it has.
    QList<qint32> pids;
    QHash<qint32, QList<quint32>> standard;
    QHash<qint32, QList<quint32>> all;
    for (const ManagedWindow& window : windowsOfApplication(pid, identity)) {
        if (!pids.contains(window.pid))
            pids << window.pid;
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
        if (known->pids != app.pids || known->windows != app.windows)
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
