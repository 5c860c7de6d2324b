/*
 * Finds an installed program for each kind of desktop tool and opens it through the workspace.
 * open asks locate, which filters the indexed desktop entries with matches and ranks those left by
 * the preferred ids. An id in a list only improves the rank: its entry must still pass the
 * category and name tests. The definitions of the shared instance here make LinuxDesktopTools the
 * default implementation.
 */
#include "platform/linux/LinuxDesktopTools.h"

#include "platform/SharedInstance.h"
#include "platform/Workspace.h"

#include <QUrl>

#include <array>
#include <span>

namespace pelvane {

namespace {

// The common desktops' own tools, by desktop file id without ".desktop", in the order they are
// preferred when several are installed.
constexpr std::array<const char*, 5> powerSettingsIDs {"gnome-power-panel", "xfce4-power-manager-settings",
    "mate-power-preferences", "kcm_powerdevilprofilesconfig", "lxqt-config-powermanagement"};
constexpr std::array<const char*, 5> diskUsageIDs {
    "org.gnome.baobab", "baobab", "org.kde.filelight", "filelight", "qdirstat"};
constexpr std::array<const char*, 1> locationSettingsIDs {"gnome-location-panel"};
constexpr std::array<const char*, 6> systemMonitorIDs {"gnome-system-monitor", "org.gnome.SystemMonitor",
    "org.kde.plasma-systemmonitor", "xfce4-taskmanager", "mate-system-monitor", "lxtask"};

std::span<const char* const> preferred(DesktopTools::Tool tool)
{
    switch (tool) {
    case DesktopTools::Tool::powerSettings:
        return powerSettingsIDs;
    case DesktopTools::Tool::diskUsageAnalyzer:
        return diskUsageIDs;
    case DesktopTools::Tool::systemMonitor:
        return systemMonitorIDs;
    case DesktopTools::Tool::locationSettings:
        return locationSettingsIDs;
    }
    // Reached only by a value outside the enumeration. An empty list gives all candidates the same
    // rank.
    return {};
}

QString baseID(const DesktopEntry& entry)
{
    QString id = entry.id;
    // The suffix is 8 characters long: org.kde.filelight.desktop becomes org.kde.filelight. An id
    // without it is left as it is.
    if (id.endsWith(QStringLiteral(".desktop")))
        id.chop(8);
    return id;
}

} // namespace

void DesktopTools::open(Tool tool, Workspace* workspace)
{
    // Without a workspace, or when no installed program matches, nothing is opened and the caller
    // is not told.
    if (!workspace)
        return;
    if (const auto url = locate(tool))
        workspace->openApplication(*url);
}

DesktopTools& DesktopTools::shared()
{
    return SharedInstance<DesktopTools>::get<LinuxDesktopTools>();
}

void DesktopTools::setShared(DesktopTools* tools)
{
    SharedInstance<DesktopTools>::install(tools);
}

LinuxDesktopTools::LinuxDesktopTools(QStringList dataFolders)
    : m_applications(std::move(dataFolders))
{ }

bool LinuxDesktopTools::matches(Tool tool, const DesktopEntry& entry)
{
    // Settings panels are often hidden from the menus (the settings application lists them) and
    // still open; other tools hidden there are not meant to be started on their own.
    const bool settingsPanel = tool == Tool::powerSettings || tool == Tool::locationSettings;
    // These conditions hold for each kind of tool, before its own categories are looked at.
    if (!entry.isLaunchable() || entry.terminal || (entry.noDisplay && !settingsPanel))
        return false;
    const auto in
        = [&entry](const char* category) { return entry.categories.contains(QLatin1String(category)); };
    switch (tool) {
    case Tool::powerSettings: {
        // Looks for a part of the category, so that a desktop's prefixed form such as
        // X-XFCE-HardwareSettings counts as well.
        const bool hardware = std::ranges::any_of(entry.categories,
            [](const QString& category) { return category.contains(QStringLiteral("HardwareSettings")); });
        return in("Settings") && hardware
            && (baseID(entry).contains(QStringLiteral("power"), Qt::CaseInsensitive)
                || entry.untranslatedName.contains(QStringLiteral("power"), Qt::CaseInsensitive));
    }
    case Tool::diskUsageAnalyzer:
        // The category alone would let in many unrelated utilities, so one of the names must also
        // say "disk usage", in any case.
        return (in("Utility") || in("System"))
            && (entry.untranslatedName.contains(QStringLiteral("disk usage"), Qt::CaseInsensitive)
                || entry.genericName.contains(QStringLiteral("disk usage"), Qt::CaseInsensitive));
    case Tool::systemMonitor:
        return in("System") && in("Monitor");
    case Tool::locationSettings:
        return in("Settings") && in("X-GNOME-PrivacySettings")
            && (baseID(entry).contains(QStringLiteral("location"), Qt::CaseInsensitive)
                || entry.untranslatedName.contains(QStringLiteral("location"), Qt::CaseInsensitive));
    }
    return false;
}

std::optional<QString> LinuxDesktopTools::locate(Tool tool)
{
    // Held by reference because found points into this list until its path is read at the end.
    const QList<DesktopEntry>& entries = m_applications.entries();
    const DesktopEntry* found = nullptr;
    qsizetype rank = 0;
    for (const DesktopEntry& entry : entries) {
        if (!matches(tool, entry))
            continue;
        const auto ids = preferred(tool);
        const auto known = std::ranges::find_if(
            ids, [id = baseID(entry)](const char* known) { return id == QLatin1String(known); });
        // The rank is the position in the preferred list, and its length for an id not listed. For
        // disk usage, org.kde.filelight has rank 2 and an unlisted analyser rank 5, so filelight
        // wins even when it is met later.
        const qsizetype entryRank = known == ids.end() ? qsizetype(ids.size()) : known - ids.begin();
        // Strictly lower, so of two entries with equal rank, such as two unlisted ones, the one
        // earlier in the index stays.
        if (!found || entryRank < rank) {
            found = &entry;
            rank = entryRank;
        }
    }
    if (!found)
        return std::nullopt;
    // The result is the desktop entry's own file as a file URL, not the command it runs.
    return QUrl::fromLocalFile(found->path).toString();
}

} // namespace pelvane
