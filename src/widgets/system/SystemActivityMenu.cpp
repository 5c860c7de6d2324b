#include "widgets/system/SystemActivityMenu.h"

#include "core/Texts.h"
#include "model/DockModel.h"
#include "widgets/system/ActivityMonitor.h"

#include <QMenu>

namespace pelvane {

void SystemActivityMenu::addTo(QMenu& menu) const
{
    Workspace* workspace = context.model ? context.model->workspace() : nullptr;
    QObject::connect(menu.addAction(localized("Open Activity Monitor")), &QAction::triggered, &menu,
        [workspace] { openActivityMonitor(workspace); });
    menu.addSeparator();
}

} // namespace pelvane
