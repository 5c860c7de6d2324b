#include "dock/systemdock/NativeDockController.h"

namespace pelvane {

void NativeDockController::apply(DockMode)
{ }

void NativeDockController::restore()
{ }

} // namespace pelvane
