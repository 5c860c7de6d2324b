/*
 * Appends a system monitor entry, when there is such a tool, and a separator that is added in
 * either case.
 */
#include "widgets/system/SystemActivityMenu.h"

#include "core/Texts.h"
#include "model/DockModel.h"
#include "platform/DesktopTools.h"

#include <QMenu>

namespace pelvane {

void SystemActivityMenu::addTo(QMenu& menu) const
{
    // Offered only where the desktop has a system monitor.
    if (DesktopTools::shared().has(DesktopTools::Tool::systemMonitor)) {
        // The handler captures the workspace pointer alone, so it does not depend on this object
        // when the entry is chosen.
        Workspace* workspace = context.model ? context.model->workspace() : nullptr;
        QObject::connect(menu.addAction(Text::localized("Open Activity Monitor")), &QAction::triggered, &menu,
            [workspace] { DesktopTools::shared().open(DesktopTools::Tool::systemMonitor, workspace); });
    }
    menu.addSeparator();
}

} // namespace pelvane
