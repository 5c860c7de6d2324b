#include "platform/linux/XdgTrash.h"

#include "platform/SystemLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace pelvane {

namespace {

constexpr int openDirectory = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Deeper than this is left alone (and reported): every level holds a descriptor open.
constexpr int maximumDepth = 256;

// The first failure of one emptying pass, for the log.
struct Failure {
    std::string path;
    int error = 0;

    void note(const std::string& where, int code)
    {
        if (error == 0) {
            path = where;
            error = code;
        }
    }
};

// An unreadable or read-only folder of the user's own is opened up before it is cleared, through
// the descriptor, so that the change cannot land on anything but that folder.
void makeClearable(int fd)
{
    struct stat st { };
    if (fstat(fd, &st) == 0 && st.st_uid == geteuid() && (st.st_mode & S_IRWXU) != S_IRWXU)
        fchmod(fd, (st.st_mode | S_IRWXU) & 07777);
}

int openChildDirectory(int parent, const char* name)
{
    int fd = openat(parent, name, openDirectory);
    if (fd >= 0 || errno != EACCES)
        return fd;
    // A folder without read permission: take a path-only handle (it does not follow links either),
    // grant ourselves access through it, then open it for reading.
    const int handle = openat(parent, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0)
        return -1;
    struct stat st { };
    if (fstat(handle, &st) == 0 && st.st_uid == geteuid()) {
        const std::string magic = "/proc/self/fd/" + std::to_string(handle);
        chmod(magic.c_str(), (st.st_mode | S_IRWXU) & 07777);
    }
    close(handle);
    return openat(parent, name, openDirectory);
}

// Deletes everything inside the open folder `fd`. Links are removed as links; nothing is followed.
void clear(int fd, const std::string& where, int depth, const std::atomic<bool>& stop, Failure& failure)
{
    if (depth > maximumDepth) {
        failure.note(where, ELOOP);
        return;
    }
    makeClearable(fd);
    const int listing = dup(fd);
    if (listing < 0) {
        failure.note(where, errno);
        return;
    }
    DIR* dir = fdopendir(listing);
    if (!dir) {
        failure.note(where, errno);
        close(listing);
        return;
    }
    // Names first, deletions after: a folder changing under readdir may skip entries.
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    closedir(dir);

    for (const std::string& name : names) {
        if (stop.load())
            return;
        const std::string path = where + '/' + name;
        struct stat st { };
        if (fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                failure.note(path, errno);
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            const int child = openChildDirectory(fd, name.c_str());
            if (child < 0) {
                // Replaced by a link or something else since the look: removed as it now is.
                if ((errno == ELOOP || errno == ENOTDIR) && unlinkat(fd, name.c_str(), 0) == 0)
                    continue;
                failure.note(path, errno);
                continue;
            }
            clear(child, path, depth + 1, stop, failure);
            close(child);
            if (stop.load())
                return;
            if (unlinkat(fd, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
                failure.note(path, errno);
        } else if (unlinkat(fd, name.c_str(), 0) != 0 && errno != ENOENT) {
            failure.note(path, errno);
        }
    }
}

// One pass over the trash at `root`.
Failure emptyTrash(const QString& root, const std::atomic<bool>& stop)
{
    Failure failure;
    const std::string rootPath = QFile::encodeName(root).toStdString();
    // The Trash folder itself may be a link the user made (to another disk); what lies in it may not.
    const int rootFd = open(rootPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0) {
        if (errno != ENOENT)
            failure.note(rootPath, errno);
        return failure;
    }
    for (const char* part : {"files", "info"}) {
        const int fd = openat(rootFd, part, openDirectory);
        if (fd < 0) {
            if (errno != ENOENT)
                failure.note(rootPath + '/' + part, errno);
            continue;
        }
        clear(fd, rootPath + '/' + part, 0, stop, failure);
        close(fd);
    }
    // The cache of trashed folder sizes describes what is gone now.
    if (unlinkat(rootFd, "directorysizes", 0) != 0 && errno != ENOENT && errno != EISDIR)
        failure.note(rootPath + "/directorysizes", errno);
    close(rootFd);
    return failure;
}

void report(const Failure& failure)
{
    if (failure.error == 0)
        return;
    const QString line = QStringLiteral("pelvane: could not empty the Trash: %1: %2")
                             .arg(QFile::decodeName(failure.path.c_str()),
                                 QString::fromLocal8Bit(std::strerror(failure.error)));
    // The log belongs to the main thread.
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [line] { SystemLog::shared().write(line); }, Qt::QueuedConnection);
    else
        SystemLog::shared().write(line);
}

} // namespace

struct XdgTrash::Worker {
    QString root;
    std::mutex mutex;
    std::condition_variable idle;
    std::thread thread;
    bool running = false;
    bool again = false;
    std::atomic<bool> stop = false;

    void run()
    {
        for (;;) {
            report(emptyTrash(root, stop));
            std::lock_guard lock(mutex);
            if (again && !stop.load()) {
                again = false;
                continue;
            }
            running = false;
            idle.notify_all();
            return;
        }
    }
};

XdgTrash::XdgTrash()
    : XdgTrash(defaultRoot())
{ }

XdgTrash::XdgTrash(const QString& root)
    : m_worker(std::make_shared<Worker>())
{
    m_worker->root = root;
}

XdgTrash::~XdgTrash()
{
    m_watcher.reset();
    m_worker->stop = true;
    waitUntilIdle();
}

QString XdgTrash::defaultRoot()
{
    QString dataHome;
    if (QStandardPaths::isTestModeEnabled()) {
        dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    } else {
        dataHome = qEnvironmentVariable("XDG_DATA_HOME");
        if (!QDir::isAbsolutePath(dataHome))
            dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    }
    return dataHome + QStringLiteral("/Trash");
}

QString XdgTrash::location() const
{
    return m_worker->root + QStringLiteral("/files");
}

bool XdgTrash::makeLocation()
{
    constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QString root = m_worker->root;
    if (!QFileInfo::exists(root)) {
        QDir().mkpath(QFileInfo(root).absolutePath());
        QDir().mkdir(root, ownerOnly);
    }
    for (const QString& folder : {location(), root + QStringLiteral("/info")}) {
        if (!QFileInfo::exists(folder))
            QDir().mkdir(folder, ownerOnly);
    }
    return QFileInfo(location()).isDir();
}

bool XdgTrash::isFull() const
{
    QDirIterator it(location(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        if (it.fileName() != QLatin1String(".DS_Store"))
            return true;
    }
    return false;
}

void XdgTrash::empty()
{
    std::lock_guard lock(m_worker->mutex);
    if (m_worker->running) {
        m_worker->again = true; // joins the pass under way: one more pass runs after it
        return;
    }
    if (m_worker->thread.joinable())
        m_worker->thread.join(); // the last pass's thread has ended or is ending
    m_worker->running = true;
    m_worker->thread = std::thread([worker = m_worker] { worker->run(); });
}

void XdgTrash::waitUntilIdle()
{
    std::unique_lock lock(m_worker->mutex);
    m_worker->idle.wait(lock, [&] { return !m_worker->running; });
    if (m_worker->thread.joinable())
        m_worker->thread.join();
}

bool XdgTrash::recycle(const QString& path)
{
    // Qt's move puts files of the home volume into the data folder's Trash and others into their
    // volume's own; with a relative data folder it would make a Trash wherever the program runs.
    if (!QDir::isAbsolutePath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)))
        return false;
    if (path.isEmpty() || (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()))
        return false;
    return QFile::moveToTrash(path);
}

void XdgTrash::watch(std::function<void()> onChange)
{
    m_onChange = std::move(onChange);
    if (!m_onChange) {
        m_watcher.reset();
        return;
    }
    if (!m_watcher) {
        m_watcher = std::make_unique<QFileSystemWatcher>();
        QObject::connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, m_watcher.get(), [this] {
            // The folder may have come or gone: the watch moves with it before anyone looks.
            rewatch();
            if (m_onChange)
                m_onChange();
        });
    }
    rewatch();
}

void XdgTrash::rewatch()
{
    QString path = location();
    while (!QFileInfo(path).isDir()) {
        const QString above = QFileInfo(path).absolutePath();
        if (above == path)
            break;
        path = above;
    }
    const QStringList watched = m_watcher->directories();
    if (watched == QStringList {path})
        return;
    if (!watched.isEmpty())
        m_watcher->removePaths(watched);
    m_watcher->addPath(path);
}

} // namespace pelvane
