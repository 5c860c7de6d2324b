/*
 * Holds the Dock's state: the stored layout, what is running, the pointer, and the bar derived
 * from them. Edits of the layout pass through setLayout or editLayout, which schedule a save,
 * rebuild the derived bar and then signal. updateDerived replaces the bar only when showsSame
 * finds a visible difference, so listeners of derivedChanged are not woken for nothing. At the
 * start the layout comes from the file, or from a provisional first layout that takeFirstLayout
 * may replace once the system Dock's preferences are read.
 */
#include "model/DockModel.h"

#include "core/Texts.h"
#include "core/bar/MagnifiedLayout.h"
#include "core/items/CanonicalPath.h"
#include "core/items/ItemSettingKeys.h"
#include "core/items/LinkIconChoice.h"
#include "platform/NativeDockReading.h"
#include "platform/Scheduler.h"
#include "platform/SoundPlayer.h"
#include "platform/SystemLog.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pelvane {

namespace {

DockItem newItem(DockItem::Kind kind, QMap<QString, QString> settings = {})
{
    // A fresh id for each item, so the same application or folder can stand in the Dock more than
    // once and still be edited separately.
    return DockItem {QUuid::createUuid(), std::move(kind), std::move(settings)};
}

bool isAppOrWidget(const DockItem& item)
{
    return item.kind.is(DockItem::Kind::Case::app) || item.kind.is(DockItem::Kind::Case::widget);
}

// Gives -1 when no item has the id; callers must handle that before using it as a position.
qsizetype indexOf(const QList<DockItem>& items, const QUuid& id)
{
    const auto found
        = std::find_if(items.cbegin(), items.cend(), [&](const DockItem& item) { return item.id == id; });
    return found == items.cend() ? -1 : found - items.cbegin();
}

// Whether two derivations show the same bar: the same entries in the same order, sizes, collapse
// set, items with every setting, and running applications with the same processes (which a click
// and the previews act on).
bool showsSame(const DockDerived& a, const DockDerived& b)
{
    // The sizes are compared first, because the loops below use one index for both lists.
    if (a.entries.size() != b.entries.size())
        return false;
    // Identity and order are settled before the costlier comparison of whole items and running
    // applications. Whatever this function does not compare cannot cause a new bar by itself:
    // updateDerived then keeps the old m_derived and stays silent.
    for (qsizetype i = 0; i < a.entries.size(); ++i) {
        if (!a.entries[i].hasSameID(b.entries[i]))
            return false;
    }
    if (a.iconSize != b.iconSize || a.maxScale != b.maxScale || a.widgetThickness != b.widgetThickness
        || a.collapsed != b.collapsed)
        return false;
    for (qsizetype i = 0; i < a.entries.size(); ++i) {
        if (a.entries[i].item() != b.entries[i].item()
            || a.entries[i].runningApp() != b.entries[i].runningApp())
            return false;
    }
    return true;
}

} // namespace

SoundPlayer& DockModel::sounds() const
{
    // Callers get a player in any case and need no null check of their own.
    return m_sounds ? *m_sounds : SoundPlayer::silent();
}

// The keeper is given a function that returns m_layout rather than a copy, so it sees the layout
// as it is at the time of asking. The bar starts as that of an empty layout, which gives the first
// updateDerived something to compare with.
DockModel::DockModel(Services services, QObject* parent)
    : QObject(parent)
    , m_scheduler(services.scheduler)
    , m_clock(services.clock)
    , m_workspace(services.workspace)
    , m_trash(services.trash)
    , m_sounds(services.sounds)
    , m_foreground(services.foreground)
    , m_dialogs(services.dialogs, services.foreground)
    , m_derived(
          DockLayout(DockSettings(), QList<DockItem>()), {}, std::numeric_limits<double>::infinity(), {})
    , m_keeper(std::move(services.store), services.clock, services.scheduler,
          [this]() -> const DockLayout& { return m_layout; })
    , m_running(*this, services.workspace)
    , m_launcher(*this, m_running, services.scheduler, m_dialogs, services.workspace, services.windowSystem,
          services.trash)
    , m_icons(*this, m_dialogs)
    , m_actions(*this, m_dialogs, services.systemDock, services.fileManagerURL, services.trash)
    , m_nativeDockReader(services.systemDock, services.fileManagerURL)
{
    LayoutKeeper::Found found = m_keeper.read();
    if (found.layout) {
        m_layout = std::move(*found.layout);
    } else {
        // The system Dock's preferences are a file from another machine, read away from the main
        // thread; until they are, the Dock shows the first layout without them. A domain read in
        // place answers at once, before the bar is derived.
        m_provisionalFirstLayout
            = NativeDockImporter::firstLayout(NativeDockImporter::parse({}, {}, services.fileManagerURL), {});
        m_layout = *m_provisionalFirstLayout;
        // The provisional layout and m_layout are both set before this call, because the answer
        // may come within it and takeFirstLayout does nothing without a provisional layout. Only a
        // missing layout file is written at once; when a file is there but gave no layout, the
        // first layout is shown without that immediate save.
        m_nativeDockReader.read(
            this, [this, writes = found.isMissing](const NativeDockImporter::Snapshot& snapshot) {
                takeFirstLayout(snapshot, writes);
            });
    }
    updateDerived();
    m_running.refresh();
}

DockModel::~DockModel() = default;

void DockModel::takeFirstLayout(const NativeDockImporter::Snapshot& snapshot, bool writes)
{
    // Taking the value out makes this a one-time step: a second snapshot finds nothing provisional
    // and is ignored.
    const std::optional<DockLayout> provisional = std::exchange(m_provisionalFirstLayout, std::nullopt);
    if (!provisional)
        return;
    if (snapshot.store == PreferencesDomain::Store::unreadable
        || snapshot.store == PreferencesDomain::Store::printedText)
        SystemLog::shared().write(
            QStringLiteral("pelvane: the first Dock takes nothing from the macOS Dock preferences file: ")
            + snapshot.problem);
    // Compares contents, not whether an edit took place: a layout that was changed and changed
    // back still counts as untouched.
    if (m_layout != *provisional) {
        // Changed meanwhile (and saved with the change): the user's Dock stays.
        SystemLog::shared().write(QStringLiteral(
            "pelvane: the macOS Dock preferences were read after the Dock was changed, and are not taken"));
        return;
    }
    DockLayout first = NativeDockImporter::firstLayout(snapshot.tiles, snapshot.settings);
    // Compared before the move below empties `first`. When the preferences lead to the same
    // layout, no layoutChanged is sent.
    const bool changed = first != m_layout;
    m_layout = std::move(first);
    if (writes)
        m_keeper.saveNow();
    // Stored as it is, like a layout read from the file: no save is scheduled for it.
    updateDerived();
    if (changed)
        emit layoutChanged();
}

void DockModel::saveNow()
{
    // Comes before the save: if finishing delivers the snapshot, takeFirstLayout has put its
    // layout in place by the time the keeper writes.
    m_nativeDockReader.finish();
    m_keeper.saveNow();
}

// ---- The layout ------------------------------------------------------------------------------------

void DockModel::setLayout(DockLayout layout)
{
    // An equal layout still schedules a save and refreshes the bar, but sends no layoutChanged.
    const bool changed = layout != m_layout;
    m_layout = std::move(layout);
    layoutDidChange();
    if (changed)
        emit layoutChanged();
}

// Runs the edit once, directly on m_layout, and signals without comparing, so callers that may
// have nothing to change check that beforehand. derivedChanged, if the bar differs, is sent before
// layoutChanged; a handler of the latter therefore finds the bar up to date.
void DockModel::editLayout(const std::function<void(DockLayout&)>& edit)
{
    edit(m_layout);
    layoutDidChange();
    emit layoutChanged();
}

void DockModel::layoutDidChange()
{
    m_keeper.scheduleSave();
    updateDerived();
}

void DockModel::updateDerived()
{
    // A collapse mark lives only while its item is in the active profile.
    if (!m_collapsedWidgets.isEmpty()) {
        QSet<QUuid> ids;
        for (const DockItem& item : m_layout.items())
            ids.insert(item.id);
        // contains() with a set asks whether all marks are among the ids. With marks {A, B} and
        // items {A, C} it is false, and the intersection leaves {A}. Pruning comes before the
        // derivation, which takes the marks as input.
        if (!ids.contains(m_collapsedWidgets)) {
            m_collapsedWidgets.intersect(ids);
            emit collapsedWidgetsChanged();
        }
    }

    // The length set aside for the handle is not available to the items.
    DockDerived candidate(m_layout, unpinnedRunningApps(), m_maxLength - handleReserve, m_collapsedWidgets);
    if (showsSame(candidate, m_derived))
        return;
    // Stored before the signal, so handlers read the new bar.
    m_derived = std::move(candidate);
    emit derivedChanged();
}

// ---- Plain properties ------------------------------------------------------------------------------

void DockModel::setMaxLength(double maxLength)
{
    // The bar is derived with the new length before maxLengthChanged goes out, so a handler never
    // meets the new length with the old bar.
    const bool changed = maxLength != m_maxLength;
    m_maxLength = maxLength;
    updateDerived();
    if (changed)
        emit maxLengthChanged();
}

// Like the setters below, stores first and signals only on a difference: setting the same value
// again from a handler ends here instead of going round in circles.
void DockModel::setScrollOffset(double offset)
{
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

// Computed afresh on each call from the present bar, pointer and scroll offset, so there is no
// stored result to invalidate when one of them changes.
MagnifiedLayout DockModel::magnifiedLayout() const
{
    return MagnifiedLayout::compute(
        m_derived, m_layout.settings.edge, m_maxLength, m_pointer, m_scrollOffset);
}

// Stores and signals only. The bar also depends on running applications, but it is rebuilt by
// updateDerived, which this does not call.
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

void DockModel::setAlarmClock(QObject* clock)
{
    if (clock == m_alarmClock)
        return;
    m_alarmClock = clock;
    emit alarmClockChanged();
}

void DockModel::setProfileToast(std::optional<QString> toast)
{
    if (toast == m_profileToast)
        return;
    m_profileToast = std::move(toast);
    emit profileToastChanged();
}

QString DockModel::canonical(const QString& url)
{
    // A url asked for before is answered from the map, even when its stored path is empty, so
    // canonicalPath runs once for each spelling of a url.
    if (const auto found = m_canonicalPaths.constFind(url); found != m_canonicalPaths.cend())
        return found.value();
    const QString path = canonicalPath(url);
    m_canonicalPaths.insert(url, path);
    return path;
}

// ---- What the pointer rests on --------------------------------------------------------------------

std::optional<DockEntry> DockModel::hoveredEntry()
{
    const MagnifiedLayout magnified = magnifiedLayout();
    // The index comes from the magnified layout; it is checked against the entries because at()
    // requires a valid position.
    if (!magnified.hovered || *magnified.hovered < 0 || *magnified.hovered >= m_derived.entries.size())
        return std::nullopt;
    return m_derived.entries.at(*magnified.hovered);
}

std::optional<PreviewTarget> DockModel::hoveredApp()
{
    const std::optional<DockEntry> entry = hoveredEntry();
    if (!entry)
        return std::nullopt;
    std::optional<RunningApp> app = entry->runningApp();
    // An entry with an item is looked up anew, and that result replaces the entry's own
    // application. An item that is not running thus gives no preview target.
    if (const std::optional<DockItem> item = entry->item())
        app = runningApp(*item);
    if (!app)
        return std::nullopt;
    return PreviewTarget::of(*app);
}

// ---- Profiles, the toast and setup files --------------------------------------------------------

QString DockModel::profileName(qsizetype number)
{
    // The number is put in after translation, so each language can place it where it likes; 3
    // gives "Profile 3" in English.
    return Text::localized("Profile %lld").replace(QLatin1String("%lld"), QString::number(number));
}

void DockModel::switchProfile(const QUuid& profileID)
{
    if (profileID == m_layout.activeProfileID())
        return;
    // The open stack is closed before the layout changes, so no handler of the switch finds the
    // new profile together with a stack opened in the old one.
    setOpenStackID(std::nullopt);
    editLayout([&](DockLayout& layout) { layout.activate(profileID); });
    showProfileToast();
}

void DockModel::switchProfile(qint64 offset)
{
    // With a single profile there is nowhere to go, so neither the stack nor the toast is touched.
    if (m_layout.profiles().size() < 2)
        return;
    setOpenStackID(std::nullopt);
    editLayout([&](DockLayout& layout) { layout.activate(offset); });
    showProfileToast();
}

void DockModel::duplicateProfile()
{
    // Counted before the edit adds the copy: with two profiles the new one is named with 3.
    const QString name = profileName(m_layout.profiles().size() + 1);
    editLayout([&](DockLayout& layout) { layout.duplicateActive(name); });
    showProfileToast();
}

void DockModel::showProfileToast()
{
    // Reads the active profile, so callers edit the layout first. A further switch while a toast
    // is up shows the new name and replaces the task held for the earlier one.
    setProfileToast(m_layout.activeProfile().name);
    m_toastTask = m_scheduler.after(toastDuration, [this] { setProfileToast(std::nullopt); });
}

// ---- Editing items ----------------------------------------------------------------------------------

void DockModel::setSetting(std::optional<QString> value, const QString& key, const QUuid& itemID)
{
    editLayout([&](DockLayout& layout) {
        layout.updateItem(itemID, [&](DockItem& item) {
            // No value removes the key, so the item falls back to its default; an empty string is
            // stored like any other value.
            if (value)
                item.settings.insert(key, *value);
            else
                item.settings.remove(key);
        });
    });
}

void DockModel::updateLink(
    const QUuid& itemID, const QString& url, std::optional<QString> title, std::optional<QString> icon)
{
    editLayout([&](DockLayout& layout) {
        layout.updateItem(itemID, [&](DockItem& item) {
            // The kind is replaced whole, so passing no title drops an earlier one. The same holds
            // for the icon choice, while the item's other settings stay.
            item.kind = DockItem::Kind::link(url, title);
            if (icon)
                item.settings.insert(itemSettingKeys::linkIcon, LinkIconChoice::prefix + *icon);
            else
                item.settings.remove(itemSettingKeys::linkIcon);
        });
    });
}

// Keeps applications and widgets together ahead of what follows them. For application, widget,
// folder, link, a new application gets index 2, right after the widget, and a new folder gets 4,
// the end. Without any application or widget the end is used for both.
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

// The position must lie between 0 and the number of items. The settings are moved out inside the
// edit, which works because editLayout runs it exactly once.
void DockModel::insertItem(qsizetype position, const DockItem::Kind& kind, QMap<QString, QString> settings)
{
    editLayout(
        [&](DockLayout& layout) { layout.items().insert(position, newItem(kind, std::move(settings))); });
}

void DockModel::insertAfter(const DockItem::Kind& kind, const QUuid& itemID, QMap<QString, QString> settings)
{
    const qsizetype found = indexOf(m_layout.items(), itemID);
    // An unknown id puts the item at the very end, whatever its kind; insertBefore falls back to
    // naturalIndex instead.
    insertItem(found < 0 ? m_layout.items().size() : found + 1, kind, std::move(settings));
}

void DockModel::insertBefore(
    const DockItem::Kind& kind, const std::optional<QUuid>& itemID, QMap<QString, QString> settings)
{
    const qsizetype found = itemID ? indexOf(m_layout.items(), *itemID) : -1;
    insertItem(found < 0 ? naturalIndex(kind) : found, kind, std::move(settings));
}

void DockModel::append(const DockItem::Kind& kind, QMap<QString, QString> settings)
{
    insertItem(naturalIndex(kind), kind, std::move(settings));
}

void DockModel::remove(const QUuid& itemID)
{
    editLayout([&](DockLayout& layout) {
        layout.items().removeIf([&](const DockItem& item) { return item.id == itemID; });
    });
    // The widget's state is kept apart from the layout, so it has to be dropped separately;
    // handlers of layoutChanged have already run by then.
    m_widgetStates.remove(itemID);
}

// In A, B, C, D, moving A onto C is move(0, 2) and gives B, C, A, D; moving D onto B is move(3, 1)
// and gives A, D, B, C. If either item is not in the active profile, nothing is edited or
// signalled.
void DockModel::move(const QUuid& itemID, const QUuid& targetID)
{
    const qsizetype from = indexOf(m_layout.items(), itemID);
    const qsizetype to = indexOf(m_layout.items(), targetID);
    if (from < 0 || to < 0)
        return;
    // Towards the end it lands right after the target, towards the start right before it.
    editLayout([&](DockLayout& layout) { layout.items().move(from, to); });
}

void DockModel::keepInDock(const RunningApp& app)
{
    // An application without a bundle URL offers nothing to pin and is passed over.
    if (app.bundleURL)
        append(DockItem::Kind::app(*app.bundleURL));
}

// Collapsing is not part of the layout, so nothing is saved here. A mark for a widget outside the
// active profile does not last: updateDerived prunes it at once and signals the set again.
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
    // Set only while updateDerived runs, so that directly connected handlers of derivedChanged can
    // tell a collapse from other changes; a queued handler would find it false again.
    m_animatingCollapse = true;
    updateDerived();
    m_animatingCollapse = false;
}

// ---- The icon size ----------------------------------------------------------------------------------

void DockModel::setVisibleIconSize(double size)
{
    // A size that is not a number would make the layout unwritable.
    if (std::isnan(size))
        return;
    // Whole sizes from 16 to 96: 40.6 becomes 41, 12.4 becomes 12 and then 16.
    const double unit = std::clamp(std::round(size), 16.0, 96.0);
    const DockSettings& current = m_layout.settings;

    const double fitting = m_derived.fittingUnit(unit, 16, current.edge, m_maxLength - handleReserve);

    DockSettings next = current;
    next.iconSize = unit;
    // The minimum follows the choice in two cases. Choosing 24 with a minimum of 32 lowers it to
    // 24, so it never exceeds the icon size. Choosing 64 when only 50 would fit raises it to 64.
    // If 64 fits and the minimum is 32, the minimum stays.
    if (unit < current.minimumIconSize || fitting < unit)
        next.minimumIconSize = unit;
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

void DockModel::duplicate(const QUuid& itemID)
{
    const qsizetype index = indexOf(m_layout.items(), itemID);
    if (index < 0)
        return;
    // Copied out before the edit, since inserting may move the list's elements.
    const DockItem copy = m_layout.items().at(index).duplicated();
    editLayout([&](DockLayout& layout) { layout.items().insert(index + 1, copy); });
}

void DockModel::setSpacerSize(SpacerSize size, const QUuid& itemID)
{
    // The regular size is expressed by the absence of the setting, so choosing it removes the key.
    const std::optional<QString> value
        = size == SpacerSize::regular ? std::nullopt : std::optional<QString>(rawName(size));
    setSetting(value, spacerSizeSettingsKey, itemID);
}

} // namespace pelvane
