#include "app/SingleInstanceLock.h"

#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <unistd.h>
#include <vector>

using namespace pelvane;
using Attempt = SingleInstanceLock::Attempt;

TEST(SingleInstanceLock, SecondHolderWaitsUntilTheFirstIsGone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pelvane.lock"));
    auto first = std::make_unique<SingleInstanceLock>(path);
    ASSERT_EQ(first->tryLock(), Attempt::taken);
    EXPECT_EQ(first->tryLock(), Attempt::taken) << "holding it already";

    SingleInstanceLock second(path);
    EXPECT_EQ(second.tryLock(), Attempt::heldByAnother);
    first.reset();
    EXPECT_EQ(second.tryLock(), Attempt::taken);
}

TEST(SingleInstanceLock, LockOfAnEndedProgramIsTakenOver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pelvane.lock"));
    // What a program that was killed leaves behind: a lock naming a process that no longer runs.
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("2147483646\npelvane\n\n");
    stale.close();

    SingleInstanceLock lock(path);
    EXPECT_EQ(lock.tryLock(), Attempt::taken);
}

// A second start waits for the Dock that holds the lock only while that Dock may still run.
TEST(SingleInstanceLock, HolderRunsWhileItsLockNamesALivingProcess)
{
    const struct {
        const char* what;
        std::optional<QByteArray> lockFile;
        bool runs;
    } cases[] = {
        {"no lock at all", std::nullopt, false},
        {"a process that ended", QByteArray("2147483646\npelvane\n\n"), false},
        {"the system's first process", QByteArray("1\npelvane\n\n"), true},
        {"this process", QByteArray::number(QCoreApplication::applicationPid()) + "\npelvane\n\n", true},
        {"a lock still being written", QByteArray(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pelvane.lock"));
        if (c.lockFile) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.lockFile);
        }
        EXPECT_EQ(SingleInstanceLock(path).holderRuns(), c.runs);
    }
}

TEST(SingleInstanceLock, HolderRunsUntilItLetsGo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pelvane.lock"));
    auto holder = std::make_unique<SingleInstanceLock>(path);
    ASSERT_EQ(holder->tryLock(), Attempt::taken);
    const SingleInstanceLock second(path);
    EXPECT_TRUE(second.holderRuns());
    holder.reset();
    EXPECT_FALSE(second.holderRuns());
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
    }
}
