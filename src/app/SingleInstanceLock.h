#pragma once

#include <QString>

namespace pelvane {

// Makes sure only one Dock runs per user: a lock on a file in the user's private runtime folder
// ($XDG_RUNTIME_DIR), held while the program runs. The lock is the kernel's, on a regular file the
// program opens itself: it goes with the process that held it, however that ended, so a file left
// behind (empty, half written, naming any process) is taken over. Nothing but a regular file at the
// path is ever opened or read; what else lies there (a named pipe, a device, a folder, a link) is said
// to be no lock, as is a lock that cannot be made (no runtime folder, or one that cannot be written).
//
// The file holds the holder's process id on its first line, for people and scripts; the program never
// reads it. A former version's lock (Qt's QLockFile, which holds one of the same kernel locks) counts as
// held.
class SingleInstanceLock {
public:
    // The lock's path in the runtime folder; empty when there is no runtime folder.
    static QString defaultPath();

    explicit SingleInstanceLock(const QString& path = defaultPath());
    // Lets go of the lock, and removes the file while it is still the one locked.
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    enum class Attempt {
        taken, // this program holds the lock now
        heldByAnother, // another program holds it
        cannotBeMade, // no lock can be had there (see whyNotMade)
    };
    // Never blocks, whatever lies at the path.
    Attempt tryLock();

    // Why the lock could not be made, after an attempt that answered so: one line for the user.
    QString whyNotMade() const { return m_whyNotMade; }

    // Whether a program holds the lock now. Never blocks.
    bool holderRuns() const;

private:
    QString m_path;
    int m_file = -1;
    QString m_whyNotMade;
};

} // namespace pelvane
