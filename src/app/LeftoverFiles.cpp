#include "app/LeftoverFiles.h"

#include "core/dockprefs/NativeDockImporter.h"
#include "core/files/AtomicFile.h"
#include "core/layout/LayoutStore.h"
#include "platform/SystemLog.h"
#include "platform/linux/PlistPreferencesDomain.h"
#include "platform/linux/QSettingsUserDefaults.h"
#include "platform/linux/XdgAutostartLoginItem.h"

#include <QDir>
#include <QFileInfo>

namespace pelvane {

QList<LeftoverFiles::Place> LeftoverFiles::places()
{
    QList<Place> places;
    const QString layout = LayoutStore::defaultStore().url().toLocalFile();
    if (!layout.isEmpty()) {
        const QString data = QFileInfo(layout).absolutePath();
        places << Place {data, std::nullopt} << Place {data + QStringLiteral("/icons"), std::nullopt};
    }
    places << Place {QFileInfo(QSettingsUserDefaults::defaultPath()).absolutePath(), std::nullopt};
    places << Place {XdgAutostartLoginItem::defaultFolder(), QString(XdgAutostartLoginItem::fileName)};
    places << Place {
        PlistPreferencesDomain::defaultFolder(), NativeDockImporter::domain + QStringLiteral(".plist")};
    // There only what the program's own writes left: of its backup, and of the settings it changes
    // when it connects the status line (the AI tool writes its settings by itself, without the mark).
    const QString claude = QDir::homePath() + QStringLiteral("/.claude");
    places << Place {claude, QStringLiteral("settings.json.pelvane-backup")}
           << Place {claude, QStringLiteral("settings.json")};
    return places;
}

QStringList LeftoverFiles::remove(const QList<Place>& places)
{
    QStringList removed;
    for (const Place& place : places) {
        if (place.folder.isEmpty())
            continue;
        for (const QString& path : AtomicFile::removeLeftovers(place.folder, place.of)) {
            SystemLog::shared().write(
                QStringLiteral("pelvane: removed what an interrupted save left behind: ") + path);
            removed << path;
        }
    }
    return removed;
}

} // namespace pelvane
