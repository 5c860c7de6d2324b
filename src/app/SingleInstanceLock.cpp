#include "app/SingleInstanceLock.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvane {

namespace {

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

} // namespace

QString SingleInstanceLock::defaultPath()
{
    // $XDG_RUNTIME_DIR, or a private folder Qt makes in its place; none where neither can be used.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/pelvane.lock");
}

SingleInstanceLock::SingleInstanceLock(const QString& path)
    : m_path(path)
    , m_lock(path)
{
    // A running Dock holds the lock however long it runs; only a dead holder's lock is stale.
    m_lock.setStaleLockTime(0);
}

SingleInstanceLock::Attempt SingleInstanceLock::tryLock()
{
    if (m_path.isEmpty()) {
        m_whyNotMade = QStringLiteral("there is no runtime folder to keep it in (XDG_RUNTIME_DIR)");
        return Attempt::cannotBeMade;
    }
    if (m_lock.isLocked() || m_lock.tryLock(0))
        return Attempt::taken;
    if (m_lock.error() == QLockFile::LockFailedError)
        return Attempt::heldByAnother;
    // The file could not be made or written: no program holds it.
    m_whyNotMade = folderProblem(QFileInfo(m_path).absolutePath())
                       .value_or(QStringLiteral("the file \"%1\" could not be made").arg(m_path));
    return Attempt::cannotBeMade;
}

bool SingleInstanceLock::holderRuns() const
{
    if (m_lock.isLocked())
        return true;
    qint64 pid = 0;
    QString host;
    QString name;
    if (!m_lock.getLockInfo(&pid, &host, &name))
        return QFileInfo::exists(m_path);
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

} // namespace pelvane
