#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace pelvane {

// A small file read whole, with the time it was last changed.
struct SmallFile {
    QByteArray bytes;
    QDateTime modified;

    // The file at `path`; none unless it is a regular file of at most `maxSize` bytes. Never blocks on
    // a FIFO or a device put in its place.
    static std::optional<SmallFile> read(const QString& path, qint64 maxSize);
};

} // namespace pelvane
