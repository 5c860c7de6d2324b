#include "core/items/CanonicalPath.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace pelvane {

namespace {

QString withoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// Resolves the longest leading part of `path` that exists (links and ".." taken as the file
// system has them there), then standardizes the rest by its text.
QString resolvedPath(const QString& path)
{
    if (!path.startsWith(u'/'))
        return QDir::cleanPath(path);
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype existing = parts.size(); existing >= 0; --existing) {
        const QString prefix = u'/' + parts.first(existing).join(u'/');
        const QString real = QFileInfo(prefix).canonicalFilePath();
        if (real.isEmpty())
            continue;
        const QStringList rest = parts.sliced(existing);
        return QDir::cleanPath(rest.isEmpty() ? real : real + u'/' + rest.join(u'/'));
    }
    return QDir::cleanPath(path);
}

} // namespace

QString canonicalPath(const QString& urlText)
{
    const QUrl url(urlText);
    const QString path = url.path(QUrl::FullyDecoded);
    if (!url.isLocalFile())
        return withoutTrailingSlash(path);
    return withoutTrailingSlash(resolvedPath(path));
}

} // namespace pelvane
