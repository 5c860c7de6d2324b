#include "dock/icons/WorkspaceIcons.h"

#include "dock/icons/ImageFile.h"

#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPixmap>
#include <QStandardPaths>

namespace pelvane {

namespace {

constexpr qint64 maximumDesktopEntryBytes = 1024 * 1024;
constexpr char preferredTheme[] = "Adwaita";
constexpr char fallbackTheme[] = "hicolor";

QIcon themed(const QString& name, const QString& fallbackName = {})
{
    if (!name.isEmpty() && QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    if (!fallbackName.isEmpty() && QIcon::hasThemeIcon(fallbackName))
        return QIcon::fromTheme(fallbackName);
    return {};
}

QIcon genericFile()
{
    QIcon icon = themed(QStringLiteral("text-x-generic"), QStringLiteral("unknown"));
    return icon.isNull() ? QFileIconProvider().icon(QFileIconProvider::File) : icon;
}

QIcon genericApplication()
{
    QIcon icon = themed(QStringLiteral("application-x-executable"));
    return icon.isNull() ? genericFile() : icon;
}

QIcon genericFolder()
{
    QIcon icon = themed(QStringLiteral("folder"));
    return icon.isNull() ? QFileIconProvider().icon(QFileIconProvider::Folder) : icon;
}

// The user's own folders have icons of their own in every freedesktop theme.
QString specialFolderIconName(const QString& path)
{
    const struct {
        QStandardPaths::StandardLocation location;
        const char* icon;
    } folders[] = {
        {QStandardPaths::DesktopLocation, "user-desktop"},
        {QStandardPaths::DocumentsLocation, "folder-documents"},
        {QStandardPaths::DownloadLocation, "folder-download"},
        {QStandardPaths::MusicLocation, "folder-music"},
        {QStandardPaths::PicturesLocation, "folder-pictures"},
        {QStandardPaths::MoviesLocation, "folder-videos"},
    };
    const QString clean = QDir::cleanPath(path);
    if (clean == QDir::cleanPath(QDir::homePath()))
        return QStringLiteral("user-home");
    for (const auto& folder : folders) {
        const QString location = QStandardPaths::writableLocation(folder.location);
        if (!location.isEmpty() && clean == QDir::cleanPath(location)
            && clean != QDir::cleanPath(QDir::homePath()))
            return QString::fromLatin1(folder.icon);
    }
    return {};
}

// The "Icon" key of the "[Desktop Entry]" group; localized variants ("Icon[de]") are not used.
QString desktopEntryIconKey(const QString& path)
{
    QFile file(path);
    if (file.size() > maximumDesktopEntryBytes || !file.open(QIODevice::ReadOnly))
        return {};
    bool inMainGroup = false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& raw : lines) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup || line.startsWith('#'))
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals > 0 && line.left(equals).trimmed() == "Icon")
            return QString::fromUtf8(line.mid(equals + 1).trimmed());
    }
    return {};
}

QIcon desktopEntryIcon(const QString& path)
{
    const QIcon icon = WorkspaceIcons::namedIcon(desktopEntryIconKey(path));
    return icon.isNull() ? genericApplication() : icon;
}

} // namespace

QIcon WorkspaceIcons::namedIcon(const QString& nameOrPath)
{
    if (nameOrPath.isEmpty())
        return {};
    if (QDir::isAbsolutePath(nameOrPath)) {
        if (auto image = ImageFile::load(nameOrPath))
            return QIcon(QPixmap::fromImage(*image));
        return {};
    }
    ensureIconTheme();
    QIcon icon = themed(nameOrPath);
    if (icon.isNull()) {
        // Many entries name their icon with a file extension, which themes do not use.
        const QString base = QFileInfo(nameOrPath).completeBaseName();
        if (base != nameOrPath && !base.isEmpty())
            icon = themed(base);
    }
    return icon;
}

void WorkspaceIcons::ensureIconTheme()
{
    static bool checked = false;
    if (checked)
        return;
    checked = true;
    // hicolor alone is no theme: it holds applications' own icons, no folders or file types.
    const QString current = QIcon::themeName();
    if (!current.isEmpty() && current != QLatin1String(fallbackTheme))
        return;
    QStringList paths = QIcon::themeSearchPaths();
    QStringList dataDirs = qEnvironmentVariable("XDG_DATA_DIRS").split(u':', Qt::SkipEmptyParts);
    if (dataDirs.isEmpty())
        dataDirs = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    dataDirs.prepend(dataHome);
    for (const QString& dir : dataDirs) {
        const QString icons = QDir(dir).filePath(QStringLiteral("icons"));
        if (!paths.contains(icons) && QFileInfo(icons).isDir())
            paths << icons;
    }
    QIcon::setThemeSearchPaths(paths);
    if (QIcon::fallbackThemeName().isEmpty())
        QIcon::setFallbackThemeName(QString::fromLatin1(fallbackTheme));
    for (const QString& dir : paths) {
        if (QFileInfo(
                QDir(dir).filePath(QString::fromLatin1(preferredTheme) + QStringLiteral("/index.theme")))
                .isFile()) {
            QIcon::setThemeName(QString::fromLatin1(preferredTheme));
            return;
        }
    }
    if (current.isEmpty())
        QIcon::setThemeName(QString::fromLatin1(fallbackTheme));
}

QIcon WorkspaceIcons::iconForFile(const QString& path)
{
    ensureIconTheme();
    const QFileInfo info(path);
    if (!info.exists())
        return genericFile();
    if (info.isDir()) {
        // An application bundle copied from a Mac is a folder; it stands for an application.
        if (info.suffix() == QLatin1String("app"))
            return genericApplication();
        const QIcon special = themed(specialFolderIconName(path));
        return special.isNull() ? genericFolder() : special;
    }
    if (!info.isFile()) {
        // FIFOs, sockets and devices are never opened, not even to sniff their type.
        return genericFile();
    }
    if (info.suffix() == QLatin1String("desktop"))
        return desktopEntryIcon(path);
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    QIcon icon = themed(type.iconName(), type.genericIconName());
    return icon.isNull() ? genericFile() : icon;
}

} // namespace pelvane
