/*
 * Adds a refresh entry and a separator to a menu; the shared service is looked up when the entry
 * is triggered, not when it is added.
 */
#include "widgets/system/BatteryMenu.h"

#include "core/Texts.h"
#include "widgets/system/BatterySources.h"
#include "widgets/system/SystemStatsService.h"

#include <QMenu>

namespace pelvane {

void BatteryMenu::addTo(QMenu& menu) const
{
    menu.addAction(Text::localized("Refresh"), [] {
        if (SystemStatsService* service = SystemStatsService::shared())
            service->setBatteries(BatterySources::read());
    });
    menu.addSeparator();
}

} // namespace pelvane
