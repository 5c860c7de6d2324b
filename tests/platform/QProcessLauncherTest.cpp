#include "platform/linux/QProcessLauncher.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pelvane;

namespace {

// Waits for the child `pid` to end; its exit status, or -1 when it did not end normally.
int exitStatusOf(qint64 pid)
{
    int status = 0;
    if (::waitpid(pid_t(pid), &status, 0) != pid_t(pid) || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

// The program that takes this one's place gets its arguments as they are, runs in a session of its
// own and starts with every signal at its default and none blocked, whatever this process set up.
TEST(QProcessLauncherSuccessor, StartsTheProgramInASessionOfItsOwnWithSignalsAtTheirDefaults)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString report = dir.filePath(QStringLiteral("report"));

    // As Qt's networking does, and as a program may do while it handles a signal.
    struct sigaction ignore { };
    ignore.sa_handler = SIG_IGN;
    struct sigaction formerPipe { };
    ::sigaction(SIGPIPE, &ignore, &formerPipe);
    sigset_t blocked;
    sigset_t formerMask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    ::pthread_sigmask(SIG_BLOCK, &blocked, &formerMask);

    // The program reports its own state before it does anything else: a shell would fork for each
    // command, and dash blocks every signal of its own around each fork.
    const auto pid = QProcessLauncher().startSuccessor(QStringLiteral(PELVANE_TEST_PROCESS_REPORT),
        {report, QStringLiteral("two words"), QStringLiteral("$(touch x) `touch y`")});

    ::pthread_sigmask(SIG_SETMASK, &formerMask, nullptr);
    ::sigaction(SIGPIPE, &formerPipe, nullptr);
    ASSERT_TRUE(pid.has_value()) << pid.error().description.toStdString();
    ASSERT_EQ(exitStatusOf(*pid), 0);

    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("two words"));
    EXPECT_EQ(lines[1], QStringLiteral("$(touch x) `touch y`"));
    EXPECT_EQ(lines[2], lines[3]) << "not the leader of a session of its own";
    EXPECT_EQ(lines[3], QString::number(*pid));
    EXPECT_EQ(lines[4], QStringLiteral("SigBlk:\t0000000000000000"));
    // The standard signals (1 to 31); the C library keeps two real-time ones of its own ignored in a child it
    // spawns, and installs its handlers for them before it ever uses them.
    ASSERT_TRUE(lines[5].startsWith(QStringLiteral("SigIgn:\t"))) << lines[5].toStdString();
    EXPECT_EQ(lines[5].mid(7).toULongLong(nullptr, 16) & 0x7fffffffu, 0u) << lines[5].toStdString();
}

TEST(QProcessLauncherSuccessor, AProgramThatCannotRunIsAnErrorWithItsReason)
{
    const auto pid = QProcessLauncher().startSuccessor(QStringLiteral("/nonexistent/pelvane"), {});
    ASSERT_FALSE(pid.has_value());
    EXPECT_EQ(pid.error().description, QString::fromLocal8Bit(std::strerror(ENOENT)));
}

// Nothing of this process is copied for the start: the pages it wrote before are written again
// afterwards without a fault each, where a fork would have left every one of them copy-on-write, a
// cost that in a large process delays the end that follows the start by seconds.
TEST(QProcessLauncherSuccessor, DoesNotCopyThisProcess)
{
    const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    constexpr std::size_t pages = 8192;
    void* const area
        = ::mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(area, MAP_FAILED);
    // Small pages, each its own fault: a huge page would be copied (and counted) once for 512.
    ::madvise(area, pages * page, MADV_NOHUGEPAGE);
    auto* const bytes = static_cast<volatile char*>(area);
    for (std::size_t i = 0; i < pages; ++i)
        bytes[i * page] = 1;

    const auto pid = QProcessLauncher().startSuccessor(QStringLiteral("/bin/true"), {});
    ASSERT_TRUE(pid.has_value()) << pid.error().description.toStdString();
    EXPECT_EQ(exitStatusOf(*pid), 0);

    rusage before {};
    ::getrusage(RUSAGE_SELF, &before);
    for (std::size_t i = 0; i < pages; ++i)
        bytes[i * page] = 2;
    rusage after {};
    ::getrusage(RUSAGE_SELF, &after);
    ::munmap(area, pages * page);
    EXPECT_LT(after.ru_minflt - before.ru_minflt, long(pages / 8));
}
