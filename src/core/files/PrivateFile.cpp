#include "core/files/PrivateFile.h"

#include "core/files/AtomicFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvane {

namespace {

Error failure(const QString& what, const QString& path, const QString& reason)
{
    return Error {QStringLiteral("The file \"%1\" could not be %2: %3").arg(path, what, reason)};
}

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

std::expected<std::optional<QByteArray>, Error> PrivateFile::read(const QString& path, qint64 maxSize)
{
    const QByteArray native = QFile::encodeName(path);
    // Non-blocking, so that a pipe put in the file's place cannot hold the reader.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        return std::unexpected(failure(QStringLiteral("read"), path, systemReason()));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::unexpected(failure(QStringLiteral("read"), path, file.errorString()));
    }
    struct stat info { };
    if (::fstat(fd, &info) != 0)
        return std::unexpected(failure(QStringLiteral("read"), path, systemReason()));
    if (!S_ISREG(info.st_mode))
        return std::unexpected(
            failure(QStringLiteral("read"), path, QStringLiteral("it is no regular file")));
    // One byte past the cap tells a file that grew meanwhile.
    QByteArray bytes = file.read(maxSize + 1);
    if (info.st_size > maxSize || bytes.size() > maxSize)
        return std::unexpected(failure(QStringLiteral("read"), path, QStringLiteral("it is too large")));
    if (file.error() != QFileDevice::NoError)
        return std::unexpected(failure(QStringLiteral("read"), path, file.errorString()));
    return bytes;
}

std::expected<void, Error> PrivateFile::write(const QString& path, const QByteArray& bytes, mode_t mode)
{
    return AtomicFile::write(path, bytes, {.mode = mode, .followsLink = false, .keepsExisting = false});
}

} // namespace pelvane
