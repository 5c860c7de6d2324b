/*
 * Hands its context to SystemActivityMenu, which adds all of the entries.
 */
#include "widgets/system/NetworkActivityMenu.h"

#include "widgets/system/SystemActivityMenu.h"

namespace pelvane {

void NetworkActivityMenu::addTo(QMenu& menu) const
{
    SystemActivityMenu {context}.addTo(menu);
}

} // namespace pelvane
