#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace pelvane {

// Reads an image named by outside input (an item's custom icon, a desktop entry's icon path)
// without trusting the path: only an absolute path to a regular file (no FIFO, socket or device,
// which could block or never end) of at most `maximumBytes` is read, and the image reader keeps its
// allocation limit, so a small file that claims huge dimensions is refused too.
struct ImageFile {
    static constexpr qint64 maximumBytes = 32 * 1024 * 1024;

    // The decoded image; none for a missing, unreadable, oversized or non-image file.
    static std::optional<QImage> load(const QString& path);
};

} // namespace pelvane
