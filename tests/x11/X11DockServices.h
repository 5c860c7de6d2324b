#pragma once

#include "dock/window/DockWindowController.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "platform/linux/QtScreens.h"
#include "platform/linux/X11EdgeTrigger.h"
#include "platform/linux/X11MouseMonitor.h"
#include "platform/linux/X11PanelWindowSystem.h"
#include "platform/linux/X11Pointer.h"
#include "platform/linux/X11WindowList.h"

namespace pelvane::testing {

// The real ports a Dock window works with on an X server, as the application makes them.
struct X11DockServices {
    QtScreens screens;
    X11Pointer pointer;
    X11WindowList windows;
    X11MouseMonitor mouse;
    X11EdgeTrigger edgeTrigger;
    SystemClock systemClock;
    X11PanelWindowSystem panelSystem {systemClock};
    TimerScheduler timers;

    // The services of a Dock window for `model`.
    DockWindowController::Services of(DockModel& model)
    {
        return {model, screens, pointer, windows, mouse, edgeTrigger, panelSystem, timers, systemClock};
    }
};

} // namespace pelvane::testing
