#include "model/AppWindows.h"

namespace pelvane {

QList<WindowSystem::Window> AppWindows::visible(const WindowSystem& windows, const QList<qint32>& pids)
{
    QList<WindowSystem::Window> result;
    for (const WindowSystem::Window& window : windows.windows(pids)) {
        if (isVisibleStandard(window))
            result << window;
    }
    return result;
}

std::optional<WindowSystem::Window> AppWindows::focused(
    const WindowSystem& windows, const QList<qint32>& pids)
{
    const std::optional<WindowSystem::Window> window = windows.focusedWindow(pids);
    if (window && isVisibleStandard(*window))
        return window;
    return std::nullopt;
}

bool AppWindows::isVisibleStandard(const WindowSystem::Window& window)
{
    return window.isStandard && !window.isMinimized;
}

} // namespace pelvane
