#include "app/SingleInstanceLock.h"

#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace pelvane;
using namespace pelvane::testing;
using Attempt = SingleInstanceLock::Attempt;

namespace {

// Far longer than a look at a file takes, far shorter than a start that waited on what it found.
constexpr qint64 promptMs = 1000;

} // namespace

TEST(SingleInstanceLock, SecondHolderWaitsUntilTheFirstIsGone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pelvane.lock"));
    auto first = std::make_unique<SingleInstanceLock>(path);
    ASSERT_EQ(first->tryLock(), Attempt::taken);
    EXPECT_EQ(first->tryLock(), Attempt::taken) << "holding it already";
    EXPECT_EQ(fileBytes(path).split('\n').value(0), QByteArray::number(QCoreApplication::applicationPid()))
        << "the holder is named for people and scripts";

    SingleInstanceLock second(path);
    EXPECT_EQ(second.tryLock(), Attempt::heldByAnother);
    EXPECT_TRUE(second.holderRuns());
    first.reset();
    EXPECT_FALSE(QFileInfo::exists(path)) << "the holder removes its file as it lets go";
    EXPECT_FALSE(second.holderRuns());
    EXPECT_EQ(second.tryLock(), Attempt::taken);
}

// Whatever lies at the lock's path, an attempt answers at once: a file nobody holds is taken over
// (what a crash left, empty, half written or naming a process that runs), and anything else is no
// lock, said so and left as it is.
TEST(SingleInstanceLock, WhatLiesAtThePathIsReadOnlyAsALock)
{
    QTemporaryDir devices;
    const QString endless = endlessDevice(devices.path());
    const auto noLock = [](const char* kind) {
        return QStringLiteral("\"%1\" cannot be a lock: it is ") + QLatin1String(kind)
            + QStringLiteral(", not a regular file");
    };
    const struct {
        const char* what;
        std::function<void(const QString& path)> make;
        Attempt attempt;
        QString says; // "%1" stands for the path
        mode_t leftAs;
    } cases[] = {
        {"nothing", [](const QString&) {}, Attempt::taken, {}, S_IFREG},
        {"an empty file", [](const QString& path) { writeTestFile(path, {}); }, Attempt::taken, {}, S_IFREG},
        {"junk", [](const QString& path) { writeTestFile(path, QByteArray("\x00\xff junk\n\n\n", 10)); },
            Attempt::taken, {}, S_IFREG},
        {"a process that ended", [](const QString& path) { writeTestFile(path, "2147483646\npelvane\n\n"); },
            Attempt::taken, {}, S_IFREG},
        {"a process that runs but holds nothing",
            [](const QString& path) { writeTestFile(path, "1\npelvane\n"); }, Attempt::taken, {}, S_IFREG},
        {"a named pipe", [](const QString& path) { ASSERT_TRUE(makeTestPipe(path)); }, Attempt::cannotBeMade,
            noLock("a named pipe"), S_IFIFO},
        {"a link to an endless device", [&](const QString& path) { ASSERT_TRUE(QFile::link(endless, path)); },
            Attempt::cannotBeMade, noLock("a link"), S_IFLNK},
        {"a link to nothing",
            [](const QString& path) { ASSERT_TRUE(QFile::link(path + QStringLiteral(".nowhere"), path)); },
            Attempt::cannotBeMade, noLock("a link"), S_IFLNK},
        {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }, Attempt::cannotBeMade,
            noLock("a folder"), S_IFDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pelvane.lock"));
        c.make(path);
        SingleInstanceLock lock(path);
        QElapsedTimer time;
        time.start();
        EXPECT_FALSE(lock.holderRuns());
        EXPECT_EQ(lock.tryLock(), c.attempt);
        EXPECT_LT(time.elapsed(), promptMs);
        if (c.attempt == Attempt::cannotBeMade) {
            EXPECT_EQ(lock.whyNotMade(), c.says.arg(path));
        }
        EXPECT_EQ(fileType(path), c.leftAs);
        if (c.attempt == Attempt::taken) {
            EXPECT_EQ(SingleInstanceLock(path).tryLock(), Attempt::heldByAnother);
        }
    }
}

// A Dock of a version before this one held its lock with Qt's QLockFile: it still counts as held.
TEST(SingleInstanceLock, AFormerVersionsLockCountsAsHeld)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pelvane.lock"));
    QLockFile former(path);
    ASSERT_TRUE(former.tryLock(0));
    SingleInstanceLock lock(path);
    EXPECT_TRUE(lock.holderRuns());
    EXPECT_EQ(lock.tryLock(), Attempt::heldByAnother);
    EXPECT_EQ(lock.tryLock(), Attempt::heldByAnother) << "asked again";
}

// A lock that cannot be made is no lock another program holds: the attempt says so, and why.
TEST(SingleInstanceLock, ALockThatCannotBeMadeIsToldFromOneHeld)
{
    QTemporaryDir dir;
    pelvane::testing::writeTestFile(dir.filePath(QStringLiteral("a-file")), "x");
    QDir(dir.path()).mkdir(QStringLiteral("read-only"));
    QFile::setPermissions(dir.filePath(QStringLiteral("read-only")), QFile::ReadOwner | QFile::ExeOwner);
    struct Case {
        const char* what;
        QString folder;
        QString says;
    };
    const QString missing = dir.filePath(QStringLiteral("missing"));
    const QString file = dir.filePath(QStringLiteral("a-file"));
    const QString readOnly = dir.filePath(QStringLiteral("read-only"));
    std::vector<Case> cases {
        {"no runtime folder at all", QString(), "there is no runtime folder to keep it in (XDG_RUNTIME_DIR)"},
        {"a missing folder", missing,
            QStringLiteral("the runtime folder \"%1\" cannot be used: No such file or directory")
                .arg(missing)},
        {"a file in place of the folder", file,
            QStringLiteral("the runtime folder \"%1\" is no folder").arg(file)},
    };
    // The superuser writes in any folder that is not on a read-only file system.
    if (::geteuid() != 0)
        cases.push_back({"a folder that cannot be written", readOnly,
            QStringLiteral("the runtime folder \"%1\" cannot be written: Permission denied").arg(readOnly)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SingleInstanceLock lock(c.folder.isEmpty() ? QString() : c.folder + QStringLiteral("/pelvane.lock"));
        EXPECT_EQ(lock.tryLock(), Attempt::cannotBeMade);
        EXPECT_EQ(lock.whyNotMade(), c.says);
        EXPECT_FALSE(lock.holderRuns());
    }
}
