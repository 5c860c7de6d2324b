/*
 * Holds the dock's layout and the state shown with it, and turns user actions into edits, saves
 * and system calls. After loading, layout changes pass through editLayout() or setLayout(), which
 * schedule a delayed save, rebuild the derived bar and tell listeners by signals. Workspace
 * notices lead to refreshRunningApps(), whose result is filtered against the pinned applications
 * by canonical path. A layout file that could not be read in full is kept under another name
 * before a save may replace it. Panels and alerts run between the foreground's enter() and
 * leave().
 */
#include "dock/model/DockModel.h"

#include "core/LinuxTexts.h"
#include "core/Texts.h"
#include "core/bar/AppClickAction.h"
#include "core/bar/DockMetrics.h"
#include "core/bar/MagnifiedLayout.h"
#include "core/dockprefs/NativeDockImporter.h"
#include "core/items/CanonicalPath.h"
#include "core/items/FolderSettings.h"
#include "dock/icons/WorkspaceIcons.h"
#include "dock/model/AppWindows.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Foreground.h"
#include "platform/NativeDockReading.h"
#include "platform/Scheduler.h"
#include "platform/SystemLog.h"
#include "platform/Trash.h"
#include "platform/WindowSystem.h"
#include "platform/Workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace pelvane {

namespace {

// The setting that holds the path of an item's custom image. chooseIcon() writes it, resetIcon()
// removes it, and mayDeleteIcon() looks for it in other items.
const QString iconKey = QStringLiteral("icon");

// Spaces, tabs and the other space separators; line breaks are kept.
bool isBlank(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

// The text without blanks at either end; line breaks there stay.
QString trimmedBlanks(const QString& text)
{
    // For example "\t Work \n" becomes "Work \n": the tab and space in front go, but the line
    // break at the end is not a blank, so the trimming stops there at once.
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text.at(start)))
        ++start;
    while (end > start && isBlank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

void log(const QString& line)
{
    SystemLog::shared().write(line);
}

QString uuidText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

// Gives the item a new id, so two items of the same kind and settings still differ.
DockItem newItem(DockItem::Kind kind, QMap<QString, QString> settings = {})
{
    return DockItem {QUuid::createUuid(), std::move(kind), std::move(settings)};
}

bool isAppOrWidget(const DockItem& item)
{
    return item.kind.is(DockItem::Kind::Case::app) || item.kind.is(DockItem::Kind::Case::widget);
}

// Gives -1 when no item has the id; callers test for it before they use the index.
qsizetype indexOf(const QList<DockItem>& items, const QUuid& id)
{
    const auto found
        = std::find_if(items.cbegin(), items.cend(), [&](const DockItem& item) { return item.id == id; });
    return found == items.cend() ? -1 : found - items.cbegin();
}

// The number of items the profiles of a layout file hold as written, readable or not; none when the
// file has no profiles to count.
std::optional<qsizetype> storedItemCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Text that is not JSON gives a null document, whose object and array are empty, so it ends as
    // "no profiles" like a file without the key. A profile without an items array counts as 0.
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    const QJsonArray profiles = document.object().value(QLatin1String("profiles")).toArray();
    if (profiles.isEmpty())
        return std::nullopt;
    qsizetype count = 0;
    for (const QJsonValue& profile : profiles)
        count += profile.toObject().value(QLatin1String("items")).toArray().size();
    return count;
}

// Counts over all profiles, as storedItemCount() does, so that the two numbers can be compared.
qsizetype itemCount(const DockLayout& layout)
{
    qsizetype count = 0;
    for (const DockProfile& profile : layout.profiles())
        count += profile.items.size();
    return count;
}

// The extension of a chosen file as the system names it: the text after the last dot of the file
// name, nothing for a name without one (or one whose only dot starts it).
QString pathExtension(const QString& path)
{
    // "photo.tar.gz" gives "gz", while ".hidden" has its only dot at position 0 and gives nothing.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot <= 0 ? QString() : name.mid(dot + 1);
}

// Whether two derivations show the same bar: the same entries in the same order, sizes, collapse
// set, and items with every setting.
bool showsSame(const DockDerived& a, const DockDerived& b)
{
    // The sizes must agree before the loops below, which index both lists with the same i.
    if (a.entries.size() != b.entries.size())
        return false;
    for (qsizetype i = 0; i < a.entries.size(); ++i) {
        if (a.entries[i].id() != b.entries[i].id())
            return false;
    }
    if (a.iconSize != b.iconSize || a.maxScale != b.maxScale || a.widgetThickness != b.widgetThickness
        || a.collapsed != b.collapsed)
        return false;
    // Ids alone are not enough: a renamed folder or a changed icon keeps its id and differs only
    // in its settings.
    for (qsizetype i = 0; i < a.entries.size(); ++i) {
        if (a.entries[i].item() != b.entries[i].item())
            return false;
    }
    return true;
}

} // namespace

// m_derived starts as the derivation of an empty layout, which gives the first updateDerived()
// something to compare with. The layout is loaded before the running applications are read,
// because those are split into pinned and unpinned by its items.
DockModel::DockModel(Services services, QObject* parent)
    : QObject(parent)
    , m_store(std::move(services.store))
    , m_scheduler(services.scheduler)
    , m_clock(services.clock)
    , m_systemDock(services.systemDock)
    , m_dialogs(services.dialogs)
    , m_foreground(services.foreground)
    , m_fileManagerURL(std::move(services.fileManagerURL))
    , m_workspace(services.workspace)
    , m_derived(
          DockLayout(DockSettings(), QList<DockItem>()), {}, std::numeric_limits<double>::infinity(), {})
{
    m_windowSystem = services.windowSystem;
    m_trash = services.trash;
    load();
    observeWorkspace();
    refreshRunningApps();
}

DockModel::~DockModel() = default;

// ---- Loading and saving --------------------------------------------------------------------------

void DockModel::load()
{
    // There are three outcomes: an error when the file cannot be read, a success without a value
    // when there is no file, and a layout. The first two start with the initial layout, but only
    // the error path has a file to set aside.
    auto loaded = m_store.load();
    bool fileMissing = false;
    if (!loaded) {
        log(QStringLiteral("pelvane: could not read layout, starting fresh: ") + loaded.error().description);
        setAsideUnreadableFile();
        m_layout = initialLayout();
    } else if (!*loaded) {
        fileMissing = true;
        m_layout = initialLayout();
    } else {
        m_layout = std::move(**loaded);
        // Items the program cannot read (a newer program's widget, say) were left out; the next
        // save would lose them for good, so the original file is kept beside it first.
        const auto stored = storedItemCount(m_store.url().toLocalFile());
        // If the file lists 12 items and 11 were read, 12 > 11 marks a copy as pending. Nothing is
        // copied yet; keepCopyBeforeSave() does it when a save is due, so a run without changes
        // leaves no extra file.
        if (stored && *stored > itemCount(m_layout))
            m_pendingCopyReason = QStringLiteral("unread-items");
    }
    updateDerived();
    // Only a missing file is written at once. After a read error the new layout stays in memory
    // until something changes it.
    if (fileMissing)
        saveNow();
}

// Builds a name such as "layout.json.unreadable-20300102T030405Z", with the time in UTC. Names
// already taken get "-2", "-3" and so on.
QString DockModel::asideName(const QString& path, const QString& reason) const
{
    const QString stamp = m_clock.now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const QString base = path + u'.' + reason + u'-' + stamp;
    QString name = base;
    // The link test is needed as well, because exists() follows links and is false for one whose
    // target is gone, although the name is in use.
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + u'-' + QString::number(n);
    return name;
}

// Tries a rename first, which leaves the layout's name free for the next save. If that fails, the
// pending reason makes keepCopyBeforeSave() hold back saves until a copy exists.
void DockModel::setAsideUnreadableFile()
{
    const QString path = m_store.url().toLocalFile();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    const QString aside = asideName(path, QStringLiteral("unreadable"));
    if (QFile::rename(path, aside)) {
        log(QStringLiteral("pelvane: the unreadable layout was set aside as ") + aside);
        return;
    }
    // It could not be moved: a copy is tried before every save until one is made, and no save
    // replaces the file before that.
    m_pendingCopyReason = QStringLiteral("unreadable");
}

// Tells whether the layout file may be replaced now. The pending reason is cleared only once the
// copy is made or the file is gone, so after a failure the next save tries again.
bool DockModel::keepCopyBeforeSave()
{
    if (!m_pendingCopyReason)
        return true;
    const QString path = m_store.url().toLocalFile();
    // With the file gone there is nothing to keep, and the save may create a new one.
    if (!QFileInfo::exists(path)) {
        m_pendingCopyReason.reset();
        return true;
    }
    const QString aside = asideName(path, *m_pendingCopyReason);
    QFile file(path);
    if (!file.copy(aside)) {
        log(QStringLiteral(
            "pelvane: could not save layout: the former layout file could not be kept as %1: %2")
                .arg(aside, file.errorString()));
        return false;
    }
    log(QStringLiteral("pelvane: the former layout file was kept as ") + aside);
    m_pendingCopyReason.reset();
    return true;
}

// A failure is logged and the layout stays in memory; the next change schedules another attempt.
void DockModel::saveNow()
{
    if (!keepCopyBeforeSave())
        return;
    if (const auto saved = m_store.save(m_layout); !saved)
        log(QStringLiteral("pelvane: could not save layout: ") + saved.error().description);
}

void DockModel::scheduleSave()
{
    // Replacing the handle cancels the pending save; the model owns the handle, so a save never
    // runs after the model is gone.
    m_saveTask = m_scheduler.after(saveDelay, [this] { saveNow(); });
}

// Builds the layout of a first start from the system Dock's tiles and settings. Values the system
// Dock does not give keep the defaults of DockSettings.
DockLayout DockModel::initialLayout()
{
    const auto tiles = NativeDockImporter::readCurrent(m_systemDock, m_fileManagerURL);
    const auto native = NativeDockImporter::readSettings(m_systemDock);

    DockSettings settings;
    // Held between 32 and 96: a size of 20 becomes 32 and one of 120 becomes 96.
    if (native.iconSize)
        settings.iconSize = std::clamp(*native.iconSize, 32.0, 96.0);
    // Never below the icon size and at most 128, so the icon size has to be settled first. With
    // icons of 64, a magnified size of 48 becomes 64 and one of 200 becomes 128.
    if (native.magnifiedSize)
        settings.magnifiedSize = std::min(std::max(*native.magnifiedSize, settings.iconSize), 128.0);
    if (native.edge)
        settings.edge = *native.edge;
    if (native.magnifies)
        settings.magnifies = *native.magnifies;
    // The system Dock's auto-hide is not taken over: the bar starts visible.

    QList<DockItem> items = tiles.apps;
    // The order is applications, a spacer, the three widgets, then the remaining tiles.
    items << newItem(DockItem::Kind::spacer());
    for (const WidgetKind kind : {WidgetKind::clock, WidgetKind::focusTimer, WidgetKind::note})
        items << newItem(DockItem::Kind::widget(kind));
    items << tiles.others;
    return DockLayout(settings, items);
}

// ---- The layout ------------------------------------------------------------------------------------

void DockModel::setLayout(DockLayout layout)
{
    // Compared before the assignment overwrites the old value. An equal layout is still saved and
    // derived again, but listeners are not told.
    const bool changed = layout != m_layout;
    m_layout = std::move(layout);
    layoutDidChange();
    if (changed)
        emit layoutChanged();
}

// Edits the layout in place and emits layoutChanged() without comparing, so a caller that wants no
// signal for an edit without effect has to return before calling this. The derived bar is rebuilt
// before the signal, so listeners find both up to date.
void DockModel::editLayout(const std::function<void(DockLayout&)>& edit)
{
    edit(m_layout);
    layoutDidChange();
    emit layoutChanged();
}

void DockModel::layoutDidChange()
{
    scheduleSave();
    updateDerived();
}

// Rebuilds the bar from the layout, the unpinned running applications, the available length and
// the collapse marks. It has to be called after any of these changes.
void DockModel::updateDerived()
{
    QSet<QUuid> ids;
    for (const DockItem& item : m_layout.items())
        ids.insert(item.id);
    // A collapse mark lives only while its item is in the active profile.
    if (!ids.contains(m_collapsedWidgets)) {
        m_collapsedWidgets.intersect(ids);
        emit collapsedWidgetsChanged();
    }

    // The handle's share is taken off the length before the icons are fitted.
    DockDerived candidate(m_layout, unpinnedRunningApps(), m_maxLength - handleReserve, m_collapsedWidgets);
    // Dropping an equal candidate keeps the bar from being redrawn for a change it does not show,
    // such as one in another profile.
    if (showsSame(candidate, m_derived))
        return;
    m_derived = std::move(candidate);
    emit derivedChanged();
}

// ---- Plain properties ------------------------------------------------------------------------------

void DockModel::setMaxLength(double maxLength)
{
    // The bar is derived for the new length before the signal goes out, so a listener sees a bar
    // that matches it.
    const bool changed = maxLength != m_maxLength;
    m_maxLength = maxLength;
    updateDerived();
    if (changed)
        emit maxLengthChanged();
}

void DockModel::setScrollOffset(double offset)
{
    // An equal value returns without a signal, as in the setters that follow, so a listener that
    // writes the same value back does not start a loop.
    if (offset == m_scrollOffset)
        return;
    m_scrollOffset = offset;
    emit scrollOffsetChanged();
}

void DockModel::setPointer(std::optional<double> pointer)
{
    if (pointer == m_pointer)
        return;
    m_pointer = pointer;
    emit pointerChanged();
}

// Computed anew on each call from the derived bar, the pointer and the scroll offset; nothing is
// cached here.
MagnifiedLayout DockModel::magnifiedLayout() const
{
    return MagnifiedLayout::compute(m_derived, m_layout.settings.edge, m_maxLength, m_pointer, m_scrollOffset);
}

void DockModel::setRunningApps(QList<RunningApp> apps)
{
    if (apps == m_runningApps)
        return;
    m_runningApps = std::move(apps);
    emit runningAppsChanged();
}

void DockModel::setRunningPaths(QSet<QString> paths)
{
    if (paths == m_runningPaths)
        return;
    m_runningPaths = std::move(paths);
    emit runningPathsChanged();
}

void DockModel::setLaunchingPaths(QSet<QString> paths)
{
    if (paths == m_launchingPaths)
        return;
    m_launchingPaths = std::move(paths);
    emit launchingPathsChanged();
}

void DockModel::setBadges(QMap<QString, QString> badges)
{
    if (badges == m_badges)
        return;
    m_badges = std::move(badges);
    emit badgesChanged();
}

void DockModel::setTrashFull(bool full)
{
    if (full == m_isTrashFull)
        return;
    m_isTrashFull = full;
    emit isTrashFullChanged();
}

void DockModel::setOpenStackID(std::optional<QUuid> id)
{
    if (id == m_openStackID)
        return;
    m_openStackID = id;
    emit openStackIDChanged();
}

void DockModel::setProfileToast(std::optional<QString> toast)
{
    if (toast == m_profileToast)
        return;
    m_profileToast = std::move(toast);
    emit profileToastChanged();
}

// Paths are compared in this form so that different spellings of one application match. The first
// result for a url is cached and returned from then on, which keeps the repeated comparisons in
// the loops below cheap.
QString DockModel::canonical(const QString& url)
{
    if (const auto found = m_canonicalPaths.constFind(url); found != m_canonicalPaths.cend())
        return found.value();
    const QString path = canonicalPath(url);
    m_canonicalPaths.insert(url, path);
    return path;
}

// ---- Running applications --------------------------------------------------------------------------

QList<RunningApp> DockModel::unpinnedRunningApps()
{
    // Gathers the pinned paths in a set first, so each running application takes one lookup. An
    // application without a bundle path cannot match a pin and therefore counts as unpinned.
    QSet<QString> pinned;
    for (const DockItem& item : m_layout.items()) {
        if (item.kind.is(DockItem::Kind::Case::app))
            pinned.insert(canonical(item.kind.url));
    }
    QList<RunningApp> unpinned;
    for (const RunningApp& app : m_runningApps) {
        if (!app.bundleURL || !pinned.contains(canonical(*app.bundleURL)))
            unpinned << app;
    }
    return unpinned;
}

// The workspace's launch, termination, activation and policy notices each re-read the running
// applications. The connections end with the model.
void DockModel::observeWorkspace()
{
    // Without a workspace no notices arrive, and the list of running applications stays as it is.
    if (!m_workspace)
        return;
    m_observers = {
        connect(m_workspace, &Workspace::didLaunchApplication, this, [this] { refreshRunningApps(); }),
        connect(m_workspace, &Workspace::didTerminateApplication, this, [this] { refreshRunningApps(); }),
        connect(m_workspace, &Workspace::didActivateApplication, this, [this] { refreshRunningApps(); }),
        connect(m_workspace, &Workspace::didChangeActivationPolicy, this, [this] { refreshRunningApps(); }),
    };
}

// Runs on every activation of any application, so it replaces the list and redraws the bar only
// when the processes themselves changed.
void DockModel::refreshRunningApps()
{
    if (!m_workspace)
        return;
    QList<RunningApp> apps;
    QSet<QString> finished;
    for (const RunningApplication& app : m_workspace->runningApplications()) {
        // Only applications with the regular policy get a place in the list.
        if (app.activationPolicy != RunningApplication::ActivationPolicy::regular)
            continue;
        // The entry is added even while the application is still launching; its path joins
        // `finished` only when the launch is complete, which is what ends the launch mark below.
        apps << RunningApp {app.pid, app.name, app.bundleURL, app.icon};
        if (app.isFinishedLaunching && app.bundleURL)
            finished.insert(canonical(*app.bundleURL));
    }

    // Compares process ids in sequence, so a changed order counts as a change too. A new name or
    // icon under the same ids does not replace the list.
    const bool samePids = std::equal(apps.cbegin(), apps.cend(), m_runningApps.cbegin(), m_runningApps.cend(),
        [](const RunningApp& a, const RunningApp& b) { return a.pid == b.pid; });
    if (!samePids) {
        QSet<QString> paths;
        // The paths are collected before the list is moved away on the next step, and the bar is
        // derived once both are set.
        for (const RunningApp& app : apps) {
            if (app.bundleURL)
                paths.insert(canonical(*app.bundleURL));
        }
        setRunningApps(std::move(apps));
        setRunningPaths(std::move(paths));
        updateDerived();
    }

    // Outside the branch above because a process usually appears before it has finished launching:
    // the later notice brings the same ids, but the mark has to go then.
    if (m_launchingPaths.intersects(finished))
        setLaunchingPaths(QSet<QString>(m_launchingPaths).subtract(finished));
}

// Gives the first running instance whose canonical path matches the item's; items that are not
// applications have none.
std::optional<RunningApp> DockModel::runningApp(const DockItem& item)
{
    if (!item.kind.is(DockItem::Kind::Case::app))
        return std::nullopt;
    const QString path = canonical(item.kind.url);
    for (const RunningApp& app : m_runningApps) {
        if (app.bundleURL && canonical(*app.bundleURL) == path)
            return app;
    }
    return std::nullopt;
}

std::optional<DockEntry> DockModel::hoveredEntry()
{
    const MagnifiedLayout magnified = magnifiedLayout();
    // The index comes from the magnified layout and is checked against the entries before it is
    // used.
    if (!magnified.hovered || *magnified.hovered < 0 || *magnified.hovered >= m_derived.entries.size())
        return std::nullopt;
    return m_derived.entries.at(*magnified.hovered);
}

std::optional<PreviewTarget> DockModel::hoveredApp()
{
    const std::optional<DockEntry> entry = hoveredEntry();
    if (!entry)
        return std::nullopt;
    // An unpinned application's entry carries its running application itself. An entry with an
    // item is looked up by that item instead, so a pinned application that is not running gives
    // nothing, and neither does a widget or folder.
    std::optional<RunningApp> app = entry->runningApp();
    if (const std::optional<DockItem> item = entry->item())
        app = runningApp(*item);
    if (!app)
        return std::nullopt;
    return PreviewTarget {app->pid, app->name, WorkspaceIcons::namedIcon(app->icon)};
}

// For an application the order matters: the click is reported first, then a front application may
// be minimized, which ends the click, and only then is it opened. Folders, files and links go
// straight to the workspace, while widgets and spacers do nothing here.
void DockModel::open(const DockItem& item)
{
    switch (item.kind.tag) {
    case DockItem::Kind::Case::app: {
        const std::optional<RunningApp> running = runningApp(item);
        if (m_onAppClicked)
            m_onAppClicked(running ? std::optional<qint32>(running->pid) : std::nullopt);
        if (running && minimizeIfInFront(*running))
            return;
        // The launch mark is meant for an application that is not running yet.
        if (!m_runningPaths.contains(canonical(item.kind.url)))
            startLaunching(item.kind.url);
        openApplication(item.kind.url);
        return;
    }
    case DockItem::Kind::Case::folder:
    case DockItem::Kind::Case::file:
    case DockItem::Kind::Case::link:
        if (m_workspace)
            m_workspace->openURL(item.kind.url);
        return;
    case DockItem::Kind::Case::widget:
    case DockItem::Kind::Case::spacer:
        return;
    }
}

void DockModel::openRunning(const RunningApp& app)
{
    if (m_onAppClicked)
        m_onAppClicked(app.pid);
    // A minimize uses up the click; going on would activate the application again.
    if (minimizeIfInFront(app))
        return;
    // No launch mark: it runs already.
    if (app.bundleURL)
        openApplication(*app.bundleURL);
    else if (m_workspace)
        m_workspace->activate(app.pid);
}

// Holds the task's handle, since dropping it would cancel the task. Handles of tasks that are no
// longer active are removed first, so the list does not grow with every click.
void DockModel::keepTask(ScheduledTask task)
{
    std::erase_if(m_pendingTasks, [](const ScheduledTask& pending) { return !pending.isActive(); });
    m_pendingTasks.push_back(std::move(task));
}

// Marks the path as launching. The mark ends when refreshRunningApps() sees the launch finished or
// when launchMarkDuration has passed, whichever comes first, so a launch that never finishes does
// not leave it on.
void DockModel::startLaunching(const QString& url)
{
    const QString path = canonical(url);
    setLaunchingPaths(QSet<QString>(m_launchingPaths).unite({path}));
    // Removes the mark even when a refresh already did, or a later click set it again meanwhile.
    keepTask(m_scheduler.after(launchMarkDuration,
        [this, path] { setLaunchingPaths(QSet<QString>(m_launchingPaths).subtract({path})); }));
}

void DockModel::openApplication(const QString& url)
{
    if (!m_workspace)
        return;
    // Only an application that already runs has its windows raised; a fresh launch is left to the
    // system.
    std::optional<qint32> raisePid;
    // The process id is noted before the request is sent. Looking it up in the completion would
    // also find an application that this very request had started.
    if (m_layout.settings.raisesAllWindows) {
        const QString path = canonical(url);
        for (const RunningApp& app : m_runningApps) {
            if (app.bundleURL && canonical(*app.bundleURL) == path) {
                raisePid = app.pid;
                break;
            }
        }
    }
    // The workspace may complete after the model is gone, or before openApplication() returns.
    m_workspace->openApplication(url, [model = QPointer<DockModel>(this), raisePid](std::optional<Error>) {
        // Stops when the model is gone or when there was no running process to raise.
        if (!model || !raisePid)
            return;
        const qint32 pid = *raisePid;
        // The windows are raised after a delay, through a task the model keeps. The pointer is
        // tested again when it fires.
        model->keepTask(model->m_scheduler.after(raiseDelay, [model, pid] {
            if (model)
                model->raiseAllWindows(pid);
        }));
    });
}

void DockModel::raiseAllWindows(qint32 pid)
{
    // Raising windows needs the window system's permission; without it the application is still
    // opened, only its windows are left as they are.
    if (!m_windowSystem || !m_windowSystem->isPermitted())
        return;
    // Backwards, so that the first window of the list ends up in front of the others.
    const QList<WindowSystem::Window> windows = m_windowSystem->windows(pid);
    for (auto window = windows.crbegin(); window != windows.crend(); ++window) {
        // Minimized windows are passed over and stay minimized.
        if (!window->isMinimized)
            m_windowSystem->raise(window->id);
    }
}

void DockModel::quit(const DockItem& item)
{
    if (!item.kind.is(DockItem::Kind::Case::app) || !m_workspace)
        return;
    // Every instance of the application, politely: it may ask the user or refuse.
    const QString path = canonical(item.kind.url);
    for (const RunningApp& app : m_runningApps) {
        if (app.bundleURL && canonical(*app.bundleURL) == path)
            m_workspace->terminate(app.pid);
    }
}

void DockModel::revealInFinder(const DockItem& item)
{
    // Items without a file of their own give no url and are passed over.
    if (const std::optional<QString> url = item.fileURL(); url && m_workspace)
        m_workspace->revealFile(*url);
}

void DockModel::openTrash()
{
    if (m_trash && m_workspace)
        m_workspace->openURL(QUrl::fromLocalFile(m_trash->location()).toString());
}

// ---- Panels and alerts ------------------------------------------------------------------------------

template <typename Run> auto DockModel::inForeground(Run&& run)
{
    // leave() sits in a destructor, so it runs after the result of `run` has been computed and
    // also when `run` throws. The enter() before it is therefore always matched.
    struct Leave {
        Foreground& foreground;
        ~Leave() { foreground.leave(); }
    };
    m_foreground.enter();
    const Leave leave {m_foreground};
    return std::forward<Run>(run)();
}

void DockModel::showFailure(const QString& message, const QString& detail)
{
    Alert alert;
    alert.style = AlertStyle::warning;
    alert.message = message;
    alert.informativeText = detail;
    alert.buttons = {localized("OK")};
    // The answer is ignored, as the alert has a single button.
    inForeground([&] { return m_dialogs.runAlert(alert); });
}

// ---- Profiles, the toast and setup files --------------------------------------------------------

QString DockModel::profileName(qsizetype number)
{
    // The localized text carries "%lld" as a plain placeholder that is replaced here; it does not
    // go through a format function. In English, number 3 gives "Profile 3".
    return localized("Profile %lld").replace(QLatin1String("%lld"), QString::number(number));
}

void DockModel::switchProfile(const QUuid& profileID)
{
    // Choosing the active profile again causes no save and no toast.
    if (profileID == m_layout.activeProfileID())
        return;
    // The open stack belongs to an item of the profile being left, so it is closed before the
    // switch.
    setOpenStackID(std::nullopt);
    editLayout([&](DockLayout& layout) { layout.activate(profileID); });
    showProfileToast();
}

void DockModel::switchProfile(qint64 offset)
{
    // With a single profile there is nothing to step to.
    if (m_layout.profiles().size() < 2)
        return;
    setOpenStackID(std::nullopt);
    editLayout([&](DockLayout& layout) { layout.activate(offset); });
    showProfileToast();
}

void DockModel::duplicateProfile()
{
    // The new profile is numbered by the count after it is added: with two profiles it becomes
    // "Profile 3".
    const QString name = profileName(m_layout.profiles().size() + 1);
    editLayout([&](DockLayout& layout) { layout.duplicateActive(name); });
    showProfileToast();
}

// Reads the active profile's name, so it has to be called after the edit that switched it.
// Replacing the task cancels the earlier hiding, so after quick switches the last toast gets its
// full time.
void DockModel::showProfileToast()
{
    setProfileToast(m_layout.activeProfile().name);
    m_toastTask = m_scheduler.after(toastDuration, [this] { setProfileToast(std::nullopt); });
}

void DockModel::exportSetup()
{
    SavePanel panel;
    panel.fileName = QStringLiteral("pelvane Setup.json");
    panel.allowedTypes = {FileType::json};
    // No url means that the panel was cancelled, and nothing is written.
    const std::optional<QUrl> url = inForeground([&] { return m_dialogs.runSavePanel(panel); });
    if (!url)
        return;
    // Writes through a separate store for the chosen file, so the dock's own layout file and any
    // pending save are not touched.
    if (const auto saved = LayoutStore(*url).save(m_layout); !saved) {
        log(QStringLiteral("pelvane: export failed: ") + saved.error().description);
        showFailure(localized("The setup could not be exported."), saved.error().description);
    }
}

void DockModel::importSetup()
{
    OpenPanel panel;
    panel.allowedTypes = {FileType::json};
    const QList<QUrl> urls = inForeground([&] { return m_dialogs.runOpenPanel(panel); });
    if (urls.isEmpty())
        return;
    // Loads with the same store class as the dock's own file and has the same three outcomes. On
    // an error the current layout stays.
    auto loaded = LayoutStore(urls.first()).load();
    if (!loaded) {
        log(QStringLiteral("pelvane: import failed: ") + loaded.error().description);
        showFailure(localized("The setup could not be imported."), loaded.error().description);
        return;
    }
    // The file was removed after it was chosen.
    if (!*loaded)
        return;
    // Replaces the whole layout, profiles and settings included, and schedules it to be saved as
    // the dock's own.
    setLayout(std::move(**loaded));
}

void DockModel::replaceWithNativeDock()
{
    // Without the system Dock's preferences the Dock would keep nothing but the file manager and
    // its widgets; that is not what the user asked for.
    if (!m_systemDock.value(NativeDockImporter::appsKey)
        && !m_systemDock.value(NativeDockImporter::othersKey)) {
        // Both lists have to be missing for this; with one of them present the import goes on.
        showFailure(localized("The system Dock’s items could not be found."),
            localized("Your Dock was left as it is."));
        return;
    }
    const auto tiles = NativeDockImporter::readCurrent(m_systemDock, m_fileManagerURL);
    // Keeps the layout's widgets as they are, with their ids and settings, and drops its other
    // items. The new order is imported applications, a spacer, the kept widgets, then the imported
    // others.
    editLayout([&](DockLayout& layout) {
        QList<DockItem> items = tiles.apps;
        items << newItem(DockItem::Kind::spacer());
        for (const DockItem& item : layout.items()) {
            if (item.kind.is(DockItem::Kind::Case::widget))
                items << item;
        }
        items << tiles.others;
        layout.setItems(std::move(items));
    });
}

// ---- Editing items ----------------------------------------------------------------------------------

void DockModel::setSetting(std::optional<QString> value, const QString& key, const QUuid& itemID)
{
    // No value removes the key, which is how callers return a setting to its default.
    editLayout([&](DockLayout& layout) {
        layout.updateItem(itemID, [&](DockItem& item) {
            if (value)
                item.settings.insert(key, *value);
            else
                item.settings.remove(key);
        });
    });
}

// The place for an item added without a target. In [app, spacer, widget, folder], a new
// application or widget goes to 3, right after the last of its sort, and a folder goes to 4, the
// end. With no application or widget present, those go to the end as well.
qsizetype DockModel::naturalIndex(const DockItem::Kind& kind) const
{
    const QList<DockItem>& items = m_layout.items();
    if (kind.is(DockItem::Kind::Case::app) || kind.is(DockItem::Kind::Case::widget)) {
        for (qsizetype i = items.size() - 1; i >= 0; --i) {
            if (isAppOrWidget(items[i]))
                return i + 1;
        }
    }
    return items.size();
}

// The position must lie between 0 and the number of items; the callers here work it out from the
// current list. The edit runs once, which is why the settings can be moved into the new item.
void DockModel::insertItem(qsizetype position, const DockItem::Kind& kind, QMap<QString, QString> settings)
{
    editLayout(
        [&](DockLayout& layout) { layout.items().insert(position, newItem(kind, std::move(settings))); });
}

void DockModel::insertAfter(const DockItem::Kind& kind, const QUuid& itemID)
{
    // When the neighbour is no longer in the list, the item goes to the end.
    const qsizetype found = indexOf(m_layout.items(), itemID);
    insertItem(found < 0 ? m_layout.items().size() : found + 1, kind, {});
}

void DockModel::insertBefore(
    const DockItem::Kind& kind, const std::optional<QUuid>& itemID, QMap<QString, QString> settings)
{
    // No target and a target that is no longer there are treated alike: both fall back to
    // naturalIndex().
    const qsizetype found = itemID ? indexOf(m_layout.items(), *itemID) : -1;
    insertItem(found < 0 ? naturalIndex(kind) : found, kind, std::move(settings));
}

void DockModel::append(const DockItem::Kind& kind, QMap<QString, QString> settings)
{
    insertItem(naturalIndex(kind), kind, std::move(settings));
}

// The widget's state is kept apart from the layout under the item's id, so it is dropped
// separately. A collapse mark goes by itself when updateDerived() finds the id missing.
void DockModel::remove(const QUuid& itemID)
{
    editLayout([&](DockLayout& layout) {
        layout.items().removeIf([&](const DockItem& item) { return item.id == itemID; });
    });
    m_widgetStates.remove(itemID);
}

void DockModel::move(const QUuid& itemID, const QUuid& targetID)
{
    const qsizetype from = indexOf(m_layout.items(), itemID);
    const qsizetype to = indexOf(m_layout.items(), targetID);
    // Either item may have gone in the meantime, and the list then stays as it is.
    if (from < 0 || to < 0)
        return;
    // Towards the end it lands right after the target, towards the start right before it.
    editLayout([&](DockLayout& layout) { layout.items().move(from, to); });
}

void DockModel::keepInDock(const RunningApp& app)
{
    // A process without a bundle path has nothing to open later, so it cannot be pinned.
    if (app.bundleURL)
        append(DockItem::Kind::app(*app.bundleURL));
}

void DockModel::addFromOpenPanel(bool directories)
{
    OpenPanel panel;
    panel.choosesFiles = !directories;
    panel.choosesDirectories = directories;
    panel.allowsMultipleSelection = true;
    panel.prompt = localized("Add to Dock");
    panel.directory = QDir::homePath();
    const QList<QUrl> urls = inForeground([&] { return m_dialogs.runOpenPanel(panel); });
    // Each chosen file is its own edit, and its place is worked out again, so several applications
    // keep the order in which they were chosen. The delayed save writes them together. A cancelled
    // panel gives an empty list and adds nothing.
    for (const QUrl& url : urls)
        append(DockItem::kindForDropped(url));
}

// Collapse marks are not part of the layout, so this rebuilds the bar without scheduling a save.
void DockModel::setCollapsed(bool collapsed, const QUuid& widgetID)
{
    QSet<QUuid> next = m_collapsedWidgets;
    if (collapsed)
        next.insert(widgetID);
    else
        next.remove(widgetID);
    if (next == m_collapsedWidgets)
        return;
    m_collapsedWidgets = std::move(next);
    emit collapsedWidgetsChanged();
    // Set just while updateDerived() runs, so a listener called directly by derivedChanged() can
    // tell a collapse from other changes of the bar.
    m_animatingCollapse = true;
    updateDerived();
    m_animatingCollapse = false;
}

// ---- Icons ------------------------------------------------------------------------------------------

QString DockModel::iconsFolder() const
{
    // The folder lies beside the layout file. A store whose url is not a local file has no icons
    // folder, and the empty text makes chooseIcon() fail and mayDeleteIcon() refuse.
    const QString layoutPath = m_store.url().toLocalFile();
    if (layoutPath.isEmpty())
        return {};
    return QFileInfo(layoutPath).absolutePath() + QStringLiteral("/icons");
}

// Copies the chosen image into the icons folder and points the item at the copy, so the icon stays
// when the original is moved or deleted.
void DockModel::chooseIcon(const QUuid& itemID)
{
    OpenPanel panel;
    panel.allowedTypes = {FileType::image, FileType::appleIcon};
    panel.prompt = localized("Use as Icon");
    const QList<QUrl> urls = inForeground([&] { return m_dialogs.runOpenPanel(panel); });
    if (urls.isEmpty())
        return;

    const QString source = urls.first().toLocalFile();
    const QString folder = iconsFolder();
    // The name is the item's id, eight characters of a new id, and the source's extension. The
    // random part gives every choice its own file, so the path in the setting changes even when
    // the same image is chosen again.
    const QString name
        = uuidText(itemID) + u'-' + uuidText(QUuid::createUuid()).left(8) + u'.' + pathExtension(source);
    const QString copy = folder + u'/' + name;

    const auto fail = [&](const QString& description) {
        log(QStringLiteral("pelvane: could not use icon: ") + description);
        showFailure(localized("The icon could not be used."), description);
    };
    // The folder may not exist yet; mkpath() creates missing parents too and also succeeds when it
    // is already there.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        fail(QStringLiteral("The folder \"%1\" could not be created.").arg(folder));
        return;
    }
    QFile file(source);
    if (!file.copy(copy)) {
        fail(
            QStringLiteral("\"%1\" could not be copied to \"%2\": %3").arg(source, copy, file.errorString()));
        return;
    }
    // The copy has succeeded by now, so a failure above leaves the former icon in place. The reset
    // must come before the new path is set: it deletes the file the setting names, which would
    // otherwise be the new copy.
    resetIcon(itemID);
    setSetting(copy, iconKey, itemID);
}

bool DockModel::mayDeleteIcon(const QString& path, const QUuid& itemID)
{
    // Only a copy this program made: a plain file right inside the icons folder that no other item
    // still shows. An imported or hand-edited layout may name any file here.
    const QFileInfo info(path);
    if (path.isEmpty() || info.isSymLink() || !info.isFile())
        return false;
    // Both sides are resolved to canonical paths before they are compared, so ".." or a linked
    // folder cannot make a file elsewhere look like one of the icons. A file in a subfolder has a
    // different parent and is refused too.
    const QString icons = QDir(iconsFolder()).canonicalPath();
    const QString file = info.canonicalFilePath();
    if (icons.isEmpty() || QFileInfo(file).absolutePath() != icons)
        return false;
    // Looks through all profiles, since an item in another one may show the same file.
    for (const DockProfile& profile : m_layout.profiles()) {
        for (const DockItem& item : profile.items) {
            if (item.id == itemID)
                continue;
            const auto other = item.settings.constFind(iconKey);
            if (other != item.settings.cend() && QFileInfo(*other).canonicalFilePath() == file)
                return false;
        }
    }
    return true;
}

void DockModel::resetIcon(const QUuid& itemID)
{
    const QList<DockItem>& items = m_layout.items();
    const qsizetype index = indexOf(items, itemID);
    if (index < 0)
        return;
    const auto icon = items[index].settings.constFind(iconKey);
    if (icon == items[index].settings.cend())
        return;
    // Copied out before setSetting() edits the layout, because `items` and `icon` refer to data
    // inside it.
    const QString path = *icon;
    // A file that is already gone, or may not be deleted, only loses its setting.
    if (mayDeleteIcon(path, itemID))
        QFile::remove(path);
    // Emits layoutChanged(), as any edit does; an item without a custom icon has returned above
    // without one.
    setSetting(std::nullopt, iconKey, itemID);
}

// ---- The icon size ----------------------------------------------------------------------------------

void DockModel::setVisibleIconSize(double size)
{
    // A size that is not a number would make the layout unwritable.
    if (std::isnan(size))
        return;
    // Rounded to a whole number and held between 16 and 96: 54.6 becomes 55, 10 becomes 16 and 200
    // becomes 96.
    const double unit = std::clamp(std::round(size), 16.0, 96.0);
    const DockSettings& current = m_layout.settings;

    // Runs on every step of a resize drag: the entries' length rules are looked up once and the bar
    // is measured from them, without deriving it anew.
    QList<DockEntry::LengthRule> rules;
    rules.reserve(m_derived.entries.size());
    for (const DockEntry& entry : m_derived.entries)
        rules << entry.lengthRule(current.edge, m_derived.collapsed);
    // One buffer, refilled for each candidate size, so that trying several sizes allocates no new
    // list.
    QList<double> lengths(rules.size());
    const auto barLength = [&](double candidate) {
        for (qsizetype i = 0; i < rules.size(); ++i)
            lengths[i] = rules[i].at(candidate);
        return DockMetrics::length(lengths);
    };
    // Searches with 16 as the lower bound, within the same length that updateDerived() gives the
    // bar.
    const double fitting = DockMetrics::fittingUnit(unit, 16, m_maxLength - handleReserve, barLength);

    DockSettings next = current;
    next.iconSize = unit;
    // The minimum follows the user's choice in two cases. With a minimum of 32, choosing 24 lowers
    // it to 24. Choosing 64 where only 50 would fit sets it to 64.
    if (unit < current.minimumIconSize || fitting < unit)
        next.minimumIconSize = unit;
    // Many steps of a drag round to the same size, such as 48.2 and 48.4, and cause no edit.
    if (next == current)
        return;
    editLayout([&](DockLayout& layout) { layout.settings = next; });
}

// ---- Dock actions -----------------------------------------------------------------------------------

void DockModel::addEmptyProfile()
{
    // Named after the count alone, even when a profile of that name exists.
    const QString name = profileName(m_layout.profiles().size() + 1);
    editLayout([&](DockLayout& layout) { layout.addEmpty(name); });
    showProfileToast();
}

// Returns true when the click has been used up by minimizing, and false when the caller should go
// on and open the application. It needs the setting, a window system and its permission.
bool DockModel::minimizeIfInFront(const RunningApp& app)
{
    if (!m_layout.settings.clickMinimizes || !m_windowSystem || !m_windowSystem->isPermitted())
        return false;
    const std::optional<RunningApplication> front
        = m_workspace ? m_workspace->frontmostApplication() : std::nullopt;
    const bool inFront = front && front->pid == app.pid;
    // The windows are asked for only when the application is in front; otherwise the list is
    // empty.
    const QList<WindowSystem::Window> windows
        = inFront ? AppWindows::visible(*m_windowSystem, app.pid) : QList<WindowSystem::Window> {};

    switch (decideAppClick(m_layout.settings, inFront, !windows.isEmpty())) {
    case AppClickAction::open:
        return false;
    case AppClickAction::minimizeAllWindows:
        for (const WindowSystem::Window& window : windows)
            m_windowSystem->minimize(window.id);
        return true;
    // windows.first() is evaluated even when a focused window is found, so decideAppClick() must
    // not choose this case for an empty list.
    case AppClickAction::minimizeFocusedWindow: {
        // A window that refuses to go still ends the click.
        const WindowSystem::Window target
            = AppWindows::focused(*m_windowSystem, app.pid).value_or(windows.first());
        m_windowSystem->minimize(target.id);
        return true;
    }
    }
    return false;
}

void DockModel::duplicate(const QUuid& itemID)
{
    const qsizetype index = indexOf(m_layout.items(), itemID);
    if (index < 0)
        return;
    // Taken before the edit, while the index is known to be valid. The copy goes right after its
    // original.
    const DockItem copy = m_layout.items().at(index).duplicated();
    editLayout([&](DockLayout& layout) { layout.items().insert(index + 1, copy); });
}

void DockModel::setSpacerSize(SpacerSize size, const QUuid& itemID)
{
    // The regular size is stored as a missing key, so spacers without the setting and spacers set
    // back to regular are the same.
    const std::optional<QString> value
        = size == SpacerSize::regular ? std::nullopt : std::optional<QString>(rawName(size));
    setSetting(value, spacerSizeSettingsKey, itemID);
}

void DockModel::renameFolder(const DockItem& item)
{
    if (!item.kind.is(DockItem::Kind::Case::folder))
        return;
    // A copy without the custom name, whose title shows in the empty text field what the folder
    // will be called if no name is given. The item in the layout is not touched.
    DockItem unnamed = item;
    unnamed.settings.remove(folderSettingKeys::name);

    Alert alert;
    alert.message = localized("Rename Folder in Dock");
    alert.informativeText = localized(linuxTexts::folderKeepsItsName);
    alert.buttons = {localized("Rename"), localized("Cancel")};
    alert.textField = AlertTextField {folderName(item).value_or(QString()), unnamed.title()};
    const AlertAnswer answer = inForeground([&] { return m_dialogs.runAlert(alert); });
    if (!answer.confirmed())
        return;

    // A name of blanks alone becomes empty and removes the setting, which brings back the folder's
    // own title.
    const QString name = trimmedBlanks(answer.text);
    setSetting(name.isEmpty() ? std::nullopt : std::optional<QString>(name), folderSettingKeys::name, item.id);
}

void DockModel::confirmEmptyTrash()
{
    Alert alert;
    alert.style = AlertStyle::warning;
    alert.message = localized("Are you sure you want to permanently erase the items in the Trash?");
    alert.informativeText = localized("You can’t undo this action.");
    alert.buttons = {localized("Empty Trash"), localized("Cancel")};
    // Nothing is erased without a confirmed answer.
    const AlertAnswer answer = inForeground([&] { return m_dialogs.runAlert(alert); });
    // Emptying runs on the Trash's own thread; its tile learns of the result from the next check.
    if (answer.confirmed() && m_trash)
        m_trash->empty();
}

} // namespace pelvane
