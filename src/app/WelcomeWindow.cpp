#include "app/WelcomeWindow.h"

namespace pelvane {

WelcomeWindow& WelcomeWindow::shared()
{
    // Never destroyed: the welcome window lives as long as the process.
    static auto* window = new WelcomeWindow;
    return *window;
}

void WelcomeWindow::show()
{ }

} // namespace pelvane
