/*
 * Chooses between opening and minimizing from two settings and the application's state; any one
 * unmet condition is enough to open.
 */
#include "core/bar/AppClickAction.h"

namespace pelvane {

AppClickAction decideAppClick(const DockSettings& settings, bool isFrontmost, bool hasVisibleWindow)
{
    if (!settings.clickMinimizes || !isFrontmost || !hasVisibleWindow)
        return AppClickAction::open;
    return settings.raisesAllWindows ? AppClickAction::minimizeAllWindows
                                     : AppClickAction::minimizeFocusedWindow;
}

} // namespace pelvane
