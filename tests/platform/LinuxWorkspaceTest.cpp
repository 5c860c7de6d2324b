#include "platform/linux/LinuxWorkspace.h"
#include "FakeLinuxSystem.h"
#include "FakeManagedWindows.h"
#include "platform/linux/DesktopOpener.h"
#include "platform/linux/X11WindowSystem.h"
#include "support/Patience.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

using namespace pelvane;

namespace {

using Policy = RunningApplication::ActivationPolicy;

struct Launch {
    QString program;
    QStringList arguments;
    QString workingDirectory;

    friend bool operator==(const Launch&, const Launch&) = default;
};

ManagedWindow window(
    quint32 id, qint32 pid, const QString& className, bool standard = true, bool minimized = false)
{
    ManagedWindow w;
    w.id = id;
    w.pid = pid;
    w.className = className;
    w.instanceName = className.toLower();
    w.isStandard = standard;
    w.inTaskbar = standard;
    w.isMinimized = minimized;
    return w;
}

// A workspace over a fake window manager, /proc and applications folders, whose launches and
// opened URLs are recorded instead of done.
class LinuxWorkspaceTest : public ::testing::Test {
protected:
    LinuxWorkspace& workspace()
    {
        if (!m_workspace) {
            LinuxWorkspace::Environment environment;
            environment.windows = &windows;
            environment.dataFolders = system.dataFolders();
            environment.procRoot = system.proc();
            if (!startsProcesses) {
                environment.launcher = [this](const QString& program, const QStringList& arguments,
                                           const QString& workingDirectory,
                                           const QStringList& variables) -> std::expected<qint64, Error> {
                    launches << Launch {program, arguments, workingDirectory};
                    launchEnvironments << variables;
                    return nextPid;
                };
            }
            if (opener.isEmpty()) {
                environment.urlOpener = [this](const QUrl& url, const std::function<void(bool)>& done) {
                    openedURLs << url;
                    done(handlerStarts);
                };
            } else {
                environment.opener = opener;
                environment.handlerQuery = handlerQuery;
            }
            environment.itemShower = [this](const QString& url, const std::function<void(bool)>& done) {
                shownItems << url;
                done(fileManagerShows);
            };
            environment.language = language;
            m_workspace = std::make_unique<LinuxWorkspace>(environment);
        }
        return *m_workspace;
    }

    // What the completion of the request reported ("ok" or the error), once posted events ran.
    using Request = void (LinuxWorkspace::*)(const QString&, Workspace::Completion);
    QString outcome(Request request, const QString& url)
    {
        QString outcome = QStringLiteral("<not completed>");
        (workspace().*request)(url,
            [&](std::optional<Error> error) { outcome = error ? error->description : QStringLiteral("ok"); });
        QCoreApplication::sendPostedEvents();
        return outcome;
    }
    QString open(const QString& url) { return outcome(&LinuxWorkspace::openApplication, url); }

    FakeLinuxSystem system;
    FakeManagedWindows windows;
    QList<Launch> launches;
    QList<QStringList> launchEnvironments; // what each launch added to the environment
    QList<QUrl> openedURLs;
    QStringList shownItems; // asked of the file manager
    std::expected<qint64, Error> nextPid = 4242;
    bool handlerStarts = true;
    bool startsProcesses = false; // the real launcher instead of the recording one
    bool fileManagerShows = true;
    QString opener; // a desktop opener program to run instead of the recording one
    QString handlerQuery; // with `opener`: the program asked for the folders' application; none asks nothing
    QString language = QStringLiteral("en_US"); // the user's; a new workspace takes it

    // The next workspace() is a new one.
    void renewWorkspace() { m_workspace.reset(); }

private:
    std::unique_ptr<LinuxWorkspace> m_workspace;
};

} // namespace

TEST_F(LinuxWorkspaceTest, ListsOneApplicationPerProcessInTheOrderItsWindowsAppeared)
{
    const QString mailEntry
        = system.writeEntry(QStringLiteral("org.example.Mail.desktop"), "Name=Mail\nIcon=mail\nExec=mail");
    system.addProcess(20, QStringLiteral("/usr/bin/mail"), {QStringLiteral("mail")}, "mail");
    system.addProcess(30, QStringLiteral("/usr/bin/panel"), {QStringLiteral("panel")}, "panel");
    system.addProcess(40, QStringLiteral("/usr/bin/odd"), {QStringLiteral("odd")}, "odd-proc");
    ManagedWindow dialog = window(3, 20, QStringLiteral("org.example.Mail"), false);
    dialog.inTaskbar = true;
    windows.list
        = {window(1, 20, QStringLiteral("org.example.Mail")), window(2, 30, QStringLiteral("Panel"), false),
            dialog, window(4, 0, QStringLiteral("Remote")), window(5, 40, QString())};
    windows.active = 3;

    const QList<RunningApplication> apps = workspace().runningApplications();
    ASSERT_EQ(apps.size(), 3); // the window of no known process is left out
    EXPECT_EQ(apps.at(0),
        (RunningApplication {20, "Mail", fileURL(mailEntry), "mail", Policy::regular, true, true, {20},
            "entry:" + QFileInfo(mailEntry).canonicalFilePath()}));
    // Only a dock window: an accessory, named after its window class, with no entry, known by its
    // class and program; a window that states no class is known by its program.
    EXPECT_EQ(apps.at(1),
        (RunningApplication {30, "Panel", std::nullopt, "", Policy::accessory, false, true, {30},
            "class:Panel\n/usr/bin/panel"}));
    EXPECT_EQ(apps.at(2),
        (RunningApplication {
            40, "odd-proc", std::nullopt, "", Policy::regular, false, true, {40}, "program:/usr/bin/odd"}));
    EXPECT_EQ(workspace().frontmostApplication().value_or(RunningApplication {}).pid, 20);
}

// The application is the desktop entry: its windows are gathered from every process that belongs to
// it, by what the windows say (application id, WM_CLASS against StartupWMClass and the entry's file
// name), else by the program the process runs; without an entry, by the window's class.
TEST_F(LinuxWorkspaceTest, GathersWindowsIntoOneApplicationPerDesktopEntry)
{
    const QString xterm = system.writeEntry(QStringLiteral("debian-xterm.desktop"),
        "Name=XTerm\nExec=xterm\nIcon=mini.xterm\nStartupWMClass=XTerm");
    const QString mail
        = system.writeEntry(QStringLiteral("org.example.Mail.desktop"), "Name=Mail\nExec=mail-client");
    const QString editor
        = system.writeEntry(QStringLiteral("editor.desktop"), "Name=Editor\nExec=/usr/lib/ed/editor");
    system.writeEntry(QStringLiteral("python3.11.desktop"),
        "Name=Python (v3.11)\nExec=/usr/bin/python3.11\nTerminal=true\nNoDisplay=true");
    const QString tool = system.writeFile(QStringLiteral("opt/tool/tool.py"), "#!/usr/bin/python3\n");
    const QString toolEntry
        = system.writeEntry(QStringLiteral("tool.desktop"), "Name=Tool\nExec=python3 " + tool.toUtf8());
    const QString clock = system.writeFile(QStringLiteral("home/clock.py"), "#!/usr/bin/env python3\n");
    const QString other = system.writeFile(QStringLiteral("home/other.py"), "#!/usr/bin/env python3\n");
    const QString home = system.root() + QStringLiteral("/home");

    const QString python = QStringLiteral("/usr/bin/python3.11");
    system.addProcess(10, QStringLiteral("/usr/bin/xterm"), {"xterm"}, "xterm");
    system.addProcess(11, QStringLiteral("/usr/bin/xterm"), {"xterm", "-e", "top"}, "xterm");
    system.addProcess(20, QStringLiteral("/usr/bin/mail-client"), {"mail-client"}, "mail-client");
    system.addProcess(21, QStringLiteral("/usr/lib/mail/composer"), {"composer"}, "composer");
    system.addProcess(30, QStringLiteral("/usr/lib/ed/editor"), {"/usr/lib/ed/editor", "a.txt"}, "editor");
    system.addProcess(40, python, {"python3", "clock.py"}, "python3", home);
    system.addProcess(41, python, {"/usr/bin/python3", clock}, "clock.py");
    system.addProcess(42, python, {"python3", other}, "other.py");
    system.addProcess(43, python, {"python3", tool}, "tool.py");
    system.addProcess(44, python, {"python3", "-m", "idlelib"}, "python3");
    system.addProcess(50, QStringLiteral("/opt/viewer/viewer"), {"viewer", "a.png"}, "viewer");
    system.addProcess(51, QStringLiteral("/opt/viewer/viewer"), {"viewer", "b.png"}, "viewer");

    ManagedWindow composer = window(6, 21, QStringLiteral("Composer"));
    composer.applicationID = QStringLiteral("org.example.Mail");
    ManagedWindow inbox = window(4, 20, QStringLiteral("Mail-client"));
    inbox.applicationID = QStringLiteral("org.example.Mail");
    windows.list = {window(1, 10, QStringLiteral("XTerm")), inbox, window(3, 30, QStringLiteral("Ed")),
        window(2, 11, QStringLiteral("XTerm")), window(5, 40, QStringLiteral("Clock")),
        window(7, 41, QStringLiteral("Clock")), window(8, 42, QStringLiteral("Tk")), composer,
        window(9, 43, QStringLiteral("Tk")), window(10, 44, QStringLiteral("Idle")),
        window(11, 50, QStringLiteral("Viewer")), window(12, 51, QStringLiteral("Viewer"))};

    const struct {
        const char* name;
        QList<qint32> pids;
        std::optional<QString> entry;
    } expected[] = {
        {"XTerm", {10, 11}, xterm}, // by StartupWMClass
        {"Mail", {20, 21}, mail}, // by application id, whatever program shows the window
        {"Editor", {30}, editor}, // an entry without StartupWMClass, by its program
        {"clock.py", {40, 41}, std::nullopt}, // a script with no entry: by the script, not "Python"
        {"other.py", {42}, std::nullopt}, {"Tool", {43}, toolEntry}, // a script with an entry of its own
        {"Idle", {44}, std::nullopt}, // a module the interpreter runs: not the interpreter's prompt
        {"Viewer", {50, 51}, std::nullopt}, // a program no entry names: one application all the same
    };
    const QList<RunningApplication> apps = workspace().runningApplications();
    ASSERT_EQ(apps.size(), std::size(expected));
    QSet<QString> identities;
    for (qsizetype i = 0; i < apps.size(); ++i) {
        const auto& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(apps.at(i).name, QString::fromUtf8(e.name));
        EXPECT_EQ(apps.at(i).pids, e.pids);
        EXPECT_EQ(apps.at(i).pid, e.pids.first());
        if (e.entry)
            EXPECT_TRUE(apps.at(i).bundleURL.value_or(QString()).endsWith(e.entry->section(u'/', -1)));
        else
            EXPECT_EQ(apps.at(i).bundleURL, std::nullopt);
        identities.insert(apps.at(i).identity());
    }
    EXPECT_EQ(identities.size(), apps.size()) << "every application is told apart from the others";
    EXPECT_EQ(apps.at(0).bundleURL, fileURL(xterm));
}

// Each window finds its application on its own: by what it says it is before what was recorded at
// its launch, and by that before its process's command line; without an entry, by its class.
TEST_F(LinuxWorkspaceTest, MatchesEachWindowToItsApplication)
{
    system.writeEntry(QStringLiteral("org.xfce.mousepad.desktop"), "Name=Mousepad\nExec=mousepad %U");
    system.writeEntry(
        QStringLiteral("python3.11.desktop"), "Name=Python (v3.11)\nExec=/usr/bin/python3.11\nTerminal=true");
    system.writeEntry(QStringLiteral("libreoffice-writer.desktop"),
        "Name=Writer\nExec=libreoffice --writer %U\nStartupWMClass=libreoffice-writer");
    system.writeEntry(QStringLiteral("libreoffice-calc.desktop"),
        "Name=Calc\nExec=libreoffice --calc %U\nStartupWMClass=libreoffice-calc");
    system.writeEntry(QStringLiteral("org.example.Notes.desktop"), "Name=Notes\nExec=notes");
    system.writeEntry(QStringLiteral("timer.desktop"), "Name=Timer\nExec=timer\nStartupWMClass=Clock");
    system.writeEntry(QStringLiteral("clock.desktop"), "Name=Clock\nExec=clockd");
    system.writeEntry(QStringLiteral("org.kde.Viewer.desktop"), "Name=KViewer\nExec=kviewer");
    const QString game
        = system.writeEntry(QStringLiteral("game.desktop"), "Name=Game\nExec=/opt/game/run.sh");
    const QString term = system.writeEntry(QStringLiteral("term.desktop"), "Name=Term\nExec=term");
    const QString deploy = system.writeFile(QStringLiteral("home/deploy.sh"), "#!/bin/sh\necho\n");
    const QString python = QStringLiteral("/usr/bin/python3.11");
    const QString java = QStringLiteral("/usr/lib/jvm/java-17/bin/java");

    system.addProcess(10, QStringLiteral("/usr/bin/mousepad"), {"mousepad", deploy}, "mousepad");
    system.addProcess(
        20, QStringLiteral("/usr/lib/libreoffice/program/soffice.bin"), {"soffice.bin"}, "soffice.bin");
    system.addProcess(30, python, {"python3", "-c", "import foo"}, "python3");
    system.addProcess(31, python, {"python3", "-c", "import bar"}, "python3");
    system.addProcess(40, java, {"java", "-jar", "a.jar"}, "java");
    system.addProcess(41, java, {"java", "-cp", "b", "Main"}, "java");
    // A wrapper script that another launcher started for its entry, and the program it runs.
    const QStringList gameLaunch {"GIO_LAUNCHED_DESKTOP_FILE=" + game, "GIO_LAUNCHED_DESKTOP_FILE_PID=49"};
    system.addProcess(49, QStringLiteral("/usr/bin/dash"), {"/bin/sh", "/opt/game/run.sh"}, "sh");
    system.setEnvironment(49, gameLaunch);
    system.addProcess(50, QStringLiteral("/opt/game/game.bin"), {"/opt/game/game.bin"}, "game.bin");
    system.setParent(50, 49);
    system.setEnvironment(50, gameLaunch);
    // A terminal launched for its entry, and a program started in it: that is no launch of the
    // terminal's entry, whatever it inherited.
    const QStringList termLaunch {"GIO_LAUNCHED_DESKTOP_FILE=" + term, "GIO_LAUNCHED_DESKTOP_FILE_PID=60"};
    system.addProcess(60, QStringLiteral("/usr/bin/term"), {"term"}, "term");
    system.setEnvironment(60, termLaunch);
    system.addProcess(61, QStringLiteral("/usr/bin/bash"), {"bash"}, "bash");
    system.setParent(61, 60);
    system.setEnvironment(61, termLaunch);
    system.addProcess(62, python, {"python3", "-c", "import loose"}, "python3");
    system.setParent(62, 61);
    system.setEnvironment(62, termLaunch);
    for (qint32 pid : {70, 71, 72, 80})
        system.addProcess(pid, QStringLiteral("/usr/bin/something"), {"something"}, "something");
    // Two scripts whose toolkit gives both windows its own class, and a second process of the first.
    const QString home = system.root() + QStringLiteral("/home");
    const QString draw = system.writeFile(QStringLiteral("home/draw.py"), "import tkinter\n");
    system.writeFile(QStringLiteral("home/paint.py"), "import tkinter\n");
    system.addProcess(90, python, {"python3", "draw.py"}, "python3", home);
    system.addProcess(91, python, {"python3", "paint.py"}, "python3", home);
    system.addProcess(92, python, {"/usr/bin/python3", draw}, "python3");
    // Wrappers this Dock launched: a script whose child is a program with an entry of its own, and
    // a user's entry that starts an installed program with other arguments; then the same programs
    // started elsewhere.
    system.writeEntry(QStringLiteral("debian-xterm.desktop"), "Name=XTerm\nExec=xterm\nStartupWMClass=XTerm");
    system.writeEntry(
        QStringLiteral("browser.desktop"), "Name=Browser\nExec=browser %u\nStartupWMClass=Browser");
    const QString wrapped = system.writeEntry(QStringLiteral("wrapped-term.desktop"),
        "Name=Wrapped Term\nExec=" + home.toUtf8() + "/term.sh", true);
    const QString privateBrowser = system.writeEntry(
        QStringLiteral("private.desktop"), "Name=Private Browser\nExec=browser --private-window", true);
    system.addProcess(100, QStringLiteral("/usr/bin/dash"), {"/bin/sh", home + "/term.sh"}, "sh");
    system.addProcess(101, QStringLiteral("/usr/bin/xterm"), {"xterm"}, "xterm");
    system.setParent(101, 100);
    system.addProcess(102, QStringLiteral("/usr/bin/xterm"), {"xterm"}, "xterm");
    system.addProcess(110, QStringLiteral("/usr/bin/browser"), {"browser", "--private-window"}, "browser");
    system.addProcess(111, QStringLiteral("/usr/bin/browser"), {"browser"}, "browser");
    nextPid = 100;
    ASSERT_EQ(open(fileURL(wrapped)), "ok");
    nextPid = 110;
    ASSERT_EQ(open(fileURL(privateBrowser)), "ok");
    // A script its entry names by its full path, run by a path relative to the folder it runs in.
    const QString toolScript = system.writeFile(QStringLiteral("tools/tool.py"), "#!/usr/bin/python3\n");
    const QString tools = system.root() + QStringLiteral("/tools");
    system.writeEntry(QStringLiteral("tool.desktop"), "Name=Tool\nExec=python3 " + toolScript.toUtf8());
    system.addProcess(120, python, {"python3", "tool.py"}, "python3", tools);
    system.addProcess(121, python, {"/usr/bin/python3", "./tool.py"}, "tool.py", tools);
    // The file manager that draws the desktop shows a folder opened from outside the Dock, and a
    // second one started by another launcher for its own entry; the desktop opens folders with a
    // handler entry that starts it.
    const QString caja = system.writeEntry(QStringLiteral("caja.desktop"), "Name=Caja\nExec=caja %U");
    const QString handler = system.writeEntry(QStringLiteral("caja-folder-handler.desktop"),
        "Name=Open Folder\nExec=caja --no-desktop %U\nNoDisplay=true");
    workspace().setFileManager(fileURL(handler));
    system.addProcess(130, QStringLiteral("/usr/bin/caja"), {"caja", "--force-desktop"}, "caja");
    system.addProcess(131, QStringLiteral("/usr/bin/caja"), {"caja", "/tmp"}, "caja");
    system.setEnvironment(131, {"GIO_LAUNCHED_DESKTOP_FILE=" + caja, "GIO_LAUNCHED_DESKTOP_FILE_PID=131"});

    QList<ManagedWindow> list {window(1, 10, QStringLiteral("Mousepad")),
        window(2, 20, QStringLiteral("libreoffice-writer")),
        window(3, 20, QStringLiteral("libreoffice-calc")), window(4, 30, QStringLiteral("FooTool")),
        window(5, 31, QStringLiteral("BarTool")), window(6, 40, QStringLiteral("a-App")),
        window(7, 41, QStringLiteral("b-Main")), window(8, 50, QStringLiteral("GameBin")),
        window(9, 60, QStringLiteral("Term")), window(10, 62, QStringLiteral("Loose")),
        window(11, 70, QStringLiteral("Mousepad")), window(12, 71, QStringLiteral("Clock")),
        window(13, 72, QStringLiteral("Something")), window(14, 80, QStringLiteral("Caja"), false),
        window(15, 90, QStringLiteral("Tk")), window(16, 91, QStringLiteral("Tk")),
        window(17, 92, QStringLiteral("Tk")), window(18, 101, QStringLiteral("XTerm")),
        window(19, 102, QStringLiteral("XTerm")), window(20, 110, QStringLiteral("Browser")),
        window(21, 111, QStringLiteral("Browser")), window(22, 120, QStringLiteral("Tk")),
        window(23, 121, QStringLiteral("Tk")), window(24, 130, QStringLiteral("Caja"), false),
        window(25, 130, QStringLiteral("Caja")), window(26, 131, QStringLiteral("Caja"))};
    list[10].applicationID = QStringLiteral("org.example.Notes");
    list[12].desktopFile = QStringLiteral("org.kde.Viewer");
    list[13].isDesktop = true;
    list[23].isDesktop = true;
    windows.setList(list);

    const struct {
        const char* name;
        QList<qint32> pids;
        const char* entry; // the desktop file's name; empty: none
        QList<quint64> ownWindows = {};
    } expected[] = {
        {"Mousepad", {10}, "org.xfce.mousepad.desktop"}, // an editor opened on a script stays the editor
        {"Writer", {20}, "libreoffice-writer.desktop", {2}}, // one process showing two applications
        {"Calc", {20}, "libreoffice-calc.desktop", {3}}, {"FooTool", {30}, ""},
        {"BarTool", {31}, ""}, // two programs of one interpreter, not its prompt
        {"a-App", {40}, ""}, {"b-Main", {41}, ""}, // two programs of one runtime
        {"Game", {50}, "game.desktop"}, // the child of a wrapper launched for an entry
        {"Term", {60}, "term.desktop"}, {"Loose", {62}, ""},
        {"Notes", {70}, "org.example.Notes.desktop"}, // its application id before its class
        {"Timer", {71}, "timer.desktop"}, // StartupWMClass before an entry's name
        {"KViewer", {72}, "org.kde.Viewer.desktop"}, // the desktop file a KDE window names
        // The desktop drawn by a file manager makes no application.
        {"draw.py", {90, 92}, ""}, // one class, two scripts: two applications, each with its processes
        {"paint.py", {91}, ""},
        {"Wrapped Term", {101}, "wrapped-term.desktop"}, // launched here: the entry clicked, not XTerm's
        {"XTerm", {102}, "debian-xterm.desktop"}, // the same program started elsewhere: by its class
        {"Private Browser", {110}, "private.desktop"}, {"Browser", {111}, "browser.desktop"},
        {"Tool", {120, 121}, "tool.desktop"}, // a relative path, in the folder it runs in
        {"Caja", {130, 131}, "caja-folder-handler.desktop"}, // the file manager's: the folder application
    };
    const QList<RunningApplication> apps = workspace().runningApplications();
    ASSERT_EQ(apps.size(), std::size(expected));
    for (qsizetype i = 0; i < apps.size(); ++i) {
        const auto& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(apps.at(i).name, QString::fromUtf8(e.name));
        EXPECT_EQ(apps.at(i).pids, e.pids);
        EXPECT_EQ(apps.at(i).windows, e.ownWindows);
        if (*e.entry)
            EXPECT_TRUE(apps.at(i).bundleURL.value_or(QString()).endsWith(u'/' + QString::fromUtf8(e.entry)))
                << apps.at(i).bundleURL.value_or(QString()).toStdString();
        else
            EXPECT_EQ(apps.at(i).bundleURL, std::nullopt);
    }
}

// A window is matched when it appears or what it says of itself changes, not again at every change
// of the window list.
TEST_F(LinuxWorkspaceTest, MatchesAWindowOnceUntilItsClassChanges)
{
    system.writeEntry(QStringLiteral("viewer.desktop"), "Name=Viewer\nExec=/opt/viewer/viewer");
    system.addProcess(10, QStringLiteral("/opt/viewer/viewer"), {"viewer"}, "viewer");
    windows.list = {window(1, 10, QStringLiteral("View"))};
    ASSERT_EQ(workspace().runningApplications().value(0).name, "Viewer");

    // Its process can no longer be read: the window keeps what it was matched to.
    QDir(system.proc() + QStringLiteral("/10")).removeRecursively();
    windows.setList({window(1, 10, QStringLiteral("View")), window(2, 30, QStringLiteral("Other"))});
    QStringList names;
    for (const RunningApplication& app : workspace().runningApplications())
        names << app.name;
    EXPECT_EQ(names, QStringList({"Viewer", "Other"}));

    windows.setList({window(1, 10, QStringLiteral("Renamed")), window(2, 30, QStringLiteral("Other"))});
    names.clear();
    for (const RunningApplication& app : workspace().runningApplications())
        names << app.name;
    EXPECT_EQ(names, QStringList({"Renamed", "Other"}));
}

// What the Dock starts carries the desktop's launch record; a window of the program a wrapper
// script starts belongs to the entry launched, also once the wrapper is gone, by the startup id.
TEST_F(LinuxWorkspaceTest, AWindowOfAProgramAWrapperStartedBelongsToTheEntryLaunched)
{
    const QString ide = system.writeEntry(QStringLiteral("ide.desktop"), "Name=IDE\nExec=/opt/ide/ide.sh");
    ASSERT_EQ(open(fileURL(ide)), "ok");
    ASSERT_EQ(launchEnvironments.size(), 1);
    const QStringList& variables = launchEnvironments.constFirst();
    EXPECT_TRUE(variables.contains("GIO_LAUNCHED_DESKTOP_FILE=" + ide)) << variables.join(u' ').toStdString();
    const QString startup = variables.filter(QStringLiteral("DESKTOP_STARTUP_ID=")).value(0).section(u'=', 1);
    EXPECT_FALSE(startup.isEmpty());
    EXPECT_FALSE(startup.contains(QStringLiteral("_TIME")))
        << "a time the Dock made up would keep the focus away";

    system.addProcess(4242, QStringLiteral("/usr/bin/dash"), {"/bin/sh", "/opt/ide/ide.sh"}, "sh");
    system.addProcess(4243, QStringLiteral("/opt/ide/bin/ide"), {"/opt/ide/bin/ide"}, "ide");
    system.setParent(4243, 4242);
    windows.setList({window(1, 4243, QStringLiteral("IdeMain"))});
    QList<RunningApplication> apps = workspace().runningApplications();
    ASSERT_EQ(apps.size(), 1);
    EXPECT_EQ(apps.constFirst().bundleURL, fileURL(ide));
    EXPECT_EQ(apps.constFirst().name, "IDE");

    // The wrapper ended; a helper its program started shows a window, and another program its
    // startup id reached by no descent (a reused pid would not do).
    QDir(system.proc() + QStringLiteral("/4242")).removeRecursively();
    system.addProcess(4250, QStringLiteral("/opt/ide/bin/helper"), {"helper"}, "helper");
    system.setParent(4250, 1);
    system.setEnvironment(4250, {"DESKTOP_STARTUP_ID=" + startup});
    system.addProcess(4260, QStringLiteral("/usr/bin/other"), {"other"}, "other");
    ManagedWindow shown = window(3, 4260, QStringLiteral("Other"));
    shown.startupID = QStringLiteral("someone-else-1");
    windows.setList(
        {window(1, 4243, QStringLiteral("IdeMain")), window(2, 4250, QStringLiteral("IdeHelper")), shown});
    apps = workspace().runningApplications();
    ASSERT_EQ(apps.size(), 2);
    EXPECT_EQ(apps.at(0).pids, QList<qint32>({4243, 4250}));
    EXPECT_EQ(apps.at(1).name, "Other");
}

// The desktop opens folders with a handler entry that starts its file manager (MATE's with Caja, which
// also draws the desktop): every window of that program is the folder application's, whether the
// Dock opened it or not, before or after the Dock's first click, however long after.
TEST_F(LinuxWorkspaceTest, EveryWindowOfTheFileManagerIsTheFolderApplications)
{
    const QString caja = system.writeEntry(QStringLiteral("caja.desktop"), "Name=Caja\nExec=caja %U");
    const QString handler = system.writeEntry(QStringLiteral("caja-folder-handler.desktop"),
        "Name=Open Folder\nExec=caja --no-desktop %U\nNoDisplay=true");
    system.addProcess(200, QStringLiteral("/usr/bin/caja"), {"caja", "--force-desktop"}, "caja");
    ManagedWindow desktop = window(1, 200, QStringLiteral("Caja"), false);
    desktop.isDesktop = true;
    windows.list = {desktop, window(2, 200, QStringLiteral("Caja"))};
    // Without a file manager named, the window is Caja's own.
    ASSERT_EQ(workspace().runningApplications().size(), 1);
    EXPECT_EQ(workspace().runningApplications().constFirst().bundleURL, fileURL(caja));

    QStringList launched;
    QObject::connect(&workspace(), &Workspace::didLaunchApplication,
        [&](const RunningApplication& a) { launched << a.bundleURL.value_or(QString()); });
    workspace().setFileManager(fileURL(handler));
    const auto bundles = [&] {
        QStringList result;
        for (const RunningApplication& app : workspace().runningApplications())
            result << app.bundleURL.value_or(QString());
        return result;
    };
    EXPECT_EQ(bundles(), QStringList({fileURL(handler)}));
    EXPECT_EQ(launched, QStringList({fileURL(handler)})) << "a window already open is told at once";

    windows.setList({desktop});
    EXPECT_TRUE(bundles().isEmpty()); // the desktop alone makes nothing run
    ASSERT_EQ(open(fileURL(handler)), "ok"); // hands its folder to the running Caja and ends
    windows.setList({desktop, window(3, 200, QStringLiteral("Caja"))});
    EXPECT_EQ(bundles(), QStringList({fileURL(handler)}));
    // A folder opened from the desktop or a panel: the same application, never a second one.
    windows.setList(
        {desktop, window(3, 200, QStringLiteral("Caja")), window(4, 200, QStringLiteral("Caja"))});
    const QList<RunningApplication> apps = workspace().runningApplications();
    ASSERT_EQ(apps.size(), 1);
    EXPECT_EQ(apps.constFirst().bundleURL, fileURL(handler));
    EXPECT_EQ(apps.constFirst().name, "Caja");
    EXPECT_EQ(apps.constFirst().pids, QList<qint32>({200}));
}

// Writer and Calc both start LibreOffice, whose one process shows the windows of both: a window that
// names its entry by StartupWMClass is that entry's, whichever of them the process was launched for.
TEST_F(LinuxWorkspaceTest, ALaunchOfOneEntryDoesNotStandForAnotherThatItsWindowNames)
{
    const QString writer = system.writeEntry(
        QStringLiteral("writer.desktop"), "Name=Writer\nExec=office --writer\nStartupWMClass=office-writer");
    const QString calc = system.writeEntry(
        QStringLiteral("calc.desktop"), "Name=Calc\nExec=office --calc\nStartupWMClass=office-calc");
    ASSERT_EQ(open(fileURL(writer)), "ok");
    system.addProcess(
        4242, QStringLiteral("/usr/lib/office/office.bin"), {"office.bin", "--writer"}, "office.bin");
    windows.setList({window(1, 4242, QStringLiteral("office-writer"))});
    nextPid = 4243; // hands its document to the running process and ends
    ASSERT_EQ(open(fileURL(calc)), "ok");
    windows.setList(
        {window(1, 4242, QStringLiteral("office-writer")), window(2, 4242, QStringLiteral("office-calc"))});

    const QList<RunningApplication> apps = workspace().runningApplications();
    ASSERT_EQ(apps.size(), 2);
    EXPECT_EQ(apps.at(0).bundleURL, fileURL(writer));
    EXPECT_EQ(apps.at(1).bundleURL, fileURL(calc));
}

// One process showing two applications: each request acts on the windows of the application it
// names, and a quit leaves the other application's windows open.
TEST_F(LinuxWorkspaceTest, ActsOnTheOwnWindowsOfAnApplicationThatSharesItsProcess)
{
    system.writeEntry(
        QStringLiteral("writer.desktop"), "Name=Writer\nExec=office --writer\nStartupWMClass=office-writer");
    system.writeEntry(
        QStringLiteral("calc.desktop"), "Name=Calc\nExec=office --calc\nStartupWMClass=office-calc");
    windows.list = {window(1, 20, QStringLiteral("office-writer")),
        window(2, 20, QStringLiteral("office-calc")), window(3, 20, QStringLiteral("office-writer"))};
    windows.stacking = {3, 1, 2};
    windows.active = 2;
    const QList<RunningApplication> apps = workspace().runningApplications();
    ASSERT_EQ(apps.size(), 2);
    const RunningApplication& writer = apps.at(0);
    const RunningApplication& calc = apps.at(1);
    EXPECT_EQ(writer.windows, QList<quint64>({1, 3}));
    EXPECT_FALSE(writer.isFrontmost);
    EXPECT_TRUE(calc.isFrontmost);

    EXPECT_TRUE(workspace().activate(20, writer.identity()));
    EXPECT_EQ(windows.activated, QList<quint32>({1}));
    EXPECT_TRUE(workspace().hide(20, calc.identity()));
    EXPECT_EQ(windows.minimized, QList<quint32>({2}));
    EXPECT_TRUE(workspace().terminate(20, writer.identity()));
    EXPECT_EQ(windows.closed, QList<quint32>({1, 3}));
    // Named by its process alone: the first application of it.
    windows.activated.clear();
    EXPECT_TRUE(workspace().activate(20));
    EXPECT_EQ(windows.activated, QList<quint32>({1}));
}

// Two programs whose toolkit gave their windows the same class are two applications: a quit of one
// closes its windows only, and the other program's unsaved work stays open.
TEST_F(LinuxWorkspaceTest, AQuitOfOneProgramOfAToolkitsClassLeavesTheOtherOpen)
{
    const QString home = system.root() + QStringLiteral("/home");
    system.writeFile(QStringLiteral("home/notes.py"), "import tkinter\n");
    system.writeFile(QStringLiteral("home/sketch.py"), "import tkinter\n");
    system.addProcess(10, QStringLiteral("/usr/bin/python3.11"), {"python3", "notes.py"}, "python3", home);
    system.addProcess(11, QStringLiteral("/usr/bin/python3.11"), {"python3", "sketch.py"}, "python3", home);
    windows.list = {window(1, 10, QStringLiteral("Tk")), window(2, 11, QStringLiteral("Tk")),
        window(3, 10, QStringLiteral("Tk"))};
    const QList<RunningApplication> apps = workspace().runningApplications();
    ASSERT_EQ(apps.size(), 2);
    EXPECT_EQ(apps.at(0).name, "notes.py");
    EXPECT_EQ(apps.at(1).name, "sketch.py");

    EXPECT_TRUE(workspace().terminate(apps.at(0).pid, apps.at(0).identity()));
    EXPECT_EQ(windows.closed, QList<quint32>({1, 3}));
    EXPECT_TRUE(workspace().activate(apps.at(1).pid, apps.at(1).identity()));
    EXPECT_EQ(windows.activated, QList<quint32>({2}));
}

// A program that starts a process per window: another window of it, from another process, is no
// launch; its first process closing while another runs is no quit.
TEST_F(LinuxWorkspaceTest, AProcessJoiningOrLeavingAnApplicationIsNoLaunchOrQuit)
{
    system.writeEntry(QStringLiteral("debian-xterm.desktop"), "Name=XTerm\nExec=xterm\nStartupWMClass=XTerm");
    windows.list = {window(1, 10, QStringLiteral("XTerm"))};
    windows.active = 1;
    QStringList told;
    const auto record = [&](const char* what) {
        return [&told, what](const RunningApplication& a) {
            QStringList pids;
            for (qint32 pid : a.pids)
                pids << QString::number(pid);
            told << QString::fromUtf8(what) + u' ' + pids.join(u',');
        };
    };
    QObject::connect(&workspace(), &Workspace::didLaunchApplication, record("launch"));
    QObject::connect(&workspace(), &Workspace::didTerminateApplication, record("quit"));
    QObject::connect(&workspace(), &Workspace::didActivateApplication, record("activate"));
    QObject::connect(&workspace(), &Workspace::didChangeProcesses, record("processes"));

    windows.setList({window(1, 10, QStringLiteral("XTerm")), window(2, 11, QStringLiteral("XTerm"))});
    windows.setActive(2); // the other process's window: the same application stays in front
    windows.setList({window(2, 11, QStringLiteral("XTerm"))});
    windows.setList({window(2, 11, QStringLiteral("XTerm")), window(3, 30, QStringLiteral("Other"))});
    windows.setActive(3);
    windows.setList({window(3, 30, QStringLiteral("Other"))});

    EXPECT_EQ(told, QStringList({"processes 10,11", "processes 11", "launch 30", "activate 30", "quit 11"}));
}

TEST_F(LinuxWorkspaceTest, ActivatesHidesAndQuitsEveryProcessOfAnApplication)
{
    system.writeEntry(QStringLiteral("debian-xterm.desktop"), "Name=XTerm\nExec=xterm\nStartupWMClass=XTerm");
    ManagedWindow dialog = window(3, 11, QStringLiteral("XTerm"), false);
    dialog.inTaskbar = true;
    windows.list = {window(1, 10, QStringLiteral("XTerm")), window(2, 11, QStringLiteral("XTerm")), dialog,
        window(4, 30, QStringLiteral("Other"))};
    windows.stacking = {1, 4, 3, 2}; // the second process's window is above the first's

    for (const qint32 pid : {10, 11}) {
        SCOPED_TRACE(pid);
        windows.activated.clear();
        windows.minimized.clear();
        windows.closed.clear();
        EXPECT_TRUE(workspace().activate(pid));
        EXPECT_EQ(windows.activated, QList<quint32>({2})); // the application's top window, of either process
        EXPECT_TRUE(workspace().hide(pid));
        EXPECT_EQ(windows.minimized, QList<quint32>({1, 2, 3}));
        EXPECT_TRUE(workspace().terminate(pid));
        EXPECT_EQ(windows.closed, QList<quint32>({1, 2})); // each process's documents
    }
}

TEST_F(LinuxWorkspaceTest, AnnouncesLaunchesQuitsAndActivationsWhenTheyHappen)
{
    windows.list = {window(1, 20, QStringLiteral("A"))};
    windows.active = 1;
    QList<qint32> launched, terminated, activated;
    QObject::connect(&workspace(), &Workspace::didLaunchApplication,
        [&](const RunningApplication& a) { launched << a.pid; });
    QObject::connect(&workspace(), &Workspace::didTerminateApplication,
        [&](const RunningApplication& a) { terminated << a.pid; });
    QObject::connect(&workspace(), &Workspace::didActivateApplication,
        [&](const RunningApplication& a) { activated << a.pid; });

    windows.setList({window(1, 20, QStringLiteral("A")), window(2, 30, QStringLiteral("B"))});
    windows.setActive(2);
    windows.setList({window(1, 20, QStringLiteral("A")), window(2, 30, QStringLiteral("B")),
        window(3, 30, QStringLiteral("B"))});
    windows.setActive(3); // another window of the application already in front
    windows.setList({window(2, 30, QStringLiteral("B")), window(3, 30, QStringLiteral("B"))});
    windows.setActive(0);

    EXPECT_EQ(launched, QList<qint32>({30}));
    EXPECT_EQ(terminated, QList<qint32>({20}));
    EXPECT_EQ(activated, QList<qint32>({30}));
}

TEST_F(LinuxWorkspaceTest, TheDocksOwnWindowsMakeNoApplication)
{
    ManagedWindow ownDialog = window(1, 20, QStringLiteral("pelvane"), false);
    ownDialog.inTaskbar = true;
    ownDialog.isOwn = true;
    ManagedWindow ownPanel = window(2, 20, QStringLiteral("pelvane"), false);
    ownPanel.isOwn = true;
    windows.list = {ownDialog, ownPanel, window(3, 30, QStringLiteral("Editor"))};
    windows.active = 1;

    const QList<RunningApplication> apps = workspace().runningApplications();
    ASSERT_EQ(apps.size(), 1);
    EXPECT_EQ(apps.first().pid, 30);
    EXPECT_EQ(workspace().frontmostApplication(), std::nullopt);
}

TEST_F(LinuxWorkspaceTest, AnnouncesAnApplicationThatLosesOrRegainsItsTaskBarWindows)
{
    const ManagedWindow palette = window(2, 20, QStringLiteral("A"), false);
    windows.list = {window(1, 20, QStringLiteral("A")), palette};
    QList<RunningApplication::ActivationPolicy> changes;
    int launchesAndQuits = 0;
    QObject::connect(&workspace(), &Workspace::didChangeActivationPolicy,
        [&](const RunningApplication& a) { changes << a.activationPolicy; });
    QObject::connect(&workspace(), &Workspace::didLaunchApplication, [&] { ++launchesAndQuits; });
    QObject::connect(&workspace(), &Workspace::didTerminateApplication, [&] { ++launchesAndQuits; });

    windows.setList({palette}); // its main window closed; the palette stays
    windows.setList({palette}); // nothing changed
    windows.setList({palette, window(3, 20, QStringLiteral("A"))});

    EXPECT_EQ(changes, QList<RunningApplication::ActivationPolicy>({Policy::accessory, Policy::regular}));
    EXPECT_EQ(launchesAndQuits, 0);
}

TEST_F(LinuxWorkspaceTest, LaunchesADesktopEntryByItsCommandWithoutAShell)
{
    // Pinned from somewhere outside the applications folders, as a user may do.
    const QString entry = system.writeDesktopFile(system.root() + QStringLiteral("/Desktop/editor.desktop"),
        R"keys(Name=Editor
Exec=/usr/bin/editor --new-window "a; rm -rf ~" "$(id)" x&&y %U
Path=/srv/work)keys");

    EXPECT_EQ(open(fileURL(entry)), "ok");
    EXPECT_EQ(launches,
        QList<Launch>({{"/usr/bin/editor", {"--new-window", "a; rm -rf ~", "$(id)", "x&&y"}, "/srv/work"}}));

    // Once its window shows, the process is known by the entry it was started from.
    system.addProcess(4242, QStringLiteral("/usr/bin/editor"), {QStringLiteral("/usr/bin/editor")}, "editor");
    windows.setList({window(7, 4242, QStringLiteral("Editor"))});
    const auto apps = workspace().runningApplications();
    ASSERT_EQ(apps.size(), 1);
    EXPECT_EQ(apps.constFirst().bundleURL, fileURL(entry));
    EXPECT_EQ(apps.constFirst().name, "Editor");
}

TEST_F(LinuxWorkspaceTest, BringsARunningApplicationForwardInsteadOfStartingAnother)
{
    const QString entry
        = system.writeEntry(QStringLiteral("mail.desktop"), "Name=Mail\nExec=mail\nStartupWMClass=Mail");
    const QString link = system.root() + QStringLiteral("/mail-link.desktop");
    ASSERT_TRUE(QFile::link(entry, link));
    system.addProcess(20, QStringLiteral("/usr/bin/mail"), {QStringLiteral("mail")}, "mail");
    windows.list = {window(1, 20, QStringLiteral("Mail")), window(2, 20, QStringLiteral("Mail"), true, true),
        window(3, 20, QStringLiteral("Mail"))};
    windows.stacking = {3, 1, 2}; // bottom to top: 2 is on top but minimized

    for (const QString& url : {fileURL(entry), fileURL(link), fileURL(entry) + u'/'}) {
        SCOPED_TRACE(url.toStdString());
        windows.activated.clear();
        EXPECT_EQ(open(url), "ok");
        EXPECT_TRUE(launches.isEmpty());
        EXPECT_EQ(windows.activated, QList<quint32>({1}));
    }

    windows.refusesRequests = true;
    EXPECT_EQ(open(fileURL(entry)), entry + QStringLiteral(" runs but could not be brought forward"));
    EXPECT_TRUE(launches.isEmpty()) << "not started a second time";
}

TEST_F(LinuxWorkspaceTest, AnApplicationBundlePathStandsForTheEntryOfThatName)
{
    const QString calculator = system.writeEntry(
        QStringLiteral("org.gnome.Calculator.desktop"), "Name=Calculator\nExec=gnome-calculator");
    // What is shown for a bundle is the entry that starts: found by the same rule.
    const struct {
        QString url;
        std::optional<QString> file;
    } files[] = {
        {QStringLiteral("file:///Applications/Calculator.app/"), fileURL(calculator)},
        {QStringLiteral("file:///Applications/calculator.app"), fileURL(calculator)},
        {QStringLiteral("file:///Applications/Safari.app"), std::nullopt},
        {fileURL(calculator), fileURL(calculator)},
        {QStringLiteral("file:///opt/notes.txt"), QStringLiteral("file:///opt/notes.txt")},
    };
    for (const auto& c : files) {
        SCOPED_TRACE(c.url.toStdString());
        EXPECT_EQ(workspace().applicationFile(c.url), c.file);
    }
    EXPECT_EQ(open(QStringLiteral("file:///Applications/Calculator.app/")), "ok");
    EXPECT_EQ(launches, QList<Launch>({{"gnome-calculator", {}, ""}}));

    // The pinned bundle path is what the launched process is known by, so the item shows it running.
    system.addProcess(
        4242, QStringLiteral("/usr/bin/gnome-calculator"), {QStringLiteral("gnome-calculator")}, "calc");
    windows.setList({window(9, 4242, QStringLiteral("gnome-calculator"))});
    ASSERT_EQ(workspace().runningApplications().size(), 1);
    EXPECT_EQ(
        workspace().runningApplications().constFirst().bundleURL, "file:///Applications/Calculator.app");

    // Opened again: already running.
    launches.clear();
    EXPECT_EQ(open(QStringLiteral("file:///Applications/Calculator.app/")), "ok");
    EXPECT_TRUE(launches.isEmpty());
    EXPECT_EQ(windows.activated, QList<quint32>({9}));
}

// A desktop entry's application goes by the entry's Name in the user's language, and so does a bundle
// path that stands for an entry; one that stands for none, and an entry that cannot be read, go by
// their file names (none here).
TEST_F(LinuxWorkspaceTest, NamesADesktopEntrysApplicationInTheUsersLanguage)
{
    const QString files = system.writeEntry(
        QStringLiteral("org.gnome.Nautilus.desktop"), "Name=Files\nName[de]=Dateien\nExec=nautilus");
    const QString unnamed = system.writeEntry(QStringLiteral("unnamed.desktop"), "Exec=tool");
    const QLocale before;
    const struct {
        const char* locale;
        QString url;
        std::optional<QString> name;
    } cases[] = {
        {"en_US", fileURL(files), QStringLiteral("Files")},
        {"de_DE", fileURL(files), QStringLiteral("Dateien")},
        {"de_AT", fileURL(files), QStringLiteral("Dateien")},
        {"de_DE", fileURL(unnamed), std::nullopt},
        {"de_DE", fileURL(system.dataFolders().first() + QStringLiteral("/applications/gone.desktop")),
            std::nullopt},
        {"en_US", QStringLiteral("file:///Applications/Files.app"), QStringLiteral("Files")},
        {"de_DE", QStringLiteral("file:///Applications/Files.app/"), QStringLiteral("Dateien")},
        {"de_DE", QStringLiteral("file:///Applications/Safari.app"), std::nullopt},
        {"en_US", QStringLiteral("https://example.org/files.desktop"), std::nullopt},
    };
    // The interface runs in German throughout: the names follow the user's language all the same.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.url.toStdString());
        language = QString::fromLatin1(c.locale);
        renewWorkspace();
        EXPECT_EQ(workspace().applicationName(c.url), c.name);
    }
    QLocale::setDefault(before);
}

TEST_F(LinuxWorkspaceTest, RefusesWhatIsNoStartableApplication)
{
    const QString notes = system.root() + QStringLiteral("/notes.txt");
    const QString link
        = system.writeEntry(QStringLiteral("web.desktop"), "Type=Link\nURL=https://example.org");
    const QString hidden = system.writeEntry(QStringLiteral("gone.desktop"), "Exec=gone\nHidden=true");
    const QString broken = system.writeEntry(QStringLiteral("broken.desktop"), "Exec=app \"unterminated");
    const QString onlyCodes = system.writeEntry(QStringLiteral("codes.desktop"), "Exec=%U");
    const QString fine = system.writeEntry(QStringLiteral("fine.desktop"), "Exec=fine");
    const QString cases[] = {
        fileURL(notes),
        fileURL(system.root() + QStringLiteral("/missing.desktop")),
        fileURL(link),
        fileURL(hidden),
        fileURL(broken),
        fileURL(onlyCodes),
        QStringLiteral("file:///Applications/Safari.app"),
        QStringLiteral("https://example.org/fine.desktop"),
    };
    for (const QString& url : cases) {
        SCOPED_TRACE(url.toStdString());
        const QString outcome = open(url);
        EXPECT_NE(outcome, "ok");
        EXPECT_NE(outcome, "<not completed>");
    }
    EXPECT_TRUE(launches.isEmpty());

    nextPid = std::unexpected(Error {QStringLiteral("execv: No such file or directory")});
    EXPECT_EQ(open(fileURL(fine)), "could not start fine: execv: No such file or directory");
}

TEST_F(LinuxWorkspaceTest, SaysWhyAProgramCouldNotBeStarted)
{
    startsProcesses = true;
    const QString missingProgram = system.root() + QStringLiteral("/bin/no-such-program");
    const QString noProgram
        = system.writeEntry(QStringLiteral("missing.desktop"), "Exec=" + missingProgram.toUtf8());
    const QString noFolder = system.writeEntry(
        QStringLiteral("nowhere.desktop"), "Exec=true\nPath=" + system.root().toUtf8() + "/no-such-folder");
    // The reason is the system's, in the system's language.
    EXPECT_THAT(open(fileURL(noProgram)).toStdString(),
        ::testing::StartsWith(
            QStringLiteral("could not start %1: execv: ").arg(missingProgram).toStdString()));
    EXPECT_THAT(
        open(fileURL(noFolder)).toStdString(), ::testing::StartsWith("could not start true: chdir: "));
}

TEST_F(LinuxWorkspaceTest, ActivatesHidesAndAsksToQuitThroughTheWindows)
{
    ManagedWindow dialog = window(2, 20, QStringLiteral("A"), false);
    dialog.inTaskbar = true;
    windows.list = {window(1, 20, QStringLiteral("A"), true, true), dialog,
        window(3, 20, QStringLiteral("A")), window(4, 30, QStringLiteral("B"))};
    windows.stacking = {3, 4, 1, 2};

    EXPECT_TRUE(workspace().activate(20));
    EXPECT_EQ(windows.activated, QList<quint32>({2})); // the top window that is not minimized
    EXPECT_TRUE(workspace().hide(20));
    EXPECT_EQ(windows.minimized, QList<quint32>({2, 3}));
    EXPECT_TRUE(workspace().terminate(20));
    EXPECT_EQ(windows.closed, QList<quint32>({1, 3})); // its documents close; the dialog goes with them

    windows.activated.clear();
    windows.minimized.clear();
    windows.closed.clear();
    EXPECT_FALSE(workspace().activate(99));
    EXPECT_FALSE(workspace().hide(99));
    EXPECT_FALSE(workspace().terminate(99));
    EXPECT_TRUE(windows.activated.isEmpty() && windows.minimized.isEmpty() && windows.closed.isEmpty());
}

// The desktop's handler runs on its own and tells nobody when it fails: what can be known before it
// starts (nothing at the path, no handler to start) is reported as a failure.
TEST_F(LinuxWorkspaceTest, OpensURLsWithTheDesktopsHandlerAndSaysWhenItCannot)
{
    const QString folder = system.root() + QStringLiteral("/Documents");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString missing = system.root() + QStringLiteral("/gone.txt");
    const struct {
        const char* url;
        bool handlerStarts;
        QString outcome;
        bool handedOver;
    } cases[] = {
        {"https://example.org/a%20b?q=1", true, "ok", true},
        {"file://<root>/Documents/", true, "ok", true},
        {"file://<root>/gone.txt", true, "there is no file or folder at " + missing, false},
        {"", true, " is not a valid address", false},
        {"http://[broken", true, "http://[broken is not a valid address", false},
        {"file://<root>/Documents", false, "no application could be started to open " + folder, true},
        {"https://example.org/", false, "no application could be started to open https://example.org/", true},
        // Another system's settings panes: refused before the desktop's opener could complain in a dialog.
        {"x-apple.systempreferences:com.apple.settings.Storage", true,
            "x-apple.systempreferences:com.apple.settings.Storage has no settings pane on this system",
            false},
    };
    for (const auto& c : cases) {
        const QString url = QString::fromUtf8(c.url).replace(QStringLiteral("<root>"), system.root());
        SCOPED_TRACE(url.toStdString());
        openedURLs.clear();
        handlerStarts = c.handlerStarts;
        EXPECT_EQ(outcome(&LinuxWorkspace::openURL, url), c.outcome);
        EXPECT_EQ(openedURLs, c.handedOver ? QList<QUrl> {QUrl(url)} : QList<QUrl> {});
    }
}

// The desktop's opener (xdg-open) ends with a failure status when nothing could open what it was
// given: on a desktop without a file manager a folder gets "no method available" and status 3. That
// is a failure of the request, as is any other failure status; an opener that ends well opened it.
// It is handed a local file's path, and a link as it is.
TEST_F(LinuxWorkspaceTest, TheDesktopOpenersStatusTellsWhetherItOpened)
{
    const QString folder = system.root() + QStringLiteral("/Trash/files");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString handedFile = system.root() + QStringLiteral("/handed");
    const QString failed = QStringLiteral("no application could be started to open ") + folder;
    const struct {
        const char* name;
        const char* script;
        QString url;
        QString outcome;
        QString handed;
    } cases[] = {
        {"opened", "exit 0", fileURL(folder), "ok", folder},
        {"no method", "echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3", fileURL(folder),
            failed, folder},
        {"the handler failed", "exit 4", fileURL(folder), failed, folder},
        {"killed", "kill -9 $$", fileURL(folder), failed, folder},
        {"a link", "exit 0", QStringLiteral("https://example.org/a%20b?q=1"), "ok",
            QStringLiteral("https://example.org/a%20b?q=1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opener = system.root() + QStringLiteral("/xdg-open-") + QString::number(&c - cases);
        QFile script(opener);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + handedFile.toUtf8() + "'\n" + c.script + "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::remove(handedFile);
        renewWorkspace();

        std::optional<QString> outcome;
        workspace().openURL(c.url,
            [&](std::optional<Error> error) { outcome = error ? error->description : QStringLiteral("ok"); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, patienceMs)) << "never completed";
        EXPECT_EQ(*outcome, c.outcome);
        QFile handed(handedFile);
        ASSERT_TRUE(handed.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(handed.readAll()), c.handed);
    }
}

// Without an application for folders, xdg-open tries links, lynx and w3m for seconds before it
// fails. The desktop is asked first (xdg-mime) and a folder nobody opens fails at once; meanwhile,
// and never for longer than a moment, the pointer is busy so the click shows it was taken.
TEST_F(LinuxWorkspaceTest, AFolderNoApplicationOpensFailsAtOnceAndTheClickShowsItWasTaken)
{
    const QString folder = system.root() + QStringLiteral("/Trash/files");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString ran = system.root() + QStringLiteral("/opener-ran");
    const QString failed = QStringLiteral("no application could be started to open ") + folder;
    const auto writeScript = [](const QString& path, const QByteArray& body) {
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write("#!/bin/sh\n" + body + "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    // The opener stands for xdg-open's fallbacks: it takes its time, then fails as they do.
    opener = system.root() + QStringLiteral("/xdg-open");
    writeScript(opener, "touch '" + ran.toUtf8() + "'; sleep 4; exit 3");
    const struct {
        const char* name;
        const char* answer; // what the handler query does
        QString url;
        bool openerRuns;
    } cases[] = {
        {"no application for folders", "exit 0", fileURL(folder), false},
        {"blank answer", "echo; exit 0", fileURL(folder), false},
        {"a file manager", "echo org.example.Files.desktop", fileURL(folder), true},
        {"the query fails", "exit 2", fileURL(folder), true},
        {"a link is not a folder", "exit 0", QStringLiteral("https://example.org/"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        handlerQuery = system.root() + QStringLiteral("/xdg-mime-") + QString::number(&c - cases);
        writeScript(
            handlerQuery, "[ \"$*\" = 'query default inode/directory' ] || exit 9\n" + QByteArray(c.answer));
        QFile::remove(ran);
        renewWorkspace();

        std::optional<QString> outcome;
        QElapsedTimer clock;
        clock.start();
        workspace().openURL(c.url,
            [&](std::optional<Error> error) { outcome = error ? error->description : QStringLiteral("ok"); });
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr) << "the click shows nothing";
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        if (!c.openerRuns) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, patienceMs));
            EXPECT_LT(clock.elapsed(), 3000) << "waited for the fallbacks";
            EXPECT_EQ(*outcome, failed);
            EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr)
                << "the pointer stays busy after the answer";
            EXPECT_FALSE(QFile::exists(ran));
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(ran); }, patienceMs));
            // The opener is still at it: the pointer is busy for a moment only.
            ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::overrideCursor() == nullptr; },
                DesktopOpener::busyLimit + patienceMs));
            EXPECT_FALSE(outcome.has_value());
        }
        renewWorkspace(); // ends an opener still waiting
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST_F(LinuxWorkspaceTest, RevealsAFileInTheFileManagerOrElseOpensItsFolder)
{
    const QString file = system.root() + QStringLiteral("/Documents/report.pdf");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    const QUrl folder = QUrl::fromLocalFile(system.root() + QStringLiteral("/Documents"));
    const struct {
        const char* name;
        QString url;
        bool fileManagerShows, handlerStarts;
        QString outcome;
        QStringList shown;
        QList<QUrl> opened;
    } cases[] = {
        {"shown", fileURL(file), true, true, "ok", {fileURL(file)}, {}},
        {"no file manager answers", fileURL(file) + u'/', false, true, "ok", {fileURL(file)}, {folder}},
        {"nothing can show it", fileURL(file), false, false,
            "no application could be started to open " + folder.toLocalFile(), {fileURL(file)}, {folder}},
        {"gone", fileURL(file + QStringLiteral(".old")), true, true,
            "there is no file or folder at " + file + QStringLiteral(".old"), {}, {}},
        {"not a file", QStringLiteral("https://example.org/"), true, true,
            "https://example.org/ is not a local file", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shownItems.clear();
        openedURLs.clear();
        fileManagerShows = c.fileManagerShows;
        handlerStarts = c.handlerStarts;
        EXPECT_EQ(outcome(&LinuxWorkspace::revealFile, c.url), c.outcome);
        EXPECT_EQ(shownItems, c.shown);
        EXPECT_EQ(openedURLs, c.opened);
    }
}

TEST(X11WindowSystem, ListsAnApplicationsWindowsFrontMostFirstAndActsOnThem)
{
    FakeManagedWindows windows;
    windows.list = {window(1, 20, QStringLiteral("A")), window(2, 20, QStringLiteral("A"), false),
        window(3, 20, QStringLiteral("A"), true, true), window(4, 30, QStringLiteral("B"))};
    windows.stacking = {1, 4, 2, 3};
    X11WindowSystem system(windows);
    ASSERT_TRUE(system.isPermitted());

    using W = WindowSystem::Window;
    EXPECT_EQ(
        system.windows(20), QList<W>({{3, 20, true, true}, {2, 20, false, false}, {1, 20, false, true}}));
    EXPECT_TRUE(system.windows(99).isEmpty());

    windows.active = 1;
    EXPECT_EQ(system.focusedWindow(20), (W {1, 20, false, true}));
    windows.active = 4; // another application is in front: its top window that is not minimized
    EXPECT_EQ(system.focusedWindow(20), (W {2, 20, false, false}));
    EXPECT_FALSE(system.focusedWindow(99).has_value());

    EXPECT_TRUE(system.raise(2));
    EXPECT_TRUE(system.minimize(1));
    EXPECT_FALSE(system.raise(0x1'0000'0001)); // no X window has such an id
    EXPECT_EQ(windows.activated, QList<quint32>({2}));
    EXPECT_EQ(windows.minimized, QList<quint32>({1}));
}

TEST(LinuxPlatformWithoutX, ReportsNothingRunningAndDoesNothing)
{
    // The tests run on the offscreen platform: there is no X server to ask.
    LinuxWorkspace workspace;
    EXPECT_TRUE(workspace.runningApplications().isEmpty());
    EXPECT_FALSE(workspace.frontmostApplication().has_value());
    EXPECT_FALSE(workspace.activate(1));
    EXPECT_FALSE(workspace.hide(1));
    EXPECT_FALSE(workspace.terminate(1));

    X11WindowSystem windowSystem;
    EXPECT_FALSE(windowSystem.isPermitted());
    EXPECT_TRUE(windowSystem.windows(1).isEmpty());
    EXPECT_FALSE(windowSystem.focusedWindow(1).has_value());
    EXPECT_FALSE(windowSystem.raise(1));
    EXPECT_FALSE(windowSystem.minimize(1));
}
