/*
 * Checks, with real processes and windows on an X server, how running programs are grouped into
 * applications and shown as Dock tiles, previews and raised windows. Each test writes desktop
 * entries to a temporary data folder, builds a ServerWorkspace over it, then a model and a shown
 * Dock, and after that starts programs and polls until the model has noticed their windows. Two
 * kinds of time run side by side: the X server's events arrive in real time and are waited for,
 * while the model's and the previews' delays pass when the test advances the scheduler. The
 * fixtures end the programs in TearDown, also after a failed assertion.
 */
#include "x11/DockWindowOnX11.h"
#include "x11/ForeignWindow.h"
#include "x11/UserInput.h"

#include "core/json/JsonFields.h"
#include "dock/bar/DockView.h"
#include "dock/bar/EntryView.h"
#include "dock/previews/PreviewCard.h"
#include "dock/previews/PreviewPanel.h"
#include "dock/previews/PreviewRow.h"
#include "dock/previews/WindowPreviewController.h"
#include "model/ItemLauncher.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11ManagedWindows.h"
#include "platform/linux/X11WindowCapture.h"
#include "platform/linux/X11WindowSystem.h"

#include "model/AppWindows.h"
#include "platform/linux/ProcessInfo.h"

#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <tuple>
#include <unistd.h>

namespace pelvane::testing {
namespace {

using namespace std::chrono_literals;

// XTerm starts a process per window: two of them are one application, as the desktop knows it.
// The program's own workspace and window system over the server's windows, finding desktop entries
// under `dataFolder`.
struct ServerWorkspace {
    // `managed` is already built when its address is taken here, because members are initialized
    // in the order of their declaration.
    explicit ServerWorkspace(const QString& dataFolder)
        : workspace(environment(managed, dataFolder))
        , windows(managed)
    { }

    // Static, since it runs while the struct is still being constructed. The result keeps a
    // pointer to `managed`, not a copy.
    static LinuxWorkspace::Environment environment(X11ManagedWindows& managed, const QString& dataFolder)
    {
        LinuxWorkspace::Environment environment;
        environment.windows = &managed;
        // The folder that holds "applications", not that folder itself.
        environment.dataFolders = {dataFolder};
        return environment;
    }

    // Has to stay the first member: the two below are built on it and must be destroyed before it.
    // The tests also unpack the struct by position (managed, workspace, windows), so a new order
    // would change what their names refer to.
    X11ManagedWindows managed {X11Connection::shared()};
    LinuxWorkspace workspace;
    X11WindowSystem windows;
};

class RunningApplicationsOnX11 : public DockWindowOnX11 {
protected:
    void SetUp() override
    {
        // A skip leaves SetUp before anything is created; TearDown still runs and finds an empty
        // list.
        if (QStandardPaths::findExecutable(QStringLiteral("xterm")).isEmpty())
            GTEST_SKIP() << "xterm is not installed (scripts/install-deps installs it)";
        ASSERT_NE(X11Connection::shared(), nullptr);
        QDir().mkpath(data.path() + QStringLiteral("/applications"));
        QFile entry(data.path() + QStringLiteral("/applications/debian-xterm.desktop"));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        // StartupWMClass is the class xterm gives its windows, which ties each terminal process to
        // this one entry.
        entry.write("[Desktop Entry]\nType=Application\nName=XTerm\nExec=xterm\nStartupWMClass=XTerm\n");
    }

    void TearDown() override
    {
        for (QProcess* terminal : std::as_const(terminals)) {
            // Killed and waited for before deletion, as a QProcess deleted while its program runs
            // prints a warning.
            terminal->kill();
            terminal->waitForFinished();
            delete terminal;
        }
        DockWindowOnX11::TearDown();
    }

    void startTerminal(const QString& title, QPoint at)
    {
        // Owned by `terminals` from the append below until TearDown deletes it. The append comes
        // before the assertion, so a terminal that fails to start is deleted too.
        auto* terminal = new QProcess;
        // An outline font, so that no core font of the X server is needed.
        terminal->start(QStringLiteral("xterm"),
            {QStringLiteral("-fa"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("-fs"),
                QStringLiteral("10"), QStringLiteral("-geometry"),
                QStringLiteral("50x12+%1+%2").arg(at.x()).arg(at.y()), QStringLiteral("-T"), title,
                QStringLiteral("-e"), QStringLiteral("sleep"), QStringLiteral("600")});
        terminals << terminal;
        // This tells that the process runs, not that its window is there; the tests wait for the
        // window themselves.
        ASSERT_TRUE(terminal->waitForStarted());
    }

    QTemporaryDir data;
    QList<QProcess*> terminals;
};

TEST_F(RunningApplicationsOnX11, TwoTerminalProcessesAreOneTileThatShowsAndRaisesBoth)
{
    // Parks the pointer in the corner, so that the later move onto the tile is what starts the
    // hover.
    moveTo(QPoint(5, 5));
    ServerWorkspace server(data.path());
    auto& [managed, linuxWorkspace, windows] = server;
    X11WindowCapture capture(windows);
    DockSettings settings;
    // The last part of the test rests on this setting: one click has to raise both windows.
    settings.raisesAllWindows = true;
    // Written before the model is made over the same store. With no pinned items, the terminals'
    // tile can come from the running application alone.
    writeLayout(DockLayout(settings, {}));
    auto model = std::make_unique<DockModel>(DockModel::Services {store(), scheduler, clock, systemDock,
        dialogs, foreground, fileManagerURL, &linuxWorkspace, &windows, &trash, &sounds});
    auto* bar = new DockView(*model);
    const auto dock = showDock(*model, bar);
    // Declared after the model and the Dock, so it is destroyed before them; its anchor function
    // refers to `dock`.
    WindowPreviewController previews(
        *model, [&] { return dock->previewAnchor(); },
        WindowPreviewController::Services {
            &ports.pointer, &windows, &capture, &ports.screens, &ports.panelSystem});

    startTerminal(QStringLiteral("First"), QPoint(100, 100));
    startTerminal(QStringLiteral("Second"), QPoint(500, 160));
    // The terminals appear one after the other, so the model may pass through one application with
    // one process or one window. The wait ends when one application has both processes and both
    // windows.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QList<RunningApp>& apps = model->runningApps();
            return apps.size() == 1 && apps.first().processes().size() == 2
                && windows.windows(apps.first().processes()).size() == 2;
        },
        x11TimeoutMs));
    // A copy, since the model's list can change during the waits below.
    const RunningApp xterm = model->runningApps().first();
    EXPECT_EQ(xterm.name, QStringLiteral("XTerm"));
    const QList<WindowSystem::Window> both = windows.windows(xterm.processes());
    EXPECT_NE(both.at(0).pid, both.at(1).pid) << "a window of each process";

    // One tile, whose previews list both windows.
    const QString tile = QStringLiteral("running-") + xterm.identity();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->entryView(tile) != nullptr; }, x11TimeoutMs));
    // Counted over all entries, as finding the expected tile would not rule out a second one for
    // the other process.
    const auto runningTiles
        = std::count_if(model->derived().entries.cbegin(), model->derived().entries.cend(),
            [](const DockEntry& entry) { return entry.runningApp().has_value(); });
    EXPECT_EQ(runningTiles, 1);
    EntryView* view = bar->entryView(tile);
    // The bar grows with its new tile: followed until it rests under the pointer.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            moveTo(view->mapToGlobal(view->rect().center()));
            return model->hoveredApp().value_or(PreviewTarget {}).pid == xterm.pid;
        },
        x11TimeoutMs));
    // Lets waiting events be handled before the delay passes: an advance does nothing for a timer
    // that is set after it.
    QCoreApplication::processEvents();
    scheduler.advance(WindowPreviewController::showDelay);
    ASSERT_TRUE(QTest::qWaitFor([&] { return previews.isPanelVisible(); }, x11TimeoutMs));
    QStringList titles;
    for (const PreviewCard* card : previews.panel().row()->cards())
        titles << card->window().title;
    // Sorted because the order of the cards is not what is tested.
    titles.sort();
    EXPECT_EQ(titles, QStringList({"First", "Second"}));
    moveTo(QPoint(5, 5));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Advanced on each round, since the pointer's leaving may be noticed only after an
            // earlier advance.
            scheduler.advance(WindowPreviewController::hideDelay);
            return !previews.isPanelVisible();
        },
        x11TimeoutMs));

    // Another application's window over both; a click on the tile brings both forward.
    ForeignWindow other(QRect(50, 50, 900, 500), 0x2244cc, "Other");
    ASSERT_TRUE(other.waitUntilMapped());
    other.activate();
    // The stacking order runs from bottom to top. With [first, second, other] both terminals are
    // below (0 and 1 against 2); with [other, first, second] both are above (1 and 2 against 0). A
    // terminal missing from the list has index -1 and so does not count as above.
    const auto above = [&](quint64 window) {
        const QList<quint32> stacking = managed.stackingOrder();
        return stacking.indexOf(quint32(window)) > stacking.indexOf(other.id());
    };
    // Both terminals have to be covered first, or the check after the click could pass without a
    // raise.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return managed.activeWindow() == other.id() && !above(both.at(0).id) && !above(both.at(1).id);
        },
        x11TimeoutMs));
    moveAndClickAt(view->mapToGlobal(view->rect().center()));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The raise follows the workspace's answer by a moment of the model's time.
            scheduler.advance(ItemLauncher::raiseDelay);
            return above(both.at(0).id) && above(both.at(1).id);
        },
        x11TimeoutMs))
        << "both windows, not only the front one of the application";
    moveTo(QPoint(5, 5));
}

// Applications told apart by their windows, whatever processes show them, with the real launcher.
class ApplicationsByWindowOnX11 : public DockWindowOnX11 {
protected:
    void SetUp() override
    {
        // Without an X connection the test stops here, before a workspace is built over it.
        ASSERT_NE(X11Connection::shared(), nullptr);
        ASSERT_TRUE(QDir().mkpath(applications()));
    }

    void TearDown() override
    {
        for (QProcess* process : std::as_const(processes)) {
            process->kill();
            process->waitForFinished();
            delete process;
        }
        // What the Dock launched runs in a session of its own, a wrapper and its program together.
        for (const pid_t group : std::as_const(sessions)) {
            // The group is a session id from getsid(), which is -1 on failure. The guard matters
            // because kill() gives small numbers a meaning of their own: for 1 it would signal
            // every process it may, for 0 the tests' own group, and for -1 process 1. The tests'
            // own group is left out for the same reason.
            if (group > 1 && group != ::getpgrp())
                ::kill(-group, SIGKILL);
        }
        DockWindowOnX11::TearDown();
    }

    QString applications() const { return data.path() + QStringLiteral("/applications"); }

    QString writeFile(const QString& path, const QByteArray& text, bool executable = false)
    {
        // An expectation and not an assertion, because a function that returns a value cannot use
        // ASSERT_TRUE.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        // Closed here so that the text is on disk, and a script is no longer open for writing,
        // before anyone reads or runs it.
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    // The model keeps pointers to `workspace` and `windows`, so both must outlive it; the tests
    // declare their ServerWorkspace first. The layout is written before the model is made, so that
    // `items` are its pinned tiles.
    std::unique_ptr<DockModel> modelOver(
        LinuxWorkspace& workspace, X11WindowSystem& windows, const QList<DockItem>& items)
    {
        writeLayout(DockLayout(DockSettings {}, items));
        return std::make_unique<DockModel>(DockModel::Services {store(), scheduler, clock, systemDock,
            dialogs, foreground, fileManagerURL, &workspace, &windows, &trash, &sounds});
    }

    void expectWrapperLitByItsChild(const QByteArray& program, const QString& windowClass);

    QTemporaryDir data;
    // Owned here and deleted in TearDown.
    QList<QProcess*> processes;
    // Sessions of programs the Dock itself launched, for which the test has no QProcess.
    QList<pid_t> sessions;
};

// LibreOffice shows Writer and Calc windows from one process: two applications, each lit on its
// pinned tile, each with its own window.
TEST_F(ApplicationsByWindowOnX11, OneProcessWithWindowsOfTwoClassesIsTwoTiles)
{
    moveTo(QPoint(5, 5));
    // The two entries differ in StartupWMClass, which is what can tell windows of one process
    // apart.
    const QString one = writeFile(applications() + QStringLiteral("/app-one.desktop"),
        "[Desktop Entry]\nType=Application\nName=App One\nExec=app-one\nStartupWMClass=AppOne\n");
    const QString two = writeFile(applications() + QStringLiteral("/app-two.desktop"),
        "[Desktop Entry]\nType=Application\nName=App Two\nExec=app-two\nStartupWMClass=AppTwo\n");
    ServerWorkspace server(data.path());
    auto& [managed, workspace, windows] = server;
    const DockItem oneItem = appItem(one);
    const DockItem twoItem = appItem(two);
    auto model = modelOver(workspace, windows, {oneItem, twoItem});
    auto* bar = new DockView(*model);
    const auto dock = showDock(*model, bar);

    auto* program = new QProcess;
    processes << program;
    // One process is given both class names; further down, each window's title is expected to
    // equal its class.
    program->start(
        QStringLiteral(PELVANE_TEST_CLASS_WINDOWS), {QStringLiteral("AppOne"), QStringLiteral("AppTwo")});
    ASSERT_TRUE(program->waitForStarted());
    // Waits for both paths in the same round, as the two windows need not be noticed together.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return model->runningPaths().contains(model->canonical(oneItem.kind.url))
                && model->runningPaths().contains(model->canonical(twoItem.kind.url));
        },
        x11TimeoutMs))
        << "App Two is lit as well as App One";
    const QList<RunningApp> apps = model->runningApps();
    ASSERT_EQ(apps.size(), 2);
    // Both applications carry the same process id, so the id cannot tell them apart; the checks
    // below go by name and window.
    EXPECT_EQ(apps.at(0).pid, qint32(program->processId()));
    EXPECT_EQ(apps.at(1).pid, qint32(program->processId()));
    EXPECT_TRUE(model->unpinnedRunningApps().isEmpty()) << "no tile of its own for either";
    for (const RunningApp& app : apps) {
        SCOPED_TRACE(app.name.toStdString());
        // The one process has two windows, so a choice by process alone would give two here and
        // not one.
        const QList<WindowSystem::Window> own = AppWindows::visible(windows, app);
        ASSERT_EQ(own.size(), 1);
        EXPECT_EQ(own.constFirst().title, app.name == u"App One" ? "AppOne" : "AppTwo");
    }

    // Resting on one tile and then going straight to the other shows each one's window.
    X11WindowCapture capture(windows);
    WindowPreviewController previews(
        *model, [&] { return dock->previewAnchor(); },
        WindowPreviewController::Services {
            &ports.pointer, &windows, &capture, &ports.screens, &ports.panelSystem});
    // Gives an empty list while the panel is hidden or has no row, so the comparison below simply
    // fails until the cards are there.
    const auto shownTitles = [&] {
        QStringList titles;
        if (previews.isPanelVisible() && previews.panel().row())
            for (const PreviewCard* card : previews.panel().row()->cards())
                titles << card->window().title;
        return titles;
    };
    for (const auto& [item, name, title] :
        {std::tuple {oneItem, "App One", "AppOne"}, std::tuple {twoItem, "App Two", "AppTwo"}}) {
        SCOPED_TRACE(name);
        const bool first = item.id == oneItem.id;
        // A pinned tile is found by its item's id, unlike the "running-" tile of an application
        // that is not pinned.
        EntryView* view = bar->entryView(uuidText(item.id));
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                moveTo(view->mapToGlobal(view->rect().center()));
                // Compared by name, since the process id is the same for both tiles.
                return model->hoveredApp().value_or(PreviewTarget {}).name == QLatin1String(name);
            },
            x11TimeoutMs));
        QCoreApplication::processEvents();
        // The first tile opens a hidden panel and waits the show delay. The second is reached
        // while the panel is up, so the shorter path of switching its content applies, with a
        // delay of its own.
        scheduler.advance(first ? WindowPreviewController::showDelay : WindowPreviewController::switchDelay);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return shownTitles() == QStringList {QString::fromLatin1(title)}; }, x11TimeoutMs))
            << shownTitles().join(u',').toStdString();
    }
    moveTo(QPoint(5, 5));
}

// Clicks the pinned entry "Wrapped", whose command is a wrapper script that starts `program` (a shell
// command line) as its child, and checks that the child's window, of class `windowClass`, lights
// that tile, with no tile of the child's own, and that the launch mark ends.
void ApplicationsByWindowOnX11::expectWrapperLitByItsChild(
    const QByteArray& program, const QString& windowClass)
{
    moveTo(QPoint(5, 5));
    // The command is run without exec, so the shell stays as the parent of the program and the
    // window belongs to a process other than the one launched.
    const QString script = writeFile(data.path() + QStringLiteral("/run-program.sh"),
        "#!/bin/sh\n# Starts the program as a child and waits for it, as installers' wrappers do.\n" + program
            + "\n",
        true);
    // The entry has no StartupWMClass and its Exec names the script, so nothing in it matches the
    // window's class. The tile can be lit only through the launch.
    const QString entry = writeFile(applications() + QStringLiteral("/wrapped.desktop"),
        "[Desktop Entry]\nType=Application\nName=Wrapped\nExec=" + script.toUtf8() + "\n");
    ServerWorkspace server(data.path());
    auto& [managed, workspace, windows] = server;
    const DockItem item = appItem(entry);
    auto model = modelOver(workspace, windows, {item});
    auto* bar = new DockView(*model);
    const auto dock = showDock(*model, bar);
    // The key under which the model lists both launching and running applications.
    const QString path = model->canonical(item.kind.url);

    model->open(item);
    // Read with no wait in between: the launch mark has to be set by the time open() returns.
    EXPECT_TRUE(model->launchingPaths().contains(path));
    // The program's window, listed by the window manager.
    std::optional<ManagedWindow> shown;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const ManagedWindow& window : managed.windows()) {
                // The class is that of the child's window, which singles it out from other windows
                // on the server.
                if (window.className == windowClass)
                    shown = window;
            }
            return shown.has_value();
        },
        x11TimeoutMs));
    const pid_t session = ::getsid(shown->pid);
    // Noted before the checks below, since a failed assertion leaves the function and TearDown
    // still has to end the program.
    sessions << session;
    // A process whose parent has ended is commonly handed to process 1, so another parent shows
    // that the wrapper is still there.
    EXPECT_NE(ProcessInfo::parentOf(shown->pid), 1) << "the wrapper waits for its program";

    ASSERT_TRUE(QTest::qWaitFor([&] { return model->runningPaths().contains(path); }, x11TimeoutMs));
    const QList<RunningApp> apps = model->runningApps();
    ASSERT_EQ(apps.size(), 1);
    // The application is known by the process that shows the window, not by the wrapper, yet bears
    // the clicked entry's name.
    EXPECT_EQ(apps.constFirst().pid, shown->pid);
    EXPECT_EQ(apps.constFirst().name, QStringLiteral("Wrapped"));
    EXPECT_TRUE(model->unpinnedRunningApps().isEmpty()) << "no second tile";
    // Checked once without a wait: when the path counts as running, its launch mark must already
    // be gone.
    EXPECT_FALSE(model->launchingPaths().contains(path)) << "the launch mark ends with the window";
}

// A wrapper's child that no installed entry names.
TEST_F(ApplicationsByWindowOnX11, AWrapperScriptsEntryIsLitByItsProgramsWindow)
{
    // The quotes are for the shell in the script, so that a path with spaces stays one word. The
    // data folder holds no entry for this window class.
    expectWrapperLitByItsChild(
        "\"" PELVANE_TEST_WINDOW "\" 300 300 240 160", QStringLiteral("PelvaneTestWindow"));
}

// A wrapper's child whose class names an installed entry (xterm's): the entry clicked is lit, not
// the installed one.
TEST_F(ApplicationsByWindowOnX11, AWrapperOfAnInstalledProgramLightsTheEntryClicked)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xterm")).isEmpty())
        GTEST_SKIP() << "xterm is not installed (scripts/install-deps installs it)";
    // Written before the helper builds its workspace, so the window's class has a rival entry.
    // Were that entry chosen, the application would be named "XTerm" and the checks on "Wrapped"
    // and on a second tile would fail.
    writeFile(applications() + QStringLiteral("/debian-xterm.desktop"),
        "[Desktop Entry]\nType=Application\nName=XTerm\nExec=xterm\nStartupWMClass=XTerm\n");
    // An outline font, so that no core font of the X server is needed.
    expectWrapperLitByItsChild(
        "xterm -fa 'DejaVu Sans Mono' -fs 10 -geometry 40x10+300+300 -e sleep 600", QStringLiteral("XTerm"));
}

} // namespace
} // namespace pelvane::testing
