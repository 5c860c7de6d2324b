/*
 * Tests starting the program at login through a desktop entry in an autostart folder. Each test
 * points an XdgAutostartLoginItem at temporary folders, registers it or writes the entry by hand,
 * and compares isEnabled(), the files and the log with what is expected. The entry is what counts:
 * when it cannot be written registering fails, whereas an icon that cannot be written costs only a
 * line in the log. Entries are also read back through DesktopEntry and checked by
 * desktop-file-validate, so the writer is not judged by its own idea of the format.
 */
#include "platform/linux/XdgAutostartLoginItem.h"

#include "platform/linux/DesktopEntry.h"
#include "support/CapturingLog.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace pelvane;

namespace {

// Holds characters that the Exec key treats specially: blanks and quotes, the dollar, backquote
// and backslash that need escaping inside quotes, and the percent sign that starts a field code.
// The doubled backslash is one backslash in the path, followed by the letter n, not a line break.
const QString oddProgram = QStringLiteral("/home/a b/it's \"odd\" $HOME `id` 100% \\n;&|<>*?#()~/pelvane");

// Makes the parent folders first, so a test can name a path several levels deep. The file is
// closed, and its text flushed, when the helper returns, so the code under test sees it whole.
void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

} // namespace

TEST(XdgAutostartLoginItem, RegisterWritesAValidEntryThatStartsExactlyTheProgram)
{
    // The validator is required: without it the test fails here instead of passing with the format
    // unchecked.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty());
    for (const QString& program : {QStringLiteral("/usr/bin/pelvane"), QStringLiteral("/opt/my apps/pelvane"),
             QStringLiteral("/tmp/100%/pelvane"), QStringLiteral("/tmp/\"quoted\"/pelvane"),
             QStringLiteral("/tmp/$HOME/pelvane"), oddProgram}) {
        SCOPED_TRACE(program.toStdString());
        QTemporaryDir config;
        // The autostart folder does not exist yet, so registering has to make it as well.
        XdgAutostartLoginItem item(config.filePath(QStringLiteral("autostart")), program);
        EXPECT_FALSE(item.isEnabled());
        ASSERT_TRUE(item.registerItem().has_value());
        EXPECT_TRUE(item.isEnabled());

        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(QStringLiteral("desktop-file-validate"), {item.entryPath()});
        // The exit code means something only once the process has ended, so a validator that hangs
        // for a minute stops the test here.
        ASSERT_TRUE(validate.waitForFinished(60'000));
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();

        // Reading the entry back undoes the quoting. The program must come out character for
        // character, and the empty argument list shows that no blank in the path split it in two.
        const auto entry = DesktopEntry::load(item.entryPath());
        ASSERT_TRUE(entry) << entry.error().description.toStdString();
        EXPECT_EQ(entry->type, QStringLiteral("Application"));
        EXPECT_EQ(entry->icon, XdgAutostartLoginItem::iconName);
        const auto command = entry->command();
        ASSERT_TRUE(command) << command.error().description.toStdString();
        EXPECT_EQ(command->program, program);
        EXPECT_TRUE(command->arguments.isEmpty());

        ASSERT_TRUE(item.unregisterItem().has_value());
        EXPECT_FALSE(item.isEnabled());
        EXPECT_FALSE(QFile::exists(item.entryPath()));
        EXPECT_TRUE(item.unregisterItem().has_value()) << "nothing to remove is no failure";
    }
}

TEST(XdgAutostartLoginItem, TheIconTheEntryNamesIsInTheUsersTheme)
{
    // A name no theme has shows as a blank square in the session's startup list: registering puts
    // the program's icon where the entry's name finds it, in the user's hicolor theme.
    const QByteArray icon = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
    QTemporaryDir home;
    const QString themes = home.filePath(QStringLiteral("icons"));
    XdgAutostartLoginItem item(
        home.filePath(QStringLiteral("autostart")), QStringLiteral("/usr/bin/pelvane"), icon, themes);
    const QString path = XdgAutostartLoginItem::iconPath(themes);
    EXPECT_EQ(path,
        themes + QStringLiteral("/hicolor/scalable/apps/") + XdgAutostartLoginItem::iconName
            + QStringLiteral(".svg"));

    const struct {
        const char* name;
        std::optional<QByteArray> before;
    } cases[] = {
        {"missing", std::nullopt},
        {"another picture", QByteArray("<svg/>")},
        {"the same", icon},
    };
    // One item registers in all three rounds, so from the second on it also writes over its own
    // entry. Whatever was in the icon's place, the same bytes must be there afterwards, with
    // nothing logged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        if (c.before)
            writeFile(path, *c.before);
        CapturingLog log;
        ASSERT_TRUE(item.registerItem().has_value());
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), icon);
        EXPECT_EQ(log.lines(), QStringList());
    }

    // Where the icon cannot go, the entry still starts the program, and the log says why.
    QTemporaryDir other;
    // A regular file named hicolor means the folders below it cannot be made, whatever rights the
    // test runs with.
    writeFile(other.filePath(QStringLiteral("icons/hicolor")), "a file where a folder goes");
    XdgAutostartLoginItem blocked(other.filePath(QStringLiteral("autostart")),
        QStringLiteral("/usr/bin/pelvane"), icon, other.filePath(QStringLiteral("icons")));
    CapturingLog log;
    EXPECT_TRUE(blocked.registerItem().has_value());
    EXPECT_TRUE(blocked.isEnabled());
    // An ASSERT, because the next check takes the first line, which an empty list does not have.
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().constFirst().startsWith(QStringLiteral("pelvane: could not write the icon ")))
        << log.lines().constFirst().toStdString();
}

// A named pipe in the icon's place is neither opened to be read (which would wait for a writer for
// ever) nor replaced: the entry is written, and the log says why the icon was not.
TEST(XdgAutostartLoginItem, ANamedPipeInTheIconsPlaceHoldsNothingUp)
{
    QTemporaryDir home;
    const QString themes = home.filePath(QStringLiteral("icons"));
    const QString path = XdgAutostartLoginItem::iconPath(themes);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    ASSERT_TRUE(pelvane::testing::makeTestPipe(path));
    XdgAutostartLoginItem item(home.filePath(QStringLiteral("autostart")), QStringLiteral("/usr/bin/pelvane"),
        "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", themes);
    CapturingLog log;
    EXPECT_TRUE(item.registerItem().has_value());
    EXPECT_TRUE(item.isEnabled());
    // The type is looked up without opening the path, since opening a pipe to read it would block
    // the test itself.
    EXPECT_EQ(pelvane::testing::fileType(path), S_IFIFO);
    EXPECT_EQ(log.lines(),
        QStringList {
            QStringLiteral("pelvane: could not write the icon %1: it is a named pipe, not a regular file")
                .arg(path)});
}

TEST(XdgAutostartLoginItem, EnabledOnlyWhileTheEntryIsThereAndNotSwitchedOff)
{
    QTemporaryDir config;
    XdgAutostartLoginItem item(config.path(), QStringLiteral("/usr/bin/pelvane"));
    // The entry has neither of the two keys that switch it off. Each case adds its lines at the
    // end, where they belong to the group opened last: Hidden=true straight after this text
    // disables the entry, but after "[Desktop Action x]" it says nothing about it.
    const QByteArray head = "[Desktop Entry]\nType=Application\nName=Pelvane\nExec=/usr/bin/pelvane\n";
    const struct {
        const char* name;
        std::optional<QByteArray> text;
        bool enabled;
    } cases[] = {
        {"missing", std::nullopt, false},
        {"plain", head, true},
        {"hidden", head + "Hidden=true\n", false},
        {"not hidden", head + "Hidden=false\n", true},
        {"GNOME-disabled", head + "X-GNOME-Autostart-enabled=false\n", false},
        {"GNOME-enabled", head + "X-GNOME-Autostart-enabled=true\n", true},
        {"hidden in another group only", head + "[Desktop Action x]\nHidden=true\n", true},
        {"no entry group", QByteArray("Hidden=false\n"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left behind; otherwise "missing" would depend on its place
        // in the table.
        QFile::remove(item.entryPath());
        if (c.text)
            writeFile(item.entryPath(), *c.text);
        EXPECT_EQ(item.isEnabled(), c.enabled);
    }
    // Registering again over an entry switched off turns it on.
    writeFile(item.entryPath(), head + "Hidden=true\n");
    ASSERT_TRUE(item.registerItem().has_value());
    EXPECT_TRUE(item.isEnabled());
}

TEST(XdgAutostartLoginItem, AFolderThatCannotTakeTheEntrySaysWhatCouldNotBeWritten)
{
    // Both obstacles are of the wrong file type, not a matter of permissions, so they hold even
    // when the tests run as root.
    const struct {
        const char* name;
        // Sets up the autostart folder `folder` so that the entry cannot be written.
        std::function<void(const QString& folder)> spoil;
    } cases[] = {
        {"the folder is a file", [](const QString& folder) { writeFile(folder, "not a folder"); }},
        {"the entry is a folder",
            [](const QString& folder) { QDir().mkpath(folder + QStringLiteral("/pelvane.desktop")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir config;
        const QString folder = config.filePath(QStringLiteral("autostart"));
        c.spoil(folder);
        XdgAutostartLoginItem item(folder, QStringLiteral("/usr/bin/pelvane"));
        const auto registered = item.registerItem();
        ASSERT_FALSE(registered.has_value());
        const QString prefix = QStringLiteral("could not write ") + item.entryPath() + QStringLiteral(": ");
        EXPECT_TRUE(registered.error().description.startsWith(prefix))
            << registered.error().description.toStdString();
        // A description longer than the prefix shows that a cause follows it; the wording is left
        // open because it may come from the system.
        EXPECT_GT(registered.error().description.size(), prefix.size()) << "with the reason";
        // In the second case something does exist at the entry's path, a folder, so existence
        // alone must not count as enabled.
        EXPECT_FALSE(item.isEnabled());
    }
}
