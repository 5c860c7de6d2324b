/*
 * Covers the rules that turn raw disk figures into what is shown: the warning level and order of
 * volumes, the short list of largest folders, and the states of a scan. The helpers build volumes
 * and folders from a name and a few values, so each case states just what it is about. Folder
 * lists are compared as lines of name and size, with a dash for a size that is not known.
 */
#include "core/storage/ScanResult.h"
#include "core/storage/ScanState.h"
#include "core/storage/StorageVolume.h"

#include "support/FolderSizeLines.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace pelvane {

namespace {

// The sizes are fixed at 100 and 50, since the ordering test that uses this helper does not look
// at them.
StorageVolume volume(const char* name, bool isBoot = false, bool isInternal = false)
{
    return StorageVolume {QStringLiteral("file:///") + QString::fromUtf8(name), QString::fromUtf8(name), 100,
        50, isBoot, isInternal};
}

QStringList names(const QList<StorageVolume>& volumes)
{
    QStringList result;
    for (const StorageVolume& v : volumes)
        result << v.name;
    return result;
}

FolderSize folder(const char* name, std::optional<qint64> bytes)
{
    return FolderSize {
        QStringLiteral("file:///home/anna/") + QString::fromUtf8(name), QString::fromUtf8(name), bytes};
}

} // namespace

// The level follows (total - available) / total, and a share exactly on a threshold already takes
// the higher level. A total of zero or less counts as normal, which also keeps it out of the
// division.
TEST(StorageVolume, LevelByUsedShare)
{
    const struct {
        qint64 total;
        qint64 available;
        LoadLevel level;
    } cases[] = {
        {1000, 301, LoadLevel::normal}, // 69.9 % used
        {1000, 300, LoadLevel::elevated}, // 70 %
        {1000, 101, LoadLevel::elevated}, {1000, 100, LoadLevel::critical}, // 90 %
        {1000, 0, LoadLevel::critical}, {0, 0, LoadLevel::normal}, {-5, 0, LoadLevel::normal},
        {1000, 2000, LoadLevel::normal}, // more available than the total
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " " << c.available);
        EXPECT_EQ((StorageVolume {"file:///", "/", c.total, c.available, true, true}.level()), c.level);
    }
}

TEST(StorageVolume, BootThenInternalThenByNameWithNumbersAsNumbers)
{
    // External volumes with numbered names are mixed in on purpose: "data 9" must stay behind the
    // internal "Data 10", since being internal outranks the name. "Data 9" comes before "Data 10"
    // because 9 is less than 10, though as text it would come after.
    QList<StorageVolume> volumes {volume("Stick"), volume("Data 10", false, true), volume("backup"),
        volume("Data 9", false, true), volume("/", true, true), volume("data 9"), volume("Backup")};
    sortForDisplay(volumes);
    // Names equal but for case keep their order.
    EXPECT_EQ(
        names(volumes), (QStringList {"/", "Data 9", "Data 10", "backup", "Backup", "data 9", "Stick"}));
}

// The loose files compete as one more entry and take one of the six places. With folders of 1 to 6
// bytes and 7 loose bytes there are seven entries, so the folder of 1 byte drops out. On a tie the
// loose files come last.
TEST(ScanResult, KeepsTheSixLargestWithOtherFilesPlacedBySize)
{
    const QDateTime date(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
    const struct {
        const char* what;
        QList<FolderSize> folders;
        qint64 looseBytes;
        QStringList expected;
    } cases[] = {
        {"nothing", {}, 0, {}},
        {"no loose bytes", {folder("A", 5)}, 0, {"A 5"}},
        {"one loose byte", {folder("A", 5)}, 1, {"A 5", "Other files 1"}},
        {"loose files after a folder of their size", {folder("A", 5), folder("B", 7)}, 5,
            {"B 7", "A 5", "Other files 5"}},
        {"a folder not sized counts as 0", {folder("nas", std::nullopt), folder("A", 1)}, 0,
            {"A 1", "nas -"}},
        {"six kept whole", {folder("A", 1), folder("B", 2), folder("C", 3), folder("D", 4), folder("E", 5)},
            6, {"Other files 6", "E 5", "D 4", "C 3", "B 2", "A 1"}},
        {"seven keep the six largest",
            {folder("A", 1), folder("B", 2), folder("C", 3), folder("D", 4), folder("E", 5), folder("F", 6)},
            7, {"Other files 7", "F 6", "E 5", "D 4", "C 3", "B 2"}},
        {"ties keep the listing order", {folder("A", 2), folder("B", 2), folder("C", 3)}, 0,
            {"C 3", "A 2", "B 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScanResult result
            = ScanResult::make(c.folders, c.looseBytes, QStringLiteral("/home/anna"), true, date);
        EXPECT_EQ(folderSizeLines(result.folders), c.expected);
        // Library is named with no size, apart from the ranked folders, so it takes none of the
        // six places.
        EXPECT_EQ(result.skipped,
            (QList<FolderSize> {{"file:///home/anna/Library", "Library (not scanned)", std::nullopt}}));
        EXPECT_EQ(result.date, date);
    }
    const ScanResult loose = ScanResult::make({}, 3, QStringLiteral("/home/anna"), false, date);
    // The entry for loose files points at the home folder itself.
    EXPECT_EQ(loose.folders.value(0).url, QStringLiteral("file:///home/anna"));
    EXPECT_TRUE(loose.skipped.isEmpty()) << "a home without Library names none";
}

TEST(ScanState, EqualByCaseAndPayload)
{
    EXPECT_EQ(ScanState(), ScanState::idle());
    EXPECT_EQ(ScanState::scanning(1, 3, "Music"), ScanState::scanning(1, 3, "Music"));
    EXPECT_NE(ScanState::scanning(1, 3, "Music"), ScanState::scanning(2, 3, "Music"));
    // A finished scan with an empty result is still a different state from idle.
    EXPECT_NE(ScanState::finished({}), ScanState::idle());
    EXPECT_EQ(ScanState::scanning(0, 1, "Home").progress()->total, 1);
    EXPECT_EQ(ScanState::idle().result(), nullptr);
}

} // namespace pelvane
