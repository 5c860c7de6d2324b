#include "app/SingleInstanceLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace pelvane;

TEST(SingleInstanceLock, SecondHolderWaitsUntilTheFirstIsGone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pelvane.lock"));
    auto first = std::make_unique<SingleInstanceLock>(path);
    ASSERT_TRUE(first->tryLock());
    EXPECT_TRUE(first->tryLock()) << "holding it already";

    SingleInstanceLock second(path);
    EXPECT_FALSE(second.tryLock());
    first.reset();
    EXPECT_TRUE(second.tryLock());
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
    EXPECT_TRUE(lock.tryLock());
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
    ASSERT_TRUE(holder->tryLock());
    const SingleInstanceLock second(path);
    EXPECT_TRUE(second.holderRuns());
    holder.reset();
    EXPECT_FALSE(second.holderRuns());
}
