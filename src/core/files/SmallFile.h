#pragma once

#include "core/Error.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <expected>
#include <optional>
#include <sys/types.h>

namespace pelvane {

// A small file read whole, with the time it was last changed: the one way the program reads a file
// of its own or one it shares with other programs.
struct SmallFile {
    QByteArray bytes;
    QDateTime modified;

    // The file at `path`, a link followed; none when nothing is there (nor at the end of a link, nor
    // where a file stands in the place of one of the path's folders).
    // Only a regular file of at most `maxSize` bytes is read: anything else (a folder, a named pipe,
    // a device, a socket, a bigger file, a file that cannot be opened) is an error that names the file
    // and says why. Nothing else is ever opened, and no read blocks or goes on without end.
    static std::expected<std::optional<SmallFile>, Error> load(const QString& path, qint64 maxSize);

    // The same, with none also for a file that cannot be read.
    static std::optional<SmallFile> read(const QString& path, qint64 maxSize);

    // The same checks for a reader that reads the file itself (into a buffer it keeps, a few bytes of a
    // system file): a descriptor open for reading that never blocks, on a regular file; none when
    // nothing is at the path. The caller closes it.
    static std::expected<std::optional<int>, Error> openRegular(const QByteArray& nativePath);

    // Why a file of this type is not read or replaced ("it is a named pipe, not a regular file"); none
    // for a regular file.
    static std::optional<QString> notRegular(mode_t mode);
};

} // namespace pelvane
