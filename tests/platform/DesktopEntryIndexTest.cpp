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

// An interpreter names the script it runs as its first argument; a program given a document does
// not make the document a script.
TEST(ProcessInfo, FindsTheScriptAnInterpreterRuns)
{
    FakeLinuxSystem system;
    const QString withShebang
        = system.writeFile(QStringLiteral("bin/clock"), "#!/usr/bin/python3\nimport tkinter\n");
    const QString plain = system.writeFile(QStringLiteral("work/draw.py"), "import tkinter\n");
    const QString film = system.writeFile(QStringLiteral("work/film.mkv"), "\x1a\x45\xdf\xa3");
    const QString work = system.root() + QStringLiteral("/work");
    const struct {
        const char* what;
        QString executable;
        QStringList commandLine;
        QString cwd;
        QString script;
    } cases[] = {
        {"a script that names its interpreter", "/usr/bin/python3.11", {"/usr/bin/python3", withShebang}, {},
            withShebang},
        {"a file handed to an interpreter, relative to where it runs", "/usr/bin/python3.11",
            {"python3", "draw.py", "--big"}, work, plain},
        {"a document handed to a program", "/usr/bin/player", {"player", "film.mkv"}, work, {}},
        {"a file given to a program that starts with #!", "/usr/bin/viewer", {"viewer", withShebang}, {},
            withShebang},
        {"an option", "/usr/bin/python3.11", {"python3", "-c", "print(1)"}, {}, {}},
        {"a file that is not there", "/usr/bin/python3.11", {"python3", "/nowhere/x.py"}, {}, {}},
        {"a relative file where the working folder cannot be read", "/usr/bin/python3.11",
            {"python3", "draw.py"}, {}, {}},
        {"no argument", "/usr/bin/python3.11", {"python3"}, {}, {}},
    };
    qint32 pid = 200;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        system.addProcess(++pid, c.executable, c.commandLine, "p", c.cwd);
        EXPECT_EQ(system.process(pid).script, c.script);
    }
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
        {15, {"Unknown"}, "<none>"}, {16, {}, "calc.desktop"},
        // What a window states as its application id is its desktop file's name, before any class.
        {17, {"Chat-bin", "chat-bin"}, "org.example.Chat.desktop", {"org.example.Chat"}},
        {17, {"Clock"}, "org.example.Chat.desktop", {"org.example.chat"}},
        {17, {"Clock"}, "clock.desktop", {"org.example.Unknown"}},
        // A script with no entry of its own is not the interpreter's prompt, by class or by program.
        {18, {}, "<none>"}, {18, {"py"}, "<none>"}, // the interpreter entry's file name
        {18, {"Clock"}, "clock.desktop"}, // an entry that claims its windows by class
        {19, {}, "py.desktop"}, // the interpreter itself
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
