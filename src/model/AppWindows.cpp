#include "model/AppWindows.h"

namespace pelvane {

QList<WindowSystem::Window> AppWindows::visible(const WindowSystem& windows, qint32 pid)
{
    QList<WindowSystem::Window> result;
    for (const WindowSystem::Window& window : windows.windows(pid)) {
        if (isVisibleStandard(window))
            result << window;
    }
    return result;
}

std::optional<WindowSystem::Window> AppWindows::focused(const WindowSystem& windows, qint32 pid)
{
    const std::optional<WindowSystem::Window> window = windows.focusedWindow(pid);
    if (window && isVisibleStandard(*window))
        return window;
    return std::nullopt;
}

bool AppWindows::isVisibleStandard(const WindowSystem::Window& window)
{
    return window.isStandard && !window.isMinimized;
}

} // namespace pelvane
