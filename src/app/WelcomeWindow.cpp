#include "app/WelcomeWindow.h"

namespace pelvane {

void WelcomeWindow::show()
{ }

} // namespace pelvane
