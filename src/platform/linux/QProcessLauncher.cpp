#include "platform/linux/QProcessLauncher.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace pelvane {

namespace {

// The program and its arguments as exec takes them: a null-ended vector over texts it owns.
class ArgumentVector {
public:
    ArgumentVector(const QString& program, const QStringList& arguments)
    {
        m_texts.reserve(std::size_t(arguments.size()) + 1);
        m_texts.push_back(QFile::encodeName(program));
        for (const QString& argument : arguments)
            m_texts.push_back(argument.toLocal8Bit());
        for (QByteArray& text : m_texts)
            m_pointers.push_back(text.data());
        m_pointers.push_back(nullptr);
    }
    ArgumentVector(const ArgumentVector&) = delete;
    ArgumentVector& operator=(const ArgumentVector&) = delete;

    char* const* data() const { return m_pointers.data(); }
    const char* program() const { return m_pointers.front(); }

private:
    std::vector<QByteArray> m_texts;
    std::vector<char*> m_pointers;
};

} // namespace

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
    ArgumentVector argv(program, arguments);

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
    const int failure = ::posix_spawn(&pid, argv.program(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (failure != 0)
        return std::unexpected(Error {QString::fromLocal8Bit(std::strerror(failure))});
    return qint64(pid);
}

namespace {

// What the children tell the parent through the pipe: the started process's id, or why a step failed.
struct Report {
    enum Kind : int { pid, chdirFailed, execFailed } kind;
    int value;
};

void writeReport(int fd, Report report)
{
    ssize_t written;
    do
        written = ::write(fd, &report, sizeof report);
    while (written < 0 && errno == EINTR);
}

} // namespace

// Forked twice, as QProcess::startDetached() does, so that the program is no child of this one; the
// program's environment is made before the fork, and the started process writes only its own id
// into the place kept for it: nothing that is unsafe between fork and exec runs there.
std::expected<qint64, Error> QProcessLauncher::startApplication(const QString& program,
    const QStringList& arguments, const QString& workingDirectory, const QStringList& environment,
    const QString& pidVariable)
{
    const QString path = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    const QByteArray executable = QFile::encodeName(path.isEmpty() ? program : path);
    ArgumentVector argv(program, arguments);

    QStringList names;
    std::vector<QByteArray> variables;
    for (const QString& variable : environment) {
        names << variable.section(u'=', 0, 0);
        variables.push_back(variable.toLocal8Bit());
    }
    // Room for the largest process id the kernel hands out (2^22).
    constexpr int pidDigits = 10;
    qsizetype pidSlot = -1;
    if (!pidVariable.isEmpty()) {
        names << pidVariable;
        variables.push_back(pidVariable.toLocal8Bit() + '=' + QByteArray(pidDigits, '\0'));
        pidSlot = qsizetype(variables.size()) - 1;
    }
    for (char** entry = environ; entry && *entry; ++entry) {
        const QByteArray variable(*entry);
        if (!names.contains(QString::fromLocal8Bit(variable.left(variable.indexOf('=')))))
            variables.push_back(variable);
    }
    std::vector<char*> envp;
    for (QByteArray& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    char* pidText = pidSlot >= 0
        ? variables[std::size_t(pidSlot)].data() + pidVariable.toLocal8Bit().size() + 1
        : nullptr;
    const QByteArray directory = QFile::encodeName(workingDirectory);

    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return std::unexpected(Error {QString::fromLocal8Bit(std::strerror(errno))});
    const pid_t intermediate = ::fork();
    if (intermediate < 0) {
        const int error = errno;
        ::close(pipe[0]);
        ::close(pipe[1]);
        return std::unexpected(Error {QString::fromLocal8Bit(std::strerror(error))});
    }
    if (intermediate == 0) {
        ::close(pipe[0]);
        ::setsid();
        const pid_t child = ::fork();
        if (child == 0) {
            // Every signal at its default and none blocked: this program ignores SIGPIPE, and an
            // ignored signal stays ignored across exec.
            struct sigaction standard { };
            standard.sa_handler = SIG_DFL;
            for (int number = 1; number < NSIG; ++number)
                ::sigaction(number, &standard, nullptr);
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            if (pidText) {
                char digits[pidDigits];
                int count = 0;
                for (pid_t self = ::getpid(); self > 0 && count < pidDigits; self /= 10)
                    digits[count++] = char('0' + self % 10);
                for (int i = 0; i < count; ++i)
                    pidText[i] = digits[count - 1 - i];
            }
            if (!directory.isEmpty() && ::chdir(directory.constData()) != 0) {
                writeReport(pipe[1], {Report::chdirFailed, errno});
                ::_exit(127);
            }
            ::execve(executable.constData(), argv.data(), envp.data());
            writeReport(pipe[1], {Report::execFailed, errno});
            ::_exit(127);
        }
        writeReport(pipe[1], {Report::pid, int(child)});
        ::_exit(child > 0 ? 0 : 1);
    }
    ::close(pipe[1]);
    int status = 0;
    while (::waitpid(intermediate, &status, 0) < 0 && errno == EINTR) { }
    qint64 started = -1;
    std::optional<Error> failure;
    Report report {};
    for (;;) {
        const ssize_t count = ::read(pipe[0], &report, sizeof report);
        if (count < 0 && errno == EINTR)
            continue;
        if (count != ssize_t(sizeof report))
            break;
        const QString reason = QString::fromLocal8Bit(std::strerror(report.value));
        if (report.kind == Report::pid)
            started = report.value;
        else if (report.kind == Report::chdirFailed)
            failure = Error {QStringLiteral("chdir: ") + reason};
        else
            failure = Error {QStringLiteral("execv: ") + reason};
    }
    ::close(pipe[0]);
    if (failure)
        return std::unexpected(*failure);
    if (started <= 0)
        return std::unexpected(Error {QStringLiteral("the program could not be started")});
    return started;
}

} // namespace pelvane
