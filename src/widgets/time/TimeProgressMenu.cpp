/*
 * Offers the time periods as a submenu whose entries write their own raw names to the item's
 * setting.
 */
#include "widgets/time/TimeProgressMenu.h"

#include "core/Texts.h"
#include "core/time/TimeProgressPeriod.h"
#include "widgets/host/WidgetSettingWriter.h"

#include <QMenu>

namespace pelvane {

void TimeProgressMenu::addTo(QMenu& menu) const
{
    const TimeProgressPeriod shown = timeProgressPeriod(context.setting(timeProgressPeriodKey));
    const WidgetSettingWriter writer(context);
    QMenu* periods = menu.addMenu(Text::localized("Period"));
    for (const TimeProgressPeriod period : allCases<TimeProgressPeriod>()) {
        QAction* action
            = periods->addAction(title(period), writer.writing(rawName(period), timeProgressPeriodKey));
        action->setCheckable(true);
        // Compared with the setting as read at the top, so the mark shows the choice in force when
        // the menu was built.
        action->setChecked(period == shown);
    }
    menu.addSeparator();
}

} // namespace pelvane
