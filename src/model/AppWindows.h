#pragma once

#include "core/bar/RunningApp.h"
#include "platform/WindowSystem.h"

#include <QList>
#include <optional>

namespace pelvane {

// An application's windows as a click on its tile sees them: the standard windows that are not
// minimized, and the one of them that has the focus, over all of the application's processes and
// only of its own windows (a process may show another application's as well).
class AppWindows {
public:
    // The application's visible standard windows, in the window system's order.
    static QList<WindowSystem::Window> visible(const WindowSystem& windows, const RunningApp& app);
    // The focused window when it is a visible standard one of the application's; a focused dialog or
    // panel gives none.
    static std::optional<WindowSystem::Window> focused(const WindowSystem& windows, const RunningApp& app);

private:
    static bool isVisibleStandard(const WindowSystem::Window& window);
};

} // namespace pelvane
