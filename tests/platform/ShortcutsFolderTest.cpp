/*
 * Tests a folder of executables that can be started by name: what list() shows, which names
 * program() turns into a path, and how openableURL() makes a folder that is missing. Each test
 * works in a temporary directory of its own. The first puts one tree to both list() and program(),
 * so that what is shown and what runs follow one rule.
 */
#include "platform/linux/ShortcutsFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace pelvane;

namespace {

// The mode is set outright once the file is closed, so the umask has no say in whether it is
// executable. A failed ASSERT leaves only this helper; the calling test goes on, marked as failed.
void write(const QString& path, bool executable)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    QFile::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (executable)
        permissions |= QFileDevice::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
}

} // namespace

TEST(ShortcutsFolder, ListsTheExecutablesRightInTheFolderInNaturalOrder)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("shortcuts");
    ASSERT_TRUE(QDir().mkpath(folder + "/sub"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("elsewhere")));
    // "Backup 10" sorts before "Backup 2" character by character, and "alpha" after both when case
    // counts, so only a natural order that ignores case gives the expected list.
    for (const char* name : {"Backup 10", "Backup 2", "alpha", ".hidden", "sub/inner"})
        write(folder + '/' + name, true);
    write(folder + "/notes.txt", false);
    write(dir.filePath("elsewhere/outside"), true);
    ASSERT_TRUE(QFile::link(folder + "/alpha", folder + "/link to alpha"));
    // The target is itself executable, so what rules this link out is that it leads outside the
    // folder.
    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere/outside"), folder + "/escape"));
    ASSERT_TRUE(QFile::link(folder + "/gone", folder + "/dangling"));

    const ShortcutsFolder shortcuts(folder);
    EXPECT_EQ(shortcuts.list(), (QStringList {"alpha", "Backup 2", "Backup 10", "link to alpha"}));

    // Only such an entry runs: nothing else in or out of the folder, whatever the name.
    const struct {
        const char* name;
        bool runs;
    } names[] = {{"alpha", true}, {"link to alpha", true}, {"escape", false}, {"notes.txt", false},
        {".hidden", false}, {"sub", false}, {"sub/inner", false}, {"../elsewhere/outside", false},
        {"..", false}, {".", false}, {"", false}, {"dangling", false}, {"missing", false}};
    for (const auto& c : names) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!shortcuts.program(QString::fromUtf8(c.name)).isEmpty(), c.runs);
    }

    EXPECT_TRUE(ShortcutsFolder(dir.filePath("missing")).list().isEmpty());
    EXPECT_TRUE(ShortcutsFolder(dir.filePath("elsewhere/outside")).list().isEmpty());
}

TEST(ShortcutsFolder, OpeningMakesAMissingFolderForTheUserAlone)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("share/pelvane/shortcuts");
    const ShortcutsFolder shortcuts(folder);
    EXPECT_EQ(shortcuts.openableURL(), QUrl::fromLocalFile(folder).toString());
    ASSERT_TRUE(QFileInfo(folder).isDir());
    const QFile::Permissions permissions = QFile::permissions(folder);
    EXPECT_TRUE(
        permissions.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    EXPECT_FALSE(permissions
        & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
            | QFileDevice::WriteOther | QFileDevice::ExeOther));
    // Section -2 keeps the last two parts of the path, so the test does not depend on where the
    // user's data folder is.
    EXPECT_EQ(ShortcutsFolder::defaultPath().section(u'/', -2), QStringLiteral("pelvane/shortcuts"));
}
