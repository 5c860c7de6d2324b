#pragma once

#include "app/AppDelegate.h"
#include "app/NativeDockController.h"
#include "app/QtDialogs.h"
#include "app/StatusItem.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "platform/linux/PlistPreferencesDomain.h"
#include "platform/linux/QtScreens.h"
#include "platform/linux/X11MouseMonitor.h"
#include "platform/linux/X11PanelWindowSystem.h"
#include "platform/linux/X11Pointer.h"
#include "platform/linux/X11WindowList.h"

namespace pelvane {

// The real services of this desktop that the application runs on, and the launch's parts made of
// them. Made once the application object exists; must outlive the delegate.
class PlatformParts {
public:
    PlatformParts();

    AppDelegate::Parts parts();

private:
    TimerScheduler m_scheduler;
    SystemClock m_clock;
    PlistPreferencesDomain m_systemDock;
    QtDialogs m_dialogs;
    QtScreens m_screens;
    X11Pointer m_pointer;
    X11WindowList m_windowList;
    X11MouseMonitor m_mouseMonitor;
    X11PanelWindowSystem m_panelWindowSystem;
    NativeDockController m_nativeDock;
    StatusItem m_statusItem;
};

} // namespace pelvane
