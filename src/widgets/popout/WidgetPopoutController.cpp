#include "widgets/popout/WidgetPopoutController.h"

namespace pelvane {

WidgetPopoutController& WidgetPopoutController::shared()
{
    // Never destroyed: the popout controller lives as long as the process.
    static auto* controller = new WidgetPopoutController;
    return *controller;
}

bool WidgetPopoutController::isPanelVisible() const
{
    return false;
}

bool WidgetPopoutController::isShowing(const QUuid&) const
{
    return false;
}

void WidgetPopoutController::close()
{ }

} // namespace pelvane
