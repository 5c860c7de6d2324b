#include "widgets/kit/HoverHelp.h"

#include <QWidget>

namespace pelvane {

void showHelpWhileInactive(QWidget* window)
{
    // Qt wakes help texts up only in the active window unless the window asks for them always. The
    // tip itself is a tooltip window: override-redirect, never focused, hidden by any press.
    window->setAttribute(Qt::WA_AlwaysShowToolTips);
}

} // namespace pelvane
