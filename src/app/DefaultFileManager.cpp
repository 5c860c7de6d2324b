/*
 * Finds the desktop entry that opens folders by searching the session's default-application lists.
 * The environment is first turned into folder lists, these into an ordered list of files, and each
 * file is then scanned for the ids it names for the folder type. The first id that matches a
 * launchable entry of the index ends the search. Order carries the precedence throughout, so no
 * step may sort or regroup its results.
 */
#include "app/DefaultFileManager.h"

#include "core/files/SmallFile.h"
#include "platform/linux/DesktopEntryIndex.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace pelvane {

namespace {

const QString defaultsGroup = QStringLiteral("Default Applications");
const QString cacheGroup = QStringLiteral("MIME Cache");

// An XDG path list; relative entries are ignored, as the rules say.
QStringList pathList(const char* variable, const QString& fallback)
{
    QStringList paths;
    const QString value = qEnvironmentVariable(variable);
    // Unset and empty variables both get the fallback. A variable that holds only relative paths
    // does not: its entries are dropped and the list stays empty.
    for (const QString& path : (value.isEmpty() ? fallback : value).split(u':', Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(path))
            paths << QDir::cleanPath(path);
    }
    return paths;
}

QString home(const char* variable, const QString& fallback)
{
    const QString value = qEnvironmentVariable(variable);
    // An unset or empty value is not an absolute path either, so it leads to the fallback under
    // the home directory, which therefore has to begin with a slash.
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QDir::homePath() + fallback;
}

} // namespace

DefaultFileManager::Folders DefaultFileManager::sessionFolders()
{
    Folders folders;
    // The user's folder goes in before the system's, which gives it precedence in listFiles.
    folders.config << home("XDG_CONFIG_HOME", QStringLiteral("/.config"))
                   << pathList("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    folders.data << home("XDG_DATA_HOME", QStringLiteral("/.local/share"))
                 << pathList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    // Lower case because the names become file name prefixes: "KDE" leads to "kde-mimeapps.list".
    for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
        folders.desktops << desktop.toLower();
    return folders;
}

QStringList DefaultFileManager::listFiles(const Folders& folders)
{
    QStringList files;
    // For /etc/xdg and the desktops kde and gnome this adds kde-mimeapps.list, gnome-mimeapps.list
    // and then mimeapps.list, all in that folder.
    const auto addLists = [&](const QString& folder) {
        for (const QString& desktop : folders.desktops)
            files << folder + u'/' + desktop + QStringLiteral("-mimeapps.list");
        files << folder + QStringLiteral("/mimeapps.list");
    };
    for (const QString& folder : folders.config)
        addLists(folder);
    for (const QString& folder : folders.data)
        addLists(folder + QStringLiteral("/applications"));
    // A loop of its own, so that the caches of all data folders come after every mimeapps.list; a
    // cache tells what can open a type, not what was chosen for it.
    for (const QString& folder : folders.data)
        files << folder + QStringLiteral("/applications/mimeinfo.cache");
    return files;
}

QStringList DefaultFileManager::idsIn(const QString& filePath, const QString& group, const QString& mimeType)
{
    // The lists are small; the system's cache of every application's types is a few hundred kilobytes.
    constexpr qint64 maximumListBytes = 16 * 1024 * 1024;
    const auto file = SmallFile::read(filePath, maximumListBytes);
    // A file that cannot be read names no ids, and the search goes on with the next one.
    if (!file)
        return {};
    QStringList ids;
    bool inGroup = false;
    for (const QByteArray& rawLine : file->bytes.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // Each header sets this anew, so a group ends where the next one begins and a group
            // that appears twice is read both times.
            inGroup = line == u'[' + group + u']';
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inGroup || equals < 0 || line.left(equals).trimmed() != mimeType)
            continue;
        // "inode/directory=a.desktop;b.desktop;" gives a.desktop and b.desktop; the closing
        // semicolon adds no empty id.
        for (const QString& id : line.mid(equals + 1).split(u';', Qt::SkipEmptyParts)) {
            if (!id.trimmed().isEmpty())
                ids << id.trimmed();
        }
    }
    return ids;
}

std::optional<QString> DefaultFileManager::url(const Folders& folders, DesktopEntryIndex& index)
{
    // Goes through the index for each id; an id whose entry is absent or not launchable gives
    // nothing, and the next id is tried.
    const auto installed = [&](const QString& id) -> std::optional<QString> {
        for (const DesktopEntry& entry : index.entries()) {
            if (entry.id == id && entry.isLaunchable())
                return QUrl::fromLocalFile(entry.path).toString();
        }
        return std::nullopt;
    };
    for (const QString& file : listFiles(folders)) {
        // The two kinds of file keep their types under different group names, so the file's name
        // decides which group to read.
        const QString& group = file.endsWith(QStringLiteral("mimeinfo.cache")) ? cacheGroup : defaultsGroup;
        for (const QString& id : idsIn(file, group, folderType)) {
            if (const auto found = installed(id))
                return found;
        }
    }
    return std::nullopt;
}

} // namespace pelvane
