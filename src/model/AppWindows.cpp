#include "model/AppWindows.h"

namespace pelvane {

QList<WindowSystem::Window> AppWindows::visible(const WindowSystem& windows, const RunningApp& app)
{
    QList<WindowSystem::Window> result;
    for (const WindowSystem::Window& window : windows.windows(app.processes())) {
        if (isVisibleStandard(window) && app.owns(window.id))
            result << window;
    }
    return result;
}

std::optional<WindowSystem::Window> AppWindows::focused(const WindowSystem& windows, const RunningApp& app)
{
    std::optional<WindowSystem::Window> window = windows.focusedWindow(app.processes());
    // A process that shows another application's windows too may have given the focus to one of
    // those: the application's own window in front keeps its focus then.
    if (window && !app.owns(window->id)) {
        window.reset();
        for (const WindowSystem::Window& own : windows.windows(app.processes())) {
            if (app.owns(own.id) && !own.isMinimized) {
                window = own;
                break;
            }
        }
    }
    if (window && isVisibleStandard(*window))
        return window;
    return std::nullopt;
}

bool AppWindows::isVisibleStandard(const WindowSystem::Window& window)
{
    return window.isStandard && !window.isMinimized;
}

} // namespace pelvane
