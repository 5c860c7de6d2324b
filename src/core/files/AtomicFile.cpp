#include "core/files/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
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

// The new file beside the target, removed again unless it was renamed into place.
class NewFile {
public:
    ~NewFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
    }

    // Zero, or the error number of the failure.
    int open(const QString& target, mode_t mode)
    {
        const QFileInfo info(target);
        const QByteArray stem
            = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName());
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name
                = stem + '.' + QByteArray::number(QRandomGenerator::global()->generate() % 0xFFFFFFu, 36);
            const int fd
                = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
            if (fd >= 0) {
                m_fd = fd;
                m_name = name;
                return 0;
            }
            if (errno != EEXIST)
                return errno;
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
    // The former file's permissions go over to its successor unless the caller names others.
    std::optional<mode_t> mode = options.mode;
    struct stat former { };
    if (!mode && ::lstat(nativeTarget.constData(), &former) == 0 && S_ISREG(former.st_mode))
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

std::expected<void, Error> AtomicFile::copy(const QString& source, const QString& target, Options options)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return std::unexpected(
            Error {QStringLiteral("The file \"%1\" could not be read: %2").arg(source, file.errorString())});
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::unexpected(
            Error {QStringLiteral("The file \"%1\" could not be read: %2").arg(source, file.errorString())});
    return write(target, bytes, options);
}

} // namespace pelvane
