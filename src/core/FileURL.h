#pragma once

#include <QString>
#include <QUrl>

namespace pelvane {

// The file URL text of a local path, percent-encoded as stored ("file:///media/My%20Stick").
inline QString fileURL(const QString& path)
{
    return QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded());
}

} // namespace pelvane
