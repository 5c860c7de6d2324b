/*
 * Reads through SmallFile, passing on the bytes without the modification time, and writes through
 * AtomicFile with link following switched off.
 */
#include "core/files/PrivateFile.h"

#include "core/files/AtomicFile.h"
#include "core/files/SmallFile.h"

namespace pelvane {

std::expected<std::optional<QByteArray>, Error> PrivateFile::read(const QString& path, qint64 maxSize)
{
    auto file = SmallFile::load(path, maxSize);
    if (!file)
        return std::unexpected(file.error());
    // A missing file gives no value, while an existing empty file gives an empty array.
    if (!*file)
        return std::nullopt;
    return std::move((*file)->bytes);
}

std::expected<void, Error> PrivateFile::write(const QString& path, const QByteArray& bytes, mode_t mode)
{
    return AtomicFile::write(path, bytes, {.mode = mode, .followsLink = false, .keepsExisting = false});
}

} // namespace pelvane
