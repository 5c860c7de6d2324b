#include "model/LayoutKeeper.h"
#include "core/files/AtomicFile.h"
#include "support/CapturingLog.h"
#include "support/ManualScheduler.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace pelvane::testing {
namespace {

// Sets or clears the immutable flag of a file or folder: nothing in an immutable folder can be
// created, renamed or removed, not even by root. False where the file system or the user cannot.
bool setImmutable(const QString& path, bool immutable)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

class LayoutKeeperTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ManualClock clock;
    ManualScheduler scheduler {clock};
    CapturingLog log;
    DockLayout layout;
    DockLayout first {DockSettings {}, {DockItem {QUuid::createUuid(), DockItem::Kind::spacer(), {}}}};
    int firstLayoutsMade = 0;

    QString folder() const { return dir.filePath(QStringLiteral("pelvane")); }
    QString layoutPath() const { return folder() + QStringLiteral("/layout.json"); }

    LayoutKeeper makeKeeper()
    {
        return LayoutKeeper(LayoutStore(QUrl::fromLocalFile(layoutPath())), clock, scheduler,
            [this]() -> const DockLayout& { return layout; });
    }
    DockLayout load(LayoutKeeper& keeper)
    {
        return keeper.load([this] {
            ++firstLayoutsMade;
            return first;
        });
    }
    void writeBytes(const QByteArray& bytes)
    {
        QDir().mkpath(folder());
        QFile file(layoutPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList filesBeside() const
    {
        QStringList names = QDir(folder()).entryList(QDir::Files);
        names.removeAll(QStringLiteral("layout.json"));
        return names;
    }
};

TEST_F(LayoutKeeperTest, MissingFileGetsTheFirstLayoutWrittenAtOnce)
{
    LayoutKeeper keeper = makeKeeper();
    layout = load(keeper);
    EXPECT_EQ(layout, first);
    EXPECT_EQ(firstLayoutsMade, 1);
    const auto stored = keeper.store().load();
    ASSERT_TRUE(stored && *stored);
    EXPECT_EQ(**stored, first) << "written before any change";
}

TEST_F(LayoutKeeperTest, ScheduledSavesWriteTheLatestLayoutOnceAfterTheDelay)
{
    LayoutKeeper keeper = makeKeeper();
    layout = load(keeper);
    QFile::remove(layoutPath());
    for (int step = 0; step < 3; ++step) {
        layout.settings.iconSize = 40 + step;
        keeper.scheduleSave();
        scheduler.advance(LayoutKeeper::saveDelay - 1ms);
        EXPECT_FALSE(QFileInfo::exists(layoutPath())) << "a newer change replaces the waiting save";
    }
    scheduler.advance(1ms);
    const auto stored = keeper.store().load();
    ASSERT_TRUE(stored && *stored);
    EXPECT_EQ((*stored)->settings.iconSize, 42);
}

// The data-loss guard: an unreadable file that cannot be set aside is never replaced before a copy
// of it is kept.
TEST_F(LayoutKeeperTest, UnreadableFileThatCannotBeMovedIsCopiedBeforeAnySave)
{
    const QByteArray corrupt = "{\"profiles\": [ not JSON";
    writeBytes(corrupt);
    if (!setImmutable(folder(), true))
        GTEST_SKIP() << "this file system cannot lock a folder";
    LayoutKeeper keeper = makeKeeper();
    layout = load(keeper);
    keeper.saveNow();
    ASSERT_TRUE(setImmutable(folder(), false));
    EXPECT_EQ(layout, first);
    EXPECT_EQ(bytes(layoutPath()), corrupt) << "neither moved nor replaced";
    EXPECT_TRUE(filesBeside().isEmpty());

    layout.settings.iconSize = 50;
    keeper.scheduleSave();
    scheduler.advance(LayoutKeeper::saveDelay);
    const QString aside = layoutPath() + QStringLiteral(".unreadable-20260105T090000Z");
    EXPECT_EQ(filesBeside(), QStringList {QFileInfo(aside).fileName()});
    EXPECT_EQ(bytes(aside), corrupt) << "kept byte for byte";
    const auto stored = keeper.store().load();
    ASSERT_TRUE(stored && *stored);
    EXPECT_EQ((*stored)->settings.iconSize, 50);
    EXPECT_TRUE(log.lines().contains(QStringLiteral("pelvane: the former layout file was kept as ") + aside));
}

// A layout that is a named pipe or a link to a device is not the program's to move, copy or replace:
// the Dock starts from the first layout, says so, and every save fails, said once, leaving it.
TEST_F(LayoutKeeperTest, ALayoutThatIsNoRegularFileIsLeftAsItIs)
{
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "a named pipe" : "a link to an endless device");
        QTemporaryDir devices;
        QDir().mkpath(folder());
        QFile::remove(layoutPath());
        if (pipe) {
            ASSERT_TRUE(makeTestPipe(layoutPath()));
        } else {
            ASSERT_TRUE(QFile::link(endlessDevice(devices.path()), layoutPath()));
        }
        const mode_t type = fileType(layoutPath());
        const qsizetype linesBefore = log.lines().size();

        LayoutKeeper keeper = makeKeeper();
        layout = load(keeper);
        EXPECT_EQ(layout, first);
        for (const double size : {50.0, 51.0}) {
            layout.settings.iconSize = size;
            keeper.scheduleSave();
            scheduler.advance(LayoutKeeper::saveDelay);
        }
        keeper.saveNow();

        EXPECT_EQ(fileType(layoutPath()), type);
        EXPECT_EQ(
            QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList {"layout.json"})
            << "nothing set aside, copied or left beside it";
        const QString kind = pipe ? QStringLiteral("a named pipe") : QStringLiteral("a character device");
        EXPECT_EQ(log.lines().mid(linesBefore),
            QStringList({QStringLiteral(
                             "pelvane: could not read layout, starting fresh: The file \"%1\" could "
                             "not be read: it is %2, not a regular file")
                             .arg(layoutPath(), kind),
                QStringLiteral("pelvane: could not save layout: The file \"%1\" could not be written: it is "
                               "%2, not a regular file")
                    .arg(layoutPath(), kind)}));
        EXPECT_TRUE(keeper.hasUnsavedChanges());
    }
}

// Items of the wrong types are left out of the layout and the file is kept in a copy before the first
// save: the log says how many and why, and the copy's line says what it holds.
TEST_F(LayoutKeeperTest, ItemsLeftOutAreCountedAndExplained)
{
    const auto item = [](const QString& kind, const QJsonValue& payload, const QJsonValue& settings) {
        return QJsonObject {{"id", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
            {"kind", QJsonObject {{kind, QJsonObject {{"_0", payload}}}}}, {"settings", settings}};
    };
    const QJsonArray items {
        item("app", "file:///usr/share/applications/firefox.desktop", QJsonObject {}),
        item("widget", "hologram", QJsonObject {}),
        item("app", "file:///usr/share/applications/firefox.desktop", QJsonObject {{"size", 3}}),
        item("app", 12, QJsonObject {}),
    };
    const QJsonObject file {{"profiles",
        QJsonArray {QJsonObject {{"id", QUuid::createUuid().toString(QUuid::WithoutBraces)}, {"name", "Work"},
            {"items", items}}}}};
    const QByteArray original = QJsonDocument(file).toJson();
    writeBytes(original);

    LayoutKeeper keeper = makeKeeper();
    layout = load(keeper);
    EXPECT_EQ(layout.items().size(), 1);
    ASSERT_EQ(log.lines().size(), 1);
    const QString line = log.lines().first();
    EXPECT_TRUE(line.startsWith("pelvane: 3 items of the layout could not be read and are left out; a copy "
                                "of the file, which holds them, is kept before the first save replaces it: "
                                "in \"Work\": "))
        << line.toStdString();
    // Each reason in the reader's words, in the file's order.
    EXPECT_EQ(line.count("in \"Work\": "), 3) << line.toStdString();
    EXPECT_TRUE(line.contains("hologram")) << line.toStdString();
    EXPECT_TRUE(line.contains("\"size\"")) << line.toStdString();

    keeper.saveNow();
    ASSERT_EQ(filesBeside().size(), 1);
    const QString aside = folder() + u'/' + filesBeside().first();
    EXPECT_EQ(bytes(aside), original);
    EXPECT_EQ(log.lines().value(1),
        "pelvane: the former layout file, with the 3 items that could not be read, was kept as " + aside);
}

// A layout that is a symbolic link to nothing (a synchronized folder not mounted yet, say) is the
// user's: it is neither read as no file nor written through; the Dock starts from the first layout and
// says so. A file that appears at its end later is the user's too, and is never written over.
TEST_F(LayoutKeeperTest, ALinkToNothingIsNeitherUsedSilentlyNorWrittenThrough)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("synced/layout.json");
    QDir().mkpath(folder());
    ASSERT_TRUE(QFile::link(target, layoutPath()));

    LayoutKeeper keeper = makeKeeper();
    layout = load(keeper);
    EXPECT_EQ(layout, first);
    const QString why = QStringLiteral("The file \"%1\" is a symbolic link to \"%2\", which does not exist; "
                                       "the link is left as it is, and nothing is written through it")
                            .arg(layoutPath(), target);
    EXPECT_EQ(log.lines(), QStringList {"pelvane: could not read layout, starting fresh: " + why});

    layout.settings.iconSize = 50;
    keeper.scheduleSave();
    scheduler.advance(LayoutKeeper::saveDelay);
    keeper.saveNow();
    EXPECT_EQ(QFileInfo(layoutPath()).symLinkTarget(), target) << "the link stays";
    EXPECT_FALSE(QFileInfo::exists(elsewhere.filePath("synced"))) << "nothing made where it points";
    EXPECT_TRUE(filesBeside().isEmpty());
    const QString untouched = QStringLiteral(
        "pelvane: could not save layout: The file \"%1\" is a symbolic link to \"%2\", which "
        "did not exist when Pelvane started; nothing is written through it until Pelvane "
        "starts again")
                                  .arg(layoutPath(), target);
    EXPECT_EQ(log.lines().mid(1), QStringList {untouched}) << "said once";
    EXPECT_TRUE(keeper.hasUnsavedChanges());

    // The folder comes back with the user's layout in it: every later save, the one at the end of
    // the process too, leaves it as it is.
    QDir().mkpath(QFileInfo(target).absolutePath());
    pelvane::testing::writeTestFile(target, "{\"the user's\": 1}");
    layout.settings.iconSize = 60;
    keeper.scheduleSave();
    scheduler.advance(LayoutKeeper::saveDelay);
    keeper.saveNow();
    keeper.saveUnsavedChanges();
    EXPECT_EQ(bytes(target), "{\"the user's\": 1}");
    EXPECT_EQ(QFileInfo(layoutPath()).symLinkTarget(), target);
    EXPECT_TRUE(filesBeside().isEmpty()) << "no copy of a file that was never read";
    EXPECT_EQ(log.lines().mid(1), QStringList {untouched}) << "said once";
    EXPECT_TRUE(keeper.hasUnsavedChanges());
}

// The disk is full: every write of the layout fails at its first bytes.
class FullDisk {
public:
    FullDisk()
    {
        AtomicFile::setFault(
            [](AtomicFile::Step step) { return step == AtomicFile::Step::write ? ENOSPC : 0; });
    }
    ~FullDisk() { AtomicFile::setFault({}); }
};

TEST_F(LayoutKeeperTest, WithNoRoomTheFileStaysWholeItIsSaidOnceAndTheNextChanceSavesEverything)
{
    LayoutKeeper keeper = makeKeeper();
    layout = load(keeper);
    const QByteArray before = bytes(layoutPath());
    const QString noRoom = QStringLiteral("pelvane: could not save layout: The file \"%1\" could not be "
                                          "written: No space left on device")
                               .arg(layoutPath());
    {
        const FullDisk full;
        // A Dock switch, a further change, and the quit.
        for (const double size : {50.0, 51.0}) {
            layout.settings.iconSize = size;
            keeper.scheduleSave();
            scheduler.advance(LayoutKeeper::saveDelay);
        }
        keeper.saveNow();
        EXPECT_EQ(bytes(layoutPath()), before);
        EXPECT_EQ(log.lines(), QStringList {noRoom}) << "said once, not at every try";
        EXPECT_TRUE(keeper.hasUnsavedChanges());
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList {"layout.json"});
    }

    // Room again: the next chance writes the layout as it is now.
    keeper.saveUnsavedChanges();
    EXPECT_FALSE(keeper.hasUnsavedChanges());
    const auto stored = keeper.store().load();
    ASSERT_TRUE(stored && *stored);
    EXPECT_EQ((*stored)->settings.iconSize, 51);

    // A failure after a success is told again.
    const FullDisk full;
    layout.settings.iconSize = 52;
    keeper.saveNow();
    EXPECT_EQ(log.lines(), QStringList({noRoom, noRoom}));
}

TEST_F(LayoutKeeperTest, UnsavedChangesAreWrittenOnlyOnce)
{
    LayoutKeeper keeper = makeKeeper();
    layout = load(keeper);
    layout.settings.iconSize = 50;
    keeper.scheduleSave();
    keeper.saveNow(); // the quit
    ASSERT_TRUE(QFile::remove(layoutPath()));
    keeper.saveUnsavedChanges();
    EXPECT_FALSE(QFileInfo::exists(layoutPath())) << "nothing was left to write";
    scheduler.advance(LayoutKeeper::saveDelay);
    EXPECT_TRUE(QFileInfo::exists(layoutPath()))
        << "the waiting save still writes, as the quit does not end it";
}

// A process that ends through exit() (as the X11 platform ends it when the display goes) writes the
// change that waited in the save delay; a keeper that is gone writes nothing.
TEST_F(LayoutKeeperTest, TheEndOfTheProcessWritesWhatWaitedToBeSaved)
{
    // Forked without a new start, the child writes into this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    const auto endWithAChangeWaiting = [this](bool keeperGone) {
        auto keeper = std::make_unique<LayoutKeeper>(LayoutStore(QUrl::fromLocalFile(layoutPath())), clock,
            scheduler, [this]() -> const DockLayout& { return layout; });
        layout = load(*keeper);
        keeper->saveWhenTheProcessEnds();
        layout.settings.iconSize = 64;
        keeper->scheduleSave();
        if (keeperGone)
            keeper.reset();
        std::exit(1);
    };
    EXPECT_EXIT(endWithAChangeWaiting(false), ::testing::ExitedWithCode(1), "");
    auto stored = LayoutStore(QUrl::fromLocalFile(layoutPath())).load();
    ASSERT_TRUE(stored && *stored);
    EXPECT_EQ((*stored)->settings.iconSize, 64);

    ASSERT_TRUE(QFile::remove(layoutPath()));
    EXPECT_EXIT(endWithAChangeWaiting(true), ::testing::ExitedWithCode(1), "");
    stored = LayoutStore(QUrl::fromLocalFile(layoutPath())).load();
    ASSERT_TRUE(stored && *stored);
    EXPECT_NE((*stored)->settings.iconSize, 64) << "only the first layout, written at the load";
}

} // namespace
} // namespace pelvane::testing
