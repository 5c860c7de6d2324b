#pragma once

#include "platform/Trash.h"

#include <memory>

class QFileSystemWatcher;

namespace pelvane {

// The user's XDG trash ($XDG_DATA_HOME/Trash, by default ~/.local/share/Trash): the trashed files
// in its "files" folder, their records in "info".
//
// Emptying runs on one thread of its own. It deletes only what lies inside "files" and "info" and
// never follows a symbolic link: a link in the Trash is removed, what it points to is not touched.
//
// A watch is told by the file system (inotify through Qt) when the "files" folder changes; while that
// folder does not exist it hears of the nearest folder above it instead, and makes nothing.
class XdgTrash final : public Trash {
public:
    XdgTrash();
    // `root` is the folder that holds "files" and "info".
    explicit XdgTrash(const QString& root);
    // Stops an emptying under way (what is deleted stays deleted) and waits for its thread.
    ~XdgTrash() override;

    // $XDG_DATA_HOME/Trash, ignoring a relative $XDG_DATA_HOME as the XDG rules say; under test
    // mode of QStandardPaths, the test data folder's.
    static QString defaultRoot();

    QString location() const override;
    // Makes the Trash with its "files" and "info" folders, for the user alone, as trashing would.
    bool makeLocation() override;
    bool isFull() const override;
    void empty() override;
    bool recycle(const QString& path) override;
    void watch(std::function<void()> onChange) override;

    // Blocks until no emptying is under way.
    void waitUntilIdle();

private:
    struct Worker;
    // Watches the "files" folder, or the nearest existing folder above it.
    void rewatch();

    std::shared_ptr<Worker> m_worker;
    std::function<void()> m_onChange;
    std::unique_ptr<QFileSystemWatcher> m_watcher;
};

} // namespace pelvane
