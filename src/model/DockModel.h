#pragma once

#include "core/bar/DockDerived.h"
#include "core/bar/MagnifiedLayout.h"
#include "core/bar/RunningApp.h"
#include "core/items/DockItem.h"
#include "core/layout/DockLayout.h"
#include "core/layout/LayoutStore.h"
#include "model/CustomIcons.h"
#include "model/DockActions.h"
#include "model/ItemLauncher.h"
#include "model/LayoutKeeper.h"
#include "model/NativeDockReader.h"
#include "model/PreviewTarget.h"
#include "model/RunningApps.h"
#include "platform/ForegroundDialogs.h"
#include "platform/ScheduledTask.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUuid>

#include <any>
#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace pelvane {

class Clock;
class Dialogs;
class Foreground;
class PreferencesDomain;
class Scheduler;
class SoundPlayer;
class Trash;
class WindowSystem;
class Workspace;

// The one live object at the centre of the program: it holds the layout, derives the bar's contents
// from it, and keeps the state of the current run that is never stored (running applications,
// badges, the Trash, the pointer, the open stack, the profile toast, launch marks, collapsed widgets
// and the widgets' state objects). Every item and profile edit goes through it, and it is what the
// views call. Its jobs are done by the parts beside it: LayoutKeeper keeps the layout file,
// RunningApps follows the running applications, ItemLauncher opens items, CustomIcons keeps chosen
// icons and DockActions asks the user through panels and alerts. Main thread only.
//
// A setter announces its property only when the value really changes. Two properties do more:
// every change of the layout, even an assignment of an equal value, schedules a save 0.4 s later
// (a newer change replaces the pending one) and re-derives the bar; every assignment of maxLength
// re-derives the bar. The derived contents are replaced, and announced, only when what the bar
// shows differs.
class DockModel final : public QObject {
    Q_OBJECT
public:
    // What the model works with, handed in by whoever makes it (the application, or a test with
    // doubles). Everything but the workspace must outlive the model.
    struct Services {
        LayoutStore store;
        Scheduler& scheduler;
        Clock& clock;
        // The system Dock's preferences: the first layout and the replacement of a Dock's items
        // read its pinned tiles and settings.
        PreferencesDomain& systemDock;
        Dialogs& dialogs;
        Foreground& foreground;
        // The file manager as an application (file URL text of its desktop entry), pinned first in
        // a new layout and in a Dock rebuilt from the system Dock; none leaves it out.
        std::optional<QString> fileManagerURL;
        // Running applications and opening items; none runs without them.
        Workspace* workspace = nullptr;
        // Other applications' windows (minimizing on a click, raising them all); none leaves them
        // alone.
        WindowSystem* windowSystem = nullptr;
        // The user's Trash, opened and emptied from its tile; none leaves it alone.
        Trash* trash = nullptr;
        // Named sounds, as the timers' chime at their end; none plays nothing.
        SoundPlayer* sounds = nullptr;
    };

    // How long the name of a Dock just switched to stays on screen.
    static constexpr std::chrono::milliseconds toastDuration {1400};
    // Length along the bar kept free for the resize handle.
    static constexpr double handleReserve = 18;
    // The spring with which a widget collapses or expands (response in seconds, damping fraction).
    static constexpr double collapseSpringResponse = 0.5;
    static constexpr double collapseSpringDamping = 0.85;

    // Loads the layout, or builds a first one from the system Dock's preferences (and writes it at
    // once when there was no layout file), derives the bar and starts following the running
    // applications.
    explicit DockModel(Services services, QObject* parent = nullptr);
    ~DockModel() override;

    // ---- The layout -------------------------------------------------------------------------

    const DockLayout& layout() const { return m_layout; }
    // Replaces the whole layout. Announced only when it differs, but saved and re-derived always.
    void setLayout(DockLayout layout);
    // Changes the layout in place (a profile operation, an item edit, one setting); always
    // announced, saved and re-derived.
    void editLayout(const std::function<void(DockLayout&)>& edit);

    const LayoutStore& store() const { return m_keeper.store(); }

    // Writes the layout now; a failure is logged and the layout in memory stays as it is. A first
    // layout still being read from the system Dock's preferences is waited for.
    void saveNow();
    // A process that ends through exit() writes the layout's unsaved changes first, for as long as
    // the model lives or until this is called with false (LayoutKeeper::saveWhenTheProcessEnds()).
    void saveWhenTheProcessEnds(bool saves = true) { m_keeper.saveWhenTheProcessEnds(saves); }

    // ---- What the bar shows -----------------------------------------------------------------

    const DockDerived& derived() const { return m_derived; }
    // Widget items drawn at zero length for now; never saved.
    const QSet<QUuid>& collapsedWidgets() const { return m_collapsedWidgets; }
    // True while the bar is re-derived for a collapse or an expansion, which the bar animates with
    // the collapse spring.
    bool isAnimatingCollapse() const { return m_animatingCollapse; }

    // The longest bar the screen allows along the Dock's edge; +infinity until the Dock window has
    // laid itself out.
    double maxLength() const { return m_maxLength; }
    void setMaxLength(double maxLength);

    double scrollOffset() const { return m_scrollOffset; }
    void setScrollOffset(double offset);

    // The pointer's offset along the bar from its centre; none off the bar or during a drag.
    std::optional<double> pointer() const { return m_pointer; }
    void setPointer(std::optional<double> pointer);

    // ---- The magnified bar ----------------------------------------------------------------------

    // How the bar is drawn at this moment: each entry's magnification around the pointer, the icon
    // under it, the shift of an overflowing bar's magnified content, and whether the bar overflows.
    // Worked out afresh on every read from the derived contents, the edge, maxLength, the pointer and
    // the scroll offset; nothing is kept.
    MagnifiedLayout magnifiedLayout() const;

    // ---- Running applications -----------------------------------------------------------------

    // Running regular applications, in the workspace's order.
    const QList<RunningApp>& runningApps() const { return m_runningApps; }
    void setRunningApps(QList<RunningApp> apps);
    // Canonical paths of the running applications' bundles.
    const QSet<QString>& runningPaths() const { return m_runningPaths; }
    void setRunningPaths(QSet<QString> paths);
    // Canonical paths of applications being launched from the bar.
    const QSet<QString>& launchingPaths() const { return m_launchingPaths; }
    void setLaunchingPaths(QSet<QString> paths);
    // The running applications that no application item of the active profile pins, in order.
    QList<RunningApp> unpinnedRunningApps() { return m_running.unpinned(); }

    // Badge texts keyed by canonical application path.
    const QMap<QString, QString>& badges() const { return m_badges; }
    void setBadges(QMap<QString, QString> badges);

    bool isTrashFull() const { return m_isTrashFull; }
    void setTrashFull(bool full);

    // ---- Transient state ----------------------------------------------------------------------

    // The folder item whose stack is open.
    std::optional<QUuid> openStackID() const { return m_openStackID; }
    void setOpenStackID(std::optional<QUuid> id);

    // The name of the Dock just switched to while its toast shows.
    const std::optional<QString>& profileToast() const { return m_profileToast; }

    // The item being dragged inside the bar. Not announced.
    std::optional<QUuid> draggingID() const { return m_draggingID; }
    void setDraggingID(std::optional<QUuid> id) { m_draggingID = id; }

    // Callbacks installed by the application shell and the window previews.
    const std::function<void()>& onOpenSettings() const { return m_onOpenSettings; }
    void setOnOpenSettings(std::function<void()> callback) { m_onOpenSettings = std::move(callback); }
    const std::function<void()>& onOpenGallery() const { return m_onOpenGallery; }
    void setOnOpenGallery(std::function<void()> callback) { m_onOpenGallery = std::move(callback); }
    // Told of a click on an application's tile, with the application when it runs.
    const std::function<void(std::optional<PreviewTarget>)>& onAppClicked() const { return m_onAppClicked; }
    void setOnAppClicked(std::function<void(std::optional<PreviewTarget>)> callback)
    {
        m_onAppClicked = std::move(callback);
    }

    // The canonical path of a URL (the key under which applications are matched), resolved on
    // disk once per URL text and answered from a cache afterwards, for the whole run.
    QString canonical(const QString& url);

    // The state object of a widget item that outlives the item's views: the stored one when it is
    // a T, else a new one from `make` (returning std::shared_ptr<T>), which replaces anything stored
    // under the id. Dropped when the item is removed.
    template <typename T, typename Make> std::shared_ptr<T> widgetState(const QUuid& itemID, Make&& make)
    {
        if (const auto found = m_widgetStates.constFind(itemID); found != m_widgetStates.cend()) {
            if (const auto* state = std::any_cast<std::shared_ptr<T>>(&found.value()))
                return *state;
        }
        std::shared_ptr<T> state = std::forward<Make>(make)();
        m_widgetStates.insert(itemID, state);
        return state;
    }

    // ---- Profiles, the toast and setup files ---------------------------------------------------

    // Makes a profile active, closes an open stack and shows the toast; nothing for the active one.
    void switchProfile(const QUuid& profileID);
    // Steps through the profiles (normally +1 or -1) with wrap-around; nothing with one profile.
    void switchProfile(qint64 offset);
    // Copies the active profile after itself, named "Profile N", and makes the copy active.
    void duplicateProfile();
    // Shows the active profile's name for 1.4 s, restarting the time of a toast already showing.
    void showProfileToast();
    // Writes the whole layout to a file the user chooses.
    void exportSetup() { m_actions.exportSetup(); }
    // Replaces the whole layout with a setup file the user chooses.
    void importSetup() { m_actions.importSetup(); }
    // Rebuilds the active Dock from the system Dock: its applications, a spacer, the Dock's
    // widgets in their order, then its other tiles.
    void replaceWithNativeDock() { m_actions.replaceWithNativeDock(); }
    // Whether the system Dock's preferences hold anything to rebuild from (read afresh each time).
    bool hasNativeDock() { return m_actions.hasNativeDock(); }
    // Reads the system Dock's preferences away from the main thread and calls `done` with what they
    // hold, later from the event loop (NativeDockReader::read()); not once `receiver` is gone.
    void readNativeDock(QObject* receiver, NativeDockReader::Done done)
    {
        m_nativeDockReader.read(receiver, std::move(done));
    }
    // Whether the first layout is still being read from the system Dock's preferences: the layout
    // until then is the first layout without them, which is not written yet.
    bool isReadingFirstLayout() const { return m_provisionalFirstLayout.has_value(); }

    // The name of the N-th profile the user makes ("Profile N" in the current language).
    static QString profileName(qsizetype number);

    // ---- Editing items, icons and the icon size -------------------------------------------------

    // Sets (or with none removes) one setting of the item with this id, in every profile.
    void setSetting(std::optional<QString> value, const QString& key, const QUuid& itemID);
    // A new item right after the item with this id (at the end without one).
    void insertAfter(const DockItem::Kind& kind, const QUuid& itemID, QMap<QString, QString> settings = {});
    // A new item right before the item with this id, or at the kind's natural place without one.
    void insertBefore(
        const DockItem::Kind& kind, const std::optional<QUuid>& itemID, QMap<QString, QString> settings);
    // A new item at the kind's natural place.
    void append(const DockItem::Kind& kind, QMap<QString, QString> settings = {});
    // Removes the item from the active profile (copies in other profiles stay).
    void remove(const QUuid& itemID);
    // Moves an item onto the place of another while it is dragged.
    void move(const QUuid& itemID, const QUuid& targetID);
    // Pins a running application.
    void keepInDock(const RunningApp& app);
    // Adds the files (or folders) the user picks.
    void addFromOpenPanel(bool directories) { m_actions.addFromOpenPanel(directories); }
    // Collapses a widget to zero length for now, or expands it again. Not saved.
    void setCollapsed(bool collapsed, const QUuid& widgetID);
    // Makes the item with this id, in every profile, a link to `url` with that title; with a symbol
    // name the link shows that symbol ("linkIcon"), without one it loses its symbol choice.
    void updateLink(
        const QUuid& itemID, const QString& url, std::optional<QString> title, std::optional<QString> icon);
    // Lets the user pick an image as the item's icon; it is copied into the "icons" folder.
    void chooseIcon(const QUuid& itemID) { m_icons.choose(itemID); }
    // Goes back to the item's own icon.
    void resetIcon(const QUuid& itemID) { m_icons.reset(itemID); }
    // Sets the icon size from the resize handle or the menu, raising the minimum size when the bar
    // would not fit at it.
    void setVisibleIconSize(double size);

    // The folder of custom icons, beside the layout file.
    QString iconsFolder() const { return m_icons.folder(); }

    // ---- Opening items and following running applications --------------------------------------

    // The running application of an application item: the first, in order, whose bundle has the
    // item's canonical path; none for other kinds and applications that do not run.
    std::optional<RunningApp> runningApp(const DockItem& item) { return m_running.runningApp(item); }
    // The entry under the pointer; none when no icon is hovered.
    std::optional<DockEntry> hoveredEntry();
    // The running application under the pointer (a running entry, or a pinned application that
    // runs); none for anything else.
    std::optional<PreviewTarget> hoveredApp();
    // What a click on an item does: launches or brings forward an application (or minimizes it
    // when it is in front and the user asked for that), opens a folder, file or link.
    void open(const DockItem& item) { m_launcher.open(item); }
    // A click on a running application that no item pins.
    void openRunning(const RunningApp& app) { m_launcher.openRunning(app); }
    // Asks every running instance of an application item to quit.
    void quit(const DockItem& item) { m_launcher.quit(item); }
    // Shows the file, folder or application of the item selected in the file manager.
    void revealInFinder(const DockItem& item) { m_launcher.revealInFinder(item); }
    void openTrash() { m_launcher.openTrash(); }

    // ---- Dock actions -------------------------------------------------------------------------

    // Adds an empty Dock named "Profile N" after the active one and switches to it.
    void addEmptyProfile();
    // Minimizes the application's windows when it is in front, shows one and the user asked clicks
    // to do that. True when the click is thereby handled.
    bool minimizeIfInFront(const RunningApp& app) { return m_launcher.minimizeIfInFront(app); }
    // Inserts a copy of the item right after it.
    void duplicate(const QUuid& itemID);
    void setSpacerSize(SpacerSize size, const QUuid& itemID);
    // Asks for the name a folder item shows in the Dock; the folder itself keeps its name.
    void renameFolder(const DockItem& item) { m_actions.renameFolder(item); }
    // Asks, then empties the Trash away from the main thread; returns before it is empty.
    void confirmEmptyTrash() { m_actions.confirmEmptyTrash(); }

    // ---- What the bar's views share with the model --------------------------------------------

    // The model's time and scheduler (the tiles' clocks and animations run on them), and its
    // workspace and Trash (none when it was made without them).
    const Clock& clock() const { return m_clock; }
    Scheduler& scheduler() const { return m_scheduler; }
    // The sounds the widgets play; a silent player when the model was given none.
    SoundPlayer& sounds() const;
    Workspace* workspace() const { return m_workspace; }
    Trash* trash() const { return m_trash; }
    // The application's foreground counter, for the windows the widgets open (the editors).
    Foreground& foreground() const { return m_foreground; }
    // The alerts and panels the widgets' actions ask with, the application in front while each is open.
    ForegroundDialogs& dialogs() { return m_dialogs; }
    // The alarm clock that watches this model's alarms: the last one attached to it, none before and
    // none once it is gone. The model does not know its type: the alarm clock attaches itself from
    // the widgets' side, and its users cast it back. Announced when another one attaches, so that
    // views made before it (the bar's tiles are) follow it from then on.
    QObject* alarmClock() const { return m_alarmClock; }
    void setAlarmClock(QObject* clock);

signals:
    void layoutChanged();
    void runningAppsChanged();
    void maxLengthChanged();
    void scrollOffsetChanged();
    void derivedChanged();
    void runningPathsChanged();
    void pointerChanged();
    void badgesChanged();
    void isTrashFullChanged();
    void launchingPathsChanged();
    void openStackIDChanged();
    void profileToastChanged();
    void collapsedWidgetsChanged();
    void alarmClockChanged();

private:
    friend class RunningApps;

    // The after-change effect of every change of the layout.
    void layoutDidChange();
    void updateDerived();
    // Takes the first layout from what the system Dock's preferences hold, unless the layout was
    // changed while they were read; writes it when there was no layout file.
    void takeFirstLayout(const NativeDockImporter::Snapshot& snapshot, bool writes);
    void setProfileToast(std::optional<QString> toast);
    qsizetype naturalIndex(const DockItem::Kind& kind) const;
    void insertItem(qsizetype position, const DockItem::Kind& kind, QMap<QString, QString> settings);

    // What the model works with.
    Scheduler& m_scheduler;
    Clock& m_clock;
    Workspace* m_workspace;
    Trash* m_trash;
    SoundPlayer* m_sounds;
    Foreground& m_foreground;
    ForegroundDialogs m_dialogs;
    QPointer<QObject> m_alarmClock;

    // The layout and what the bar shows of it.
    DockLayout m_layout;
    DockDerived m_derived;
    double m_maxLength = std::numeric_limits<double>::infinity();
    double m_scrollOffset = 0;
    std::optional<double> m_pointer;
    QSet<QUuid> m_collapsedWidgets;
    bool m_animatingCollapse = false;

    // The state of this run.
    QList<RunningApp> m_runningApps;
    QSet<QString> m_runningPaths;
    QSet<QString> m_launchingPaths;
    QHash<QString, QString> m_canonicalPaths;
    QMap<QString, QString> m_badges;
    bool m_isTrashFull = false;
    std::optional<QUuid> m_openStackID;
    std::optional<QString> m_profileToast;
    ScheduledTask m_toastTask;
    std::optional<QUuid> m_draggingID;
    QHash<QUuid, std::any> m_widgetStates;
    std::function<void()> m_onOpenSettings;
    std::function<void()> m_onOpenGallery;
    std::function<void(std::optional<PreviewTarget>)> m_onAppClicked;

    // The jobs done beside the model; made last, they may use everything above.
    LayoutKeeper m_keeper;
    RunningApps m_running;
    ItemLauncher m_launcher;
    CustomIcons m_icons;
    DockActions m_actions;
    // Goes first: it waits for its reads, whose results reach the parts above.
    NativeDockReader m_nativeDockReader;
    // While the first layout is read from the system Dock's preferences: the layout shown until then.
    std::optional<DockLayout> m_provisionalFirstLayout;
};

} // namespace pelvane
