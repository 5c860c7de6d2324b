#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace pelvane {

class DesktopEntryIndex;

// The application the desktop opens folders with, found by the XDG rules for default applications:
// the "Default Applications" of the mimeapps.list files (desktop-specific lists first, the user's
// before the system's), then the desktop's MIME cache. The first listed application that is
// installed wins.
class DefaultFileManager {
public:
    struct Folders {
        QStringList config; // $XDG_CONFIG_HOME, then $XDG_CONFIG_DIRS
        QStringList data; // $XDG_DATA_HOME, then $XDG_DATA_DIRS
        QStringList desktops; // $XDG_CURRENT_DESKTOP, lower case
    };

    static constexpr QLatin1String folderType {"inode/directory"};

    // The folders of the running session.
    static Folders sessionFolders();

    // The mimeapps.list and MIME cache files to read, in order of precedence.
    static QStringList listFiles(const Folders& folders);
    // The desktop file ids a list or cache file names for `mimeType` under `group`, in order.
    static QStringList idsIn(const QString& filePath, const QString& group, const QString& mimeType);

    // File URL text of the desktop entry of the folder application; none when no installed
    // application is named.
    static std::optional<QString> url(const Folders& folders, DesktopEntryIndex& index);
};

} // namespace pelvane
