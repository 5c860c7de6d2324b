#include "dock/icons/ImageFile.h"

#include "core/files/SmallFile.h"

#include <QBuffer>

#include <QFileInfo>
#include <QImageReader>

namespace pelvane {

std::optional<QImage> ImageFile::load(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isAbsolute())
        return std::nullopt;
    auto file = SmallFile::read(path, maximumBytes);
    if (!file)
        return std::nullopt;
    QBuffer buffer(&file->bytes);
    // The file's extension names the format to try first; the content decides when it is wrong.
    QImageReader reader(&buffer, info.suffix().toLower().toLatin1());
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

} // namespace pelvane
