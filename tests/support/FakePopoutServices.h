/*
 * Bundles the doubles behind a popout controller, so a test acts on the controller through these
 * members.
 */
#pragma once

#include "support/FakeCloseKeys.h"
#include "support/FakeCurrentDesktop.h"
#include "support/FakeMouseMonitor.h"
#include "support/FakePanelWindowSystem.h"
#include "support/FakeScreens.h"
#include "widgets/popout/WidgetPopoutController.h"

namespace pelvane {

// Doubles of everything the popout controller watches and asks.
struct FakePopoutServices {
    FakeScreens screens;
    FakeMouseMonitor mouse;
    FakePanelWindowSystem panelSystem;
    FakeCloseKeys closeKeys;
    FakeCurrentDesktop desktop;

    // Refers to the members themselves, not copies, so this struct must outlive a controller built
    // from the result.
    WidgetPopoutController::Services services() { return {screens, mouse, panelSystem, closeKeys, desktop}; }
};

} // namespace pelvane
