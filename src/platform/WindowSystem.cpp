#include "platform/WindowSystem.h"

#include "platform/linux/X11WindowSystem.h"

namespace pelvane {

namespace {
WindowSystem* installed = nullptr;
}

WindowSystem& WindowSystem::shared()
{
    static X11WindowSystem platformWindowSystem;
    return installed ? *installed : platformWindowSystem;
}

void WindowSystem::setShared(WindowSystem* windowSystem)
{
    installed = windowSystem;
}

} // namespace pelvane
