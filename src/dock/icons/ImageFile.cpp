#include "dock/icons/ImageFile.h"

#include <QFileInfo>
#include <QImageReader>

namespace pelvane {

std::optional<QImage> ImageFile::load(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isAbsolute() || !info.isFile() || info.size() > maximumBytes)
        return std::nullopt;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

} // namespace pelvane
