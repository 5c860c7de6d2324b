/*
 * Hands out the installed window system, else one X11WindowSystem, which the first shared() call
 * builds even when another is installed.
 */
#include "platform/WindowSystem.h"
#include "platform/SharedInstance.h"

#include "platform/linux/X11WindowSystem.h"

namespace pelvane {

WindowSystem& WindowSystem::shared()
{
    return SharedInstance<WindowSystem>::get<X11WindowSystem>();
}

void WindowSystem::setShared(WindowSystem* windowSystem)
{
    SharedInstance<WindowSystem>::install(windowSystem);
}

} // namespace pelvane
