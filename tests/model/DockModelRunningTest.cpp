/*
 * Checks how the model follows running applications and what a click, a quit or a reveal asks of
 * the workspace. Tests describe processes in the workspace double, build a model over stored
 * items, then act on the model or report changes through the double, and read the result from the
 * bar entries and from the calls the doubles recorded. Applications and items are matched by
 * canonical path, so the helpers derive paths, URLs and process records from one short name.
 * Launch marks and window raises depend on scheduler time, and completions can be held back to
 * test what arrives late, even after the model is destroyed. The doubles belong to the fixture and
 * outlive each model, so tests that loop over cases reset them by hand.
 */
#include "model/DockModelFixture.h"

#include "core/items/CanonicalPath.h"
#include "core/json/JsonFields.h"

using namespace std::chrono_literals;

namespace pelvane::testing {
namespace {

using Policy = RunningApplication::ActivationPolicy;

// A model whose workspace runs applications known by desktop entries in the temporary folder.
class DockModelRunningTest : public DockModelTest {
protected:
    // Only a path: no file is made here. Most tests work without one, because matching needs just
    // equal paths.
    QString entry(const QString& name) const
    {
        return dir.filePath(QStringLiteral("applications/") + name + QStringLiteral(".desktop"));
    }
    QString entryURL(const QString& name) const { return QUrl::fromLocalFile(entry(name)).toString(); }
    // The form in which runningPaths() and launchingPaths() hold an application, so expected sets
    // must be built with this and not with entry().
    QString path(const QString& name) const { return canonicalPath(entryURL(name)); }

    // A record with one process and no key of its own. Its tile in the running section is
    // therefore named by pid, for example "running-11".
    RunningApplication running(qint32 pid, const QString& name, Policy policy = Policy::regular) const
    {
        RunningApplication app;
        app.pid = pid;
        app.name = name;
        app.bundleURL = entryURL(name);
        app.icon = QStringLiteral("icon-") + name;
        app.activationPolicy = policy;
        return app;
    }

    // Keeps the order of the list, so comparisons also check the order in which the model holds
    // the applications.
    static QList<qint32> pids(const QList<RunningApp>& apps)
    {
        QList<qint32> result;
        for (const RunningApp& app : apps)
            result << app.pid;
        return result;
    }

    // Whether the bar shows a running-section entry for the process.
    static bool showsRunning(const DockModel& model, qint32 pid)
    {
        return std::any_of(model.derived().entries.cbegin(), model.derived().entries.cend(),
            [pid](const DockEntry& entry) { return entry.runningApp() && entry.runningApp()->pid == pid; });
    }

    // Moves the pointer onto the bar entry with this id; false when no position hovers it.
    static bool pointAt(DockModel& model, const QString& entryID)
    {
        for (double offset = -1000; offset <= 1000; offset += 1) {
            model.setPointer(offset);
            if (const auto hovered = model.hoveredEntry(); hovered && hovered->id() == entryID)
                return true;
        }
        model.setPointer(std::nullopt);
        return false;
    }
};

// ---- Following the workspace ------------------------------------------------------------------------

TEST_F(DockModelRunningTest, OnlyAChangeOfProcessesReplacesTheRunningApplications)
{
    // One application of each activation policy. Only the regular one, pid 10, may reach the
    // model; the accessory and the prohibited one are left out.
    workspace.applications = {running(10, "mail"), running(11, "panel", Policy::accessory),
        running(12, "daemon", Policy::prohibited)};
    const auto model = makeModel({appItem(entry("mail"))});
    EXPECT_EQ(pids(model->runningApps()), (QList<qint32> {10}));
    EXPECT_EQ(model->runningPaths(), (QSet<QString> {path("mail")}));
    EXPECT_EQ(model->runningApps().first().name, QStringLiteral("mail"));
    EXPECT_EQ(model->runningApps().first().icon, QStringLiteral("icon-mail"));

    // The spies are connected after construction, so they count only later changes and not the
    // initial reading of the workspace.
    SignalCount appsSpy(model.get(), &DockModel::runningAppsChanged);
    SignalCount pathsSpy(model.get(), &DockModel::runningPathsChanged);
    SignalCount derivedSpy(model.get(), &DockModel::derivedChanged);

    // An activation alone, even with a new name, is no change of processes.
    workspace.applications[0].name = QStringLiteral("Mail (2 unread)");
    // Editing the list above tells the model nothing; this call makes it look at the workspace
    // again. It compares processes, finds pid 10 as before, and keeps its old record with the old
    // name.
    workspace.bringToFront(10);
    EXPECT_EQ(appsSpy.count(), 0);
    EXPECT_EQ(derivedSpy.count(), 0);
    EXPECT_EQ(model->runningApps().first().name, QStringLiteral("mail"));

    workspace.launch(running(13, "editor"));
    EXPECT_EQ(pids(model->runningApps()), (QList<qint32> {10, 13}));
    EXPECT_EQ(model->runningPaths(), (QSet<QString> {path("mail"), path("editor")}));
    EXPECT_TRUE(showsRunning(*model, 13));
    EXPECT_EQ(appsSpy.count(), 1);
    EXPECT_EQ(pathsSpy.count(), 1);
    // Applications and paths both changed, but the bar is derived only once for the launch.
    EXPECT_EQ(derivedSpy.count(), 1);

    // The application that quits is the pinned one. Its item remains, while its pid and path both
    // go.
    workspace.quitApplication(10);
    EXPECT_EQ(pids(model->runningApps()), (QList<qint32> {13}));
    EXPECT_EQ(model->runningPaths(), (QSet<QString> {path("editor")}));
    EXPECT_EQ(appsSpy.count(), 2);
}

TEST_F(DockModelRunningTest, AnApplicationWithoutBundleRunsButHasNoPath)
{
    RunningApplication nameless = running(20, "tool");
    // Without a URL there is no path to match an item with or to put in runningPaths(). The
    // application is still listed, and gets its own tile in the running section.
    nameless.bundleURL.reset();
    workspace.applications = {nameless};
    const auto model = makeModel();
    EXPECT_EQ(pids(model->runningApps()), (QList<qint32> {20}));
    EXPECT_TRUE(model->runningPaths().isEmpty());
    EXPECT_TRUE(showsRunning(*model, 20));
}

TEST_F(DockModelRunningTest, PinnedThroughASymbolicLinkMatchesItsProcess)
{
    const QString real = dir.filePath(QStringLiteral("applications"));
    // Creates the folder and a real entry in it, so that the path through the link below can be
    // resolved to the same file.
    writeBytes(entry("mail"), "[Desktop Entry]\n");
    const QString linked = dir.filePath(QStringLiteral("linked"));
    ASSERT_TRUE(QFile::link(real, linked));
    // The item is stored as linked/mail.desktop, while the process reports
    // applications/mail.desktop. As plain text the two differ; they match only once both are made
    // canonical.
    const DockItem mail = appItem(linked + QStringLiteral("/mail.desktop"));
    workspace.applications = {running(10, "mail")};

    const auto model = makeModel({mail});
    EXPECT_FALSE(showsRunning(*model, 10)) << "not listed a second time in the running section";
    ASSERT_TRUE(model->runningApp(mail));
    EXPECT_EQ(model->runningApp(mail)->pid, 10);

    // The click must use the same canonical comparison. If it compared the raw URLs, it would take
    // the application for a fresh launch and mark it.
    model->open(mail);
    EXPECT_TRUE(model->launchingPaths().isEmpty()) << "it runs already";
}

// ---- Launch marks -----------------------------------------------------------------------------------

TEST_F(DockModelRunningTest, LaunchMarkGoesWhenTheApplicationHasFinishedLaunching)
{
    const DockItem mail = appItem(entry("mail"));
    const auto model = makeModel({mail});
    QList<std::optional<qint32>> clicked;
    // The callback gets the application that ran at the moment of the click, or nothing if none
    // did. Recording only the pid makes the calls easy to compare.
    model->setOnAppClicked(
        [&](std::optional<PreviewTarget> app) { clicked << (app ? std::optional(app->pid) : std::nullopt); });

    // The mark is set by the click itself, before the workspace reports any process.
    model->open(mail);
    EXPECT_EQ(clicked, (QList<std::optional<qint32>> {std::nullopt}));
    EXPECT_EQ(workspace.openedApplications, (QStringList {mail.kind.url}));
    EXPECT_EQ(model->launchingPaths(), (QSet<QString> {path("mail")}));

    RunningApplication starting = running(10, "mail");
    // A process that exists but has not finished launching must not end the mark; the flag
    // decides, not the pid's appearance.
    starting.isFinishedLaunching = false;
    workspace.launch(starting);
    EXPECT_EQ(model->launchingPaths(), (QSet<QString> {path("mail")})) << "still starting";

    SignalCount launchingSpy(model.get(), &DockModel::launchingPathsChanged);
    workspace.applications[0].isFinishedLaunching = true;
    // The set of processes is unchanged, so this shows that launch marks are looked at on every
    // such notice, even when the list of running applications is not replaced.
    workspace.bringToFront(10);
    EXPECT_TRUE(model->launchingPaths().isEmpty());
    EXPECT_EQ(launchingSpy.count(), 1);

    // Runs past the mark's 12 s expiry. As the mark is gone by then, no second change may be
    // signalled.
    scheduler.advance(12s);
    EXPECT_EQ(launchingSpy.count(), 1) << "the expiry finds nothing left to remove";
}

TEST_F(DockModelRunningTest, LaunchMarkExpiresAfterTwelveSeconds)
{
    // An application that never starts (missing on disk, say) shows its mark for 12 s.
    const DockItem ghost = appItem(entry("ghost"));
    const auto model = makeModel({ghost});
    // The open is reported as failed, yet the mark is not taken away for that; it stays until its
    // time is up.
    workspace.openApplicationError = Error {QStringLiteral("no such application")};

    model->open(ghost);
    // The mark's time counts from the click: it is still there at 11.999 s and gone at exactly 12
    // s.
    scheduler.advance(11999ms);
    EXPECT_EQ(model->launchingPaths(), (QSet<QString> {path("ghost")}));
    scheduler.advance(1ms);
    EXPECT_TRUE(model->launchingPaths().isEmpty());
}

TEST_F(DockModelRunningTest, PendingTimersDoNotOutliveTheModel)
{
    const DockItem mail = appItem(entry("mail"));
    workspace.applications = {running(10, "mail")};
    // Opens do not complete by themselves now but wait for completeOpens(), so the test can
    // destroy the model in between.
    workspace.holdsCompletions = true;
    DockSettings settings;
    settings.raisesAllWindows = true;
    auto model = makeModel({mail, appItem(entry("ghost"))}, settings);

    model->open(model->layout().items()[1]); // a launch mark
    model->open(mail); // a raise, once the workspace completes
    // Leaves two kinds of unfinished work: the running 12 s timer of the mark, and a completion
    // that would start the raise timer.
    model.reset();
    // This completion reaches a model that no longer exists. It must neither touch it nor schedule
    // the raise, and the count below also shows that the mark's timer went with the model.
    workspace.completeOpens();
    EXPECT_EQ(scheduler.pendingCount(), 0);
    scheduler.advance(20s);
}

// ---- Raising all windows ----------------------------------------------------------------------------

TEST_F(DockModelRunningTest, AnAlreadyRunningApplicationHasItsWindowsRaisedAfterTheOpenCompletes)
{
    const DockItem mail = appItem(entry("mail"));
    workspace.applications = {running(10, "mail")};
    workspace.holdsCompletions = true;
    // The fields are window id, pid, whether it is minimized, and one more flag. Windows 1 and 3
    // differ in that last flag and both are raised, so it has no say here.
    windowSystem.addWindow({1, 10, false, true});
    windowSystem.addWindow({2, 10, true, true}); // minimized: stays in the Dock
    windowSystem.addWindow({3, 10, false, false});
    DockSettings settings;
    settings.raisesAllWindows = true;
    const auto model = makeModel({mail}, settings);

    model->open(mail);
    EXPECT_EQ(workspace.openedApplications, (QStringList {mail.kind.url}));
    EXPECT_TRUE(model->launchingPaths().isEmpty());
    // Far longer than the 60 ms delay, but the completion is still held, so no raise may have been
    // scheduled.
    scheduler.advance(1s);
    EXPECT_TRUE(windowSystem.raised.isEmpty()) << "the delay starts when the workspace completes";

    // Completes with an error: the raise follows all the same, because the application was running
    // when it was clicked.
    workspace.completeOpens(Error {QStringLiteral("failed, but it ran")});
    scheduler.advance(59ms);
    EXPECT_TRUE(windowSystem.raised.isEmpty());
    scheduler.advance(1ms);
    // From the order 1, 2, 3 the minimized window 2 is dropped and the rest is raised in reverse:
    // 3, then 1. Each raise puts a window on top, so raising 1 last keeps it in front.
    EXPECT_EQ(windowSystem.raised, (QList<quint64> {3, 1})) << "backwards, so the first ends in front";
}

TEST_F(DockModelRunningTest, NoRaiseForAFreshLaunchOrWhenTheSettingIsOff)
{
    const DockItem mail = appItem(entry("mail"));
    // Each case takes away one of the conditions for a raise: the application runs at the click,
    // the setting is on, and access to windows is permitted.
    const struct {
        const char* name;
        bool raisesAll;
        bool runsAtClick;
        bool permitted;
    } cases[] = {
        {"fresh launch", true, false, true},
        {"setting off", false, true, true},
        {"no permission", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The doubles are shared by the cases, so applications, windows and recorded raises are
        // set up anew before each model is built.
        workspace.applications.clear();
        if (c.runsAtClick)
            workspace.applications << running(10, "mail");
        windowSystem.windowsByPid.clear();
        windowSystem.addWindow({1, 10, false, true});
        windowSystem.addWindow({2, 10, false, true});
        windowSystem.permitted = c.permitted;
        windowSystem.raised.clear();
        DockSettings settings;
        settings.raisesAllWindows = c.raisesAll;
        const auto model = makeModel({mail}, settings);

        model->open(mail);
        // The application starts after the click. It runs by the time a raise could happen, but
        // what counts is whether it ran when clicked.
        if (!c.runsAtClick)
            workspace.launch(running(10, "mail"));
        scheduler.advance(1s);
        EXPECT_TRUE(windowSystem.raised.isEmpty());
    }
}

// ---- Opening, quitting, revealing -------------------------------------------------------------------

TEST_F(DockModelRunningTest, EachKindOfItemOpensItsOwnWay)
{
    const QString folder = QUrl::fromLocalFile(dir.filePath(QStringLiteral("Projects"))).toString();
    const QString file = QUrl::fromLocalFile(dir.filePath(QStringLiteral("notes.txt"))).toString();
    // The capital letter in the host matters: QUrl would turn it into lower case, so an exact
    // match shows that the text is passed on without a round trip through QUrl.
    const QString link = QStringLiteral("https://Example.com/a%20b?q=1");
    const struct {
        const char* name;
        DockItem item;
        QStringList opened;
        QStringList revealed;
    } cases[] = {
        {"folder", makeItem(DockItem::Kind::folder(folder)), {folder}, {folder}},
        {"file", makeItem(DockItem::Kind::file(file)), {file}, {file}},
        {"link, by its exact text", makeItem(DockItem::Kind::link(link, QStringLiteral("Example"))), {link},
            {}},
        {"widget", widgetItem(WidgetKind::clock), {}, {}},
        {"spacer", makeItem(DockItem::Kind::spacer()), {}, {}},
    };
    // The model holds none of these items. open() and revealInFinder() act on the item they are
    // given, and the items need not be in the layout.
    const auto model = makeModel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        workspace.openedURLs.clear();
        workspace.revealedFiles.clear();
        model->open(c.item);
        // A link has no place in the file system, so it opens but reveals nothing. Widgets and
        // spacers do neither.
        model->revealInFinder(c.item);
        EXPECT_EQ(workspace.openedURLs, c.opened);
        EXPECT_EQ(workspace.revealedFiles, c.revealed);
        EXPECT_TRUE(workspace.openedApplications.isEmpty());
        EXPECT_TRUE(model->launchingPaths().isEmpty());
    }

    const DockItem app = appItem(entry("mail"));
    model->revealInFinder(app);
    EXPECT_EQ(workspace.revealedFiles, (QStringList {app.kind.url}));
}

TEST_F(DockModelRunningTest, TwoInstancesOfOneApplication)
{
    const DockItem mail = appItem(entry("mail"));
    // The editor comes first, so taking simply the first running application would give 10. The
    // match must go by path and then take the first of the two, 11.
    workspace.applications = {running(10, "editor"), running(11, "mail"), running(12, "mail")};
    const auto model = makeModel({mail});
    QList<std::optional<qint32>> clicked;
    model->setOnAppClicked(
        [&](std::optional<PreviewTarget> app) { clicked << (app ? std::optional(app->pid) : std::nullopt); });

    ASSERT_TRUE(model->runningApp(mail));
    EXPECT_EQ(model->runningApp(mail)->pid, 11) << "the first in the workspace's order";
    model->open(mail);
    EXPECT_EQ(clicked, (QList<std::optional<qint32>> {11}));

    // Two separate applications share one path here, so each gets its own request. Several
    // processes of a single application get just one, as a later test shows.
    model->quit(mail);
    EXPECT_EQ(workspace.terminated, (QList<qint32> {11, 12})) << "both, politely";
}

// ---- An application of several processes -------------------------------------------------------

// A program that starts a process per window (a terminal): its windows are all the application's.
class DockModelProcessesTest : public DockModelRunningTest {
protected:
    // The list must not be empty, since its first process becomes the pid of the application. The
    // key is the same whatever the processes are, and the tile is named after it, so the tile
    // keeps its id when the pid changes.
    RunningApplication terminal(const QList<qint32>& processes, bool frontmost = false) const
    {
        RunningApplication app = running(processes.first(), "terminal");
        app.pids = processes;
        app.key = QStringLiteral("entry:terminal");
        app.isFrontmost = frontmost;
        return app;
    }

    // Pid 10 has window 1, and pid 11 has windows 2 and 3. A model that looked only at the
    // application's main pid would see window 1 alone.
    DockModelProcessesTest()
    {
        // Front-most first within each process.
        windowSystem.addWindow({1, 10, false, true});
        windowSystem.addWindow({2, 11, false, true});
        windowSystem.addWindow({3, 11, true, true}); // minimized
    }
};

TEST_F(DockModelProcessesTest, OneTileWhoseWindowsAreThoseOfEveryProcess)
{
    workspace.applications = {terminal({10, 11})};
    const DockItem pinned = appItem(entry("terminal"));
    for (const bool isPinned : {false, true}) {
        SCOPED_TRACE(isPinned ? "pinned" : "running section");
        const auto model = makeModel(isPinned ? QList<DockItem> {pinned} : QList<DockItem> {});
        // Counts the tiles of the running section: one for the application, not one per process,
        // and none when it is pinned.
        const qsizetype running = std::count_if(model->derived().entries.cbegin(),
            model->derived().entries.cend(), [](const DockEntry& e) { return e.runningApp().has_value(); });
        EXPECT_EQ(running, isPinned ? 0 : 1);
        // A pinned tile is named by its item's UUID, and one in the running section by "running-"
        // followed by the application's key.
        const QString tile = isPinned ? uuidText(model->layout().items().first().id)
                                      : QStringLiteral("running-entry:terminal");
        ASSERT_TRUE(pointAt(*model, tile));
        const std::optional<PreviewTarget> hovered = model->hoveredApp();
        ASSERT_TRUE(hovered);
        EXPECT_EQ(hovered->pid, 10);
        // A preview needs every process to find all the windows; pid alone names just the first.
        EXPECT_EQ(hovered->processes(), (QList<qint32> {10, 11}));
    }
}

TEST_F(DockModelProcessesTest, ARaiseMinimizeAndQuitTakeEveryProcess)
{
    const DockItem item = appItem(entry("terminal"));
    // Over both processes the windows that are not minimized are 1 and 2. Raising takes them in
    // reverse, 2 then 1, so that 1 ends in front; minimizing takes them in order. With raisesAll
    // off, only the focused window 2 is minimized.
    const struct {
        const char* name;
        bool clickMinimizes;
        bool raisesAll;
        std::optional<quint64> focused; // of the second process
        QList<quint64> minimized; // empty: the click opens
        QList<quint64> raised;
    } cases[] = {
        {"bring all forward", false, true, std::nullopt, {}, {2, 1}},
        {"minimize all", true, true, 2, {1, 2}, {}},
        // The second process's window in front: that one goes, not the first process's.
        {"minimize the focused window", true, false, 2, {2}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In front through the second process's window.
        workspace.applications = {terminal({10, 11}, true)};
        workspace.holdsCompletions = false;
        // The focused window is known under pid 11 only. Asking the first process, pid 10, finds
        // none, so the model has to ask the others too.
        windowSystem.focusedByPid.clear();
        if (c.focused)
            windowSystem.focusedByPid.insert(11, *c.focused);
        windowSystem.minimized = {};
        windowSystem.raised = {};
        // Puts back the starting state, in which window 3 alone is minimized, whatever the case
        // before did to the flags.
        for (auto& list : windowSystem.windowsByPid) {
            for (WindowSystem::Window& window : list)
                window.isMinimized = window.id == 3;
        }
        DockSettings settings;
        settings.clickMinimizes = c.clickMinimizes;
        settings.raisesAllWindows = c.raisesAll;
        const auto model = makeModel({item}, settings);

        model->open(item);
        // Long enough for the raise that follows 60 ms after the open completes.
        scheduler.advance(1s);
        EXPECT_EQ(windowSystem.minimized, c.minimized);
        EXPECT_EQ(windowSystem.raised, c.raised);
    }

    workspace.terminated.clear();
    // The last case's application still runs in the workspace double, so this new model sees the
    // same two processes.
    const auto model = makeModel({item});
    model->quit(item);
    // Pid 10 stands for the application as a whole; pid 11 gets no request of its own.
    EXPECT_EQ(workspace.terminated, (QList<qint32> {10})) << "one request for the whole application";
}

TEST_F(DockModelProcessesTest, AProcessJoiningOrLeavingKeepsItsTile)
{
    workspace.applications = {terminal({10})};
    const auto model = makeModel();
    // Reads the ids afresh from the derived entries on each call, so the two readings can be
    // compared.
    const auto tiles = [&] {
        QStringList ids;
        for (const DockEntry& entry : model->derived().entries)
            ids << entry.id();
        return ids;
    };
    const QStringList before = tiles();
    SignalCount appsSpy(model.get(), &DockModel::runningAppsChanged);

    // Looks at the tile itself and not at runningApps(). Its id does not change, so a bar compared
    // by ids alone could keep an outdated list of processes.
    const auto tileProcesses = [&] {
        for (const DockEntry& entry : model->derived().entries) {
            if (const auto app = entry.runningApp())
                return app->processes();
        }
        return QList<qint32> {};
    };
    // The main pid stays 10, but the list of processes grew, and that counts as a change.
    workspace.changeProcesses(terminal({10, 11}));
    EXPECT_EQ(model->runningApps().first().processes(), (QList<qint32> {10, 11}));
    EXPECT_EQ(tileProcesses(), (QList<qint32> {10, 11})) << "what a click on the tile acts on";
    // Now the first process has gone and the application's pid becomes 11. A tile named by pid
    // would be replaced at this point; the key prevents that.
    workspace.changeProcesses(terminal({11}));
    EXPECT_EQ(model->runningApps().first().processes(), (QList<qint32> {11}));
    EXPECT_EQ(model->runningApps().first().pid, 11);
    // One change for the process that joined and one for the process that left.
    EXPECT_EQ(appsSpy.count(), 2);
    EXPECT_EQ(tiles(), before) << "the same tile all along";
}

TEST_F(DockModelRunningTest, QuitAsksNothingOfOtherKindsOrApplicationsThatDoNotRun)
{
    workspace.applications = {running(10, "mail")};
    const auto model = makeModel();
    model->quit(appItem(entry("ghost")));
    // This item names the very file of the running application, but as a file. Its kind decides,
    // so the matching path must not lead to a quit.
    model->quit(makeItem(DockItem::Kind::file(entryURL("mail"))));
    EXPECT_TRUE(workspace.terminated.isEmpty());
    EXPECT_EQ(model->runningApp(makeItem(DockItem::Kind::file(entryURL("mail")))), std::nullopt);
}

TEST_F(DockModelRunningTest, ARunningApplicationWithoutItemIsActivatedOrOpenedNeverMarked)
{
    RunningApplication tool = running(20, "tool");
    // Leaves the model only the pid to address this application by.
    tool.bundleURL.reset();
    workspace.applications = {tool, running(21, "editor")};
    const auto model = makeModel();
    QList<std::optional<qint32>> clicked;
    model->setOnAppClicked(
        [&](std::optional<PreviewTarget> app) { clicked << (app ? std::optional(app->pid) : std::nullopt); });

    // With no URL to open, the process is activated directly.
    model->openRunning(model->runningApps()[0]);
    EXPECT_EQ(workspace.activated, (QList<qint32> {20}));
    EXPECT_TRUE(workspace.openedApplications.isEmpty());

    // With a URL, the application is opened through the workspace like a pinned one. It runs
    // already, so no launch mark is set, though the click is still reported with its pid.
    model->openRunning(model->runningApps()[1]);
    EXPECT_EQ(workspace.openedApplications, (QStringList {entryURL("editor")}));
    EXPECT_EQ(clicked, (QList<std::optional<qint32>> {20, 21}));
    EXPECT_TRUE(model->launchingPaths().isEmpty());
}

TEST_F(DockModelRunningTest, TheTrashOpensInTheFileManager)
{
    const auto model = makeModel();
    // The model first asks the Trash for its folder, which is made if needed, and then opens that
    // folder as a URL.
    model->openTrash();
    EXPECT_EQ(trash.locationsMade, 1) << "a Trash never used is shown empty";
    EXPECT_EQ(workspace.openedURLs, (QStringList {QUrl::fromLocalFile(trash.folder).toString()}));
}

// What the user asked to open or show and could not be is told in an alert (with the application in
// front) and kept in the log; what succeeds shows nothing.
TEST_F(DockModelRunningTest, WhatCouldNotBeOpenedOrShownIsToldInAnAlert)
{
    const DockItem file = makeItem(
        DockItem::Kind::file(QUrl::fromLocalFile(dir.filePath(QStringLiteral("Report.pdf"))).toString()));
    const DockItem link
        = makeItem(DockItem::Kind::link(QStringLiteral("https://example.com"), QStringLiteral("News")));
    const DockItem mail = appItem(entry("mail"));
    const Error why {QStringLiteral("why it failed")};
    // Each case has a request, the error field of the workspace double that makes it fail, and the
    // texts expected then. The names come from the item: a file's last path part, a link's title,
    // and an application's file name without its ending.
    const struct {
        const char* name;
        std::function<void(DockModel&)> request;
        std::optional<Error> FakeWorkspace::*error;
        QString message, logLine;
    } cases[] = {
        {"file", [&](DockModel& model) { model.open(file); }, &FakeWorkspace::openURLError,
            "“Report.pdf” could not be opened.", "pelvane: could not open Report.pdf: why it failed"},
        {"link", [&](DockModel& model) { model.open(link); }, &FakeWorkspace::openURLError,
            "“News” could not be opened.", "pelvane: could not open News: why it failed"},
        {"application", [&](DockModel& model) { model.open(mail); }, &FakeWorkspace::openApplicationError,
            "“mail” could not be opened.", "pelvane: could not open mail: why it failed"},
        {"running application",
            [&](DockModel& model) {
                // A record made by hand that the workspace does not run. Having a URL, it goes
                // down the opening path, so the application error applies.
                model.openRunning(RunningApp {30, QStringLiteral("Editor"), entryURL("editor"), {}});
            },
            &FakeWorkspace::openApplicationError, "“Editor” could not be opened.",
            "pelvane: could not open Editor: why it failed"},
        {"trash", [](DockModel& model) { model.openTrash(); }, &FakeWorkspace::openURLError,
            "“Trash” could not be opened.", "pelvane: could not open Trash: why it failed"},
        {"show in the file manager", [&](DockModel& model) { model.revealInFinder(file); },
            &FakeWorkspace::revealError, "“Report.pdf” could not be shown in the file manager.",
            "pelvane: could not show Report.pdf in the file manager: why it failed"},
    };
    const auto model = makeModel({file, link, mail});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log keeps growing over the cases, so the number of lines so far marks where this
        // case's own begin.
        const qsizetype logged = log.lines().size();
        // The request runs once without an error and once with it, so the alert is shown to depend
        // on the failure alone.
        workspace.*c.error = std::nullopt;
        c.request(*model);
        EXPECT_TRUE(dialogs.alerts.isEmpty()) << "nothing to tell when it worked";

        workspace.*c.error = why;
        c.request(*model);
        workspace.*c.error = std::nullopt;
        ASSERT_EQ(dialogs.alerts.size(), 1);
        EXPECT_EQ(dialogs.alerts[0].style, AlertStyle::warning);
        EXPECT_EQ(dialogs.alerts[0].message, c.message);
        EXPECT_EQ(dialogs.alerts[0].informativeText, why.description);
        // Recorded while the alert was open: the foreground was held exactly once, and the next
        // check shows it was given back.
        EXPECT_EQ(depthsWhileOpen, QList<qint64> {1}) << "in front while it shows";
        EXPECT_EQ(foreground.depth(), 0);
        EXPECT_EQ(log.lines().mid(logged), QStringList {c.logLine});
        // Alerts and depths are checked as whole lists above, so they must be empty again before
        // the next case.
        dialogs.alerts.clear();
        depthsWhileOpen.clear();
    }
}

TEST_F(DockModelRunningTest, AFailureReportedAfterTheModelIsGoneShowsNothing)
{
    const DockItem file = makeItem(DockItem::Kind::file(QStringLiteral("file:///tmp/notes.txt")));
    workspace.holdsCompletions = true;
    auto model = makeModel({file, appItem(entry("mail"))});
    // Three kinds of completion are now held: opening a URL, opening an application and revealing
    // a file.
    model->open(file);
    model->open(model->layout().items()[1]);
    model->revealInFinder(file);
    model.reset();
    // All of them fail after the model is gone. The dialogs and the log still exist, so a report
    // that slipped through would show up below.
    workspace.completeOpens(Error {QStringLiteral("too late")});
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    EXPECT_TRUE(log.lines().isEmpty());
}

// ---- What the pointer rests on ----------------------------------------------------------------------

TEST_F(DockModelRunningTest, HoveredApplicationIsTheRunningOneUnderThePointer)
{
    const DockItem mail = appItem(entry("mail"));
    const DockItem notes = appItem(entry("notes"));
    const DockItem folder = makeItem(DockItem::Kind::folder(QUrl::fromLocalFile(dir.path()).toString()));
    workspace.applications = {running(10, "mail"), running(11, "editor")};
    // Done before the model is built, because the model reads a name when the processes change and
    // would not notice a later edit.
    workspace.applications[0].name.clear();
    const auto model = makeModel({mail, notes, folder});
    EXPECT_EQ(model->hoveredApp(), std::nullopt) << "the pointer is off the bar";

    // The id of an item's entry is its UUID in upper case without braces.
    const QString uuid = mail.id.toString(QUuid::WithoutBraces).toUpper();
    ASSERT_TRUE(pointAt(*model, uuid));
    auto target = model->hoveredApp();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->pid, 10);
    // An empty name does not turn the target into none: the application is still found, with its
    // pid.
    EXPECT_EQ(target->name, QString()) << "no name: empty text";

    // This application has no key and no item, so its tile is named by its pid.
    ASSERT_TRUE(pointAt(*model, QStringLiteral("running-11")));
    target = model->hoveredApp();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->pid, 11);
    EXPECT_EQ(target->name, QStringLiteral("editor"));

    // The pointer does rest on a tile here, unlike at the start: notes is an application that does
    // not run, and the folder is no application at all.
    for (const DockItem& item : {notes, folder}) {
        ASSERT_TRUE(pointAt(*model, item.id.toString(QUuid::WithoutBraces).toUpper()));
        EXPECT_EQ(model->hoveredApp(), std::nullopt) << qPrintable(item.title());
    }
    // The Trash has an entry with a fixed id that belongs to no item, and it never counts as an
    // application.
    ASSERT_TRUE(pointAt(*model, QStringLiteral("trash")));
    EXPECT_EQ(model->hoveredApp(), std::nullopt);
}

} // namespace
} // namespace pelvane::testing
