/*
 * Finds an installed system monitor by trying a fixed list of desktop IDs in order, and passes the
 * first entry's path to the workspace as a file URL. The overload without an index builds one for
 * that single call.
 */
#include "widgets/system/ActivityMonitor.h"

#include "platform/Workspace.h"
#include "platform/linux/DesktopEntryIndex.h"

#include <QUrl>

namespace pelvane {

std::optional<QString> ActivityMonitor::locate(DesktopEntryIndex& applications)
{
    for (const char* id : desktopIDs) {
        if (const auto entry = applications.findByName(QString::fromLatin1(id)))
            return QUrl::fromLocalFile(entry->path).toString();
    }
    return std::nullopt;
}

void openActivityMonitor(Workspace* workspace)
{
    DesktopEntryIndex applications;
    openActivityMonitor(workspace, applications);
}

void openActivityMonitor(Workspace* workspace, DesktopEntryIndex& applications)
{
    if (!workspace)
        return;
    if (const auto url = ActivityMonitor::locate(applications))
        workspace->openApplication(*url);
}

} // namespace pelvane
