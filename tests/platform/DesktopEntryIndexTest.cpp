#include "platform/linux/DesktopEntryIndex.h"
#include "FakeLinuxSystem.h"
#include "platform/linux/ProcessInfo.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace pelvane;

namespace {

QString idOf(const std::optional<DesktopEntry>& entry)
{
    return entry ? entry->id : QStringLiteral("<none>");
}

} // namespace

TEST(ProcessInfo, ReadsExecutableCommandLineAndName)
{
    FakeLinuxSystem system;
    system.addProcess(100, QStringLiteral("/usr/lib/editor/editor (deleted)"),
        {QStringLiteral("/usr/bin/editor"), QStringLiteral("--new"), QStringLiteral("a b.txt")}, "editor");
    const auto info = ProcessInfo::read(100, system.proc());
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->pid, 100);
    EXPECT_EQ(info->executable, "/usr/lib/editor/editor"); // an upgraded binary still names its path
    EXPECT_EQ(info->commandLine, QStringList({"/usr/bin/editor", "--new", "a b.txt"}));
    EXPECT_EQ(info->name, "editor");

    EXPECT_FALSE(ProcessInfo::read(101, system.proc()).has_value());
    EXPECT_FALSE(ProcessInfo::read(0, system.proc()).has_value());
}

// An interpreter names the script it runs as its first argument; a program given a document, or an
// editor given a script, does not make the file a script.
TEST(ProcessInfo, FindsTheScriptAnInterpreterRuns)
{
    FakeLinuxSystem system;
    const QString withShebang
        = system.writeFile(QStringLiteral("bin/clock"), "#!/usr/bin/python3\nimport tkinter\n");
    const QString ownInterpreter
        = system.writeFile(QStringLiteral("bin/game"), "#!/usr/bin/env -S /opt/engine/engine-2.1 -q\n");
    const QString plain = system.writeFile(QStringLiteral("work/draw.py"), "import tkinter\n");
    const QString film = system.writeFile(QStringLiteral("work/film.mkv"), "\x1a\x45\xdf\xa3");
    const QString work = system.root() + QStringLiteral("/work");
    const struct {
        const char* what;
        QString executable;
        QStringList commandLine;
        QString cwd;
        QString script;
        bool runsProgram; // rather than the interpreter's prompt
    } cases[] = {
        {"a script that names its interpreter", "/usr/bin/python3.11", {"/usr/bin/python3", withShebang}, {},
            withShebang, true},
        {"a file handed to an interpreter, relative to where it runs", "/usr/bin/python3.11",
            {"python3", "draw.py", "--big"}, work, plain, true},
        {"a document handed to a program", "/usr/bin/player", {"player", "film.mkv"}, work, {}, false},
        {"a script given to an editor", "/usr/bin/viewer", {"viewer", withShebang}, {}, {}, false},
        {"a script run by the interpreter its #! line names through env", "/opt/engine/engine-2.1",
            {"engine", ownInterpreter}, {}, ownInterpreter, true},
        {"a program given by -c", "/usr/bin/python3.11", {"python3", "-c", "print(1)"}, {}, {}, true},
        {"a module given by -m", "/usr/bin/python3.11", {"python3", "-u", "-mhttp.server"}, {}, {}, true},
        {"a program given by -e", "/usr/bin/perl", {"perl", "-e", "print 1"}, {}, {}, true},
        {"-c given to a program that is no interpreter", "/usr/bin/viewer", {"viewer", "-c", "x"}, {}, {},
            false},
        {"a file that is not there", "/usr/bin/python3.11", {"python3", "/nowhere/x.py"}, {}, {}, false},
        {"a relative file where the working folder cannot be read", "/usr/bin/python3.11",
            {"python3", "draw.py"}, {}, {}, false},
        {"no argument: the prompt", "/usr/bin/python3.11", {"python3"}, {}, {}, false},
    };
    qint32 pid = 200;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        system.addProcess(++pid, c.executable, c.commandLine, "p", c.cwd);
        EXPECT_EQ(system.process(pid).script, c.script);
        EXPECT_EQ(system.process(pid).runsProgram, c.runsProgram);
    }
}

// Two programs of one interpreter or runtime are told apart by what it runs: the script, the
// program given on the command line, the jar, module or main class, the Windows program; any other
// process by its executable, whatever documents it was given.
TEST(ProcessInfo, TellsTheProgramAnInterpreterOrRuntimeRuns)
{
    FakeLinuxSystem system;
    const QString script = system.writeFile(QStringLiteral("bin/clock"), "#!/usr/bin/python3\n");
    const QString work = system.root() + QStringLiteral("/work");
    const QString python = QStringLiteral("/usr/bin/python3.11");
    const QString java = QStringLiteral("/usr/lib/jvm/java-17/bin/java");
    const QString wine = QStringLiteral("/usr/lib/wine/wine64-preloader");
    const struct {
        const char* what;
        QString executable;
        QStringList commandLine;
        QString cwd;
        QString program;
    } cases[] = {
        {"a script", python, {"python3", script}, {}, script},
        {"a program given by -c", python, {"python3", "-c", "print(1)"}, {}, python + "\n-c print(1)"},
        {"a module joined to its option", python, {"python3", "-u", "-mhttp.server"}, {},
            python + "\n-mhttp.server"},
        {"a jar, relative to where it runs", java, {"java", "-Xmx1g", "-jar", "app.jar"}, work,
            java + u'\n' + work + "/app.jar"},
        {"a main class after options with values", java, {"java", "-cp", "lib", "-Dx=1", "org.Main", "a"}, {},
            java + "\norg.Main"},
        {"a module", java, {"java", "--module=org.app/org.Main"}, {}, java + "\norg.app/org.Main"},
        {"a Windows program", wine, {"C:\\Tools\\tool.exe"}, {}, wine + "\nC:\\Tools\\tool.exe"},
        {"a program given a document", "/usr/bin/viewer", {"viewer", "a.png"}, work, "/usr/bin/viewer"},
    };
    qint32 pid = 400;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        system.addProcess(++pid, c.executable, c.commandLine, "p", c.cwd);
        EXPECT_EQ(system.process(pid).program, c.program);
    }
}

// What a desktop records in the environment of what it launches, and the process's parent.
TEST(ProcessInfo, ReadsTheLaunchRecordAndTheParent)
{
    FakeLinuxSystem system;
    system.addProcess(300, QStringLiteral("/usr/bin/editor"), {QStringLiteral("editor")}, "editor");
    system.setParent(300, 299);
    system.setEnvironment(300,
        {"HOME=/home/u", "GIO_LAUNCHED_DESKTOP_FILE=/usr/share/applications/ed=it.desktop",
            "GIO_LAUNCHED_DESKTOP_FILE_PID=298", "DESKTOP_STARTUP_ID=dock-1-host-editor-3", "EMPTY="});
    EXPECT_EQ(ProcessInfo::readLaunch(300, system.proc()),
        (ProcessInfo::Launch {"/usr/share/applications/ed=it.desktop", 298, "dock-1-host-editor-3"}));
    EXPECT_EQ(system.process(300).parent, 299); // past a name with spaces and parentheses
    EXPECT_EQ(ProcessInfo::parentOf(300, system.proc()), 299);

    system.addProcess(301, QStringLiteral("/usr/bin/other"), {QStringLiteral("other")}, "other");
    EXPECT_EQ(ProcessInfo::readLaunch(301, system.proc()), ProcessInfo::Launch {}); // no environment to read
    EXPECT_EQ(ProcessInfo::parentOf(301, system.proc()), 0);
    EXPECT_EQ(ProcessInfo::readLaunch(302, system.proc()), ProcessInfo::Launch {}); // gone
}

TEST(DesktopEntryIndex, TheUsersEntriesHideTheSystemsOfTheSameId)
{
    FakeLinuxSystem system;
    system.writeEntry(QStringLiteral("editor.desktop"), "Name=System Editor\nExec=editor");
    system.writeEntry(QStringLiteral("editor.desktop"), "Name=My Editor\nExec=editor", true);
    system.writeEntry(QStringLiteral("player.desktop"), "Name=Player\nExec=player");
    system.writeEntry(QStringLiteral("player.desktop"), "Name=Player\nExec=player\nHidden=true", true);
    system.writeEntry(QStringLiteral("kde/konsole.desktop"), "Name=Konsole\nExec=konsole");
    system.writeEntry(QStringLiteral("web.desktop"), "Type=Link\nName=Web\nURL=https://example.org");
    system.writeEntry(QStringLiteral("notes.txt"), "Name=Not an entry\nExec=notes");

    DesktopEntryIndex index(system.dataFolders());
    QStringList found;
    for (const DesktopEntry& entry : index.entries())
        found << entry.id + u'=' + entry.name;
    // The user's hidden player removes the system's; a link is no application.
    EXPECT_EQ(found, QStringList({"editor.desktop=My Editor", "kde-konsole.desktop=Konsole"}));
}

TEST(DesktopEntryIndex, SeesEntriesAddedLater)
{
    FakeLinuxSystem system;
    DesktopEntryIndex index(system.dataFolders());
    EXPECT_TRUE(index.entries().isEmpty());
    system.writeEntry(QStringLiteral("sub/late.desktop"), "Name=Late\nExec=late");
    ASSERT_EQ(index.entries().size(), 1);
    EXPECT_EQ(index.entries().constFirst().id, "sub-late.desktop");
}

TEST(DesktopEntryIndex, MatchesARunningProcessToItsApplication)
{
    FakeLinuxSystem system;
    system.writeEntry(QStringLiteral("org.example.Mail.desktop"), "Name=Mail\nExec=mail-client %U");
    system.writeEntry(QStringLiteral("browser.desktop"),
        "Name=Browser\nExec=/opt/browser/launch %u\n"
        "StartupWMClass=BrowserMain");
    system.writeEntry(QStringLiteral("browser-helper.desktop"),
        "Name=Helper\nExec=helper\nNoDisplay=true\n"
        "StartupWMClass=BrowserMain");
    system.writeEntry(QStringLiteral("editor.desktop"),
        "Name=Editor\nExec=env LANG=C GDK_BACKEND=x11 /usr/lib/ed/editor %F");
    system.writeEntry(QStringLiteral("py.desktop"), "Name=Python Shell\nExec=python3\nTerminal=true");
    system.writeEntry(
        QStringLiteral("tool.desktop"), "Name=Tool\nExec=python3 /usr/share/tool/tool.py --gui");
    system.writeEntry(QStringLiteral("script.desktop"), "Name=Script\nExec=/usr/bin/scripted");
    system.writeEntry(QStringLiteral("calc.desktop"), "Name=Calculator\nExec=calc");
    system.writeEntry(QStringLiteral("org.example.Chat.desktop"), "Name=Chat\nExec=chat-launcher");
    system.writeEntry(QStringLiteral("clock.desktop"), "Name=Clock\nExec=clockd\nStartupWMClass=Clock");
    const QString draw = system.writeFile(QStringLiteral("scripts/draw.py"), "#!/usr/bin/python3\n");

    system.addProcess(10, QStringLiteral("/opt/browser/browser-bin"),
        {QStringLiteral("/opt/browser/browser-bin")}, "browser-bin");
    system.addProcess(
        11, QStringLiteral("/usr/bin/mail-client"), {QStringLiteral("mail-client")}, "mail-client");
    system.addProcess(12, QStringLiteral("/usr/lib/ed/editor"),
        {QStringLiteral("/usr/lib/ed/editor"), QStringLiteral("x.txt")}, "editor");
    system.addProcess(13, QStringLiteral("/usr/bin/python3.11"),
        {QStringLiteral("python3"), QStringLiteral("/usr/share/tool/tool.py"), QStringLiteral("--gui")},
        "python3");
    system.addProcess(14, QStringLiteral("/usr/bin/python3.11"),
        {QStringLiteral("/usr/bin/python3"), QStringLiteral("/usr/bin/scripted")}, "scripted");
    system.addProcess(15, QStringLiteral("/usr/bin/unknown"), {QStringLiteral("unknown")}, "unknown");
    system.addProcess(16, QString(), {QStringLiteral("calc")}, "calc"); // exe unreadable: another user's
    system.addProcess(17, QStringLiteral("/usr/lib/chat/chat-bin"), {QStringLiteral("chat-bin")}, "chat-bin");
    system.addProcess(
        18, QStringLiteral("/usr/bin/python3.11"), {QStringLiteral("python3"), draw}, "draw.py");
    system.addProcess(19, QStringLiteral("/usr/bin/python3.11"), {QStringLiteral("python3")}, "python3");
    system.writeEntry(QStringLiteral("mousepad.desktop"), "Name=Mousepad\nExec=mousepad %U");
    system.addProcess(
        20, QStringLiteral("/usr/bin/mousepad"), {QStringLiteral("mousepad"), draw}, "mousepad");
    system.addProcess(21, QStringLiteral("/usr/bin/python3.11"),
        {QStringLiteral("python3"), QStringLiteral("-c"), QStringLiteral("import tool")}, "python3");

    system.addProcess(22, QStringLiteral("/usr/bin/python3.11"),
        {QStringLiteral("python3"), QStringLiteral("tool.py"), QStringLiteral("--gui")}, "python3",
        QStringLiteral("/usr/share/tool"));
    system.addProcess(23, QStringLiteral("/usr/bin/python3.11"),
        {QStringLiteral("python3"), QStringLiteral("tool.py"), QStringLiteral("--gui")}, "python3",
        QStringLiteral("/home/u"));

    DesktopEntryIndex index(system.dataFolders());
    const struct {
        qint32 pid;
        QStringList classes;
        const char* id;
        QStringList applicationIDs = {};
    } cases[] = {
        {10, {"BrowserMain", "browser-bin"}, "browser.desktop"}, // StartupWMClass, the visible entry first
        {10, {"browsermain"}, "browser.desktop"}, // StartupWMClass ignoring case
        {11, {"org.example.Mail", "mail"}, "org.example.Mail.desktop"}, // desktop file id
        {11, {}, "org.example.Mail.desktop"}, // the command's program by name
        {12, {"Unrelated"}, "editor.desktop"}, // after an "env" prefix, by full path
        {13, {}, "tool.desktop"}, // the more specific python command
        {14, {}, "script.desktop"}, // a script run by its interpreter
        {15, {"Unknown"}, "<none>"},
        {16, {}, "calc.desktop"},
        // What a window states as its application id is its desktop file's name, before any class.
        {17, {"Chat-bin", "chat-bin"}, "org.example.Chat.desktop", {"org.example.Chat"}},
        {17, {"Clock"}, "org.example.Chat.desktop", {"org.example.chat"}},
        {17, {"Clock"}, "clock.desktop", {"org.example.Unknown"}},
        // A script with no entry of its own is not the interpreter's prompt, by class or by program.
        {18, {}, "<none>"},
        {18, {"Tk"}, "<none>"},
        {18, {"Clock"}, "clock.desktop"}, // an entry that claims its windows by class
        // What the window names itself is never refused for what its command line suggests.
        {18, {"py"}, "py.desktop"},
        {19, {}, "py.desktop"}, // the interpreter itself
        {20, {}, "mousepad.desktop"}, // an editor opened on a script stays the editor
        {21, {"ToolWindow"}, "<none>"}, // a program given by -c is not the interpreter's prompt
        // A script given by a path relative to the folder the process runs in; elsewhere that name
        // is no file the entry names.
        {22, {}, "tool.desktop"},
        {23, {}, "py.desktop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pid);
        SCOPED_TRACE(c.classes.join(u',').toStdString());
        SCOPED_TRACE(c.applicationIDs.join(u',').toStdString());
        EXPECT_EQ(
            idOf(index.match(system.process(c.pid), c.classes, c.applicationIDs)), QString::fromUtf8(c.id));
    }
}

TEST(DesktopEntryIndex, FindsTheApplicationABundleNameStandsFor)
{
    FakeLinuxSystem system;
    system.writeEntry(
        QStringLiteral("org.gnome.Calculator.desktop"), "Name=Calculator\nExec=gnome-calculator");
    system.writeEntry(QStringLiteral("firefox-esr.desktop"), "Name=Firefox ESR\nExec=firefox-esr %u");
    system.writeEntry(QStringLiteral("a-notes.desktop"), "Name=Notes\nExec=notes --service\nNoDisplay=true");
    system.writeEntry(QStringLiteral("org.example.Notes.desktop"), "Name=Notes\nExec=notes");
    DesktopEntryIndex index(system.dataFolders());
    const struct {
        const char* bundleName;
        const char* id;
    } cases[] = {
        {"Calculator", "org.gnome.Calculator.desktop"},
        {"firefox-esr", "firefox-esr.desktop"},
        {"CALCULATOR", "org.gnome.Calculator.desktop"},
        {"NOTES", "org.example.Notes.desktop"}, // the entry a user sees before one kept out of menus
        {"Safari", "<none>"},
        {"", "<none>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bundleName);
        EXPECT_EQ(idOf(index.findByName(QString::fromUtf8(c.bundleName))), QString::fromUtf8(c.id));
    }
}
