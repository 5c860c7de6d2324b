#include "model/LayoutKeeper.h"
#include "support/CapturingLog.h"
#include "support/ManualScheduler.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

} // namespace
} // namespace pelvane::testing
