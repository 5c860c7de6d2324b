#include "widgets/popout/WidgetPopoutController.h"

namespace pelvane {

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
