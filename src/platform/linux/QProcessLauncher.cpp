#include "platform/linux/QProcessLauncher.h"

#include <QFile>
#include <QProcess>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <vector>

extern char** environ;

namespace pelvane {

std::expected<qint64, Error> QProcessLauncher::startDetached(
    const QString& program, const QStringList& arguments, const QString& workingDirectory)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDirectory);
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return std::unexpected(Error {process.errorString()});
    return pid;
}

// QProcess forks (twice, to detach): the kernel copies the page tables of this whole process and
// every page it writes afterwards faults once, which in a large process (a build with the sanitizers,
// hundreds of megabytes of shadow memory) costs more than the end itself. posix_spawn starts the
// child without copying anything; the child is our own, which matters not since we end right after.
std::expected<qint64, Error> QProcessLauncher::startSuccessor(
    const QString& program, const QStringList& arguments)
{
    std::vector<QByteArray> texts;
    texts.reserve(std::size_t(arguments.size()) + 1);
    texts.push_back(QFile::encodeName(program));
    for (const QString& argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    // The new program starts as from a session of its own: every signal at its default and none
    // blocked (this one ignores SIGPIPE and may block others).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(
        &attributes, short(POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK));
    pid_t pid = 0;
    const int failure = ::posix_spawn(&pid, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (failure != 0)
        return std::unexpected(Error {QString::fromLocal8Bit(std::strerror(failure))});
    return qint64(pid);
}

} // namespace pelvane
