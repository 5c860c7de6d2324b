#include "core/files/AtomicFile.h"

#include "core/files/SmallFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace pelvane {

namespace {

using Step = AtomicFile::Step;

AtomicFile::Fault& installedFault()
{
    static AtomicFile::Fault fault;
    return fault;
}

int injected(Step step)
{
    const AtomicFile::Fault& fault = installedFault();
    return fault ? fault(step) : 0;
}

QString reasonOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString failurePrefix(const QString& path)
{
    return QStringLiteral("The file \"%1\" could not be written: ").arg(path);
}

Error writeFailure(const QString& path, int error)
{
    return Error {failurePrefix(path) + reasonOf(error)};
}

// A sync that the file system does not offer is no failure: there is nothing more to wait for.
bool syncFailed(int fd)
{
    if (::fsync(fd) == 0)
        return false;
    return errno != EINVAL && errno != ENOTSUP;
}

// The file a write replaces: the path itself, or with a link there that is followed, the file the
// link points to (made absolute; it need not exist yet).
QString targetOf(const QString& path, bool followsLink)
{
    const QFileInfo info(path);
    if (!followsLink || !info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

// Writes every byte, going on after a short write; the error number of the first failure, or zero.
int writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(std::min<qint64>(size, 1 << 20)));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // Nothing written and no error: the device takes no more.
        if (written == 0)
            return EIO;
        data += written;
        size -= written;
    }
    return 0;
}

// The new file beside the target `name` is named with a dot, the name, and a mark no other program
// or person puts on a file: ".pelvane-new-" and six letters or digits. Names of the shapes earlier
// writes gave (a dot and one to six letters or digits after the name) are left alone: a user's
// ".layout.json.backup" looks the same.
constexpr char newFileMark[] = ".pelvane-new-";
constexpr int suffixLength = 6;
constexpr quint32 suffixValues = 36u * 36u * 36u * 36u * 36u * 36u;

QByteArray randomSuffix()
{
    return QByteArray::number(QRandomGenerator::global()->bounded(suffixValues), 36)
        .rightJustified(suffixLength, '0');
}

// The target's name when `name` is that of a new file the writer left.
std::optional<QString> leftoverTarget(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^\\.(.+)\\.pelvane-new-[0-9a-z]{6}$"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

// The new file beside the target, removed again unless it was renamed into place.
class NewFile {
public:
    ~NewFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
        if (m_lock >= 0)
            ::close(m_lock);
    }

    // Zero, or the error number of the failure.
    int open(const QString& target, mode_t mode)
    {
        const QFileInfo info(target);
        const QByteArray stem
            = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName());
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = stem + newFileMark + randomSuffix();
            const int fd
                = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
            if (fd < 0) {
                if (errno != EEXIST)
                    return errno;
                continue;
            }
            // Locked until the file is renamed into place or the process ends, however it ends: a start
            // that clears what interrupted writes left behind passes over a file that is locked. One
            // that came between the creation and the lock has removed the file; another name is taken.
            // The lock is held through a descriptor of its own, which the close of the written file
            // before the rename leaves open.
            struct stat status { };
            if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &status) == 0 && status.st_nlink == 0) {
                ::close(fd);
                continue;
            }
            m_fd = fd;
            m_lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
            m_name = name;
            return 0;
        }
        return EEXIST;
    }

    int fd() const { return m_fd; }
    const QByteArray& name() const { return m_name; }

    // Zero, or the error number of the close.
    int close()
    {
        const int result = ::close(std::exchange(m_fd, -1));
        // Linux frees the descriptor even when close is interrupted.
        return result == 0 || errno == EINTR ? 0 : errno;
    }

    // The file is in place: nothing to remove any more.
    void keep() { m_name.clear(); }

private:
    int m_fd = -1;
    int m_lock = -1;
    QByteArray m_name;
};

// Renames the new file over the target, or with `keepsExisting` only to where nothing is.
int renameInto(const QByteArray& from, const QByteArray& to, bool keepsExisting)
{
    if (!keepsExisting)
        return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without that kind of rename: a hard link is never made over a file either.
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

} // namespace

QString AtomicFile::reason(const Error& error, const QString& path)
{
    const QString prefix = failurePrefix(path);
    return error.description.startsWith(prefix) ? error.description.mid(prefix.size()) : error.description;
}

void AtomicFile::setFault(Fault fault)
{
    installedFault() = std::move(fault);
}

std::expected<void, Error> AtomicFile::write(const QString& path, const QByteArray& bytes, Options options)
{
    const auto fail = [&](int error) { return std::unexpected(writeFailure(path, error)); };

    const QString target = targetOf(path, options.followsLink);
    const QByteArray nativeTarget = QFile::encodeName(target);
    // Only a regular file is replaced: a named pipe, a device or a folder in its place (or at the end
    // of the link) stays as it is, and the write fails. A link itself is replaced only when it is not
    // followed, and then nothing it points to is touched.
    struct stat former { };
    const bool formerExists = ::lstat(nativeTarget.constData(), &former) == 0;
    if (formerExists && !(S_ISLNK(former.st_mode) && !options.followsLink))
        if (const auto reason = SmallFile::notRegular(former.st_mode))
            return std::unexpected(Error {failurePrefix(path) + *reason});
    // The former file's permissions go over to its successor unless the caller names others.
    std::optional<mode_t> mode = options.mode;
    if (!mode && formerExists && S_ISREG(former.st_mode))
        mode = former.st_mode & 07777;

    NewFile file;
    if (const int error = injected(Step::open))
        return fail(error);
    // Made with no more than the given permissions, so that no other user can open it meanwhile;
    // without them the umask takes its part, as for any new file.
    if (const int error = file.open(target, mode ? (*mode & 0600) : 0666))
        return fail(error);
    if (mode && ::fchmod(file.fd(), *mode) != 0)
        return fail(errno);

    if (const int error = injected(Step::write)) {
        writeAll(file.fd(), bytes.constData(), bytes.size() / 2);
        return fail(error);
    }
    if (const int error = writeAll(file.fd(), bytes.constData(), bytes.size()))
        return fail(error);

    if (const int error = injected(Step::sync))
        return fail(error);
    if (syncFailed(file.fd()))
        return fail(errno);

    if (const int error = injected(Step::flush)) {
        file.close();
        return fail(error);
    }
    if (const int error = file.close())
        return fail(error);

    if (const int error = injected(Step::rename))
        return fail(error);
    if (const int error = renameInto(file.name(), nativeTarget, options.keepsExisting))
        return fail(error);
    file.keep();

    // The rename is only lasting once the folder is synced. The new file is in place already when
    // that fails; the failure is still told, since a crash could then bring back the former file.
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    if (const int error = injected(Step::syncFolder))
        return fail(error);
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return fail(errno);
    const bool folderFailed = syncFailed(folderFd);
    const int folderError = errno;
    ::close(folderFd);
    if (folderFailed)
        return fail(folderError);
    return {};
}

std::expected<void, Error> AtomicFile::copy(
    const QString& source, const QString& target, qint64 maxSize, Options options)
{
    const auto file = SmallFile::load(source, maxSize);
    if (!file)
        return std::unexpected(file.error());
    if (!*file)
        return std::unexpected(
            Error {QStringLiteral("The file \"%1\" could not be read: %2").arg(source, reasonOf(ENOENT))});
    return write(target, (*file)->bytes, options);
}

QStringList AtomicFile::removeLeftovers(const QString& folder, const std::optional<QString>& of)
{
    QStringList removed;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const auto target = leftoverTarget(name);
        if (!target || (of && *target != *of))
            continue;
        const QString path = folder + u'/' + name;
        const QByteArray native = QFile::encodeName(path);
        // Only a regular file that no write holds: a write still going on, here or in another process
        // (the status line of the AI tool writes without the Dock), keeps its file.
        const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat status { };
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid()
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(native.constData()) == 0)
            removed << path;
        ::close(fd);
    }
    return removed;
}

} // namespace pelvane
