#include "core/files/SmallFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvane {

std::optional<SmallFile> SmallFile::read(const QString& path, qint64 maxSize)
{
    const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return std::nullopt;
    std::optional<SmallFile> result;
    struct stat status { };
    if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= maxSize) {
        QByteArray bytes(qsizetype(maxSize) + 1, Qt::Uninitialized);
        qsizetype length = 0;
        ssize_t count = 0;
        while (length < bytes.size()
            && ((count = ::read(file, bytes.data() + length, size_t(bytes.size() - length))) > 0
                || (count < 0 && errno == EINTR)))
            length += count > 0 ? count : 0;
        if (count >= 0 && length <= maxSize) {
            bytes.truncate(length);
            const qint64 msecs = qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
            result = SmallFile {bytes, QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC)};
        }
    }
    ::close(file);
    return result;
}

} // namespace pelvane
