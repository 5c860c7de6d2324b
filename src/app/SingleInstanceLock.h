#pragma once

#include <QLockFile>
#include <QString>

namespace pelvane {

// Makes sure only one Dock runs per user: a lock file in the user's private runtime folder
// ($XDG_RUNTIME_DIR), held while the program runs. A lock left behind by a program that has ended
// is taken over. A lock that cannot be made (no runtime folder, or one that cannot be written) is
// told apart from one another program holds.
class SingleInstanceLock {
public:
    // The lock's path in the runtime folder; empty when there is no runtime folder.
    static QString defaultPath();

    explicit SingleInstanceLock(const QString& path = defaultPath());

    enum class Attempt {
        taken, // this program holds the lock now
        heldByAnother, // another program holds it
        cannotBeMade, // no lock file can be made there (see whyNotMade)
    };
    Attempt tryLock();

    // Why the lock could not be made, after an attempt that answered so: one line for the user.
    QString whyNotMade() const { return m_whyNotMade; }

    // Whether the program that holds the lock may still run: false once its lock is gone or names a
    // process that no longer exists. A lock being written, whose holder cannot be read yet, counts
    // as held.
    bool holderRuns() const;

private:
    QString m_path;
    QLockFile m_lock;
    QString m_whyNotMade;
};

} // namespace pelvane
