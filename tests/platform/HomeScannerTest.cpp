/*
 * Builds real folder trees in a temporary folder and compares what HomeScanner lists and adds up
 * with the blocks the file system reports. Expected sizes are read back with lstat once a file is
 * written, not derived from its length, since allocation depends on the file system. A scanner
 * remembers the files it has counted across topLevel and size calls, so a test that needs a fresh
 * count builds a new scanner.
 */
#include "platform/HomeScanner.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace pelvane {

namespace {

// A folder tree in a temporary folder, with what its files take on the disk.
class Tree {
public:
    QString path(const QString& relative = {}) const
    {
        return relative.isEmpty() ? m_dir.path() : m_dir.filePath(relative);
    }

    // A file of `length` bytes; returns its allocated bytes.
    qint64 file(const QString& relative, qint64 length)
    {
        // QFile does not create missing parent folders, so they are made first.
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile file(path(relative));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(length, 'x'));
        // Closed before measuring, because buffered bytes would not yet be part of what lstat
        // reports.
        file.close();
        return allocated(relative);
    }
    void folder(const QString& relative) { QDir().mkpath(path(relative)); }
    void link(const QString& target, const QString& relative)
    {
        // The target is stored as given and need not exist: a relative one is resolved from the
        // link's own folder, and two links can name each other.
        EXPECT_EQ(symlink(target.toUtf8().constData(), path(relative).toUtf8().constData()), 0);
    }
    qint64 allocated(const QString& relative) const
    {
        struct stat info { };
        EXPECT_EQ(lstat(path(relative).toUtf8().constData(), &info), 0);
        // st_blocks counts units of 512 bytes whatever the block size of the file system, so 8
        // blocks are 4096 bytes.
        return qint64(info.st_blocks) * 512;
    }

private:
    QTemporaryDir m_dir;
};

// Turns a listing into text so that one comparison covers names, kinds, sizes and order: a folder
// gives "Music/", an empty file "notes 9.txt 0".
QStringList describe(const QList<HomeScanner::Entry>& entries)
{
    QStringList lines;
    for (const HomeScanner::Entry& e : entries)
        lines << e.name + (e.isDirectory ? QStringLiteral("/") : QStringLiteral(" %1").arg(e.bytes));
    return lines;
}

} // namespace

TEST(HomeScanner, ListsTheTopLevelInNameOrderWithoutLibraryAndLinks)
{
    Tree home;
    const qint64 notes = home.file(QStringLiteral("notes 10.txt"), 5000);
    const qint64 bashrc = home.file(QStringLiteral(".bashrc"), 100);
    // Only this exact spelling is left out; the lower-case "library" below must stay in the
    // listing.
    home.file(QStringLiteral("Library/big"), 100000);
    home.file(QStringLiteral("library/kept"), 10);
    home.folder(QStringLiteral("Music"));
    home.folder(QStringLiteral(".cache"));
    // Comes before "notes 10.txt" although "1" sorts before "9": numbers in names compare by
    // value, and "library" before "Music" shows that case is ignored.
    home.file(QStringLiteral("notes 9.txt"), 0);
    home.link(QStringLiteral("Music"), QStringLiteral("Songs"));
    home.link(QStringLiteral("notes 10.txt"), QStringLiteral("latest"));

    HomeScanner scanner;
    EXPECT_EQ(describe(scanner.topLevel(home.path())),
        (QStringList {".bashrc " + QString::number(bashrc), ".cache/", "library/", "Music/", "notes 9.txt 0",
            "notes 10.txt " + QString::number(notes)}));
    EXPECT_EQ(scanner.topLevel(home.path()).value(2).path, home.path(QStringLiteral("library")));
    EXPECT_TRUE(scanner.topLevel(home.path(QStringLiteral("missing"))).isEmpty());
}

TEST(HomeScanner, CountsAllocatedBlocksOfEverythingButFoldersWithAnyNumberOfThreads)
{
    Tree tree;
    qint64 expected = 0;
    // Lengths run from 0 to 39000 bytes, and i % 7 spreads the files over the folders b0 to b6.
    for (int i = 0; i < 40; ++i)
        expected += tree.file(QStringLiteral("a/b%1/c/file%2").arg(i % 7).arg(i), i * 1000);
    expected += tree.file(QStringLiteral("a/.hidden/x"), 70000);
    // A sparse gigabyte counts only the blocks it holds.
    {
        QFile sparse(tree.path(QStringLiteral("a/sparse.img")));
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        sparse.write(QByteArray(4096, 's'));
        // Growing the file past its written 4096 bytes leaves a hole that takes no blocks.
        ASSERT_TRUE(sparse.resize(qint64(1) << 30));
    }
    const qint64 sparse = tree.allocated(QStringLiteral("a/sparse.img"));
    EXPECT_LT(sparse, 1 << 20);
    expected += sparse;
    // A link counts its own blocks, never its target's; a loop of links ends.
    const qint64 outside = tree.file(QStringLiteral("outside/big"), 200000);
    tree.link(tree.path(QStringLiteral("outside/big")), QStringLiteral("a/big"));
    tree.link(tree.path(QStringLiteral("a")), QStringLiteral("a/b1/c/up"));
    tree.link(QStringLiteral("loop2"), QStringLiteral("a/loop1"));
    tree.link(QStringLiteral("loop1"), QStringLiteral("a/loop2"));
    for (const char* link : {"a/big", "a/b1/c/up", "a/loop1", "a/loop2"})
        expected += tree.allocated(QString::fromUtf8(link));
    ASSERT_GT(outside, 0);

    for (int threads : {1, 2, 8}) {
        SCOPED_TRACE(threads);
        const HomeScanner::Size size = HomeScanner({}, threads).size(tree.path(QStringLiteral("a")));
        EXPECT_EQ(size.bytes, expected);
        EXPECT_GT(size.folderBytes, 0);
        // 40 numbered files, 7 "b" folders, 7 "c" folders, .hidden with its x, the sparse file and
        // 4 links make 61; the folder "a" itself is not counted.
        EXPECT_EQ(size.entries, 40 + 7 + 7 + 2 + 1 + 4);
    }
}

TEST(HomeScanner, AFileWithSeveralLinksCountsOncePerScan)
{
    Tree home;
    const qint64 once = home.file(QStringLiteral("A/movie"), 300000);
    home.folder(QStringLiteral("B"));
    ASSERT_EQ(link(home.path(QStringLiteral("A/movie")).toUtf8().constData(),
                  home.path(QStringLiteral("B/movie")).toUtf8().constData()),
        0);
    ASSERT_EQ(link(home.path(QStringLiteral("A/movie")).toUtf8().constData(),
                  home.path(QStringLiteral("movie")).toUtf8().constData()),
        0);

    HomeScanner scanner;
    qint64 total = 0;
    // One scanner serves the whole loop, so the three names of the file add its blocks once,
    // whichever name is met first.
    for (const HomeScanner::Entry& entry : scanner.topLevel(home.path()))
        total += entry.isDirectory ? scanner.size(entry.path).bytes : entry.bytes;
    EXPECT_EQ(total, once);
    // A new scan counts it again.
    EXPECT_EQ(HomeScanner().size(home.path(QStringLiteral("B"))).bytes, once);
}

TEST(HomeScanner, SkipsAFolderItCannotRead)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    Tree tree;
    const qint64 kept = tree.file(QStringLiteral("a/kept"), 9000);
    tree.file(QStringLiteral("a/locked/secret"), 9000);
    // Without read permission the folder cannot be listed, so only the 9000-byte file beside it
    // counts.
    ASSERT_TRUE(QFile::setPermissions(tree.path(QStringLiteral("a/locked")), QFileDevice::WriteOwner));
    EXPECT_EQ(HomeScanner().size(tree.path(QStringLiteral("a"))).bytes, kept);
    // Permissions are put back so that the temporary folder can be removed at the end.
    QFile::setPermissions(tree.path(QStringLiteral("a/locked")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(HomeScanner, StopsSoonAfterTheScanIsCancelled)
{
    Tree tree;
    for (int i = 0; i < 3000; ++i)
        tree.file(QStringLiteral("a/f%1").arg(i), 0);
    // The flag is set before the scan starts, and a single thread makes the stopping point exact:
    // the first check ends it, well short of the 3000 files.
    const auto cancelled = std::make_shared<std::atomic<bool>>(true);
    const HomeScanner::Size size = HomeScanner(cancelled, 1).size(tree.path(QStringLiteral("a")));
    EXPECT_EQ(size.entries, HomeScanner::cancelCheckInterval);
}

} // namespace pelvane
