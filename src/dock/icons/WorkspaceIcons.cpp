/*
 * Turns a path, an icon name or a trash state into a QIcon. iconForFile sorts a path by kind and
 * picks theme names for it; these go through themed and lookUp, which ask the active theme first
 * and then search the installed themes by file. Where that yields nothing, the generic helpers
 * draw a symbol, while namedIcon hands the null icon back so that its caller can choose the
 * substitute. The public methods run ensureIconTheme before any theme lookup, since the search
 * paths it sets decide what can be found. Found and drawn icons stay in static tables without a
 * lock, so calls belong on the GUI thread, as QPixmap requires anyway.
 */
#include "dock/icons/WorkspaceIcons.h"

#include "core/files/SmallFile.h"
#include "dock/icons/ImageFile.h"
#include "widgets/kit/Symbols.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>

namespace pelvane {

namespace {

constexpr qint64 maximumDesktopEntryBytes = 1024 * 1024;
constexpr char preferredTheme[] = "Adwaita";
constexpr char fallbackTheme[] = "hicolor";

// Icons no theme found are looked for by file in these installed themes, in this order.
constexpr const char* installedThemes[] = {"Adwaita", "hicolor"};

// Gathers every matching file of one theme into a single icon, so QIcon can choose among the
// sizes. The walk covers whole theme folders, which is why its result is remembered.
QIcon installedThemeIcon(const QString& name)
{
    // Remembered per search path, so a test (or a change of themes) that moves the path looks afresh.
    static QHash<QString, QIcon> found;
    const QString key = name + u'\n' + QIcon::themeSearchPaths().join(u'\n');
    if (const auto known = found.constFind(key); known != found.cend())
        return *known;
    QIcon icon;
    const QStringList files = {name + QStringLiteral(".svg"), name + QStringLiteral(".png")};
    for (const char* theme : installedThemes) {
        for (const QString& dir : QIcon::themeSearchPaths()) {
            QDirIterator it(QDir(dir).filePath(QString::fromLatin1(theme)), files, QDir::Files,
                QDirIterator::Subdirectories);
            while (it.hasNext())
                icon.addFile(it.next());
        }
        // Checked only after all search paths of a theme are done: files of one theme may come
        // from several folders, but two themes are never mixed in one icon.
        if (!icon.isNull())
            break;
    }
    // A null result is stored too, so an unknown name costs one walk; an icon installed later
    // under that name is not seen until the search paths change.
    found.insert(key, icon);
    return icon;
}

QIcon lookUp(const QString& name)
{
    if (name.isEmpty())
        return {};
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    return installedThemeIcon(name);
}

// Null when neither name is found. The default empty fallback name is safe to pass on because
// lookUp answers it with a null icon.
QIcon themed(const QString& name, const QString& fallbackName = {})
{
    QIcon icon = lookUp(name);
    return icon.isNull() ? lookUp(fallbackName) : icon;
}

// The last resort: a symbol of the icon font, white on a grey rounded tile.
QIcon drawnSymbol(const QString& symbol)
{
    static QHash<QString, QIcon> drawn;
    if (const auto known = drawn.constFind(symbol); known != drawn.cend())
        return *known;
    constexpr int side = 256;
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(118, 124, 134));
    // With a side of 256 the tile starts at 15.36 and is 225.28 wide, leaving the same margin on
    // both sides; its corner radius is 51.2.
    painter.drawRoundedRect(
        QRectF(side * 0.06, side * 0.06, side * 0.88, side * 0.88), side * 0.2, side * 0.2);
    Symbols::draw(painter, QRectF(0, 0, side, side), symbol, Qt::white, side * 0.6);
    painter.end();
    const QIcon icon(pixmap);
    drawn.insert(symbol, icon);
    return icon;
}

QIcon genericFile()
{
    QIcon icon = themed(QStringLiteral("text-x-generic"), QStringLiteral("unknown"));
    return icon.isNull() ? drawnSymbol(QStringLiteral("doc")) : icon;
}

QIcon genericApplication()
{
    QIcon icon = themed(QStringLiteral("application-x-executable"));
    return icon.isNull() ? drawnSymbol(QStringLiteral("app")) : icon;
}

QIcon genericFolder()
{
    QIcon icon = themed(QStringLiteral("folder"));
    return icon.isNull() ? drawnSymbol(QStringLiteral("folder")) : icon;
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
    // Tested before the table, because Qt may report the home folder itself as the place of a
    // standard folder, and home would then get that folder's icon.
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
    const auto file = SmallFile::read(path, maximumDesktopEntryBytes);
    if (!file)
        return {};
    bool inMainGroup = false;
    const QList<QByteArray> lines = file->bytes.split('\n');
    for (const QByteArray& raw : lines) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            // Any other header, such as "[Desktop Action new]", ends the main group, so an
            // action's own Icon key is not taken for the application's.
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup || line.startsWith('#'))
            continue;
        // For "Icon = editor" the sign is at index 5; the key "Icon " and the value " editor" are
        // both trimmed. "Icon[de]=x" has the key "Icon[de]" and does not match.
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

QIcon WorkspaceIcons::trashIcon(bool full)
{
    ensureIconTheme();
    const QIcon icon = themed(full ? QStringLiteral("user-trash-full") : QStringLiteral("user-trash"));
    return icon.isNull() ? drawnSymbol(full ? QStringLiteral("trash.fill") : QStringLiteral("trash")) : icon;
}

QIcon WorkspaceIcons::applicationIcon()
{
    ensureIconTheme();
    return genericApplication();
}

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
    // The full name goes first because a dot need not start an extension: "org.example.Editor"
    // would be cut to "org.example", while "editor.png" rightly becomes "editor".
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
    // Set before the early return below, so the theme is examined once per process, whatever the
    // outcome.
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
    // The user's folder goes ahead of the system ones. With both variables unset, the order is
    // ~/.local/share, /usr/local/share, /usr/share, all after the paths Qt already had.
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
    // Otherwise the current theme is already hicolor, as any other name returned earlier.
    if (current.isEmpty())
        QIcon::setThemeName(QString::fromLatin1(fallbackTheme));
}

QIcon WorkspaceIcons::iconForFile(const QString& path)
{
    ensureIconTheme();
    const QFileInfo info(path);
    // Also covers a symbolic link whose target is gone, since exists() follows links.
    if (!info.exists())
        return genericFile();
    if (info.isDir()) {
        // An application bundle copied from a Mac is a folder; it stands for an application.
        if (info.suffix() == QLatin1String("app"))
            return genericApplication();
        // An ordinary folder has an empty special name, which gives a null icon here and so the
        // generic folder.
        const QIcon special = themed(specialFolderIconName(path));
        return special.isNull() ? genericFolder() : special;
    }
    if (!info.isFile()) {
        // FIFOs, sockets and devices are never opened, not even to sniff their type.
        return genericFile();
    }
    if (info.suffix() == QLatin1String("desktop"))
        return desktopEntryIcon(path);
    // A plain text file asks for "text-plain" first, then for the broader "text-x-generic".
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    QIcon icon = themed(type.iconName(), type.genericIconName());
    return icon.isNull() ? genericFile() : icon;
}

} // namespace pelvane
