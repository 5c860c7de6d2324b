#include "app/SingleInstanceLock.h"

#include "core/files/SmallFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace pelvane {

namespace {

// Opened without following a link and without waiting: a named pipe does not hold the open, and a
// link to a device is not opened at all.
constexpr int safely = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why no lock file can be made in `folder`; none when nothing there stands in the way.
std::optional<QString> folderProblem(const QString& folder)
{
    const QByteArray native = QFile::encodeName(folder);
    struct stat status { };
    if (::stat(native.constData(), &status) != 0)
        return QStringLiteral("the runtime folder \"%1\" cannot be used: %2")
            .arg(folder, systemReason(errno));
    if (!S_ISDIR(status.st_mode))
        return QStringLiteral("the runtime folder \"%1\" is no folder").arg(folder);
    if (::access(native.constData(), W_OK | X_OK) != 0)
        return QStringLiteral("the runtime folder \"%1\" cannot be written: %2")
            .arg(folder, systemReason(errno));
    return std::nullopt;
}

// Why what lies at `path`, of this mode, cannot be the lock; none for a regular file.
std::optional<QString> notALock(const QString& path, mode_t mode)
{
    if (const auto reason = SmallFile::notRegular(mode))
        return QStringLiteral("\"%1\" cannot be a lock: %2").arg(path, *reason);
    return std::nullopt;
}

// The whole file, for a lock of this type. The locks are those of the open file: they conflict with
// those of any other opening of the file, in this process too, and with the record locks a former
// version held.
struct flock wholeFile(short type)
{
    struct flock region { };
    region.l_type = type;
    region.l_whence = SEEK_SET;
    return region;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Takes the lock a former version held, on the whole file; false while another holds it.
bool takeFormerLock(int file)
{
    for (int tries = 0; ::flock(file, LOCK_EX | LOCK_NB) != 0; ++tries) {
        // A file system without it: the other lock stands alone.
        if (errno != EWOULDBLOCK)
            return true;
        if (tries == 50)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// What the file says of its holder, in the form Qt's QLockFile writes.
QByteArray holderLines()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + "\npelvane\n"
        + QSysInfo::machineHostName().toUtf8() + '\n';
}

} // namespace

QString SingleInstanceLock::defaultPath()
{
    // $XDG_RUNTIME_DIR, or a private folder Qt makes in its place; none where neither can be used.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/pelvane.lock");
}

SingleInstanceLock::SingleInstanceLock(const QString& path)
    : m_path(path)
{ }

SingleInstanceLock::~SingleInstanceLock()
{
    if (m_file < 0)
        return;
    // Removed before the lock goes, so that a start after this one makes a file of its own.
    const QByteArray native = QFile::encodeName(m_path);
    struct stat mine { };
    struct stat there { };
    if (::fstat(m_file, &mine) == 0 && ::lstat(native.constData(), &there) == 0 && sameFile(mine, there))
        ::unlink(native.constData());
    ::close(m_file);
}

SingleInstanceLock::Attempt SingleInstanceLock::tryLock()
{
    if (m_file >= 0)
        return Attempt::taken;
    if (m_path.isEmpty()) {
        m_whyNotMade = QStringLiteral("there is no runtime folder to keep it in (XDG_RUNTIME_DIR)");
        return Attempt::cannotBeMade;
    }
    const QByteArray native = QFile::encodeName(m_path);
    const auto cannotBeMade = [this](QString why) {
        m_whyNotMade = std::move(why);
        return Attempt::cannotBeMade;
    };
    // A holder that lets go removes its file: one opened just before is no longer the lock, and the
    // path is opened again.
    for (int opening = 0; opening < 3; ++opening) {
        struct stat status { };
        // Looked at before it is opened: opening a device can do something by itself.
        if (::lstat(native.constData(), &status) == 0) {
            if (const auto reason = notALock(m_path, status.st_mode))
                return cannotBeMade(*reason);
        } else if (errno != ENOENT) {
            const int error = errno;
            return cannotBeMade(
                folderProblem(QFileInfo(m_path).absolutePath())
                    .value_or(QStringLiteral("\"%1\" cannot be used: %2").arg(m_path, systemReason(error))));
        }
        const int file = ::open(native.constData(), O_RDWR | O_CREAT | safely, 0600);
        if (file < 0) {
            const int error = errno;
            if (error == ELOOP)
                return cannotBeMade(*notALock(m_path, S_IFLNK));
            return cannotBeMade(folderProblem(QFileInfo(m_path).absolutePath())
                                    .value_or(QStringLiteral("the file \"%1\" could not be made: %2")
                                                  .arg(m_path, systemReason(error))));
        }
        const auto giveUp = [file](Attempt attempt) {
            ::close(file);
            return attempt;
        };
        if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode))
            return giveUp(cannotBeMade(
                notALock(m_path, status.st_mode)
                    .value_or(QStringLiteral("\"%1\" cannot be used: %2").arg(m_path, systemReason(errno)))));
        struct flock region = wholeFile(F_WRLCK);
        if (::fcntl(file, F_OFD_SETLK, &region) != 0) {
            const int error = errno;
            if (error == EAGAIN || error == EACCES)
                return giveUp(Attempt::heldByAnother);
            return giveUp(cannotBeMade(
                QStringLiteral("the file \"%1\" cannot be locked: %2").arg(m_path, systemReason(error))));
        }
        // The lock a former version's Dock holds, and its start takes before it removes a lock file it
        // deems stale. A later start that looks whether a Dock runs holds it for an instant: it is
        // asked again for a moment before the one who holds it counts as a Dock.
        if (!takeFormerLock(file))
            return giveUp(Attempt::heldByAnother);
        struct stat now { };
        if (::lstat(native.constData(), &now) != 0 || !sameFile(now, status)) {
            ::close(file);
            continue;
        }
        m_file = file;
        // Only into a file of this one name: a hard link to another file would carry the bytes there.
        if (status.st_nlink == 1 && ::ftruncate(file, 0) == 0) {
            const QByteArray lines = holderLines();
            [[maybe_unused]] const auto written = ::pwrite(file, lines.constData(), size_t(lines.size()), 0);
        }
        return Attempt::taken;
    }
    return cannotBeMade(QStringLiteral("the file \"%1\" was replaced each time it was locked").arg(m_path));
}

bool SingleInstanceLock::holderRuns() const
{
    if (m_file >= 0)
        return true;
    const QByteArray native = QFile::encodeName(m_path);
    struct stat status { };
    if (m_path.isEmpty() || ::lstat(native.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    const int file = ::open(native.constData(), O_RDONLY | safely);
    if (file < 0)
        return false;
    bool held = false;
    if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode)) {
        struct flock region = wholeFile(F_WRLCK);
        held = ::fcntl(file, F_OFD_GETLK, &region) == 0 && region.l_type != F_UNLCK;
        // A former version's Dock holds only the other lock, which cannot be looked at without being
        // taken: it is taken shared for the instant until the file is closed.
        held = held || (::flock(file, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK);
    }
    ::close(file);
    return held;
}

} // namespace pelvane
