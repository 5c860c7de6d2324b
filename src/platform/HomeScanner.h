#pragma once

#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include <sys/types.h>

namespace pelvane {

// Adds up the disk space under the home folder for the storage views: one scanner per scan, its calls
// blocking, made off the main thread.
//
// Space is what files take on the disk (their allocated blocks: a sparse file counts what it holds,
// not its length); folders themselves add nothing. A symbolic link is never followed, so a loop ends;
// a file with several hard links counts once per scan; a folder on another file system than the one
// being sized is not entered (a network share mounted inside would hang the scan or count remote data).
// Unreadable folders are skipped and the rest is counted.
class HomeScanner {
public:
    // One item at the top level of the home folder.
    struct Entry {
        QString path;
        QString name;
        bool isDirectory = false;
        // A folder on another file system than the home folder (a mount point): not sized.
        bool isOtherDevice = false;
        // A file's own allocated bytes; 0 for a folder or when it could not be read.
        qint64 bytes = 0;
    };

    // What a walk found.
    struct Size {
        // Allocated bytes of everything but folders.
        qint64 bytes = 0;
        // Allocated bytes of the folders themselves, the walked one included.
        qint64 folderBytes = 0;
        // Items looked at.
        qint64 entries = 0;
    };

    // The walk reads the cancel flag every this many items per thread.
    static constexpr int cancelCheckInterval = 512;

    // The hardware threads, at most 8.
    static int defaultThreads();

    // `cancelled` ends walks early when set (none: never); `threads` share the walk of a folder.
    explicit HomeScanner(
        std::shared_ptr<const std::atomic<bool>> cancelled = {}, int threads = defaultThreads());

    // The items directly in `home`, hidden ones included, in a file manager's name order; not "Library"
    // and not symbolic links. Empty when the folder cannot be read.
    QList<Entry> topLevel(const QString& home);
    // The space under `folder`; what was counted so far when cancelled.
    Size size(const QString& folder);

    // Runs in the walking thread before each folder is read. For tests that need a walk under way.
    std::function<void()> onFolder;

private:
    // True the first time an inode with several links is met in this scan.
    bool firstSight(dev_t device, ino_t inode);
    bool isCancelled() const { return m_cancelled && m_cancelled->load(std::memory_order_relaxed); }

    struct Walk;
    friend struct Walk;

    std::shared_ptr<const std::atomic<bool>> m_cancelled;
    int m_threads;
    std::mutex m_linksMutex;
    std::set<std::pair<dev_t, ino_t>> m_links;
};

} // namespace pelvane
