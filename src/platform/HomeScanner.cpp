#include "platform/HomeScanner.h"

#include "core/text/StandardOrder.h"

#include <QFile>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvane {

namespace {

constexpr int openFolder = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

qint64 allocated(const struct stat& info)
{
    return qint64(info.st_blocks) * 512;
}

bool isDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// An open folder; closed when the last job that needs it (its own listing, its children's opening) ends.
class OpenFolder {
public:
    explicit OpenFolder(DIR* dir)
        : m_dir(dir)
    { }
    ~OpenFolder() { closedir(m_dir); }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    DIR* dir() const { return m_dir; }
    int fd() const { return dirfd(m_dir); }

private:
    DIR* m_dir;
};

// The folder `name` in the open folder `parent` (AT_FDCWD: a path), never through a link; none when it
// cannot be read.
std::shared_ptr<OpenFolder> openAt(int parent, const char* name)
{
    const int fd = openat(parent, name, openFolder);
    if (fd < 0)
        return nullptr;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return nullptr;
    }
    return std::make_shared<OpenFolder>(dir);
}

} // namespace

// The walk of one folder by several threads. They share a stack of folders still to read, each named
// by its open parent, so a folder is opened relative to the folder it was found in and no path is
// resolved twice; taking the newest first keeps few folders open at a time.
struct HomeScanner::Walk {
    struct Job {
        std::shared_ptr<OpenFolder> parent;
        std::string name; // empty: `parent` itself is to be read
    };

    Walk(HomeScanner& scanner, dev_t device)
        : scanner(scanner)
        , device(device)
    { }

    HomeScanner& scanner;
    dev_t device;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Job> jobs;
    int busy = 0;
    bool stopped = false;

    std::mutex totalsMutex;
    Size total;

    void run()
    {
        Size own;
        qint64 sinceCheck = 0;
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stopped || !jobs.empty() || busy == 0; });
                if (stopped || jobs.empty())
                    break;
                job = std::move(jobs.back());
                jobs.pop_back();
                ++busy;
            }
            std::vector<Job> found;
            const bool goOn = read(job, own, sinceCheck, found);
            bool finished = false;
            {
                std::lock_guard lock(mutex);
                --busy;
                if (!goOn) {
                    stopped = true;
                    jobs.clear();
                }
                for (Job& child : found)
                    jobs.push_back(std::move(child));
                finished = stopped || (busy == 0 && jobs.empty());
            }
            // This thread takes one of the folders it found itself; others wake for the rest.
            if (finished || found.size() > 2)
                changed.notify_all();
            else if (found.size() == 2)
                changed.notify_one();
        }
        std::lock_guard lock(totalsMutex);
        total.bytes += own.bytes;
        total.folderBytes += own.folderBytes;
        total.entries += own.entries;
    }

    // Lists one folder; false when the scan was cancelled.
    bool read(const Job& job, Size& own, qint64& sinceCheck, std::vector<Job>& found)
    {
        std::shared_ptr<OpenFolder> folder = job.parent;
        if (!job.name.empty()) {
            folder = openAt(job.parent->fd(), job.name.c_str());
            // Unreadable, or no longer the folder looked at (a mount point swapped in since): skipped.
            struct stat opened { };
            if (!folder || fstat(folder->fd(), &opened) != 0 || opened.st_dev != device)
                return true;
        }
        if (scanner.onFolder)
            scanner.onFolder();
        while (const dirent* item = readdir(folder->dir())) {
            if (isDotOrDotDot(item->d_name))
                continue;
            ++own.entries;
            if (++sinceCheck == cancelCheckInterval) {
                sinceCheck = 0;
                if (scanner.isCancelled())
                    return false;
            }
            struct stat info { };
            if (fstatat(folder->fd(), item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || info.st_dev != device)
                continue;
            if (S_ISDIR(info.st_mode)) {
                own.folderBytes += allocated(info);
                found.push_back(Job {folder, item->d_name});
            } else if (info.st_nlink <= 1 || scanner.firstSight(info.st_dev, info.st_ino)) {
                own.bytes += allocated(info);
            }
        }
        return true;
    }
};

int HomeScanner::defaultThreads()
{
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

HomeScanner::HomeScanner(std::shared_ptr<const std::atomic<bool>> cancelled, int threads)
    : m_cancelled(std::move(cancelled))
    , m_threads(std::max(threads, 1))
{ }

bool HomeScanner::firstSight(dev_t device, ino_t inode)
{
    std::lock_guard lock(m_linksMutex);
    return m_links.emplace(device, inode).second;
}

QList<HomeScanner::Entry> HomeScanner::topLevel(const QString& home)
{
    const auto folder = openAt(AT_FDCWD, QFile::encodeName(home).constData());
    struct stat homeInfo { };
    if (!folder || fstat(folder->fd(), &homeInfo) != 0)
        return {};

    QList<Entry> entries;
    while (const dirent* item = readdir(folder->dir())) {
        if (isDotOrDotDot(item->d_name) || std::strcmp(item->d_name, "Library") == 0)
            continue;
        Entry entry;
        entry.name = QFile::decodeName(item->d_name);
        entry.path = home.endsWith(u'/') ? home + entry.name : home + u'/' + entry.name;
        // An item that cannot be read counts as a file of no size.
        struct stat info { };
        if (fstatat(folder->fd(), item->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISLNK(info.st_mode))
                continue;
            entry.isDirectory = S_ISDIR(info.st_mode);
            entry.isOtherDevice = entry.isDirectory && info.st_dev != homeInfo.st_dev;
            if (!entry.isDirectory && (info.st_nlink <= 1 || firstSight(info.st_dev, info.st_ino)))
                entry.bytes = allocated(info);
        }
        entries << entry;
    }
    std::stable_sort(entries.begin(), entries.end(),
        [order = StandardOrder()](const Entry& a, const Entry& b) { return order(a.name, b.name); });
    return entries;
}

HomeScanner::Size HomeScanner::size(const QString& folder)
{
    auto top = openAt(AT_FDCWD, QFile::encodeName(folder).constData());
    struct stat info { };
    if (!top || fstat(top->fd(), &info) != 0)
        return {};

    Walk walk(*this, info.st_dev);
    walk.total.folderBytes = allocated(info);
    walk.jobs.push_back(Walk::Job {std::move(top), {}});
    std::vector<std::thread> helpers;
    for (int i = 1; i < m_threads; ++i)
        helpers.emplace_back([&walk] { walk.run(); });
    walk.run();
    for (std::thread& helper : helpers)
        helper.join();
    return walk.total;
}

} // namespace pelvane
