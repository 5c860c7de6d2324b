/*
 * Tests a Trash folder made of "files", which holds what was thrown away, and "info", which holds
 * a record for each item. The fixture builds such a Trash in a temporary directory beside a
 * Documents folder that no emptying may touch. Emptying is asked for with empty() and may still be
 * running when that returns, so the tests call waitUntilIdle() before they look at the result.
 * Tests that read the log then deliver posted events too. The last test uses the default Trash
 * under the standard data folder.
 */
#include "platform/linux/XdgTrash.h"
#include "support/CapturingLog.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelvane;

namespace {

void writeFile(const QString& path, const QByteArray& content = "data")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Every path below `folder`, relative to it, links listed and not followed.
QStringList contents(const QString& folder)
{
    QStringList found;
    // Hidden brings in dot files and System brings in dangling links, which would otherwise be
    // left out, and a leftover of either kind would go unnoticed. The iterator promises no order,
    // hence the sort.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

// A Trash folder and, beside it, a folder of the user's that must survive every emptying.
class XdgTrashTest : public ::testing::Test {
protected:
    QString trashRoot() const { return m_dir.path() + QStringLiteral("/Trash"); }
    QString files() const { return trashRoot() + QStringLiteral("/files"); }
    QString info() const { return trashRoot() + QStringLiteral("/info"); }
    QString outside() const { return m_dir.path() + QStringLiteral("/Documents"); }

    // Puts an item and its record in place directly, without recycle(). For example, "project" as
    // a folder gives files/project/inner/deep.txt and info/project.trashinfo.
    void trashed(const QString& name, bool folder = false)
    {
        if (folder)
            writeFile(files() + u'/' + name + QStringLiteral("/inner/deep.txt"));
        else
            writeFile(files() + u'/' + name);
        writeFile(info() + u'/' + name + QStringLiteral(".trashinfo"), "[Trash Info]\nPath=/x\n");
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(XdgTrashTest, IsFullWhenItHoldsAnythingButAFinderFile)
{
    XdgTrash trash(trashRoot());
    EXPECT_EQ(trash.location(), files());
    EXPECT_FALSE(trash.isFull()); // not even made yet

    QDir().mkpath(files());
    EXPECT_FALSE(trash.isFull());
    writeFile(files() + QStringLiteral("/.DS_Store"));
    EXPECT_FALSE(trash.isFull());
    writeFile(info() + QStringLiteral("/orphan.trashinfo")); // a record without its file shows nothing
    EXPECT_FALSE(trash.isFull());

    // The link's target does not exist, so a check that follows links would take the Trash for
    // empty.
    ASSERT_TRUE(QFile::link(QStringLiteral("/nonexistent/target"), files() + QStringLiteral("/dangling")));
    EXPECT_TRUE(trash.isFull());
    QFile::remove(files() + QStringLiteral("/dangling"));
    // Only the name .DS_Store is passed over, not every name with a leading dot.
    writeFile(files() + QStringLiteral("/.hidden"));
    EXPECT_TRUE(trash.isFull());
}

TEST_F(XdgTrashTest, EmptyingDeletesWhatIsInsideAndNothingALinkPointsTo)
{
    writeFile(outside() + QStringLiteral("/keep.txt"), "precious");
    writeFile(outside() + QStringLiteral("/folder/keep-too.txt"), "precious");
    trashed(QStringLiteral("report.pdf"));
    trashed(QStringLiteral("project"), true);
    // It does not make the Trash full, yet emptying must delete it along with the rest.
    trashed(QStringLiteral(".DS_Store"));
    ASSERT_TRUE(
        QFile::link(outside() + QStringLiteral("/keep.txt"), files() + QStringLiteral("/link-to-file")));
    ASSERT_TRUE(
        QFile::link(outside() + QStringLiteral("/folder"), files() + QStringLiteral("/link-to-folder")));
    // This link lies two levels down in a trashed folder, so links have to be recognised at every
    // depth, not just at the top.
    ASSERT_TRUE(QFile::link(outside(), files() + QStringLiteral("/project/inner/link-up")));
    // A read-only folder, as a trashed source checkout has.
    writeFile(files() + QStringLiteral("/readonly/locked.txt"));
    // Deleting a file takes write permission on the folder that holds it, so for an ordinary user
    // the emptying has to restore that permission before locked.txt can go.
    ASSERT_TRUE(
        QFile::setPermissions(files() + QStringLiteral("/readonly"), QFile::ReadOwner | QFile::ExeOwner));
    writeFile(trashRoot() + QStringLiteral("/directorysizes"), "4096 0 project\n");

    XdgTrash trash(trashRoot());
    ASSERT_TRUE(trash.isFull());
    trash.empty();
    trash.waitUntilIdle();

    EXPECT_FALSE(trash.isFull());
    EXPECT_EQ(contents(trashRoot()), QStringList({"files", "info"}));
    EXPECT_EQ(contents(outside()), QStringList({"folder", "folder/keep-too.txt", "keep.txt"}));
    QFile kept(outside() + QStringLiteral("/keep.txt"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "precious");
}

TEST_F(XdgTrashTest, NeverEntersAFilesOrInfoFolderThatIsALink)
{
    CapturingLog log;
    writeFile(outside() + QStringLiteral("/keep.txt"));
    QDir().mkpath(trashRoot());
    // Both links lead to the same folder, so following either one would delete keep.txt.
    ASSERT_TRUE(QFile::link(outside(), files()));
    ASSERT_TRUE(QFile::link(outside(), info()));

    XdgTrash trash(trashRoot());
    trash.empty();
    trash.waitUntilIdle();
    // No event loop runs in this test, so anything the emptying posted to this thread is delivered
    // by hand before the log is read.
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(contents(outside()), QStringList({"keep.txt"}));
    ASSERT_FALSE(log.lines().isEmpty());
    EXPECT_TRUE(log.lines().constFirst().startsWith("pelvane: could not empty the Trash: "));
}

TEST_F(XdgTrashTest, RequestsWhileEmptyingAllEndInAnEmptyTrash)
{
    // Every tenth item is a folder, file-0 to file-190, which makes 20 folders among the 200.
    for (int i = 0; i < 200; ++i)
        trashed(QStringLiteral("file-%1").arg(i), i % 10 == 0);
    XdgTrash trash(trashRoot());
    for (int i = 0; i < 5; ++i) {
        trash.empty();
        // Each late file arrives after a request, perhaps while an emptying is under way, and that
        // pass may miss it. Only the request after the loop is sure to come later than late-4, so
        // it must not be dropped because one is already running.
        trashed(QStringLiteral("late-%1").arg(i));
    }
    trash.empty(); // after the last file was trashed
    trash.waitUntilIdle();
    EXPECT_FALSE(trash.isFull());
    // Checked separately, because isFull() does not count records left in "info".
    EXPECT_TRUE(contents(info()).isEmpty());
}

TEST_F(XdgTrashTest, AMissingTrashEmptiesQuietly)
{
    CapturingLog log;
    XdgTrash trash(trashRoot());
    trash.empty();
    trash.waitUntilIdle();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(log.lines().isEmpty());
    // Emptying must not create the Trash as a side effect.
    EXPECT_FALSE(QFileInfo::exists(trashRoot()));
}

TEST_F(XdgTrashTest, AnUnusedTrashIsMadeForTheUserAloneToBeShown)
{
    XdgTrash trash(m_dir.path() + QStringLiteral("/share/Trash"));
    ASSERT_TRUE(trash.makeLocation());
    const QString root = m_dir.path() + QStringLiteral("/share/Trash");
    EXPECT_EQ(contents(root), QStringList({"files", "info"}));
    for (const QString& folder : {root, trash.location()}) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_EQ(QFileInfo(folder).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    }
    EXPECT_FALSE(trash.isFull());

    // One in use is left as it is.
    XdgTrash used(trashRoot());
    trashed(QStringLiteral("old.txt"));
    const QStringList before = contents(trashRoot());
    ASSERT_TRUE(used.makeLocation());
    EXPECT_EQ(contents(trashRoot()), before);
}

TEST(XdgTrash, RecyclesIntoTheUsersTrash)
{
    // Test mode of the standard paths keeps this away from the real Trash.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    EXPECT_EQ(XdgTrash::defaultRoot(), dataHome + QStringLiteral("/Trash"));
    QDir().mkpath(dataHome);
    // The source lies under the same data folder as the Trash, so normally on the same filesystem;
    // a file from another mount may go to a trash folder on that mount instead.
    QTemporaryDir source(dataHome + QStringLiteral("/recycle-XXXXXX"));
    ASSERT_TRUE(source.isValid());
    const QString path = source.path() + QStringLiteral("/dropped on the trash.txt");
    writeFile(path);

    XdgTrash trash;
    EXPECT_TRUE(trash.recycle(path));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(trash.isFull());
    EXPECT_FALSE(trash.recycle(path)); // gone already
    // This Trash is not in a temporary directory, so emptying it also keeps the file from being
    // left for later runs.
    trash.empty();
    trash.waitUntilIdle();
    EXPECT_FALSE(trash.isFull());
}
