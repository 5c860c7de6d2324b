#include "app/SingleInstanceLock.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
