#pragma once

#include "app/AppDelegate.h"
#include "app/FocusFilterBridge.h"
#include "app/HotKeys.h"
#include "app/QtDialogs.h"
#include "app/StatusItem.h"
#include "app/WelcomeWindow.h"
#include "dock/systemdock/NativeDockController.h"
#include "platform/Clock.h"
#include "platform/Foreground.h"
#include "platform/Scheduler.h"
#include "platform/linux/CanberraSoundPlayer.h"
#include "platform/linux/LinuxSystemProbe.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/PlistPreferencesDomain.h"
#include "platform/linux/QSettingsUserDefaults.h"
#include "platform/linux/QtActivationPolicy.h"
#include "platform/linux/QtScreens.h"
#include "platform/linux/X11CloseKeys.h"
#include "platform/linux/X11CurrentDesktop.h"
#include "platform/linux/X11MouseMonitor.h"
#include "platform/linux/X11PanelWindowSystem.h"
#include "platform/linux/X11Pointer.h"
#include "platform/linux/X11WindowList.h"
#include "platform/linux/X11WindowSystem.h"
#include "platform/linux/XdgTrash.h"
#include "widgets/popout/WidgetPopoutController.h"
#include "widgets/system/BatterySources.h"
#include "widgets/system/SystemStatsService.h"
#include "widgets/time/AlarmClock.h"

namespace pelvane {

// Every application-wide service, made once, in this order, when the application object exists,
// and destroyed in the reverse order when the program ends, after the delegate that uses them.
// Tests make their own doubles instead.
class AppServices {
public:
    AppServices();
    ~AppServices();

    // What the launch builds on, made of these services.
    AppDelegate::Parts parts();

private:
    TimerScheduler m_scheduler;
    SystemClock m_clock;
    QSettingsUserDefaults m_defaults;
    QtActivationPolicy m_activationPolicy;
    Foreground m_foreground {m_activationPolicy};
    QtDialogs m_dialogs;
    PlistPreferencesDomain m_systemDock;
    LinuxWorkspace m_workspace;
    X11WindowSystem m_windowSystem;
    XdgTrash m_trash;
    CanberraSoundPlayer m_sounds;
    QtScreens m_screens;
    X11Pointer m_pointer;
    X11WindowList m_windowList;
    X11MouseMonitor m_mouseMonitor;
    X11PanelWindowSystem m_panelWindowSystem;
    NativeDockController m_nativeDock;
    StatusItem m_statusItem;
    HotKeys m_hotKeys;
    FocusFilterBridge m_focusFilter;
    WelcomeWindow m_welcome;
    X11CloseKeys m_closeKeys;
    X11CurrentDesktop m_currentDesktop;
    WidgetPopoutController m_popouts {
        {m_screens, m_mouseMonitor, m_panelWindowSystem, m_closeKeys, m_currentDesktop}};
    AlarmClock m_alarms {m_clock, m_scheduler, m_sounds};
    LinuxSystemProbe m_systemProbe;
    SystemStatsService m_systemStats {
        m_clock, m_scheduler, m_systemProbe, [] { return BatterySources::read(); }};
};

} // namespace pelvane
