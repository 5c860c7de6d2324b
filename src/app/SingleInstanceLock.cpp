#include "app/SingleInstanceLock.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>

namespace pelvane {

QString SingleInstanceLock::defaultPath()
{
    // $XDG_RUNTIME_DIR, or a private folder Qt makes in its place.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
        + QStringLiteral("/pelvane.lock");
}

SingleInstanceLock::SingleInstanceLock(const QString& path)
    : m_path(path)
    , m_lock(path)
{
    // A running Dock holds the lock however long it runs; only a dead holder's lock is stale.
    m_lock.setStaleLockTime(0);
}

bool SingleInstanceLock::tryLock()
{
    return m_lock.isLocked() || m_lock.tryLock(0);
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
