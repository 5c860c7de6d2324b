#pragma once

#include "core/settings/DockSettings.h"

namespace pelvane {

// What a click on an application in the bar does.
enum class AppClickAction {
    // Launch or activate it as usual (and raise all its windows when that setting is on).
    open,
    // Minimize its focused window, or its first visible one when none has focus; do not open it.
    minimizeFocusedWindow,
    // Minimize every visible window of it; do not open it.
    minimizeAllWindows,
};

// With click-to-minimize on, a click on the application in front that shows a window puts it away:
// one window, or all of them when clicks raise all windows. Every other click opens.
AppClickAction decideAppClick(const DockSettings& settings, bool isFrontmost, bool hasVisibleWindow);

} // namespace pelvane
