#include "core/files/SmallFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvane {

namespace {

Error unreadable(const QString& path, const QString& reason)
{
    return Error {QStringLiteral("The file \"%1\" could not be read: %2").arg(path, reason)};
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString tooLarge(qint64 maxSize)
{
    return QStringLiteral("it is larger than %1 bytes").arg(maxSize);
}

} // namespace

std::optional<QString> SmallFile::notRegular(mode_t mode)
{
    const char* kind = nullptr;
    switch (mode & S_IFMT) {
    case S_IFREG:
        return std::nullopt;
    case S_IFDIR:
        kind = "a folder";
        break;
    case S_IFIFO:
        kind = "a named pipe";
        break;
    case S_IFCHR:
        kind = "a character device";
        break;
    case S_IFBLK:
        kind = "a block device";
        break;
    case S_IFSOCK:
        kind = "a socket";
        break;
    case S_IFLNK:
        kind = "a link";
        break;
    default:
        kind = "of an unknown kind";
        break;
    }
    return QStringLiteral("it is %1, not a regular file").arg(QLatin1String(kind));
}

std::expected<std::optional<int>, Error> SmallFile::openRegular(const QByteArray& native)
{
    const auto error = [&native](const QString& reason) {
        return std::unexpected(unreadable(QFile::decodeName(native), reason));
    };
    // Looked at before it is opened: opening a device can do something by itself (a tape rewinds).
    struct stat status { };
    if (::stat(native.constData(), &status) != 0) {
        // Nothing at the path, or a file where a folder of the path should be: no file can be there.
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        return error(systemReason(errno));
    }
    if (const auto reason = notRegular(status.st_mode))
        return error(*reason);

    // Without blocking, and looked at again: a named pipe put in the file's place meanwhile would
    // otherwise hold the open until a writer comes.
    const int file = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        return error(systemReason(errno));
    }
    const int statusError = ::fstat(file, &status) == 0 ? 0 : errno;
    if (statusError != 0 || !S_ISREG(status.st_mode)) {
        ::close(file);
        return error(statusError != 0 ? systemReason(statusError) : *notRegular(status.st_mode));
    }
    return file;
}

std::expected<std::optional<SmallFile>, Error> SmallFile::load(const QString& path, qint64 maxSize)
{
    const auto opened = openRegular(QFile::encodeName(path));
    if (!opened)
        return std::unexpected(opened.error());
    if (!*opened)
        return std::nullopt;
    const int file = **opened;
    const auto closing = [file](auto result) {
        ::close(file);
        return result;
    };
    struct stat status { };
    if (::fstat(file, &status) != 0)
        return closing(std::unexpected(unreadable(path, systemReason(errno))));
    if (status.st_size > maxSize)
        return closing(std::unexpected(unreadable(path, tooLarge(maxSize))));

    // One byte past the limit tells a file that grew meanwhile. A system file says it has no bytes
    // and has some: a page is read at once.
    QByteArray bytes(
        std::max<qint64>(status.st_size + 1, std::min<qint64>(4096, maxSize + 1)), Qt::Uninitialized);
    qsizetype length = 0;
    for (;;) {
        if (length == bytes.size()) {
            if (length > maxSize)
                return closing(std::unexpected(unreadable(path, tooLarge(maxSize))));
            bytes.resize(std::min<qint64>(qint64(bytes.size()) * 2, maxSize + 1));
        }
        const ssize_t count = ::read(file, bytes.data() + length, size_t(bytes.size() - length));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return closing(std::unexpected(unreadable(path, systemReason(errno))));
        if (count == 0)
            break;
        length += count;
    }
    if (length > maxSize)
        return closing(std::unexpected(unreadable(path, tooLarge(maxSize))));
    bytes.truncate(length);
    const qint64 msecs = qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
    return closing(
        std::optional<SmallFile>(SmallFile {bytes, QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC)}));
}

std::optional<SmallFile> SmallFile::read(const QString& path, qint64 maxSize)
{
    auto loaded = load(path, maxSize);
    return loaded ? std::move(*loaded) : std::nullopt;
}

} // namespace pelvane
