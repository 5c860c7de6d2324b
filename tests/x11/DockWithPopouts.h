#pragma once

#include "dock/bar/DockView.h"
#include "dock/window/DockWindowController.h"
#include "widgets/popout/WidgetPopoutController.h"
#include "x11/X11DockServices.h"

#include <memory>

namespace pelvane::testing {

// The Dock over `model` as the application orders it front, with `popouts` placed beside its bar.
inline std::unique_ptr<DockWindowController> showDockWithPopouts(
    X11DockServices& ports, DockModel& model, WidgetPopoutController& popouts)
{
    auto dock = std::make_unique<DockWindowController>(ports.of(model), new DockView(model));
    dock->relayout(false);
    dock->panel().orderFront();
    DockWindowController* window = dock.get();
    popouts.setVisibleBar([window] { return window->visibleBar(); });
    popouts.setDockWindow(&dock->panel());
    return dock;
}

} // namespace pelvane::testing
