#pragma once

#include <QLockFile>
#include <QString>

namespace pelvane {

// Makes sure only one Dock runs per user: a lock file in the user's private runtime folder
// ($XDG_RUNTIME_DIR), held while the program runs. A lock left behind by a program that has ended
// is taken over.
class SingleInstanceLock {
public:
    static QString defaultPath();

    explicit SingleInstanceLock(const QString& path = defaultPath());

    // True when this program now holds the lock; false while another program holds it.
    bool tryLock();

    // Whether the program that holds the lock may still run: false once its lock is gone or names a
    // process that no longer exists. A lock being written, whose holder cannot be read yet, counts
    // as held.
    bool holderRuns() const;

private:
    QString m_path;
    QLockFile m_lock;
};

} // namespace pelvane
