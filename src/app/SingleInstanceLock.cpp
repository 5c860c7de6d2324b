#include "app/SingleInstanceLock.h"

#include <QStandardPaths>

namespace pelvane {

QString SingleInstanceLock::defaultPath()
{
    // $XDG_RUNTIME_DIR, or a private folder Qt makes in its place.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
        + QStringLiteral("/pelvane.lock");
}

SingleInstanceLock::SingleInstanceLock(const QString& path)
    : m_lock(path)
{
    // A running Dock holds the lock however long it runs; only a dead holder's lock is stale.
    m_lock.setStaleLockTime(0);
}

bool SingleInstanceLock::tryLock()
{
    return m_lock.isLocked() || m_lock.tryLock(0);
}

} // namespace pelvane
