/*
 * Lists real temporary directories and compares the resulting file names with the expected order.
 * The fixture gives each test a fresh directory, fills it with empty files and strips the returned
 * paths to names. Sorting by date is tested once with an injected reader, which makes equal and
 * missing dates possible, and once with the file system's own times. The last test covers paths
 * that yield an empty list.
 */
#include "dock/folders/FolderListing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace pelvane {
namespace {

class FolderListingTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    void touch(const QString& name)
    {
        // Opening for writing is enough to create the file; it is closed, empty, when the object
        // goes out of scope.
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QStringList names(const QStringList& paths) const
    {
        QStringList result;
        for (const QString& path : paths) {
            // Checks on the way that the paths are absolute and lie directly in the listed
            // directory, which comparing bare names would not show.
            EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
            result << QFileInfo(path).fileName();
        }
        return result;
    }

    // Entries in the file system's own order: what "listing order" means for undated or equal entries.
    QStringList listingOrder() const
    {
        // Without QDir::Hidden the dot files stay out, as in the listings under test.
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::NoSort);
    }
};

TEST_F(FolderListingTest, ByNameInTheLocalesOrderWithoutHiddenEntries)
{
    for (const char* name : {"file10", "b", "file2", "A", ".hidden", "c.txt"})
        touch(QString::fromLatin1(name));
    QDir(dir.path()).mkdir(QStringLiteral(".git"));
    QDir(dir.path()).mkdir(QStringLiteral("B folder"));
    // Case does not separate the names (A, b, B folder), digits compare as numbers (file2 before
    // file10), and folders mix with files.
    EXPECT_EQ(names(FolderListing::contents(dir.path(), FolderSort::name)),
        (QStringList {"A", "b", "B folder", "c.txt", "file2", "file10"}));
}

TEST_F(FolderListingTest, DatesNewestFirstUndatedLastEqualOnesInListingOrder)
{
    for (const char* name : {"old", "new", "undated1", "same1", "undated2", "same2"})
        touch(QString::fromLatin1(name));
    const QDateTime base(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
    const QHash<QString, QDateTime> dates {
        {"old", base.addDays(-3)}, {"new", base.addDays(2)}, {"same1", base}, {"same2", base},
        {"undated2", QDateTime()}, // read, but not a date
    };
    QList<FolderSort> asked;
    // Records the sort of each call and answers from the table. An entry missing from the table
    // (undated1) gives no value, while undated2 gives an invalid date; both must end up last.
    const FolderListing::DateReader reader = [&](const QFileInfo& entry, FolderSort sort) {
        asked << sort;
        return dates.contains(entry.fileName()) ? std::optional(dates.value(entry.fileName())) : std::nullopt;
    };
    const QStringList order = listingOrder();
    // The order of entries on disk differs between file systems, so the expected order of a tied
    // pair is looked up rather than written down.
    const auto inListingOrder = [&](QString a, QString b) {
        return order.indexOf(a) < order.indexOf(b) ? QStringList {a, b} : QStringList {b, a};
    };
    for (const FolderSort sort : {FolderSort::dateAdded, FolderSort::dateModified}) {
        asked.clear();
        // The dates are two days after the base, the base twice, then three days before it; the
        // undated pair follows.
        const QStringList expected = QStringList {"new"} + inListingOrder("same1", "same2")
            + QStringList {"old"} + inListingOrder("undated1", "undated2");
        EXPECT_EQ(names(FolderListing::contents(dir.path(), sort, reader)), expected);
        // One read per entry, for the sort asked for.
        EXPECT_EQ(asked, QList<FolderSort>(6, sort));
    }
}

TEST_F(FolderListingTest, RealModificationDatesSortNewestFirst)
{
    touch(QStringLiteral("older"));
    touch(QStringLiteral("newer"));
    QFile older(dir.filePath(QStringLiteral("older")));
    ASSERT_TRUE(older.open(QIODevice::ReadWrite));
    // A day before the time the file system gave the newer file, whatever the process's clock says.
    const QDateTime newer = QFileInfo(dir.filePath(QStringLiteral("newer"))).lastModified();
    // Setting a file time needs an open file, hence the handle kept open until after this call.
    ASSERT_TRUE(older.setFileTime(newer.addDays(-1), QFileDevice::FileModificationTime));
    older.close();
    // No reader is passed here, so the dates come from the files themselves.
    EXPECT_EQ(names(FolderListing::contents(dir.path(), FolderSort::dateModified)),
        (QStringList {"newer", "older"}));
}

TEST_F(FolderListingTest, NothingToListGivesNothing)
{
    touch(QStringLiteral("file"));
    QDir(dir.path()).mkdir(QStringLiteral("locked"));
    QFile::setPermissions(dir.filePath(QStringLiteral("locked")), QFileDevice::Permissions {});
    // A process running as root can read the directory despite its cleared permissions. The
    // unreadable case then falls back to the missing path instead of failing.
    const bool enforced
        = ::access(dir.filePath(QStringLiteral("locked")).toLocal8Bit().constData(), R_OK) != 0;
    QDir(dir.path()).mkdir(QStringLiteral("empty"));
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"missing", dir.filePath(QStringLiteral("missing"))},
        {"a file", dir.filePath(QStringLiteral("file"))},
        {"empty", dir.filePath(QStringLiteral("empty"))},
        {"unreadable",
            enforced ? dir.filePath(QStringLiteral("locked")) : dir.filePath(QStringLiteral("missing"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const FolderSort sort : {FolderSort::name, FolderSort::dateAdded})
            EXPECT_TRUE(FolderListing::contents(c.path, sort).isEmpty());
    }
    // Restores the owner's rights before the fixture removes the directory.
    QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
} // namespace pelvane
