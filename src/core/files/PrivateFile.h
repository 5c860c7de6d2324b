#pragma once

#include "core/Error.h"

#include <QByteArray>
#include <QString>

#include <expected>
#include <optional>
#include <sys/types.h>

namespace pelvane {

// Careful reads and writes of single files that other programs share with us.
struct PrivateFile {
    // The bytes of a regular file of at most `maxSize` bytes; none when nothing is at `path`. A
    // link is followed. Anything else there (a folder, a pipe, a bigger file, no permission) is an
    // error, so that a caller never mistakes it for an empty file.
    static std::expected<std::optional<QByteArray>, Error> read(const QString& path, qint64 maxSize);

    // Writes `bytes` to a new file beside `path` with `mode` from before the first byte, then renames
    // it over `path` (AtomicFile). A link at `path` is replaced, never written through.
    static std::expected<void, Error> write(const QString& path, const QByteArray& bytes, mode_t mode);
};

} // namespace pelvane
