/*
 * Accepts a mode or a restore request and changes nothing.
 */
#include "app/NativeDockController.h"

namespace pelvane {

void NativeDockController::apply(DockMode)
{ }

void NativeDockController::restore()
{ }

} // namespace pelvane
