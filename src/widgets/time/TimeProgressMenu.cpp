#include "widgets/time/TimeProgressMenu.h"

#include "core/Texts.h"
#include "core/time/TimeProgressPeriod.h"
#include "model/DockModel.h"

#include <QMenu>
#include <QPointer>

namespace pelvane {

void TimeProgressMenu::addTo(QMenu& menu) const
{
    const TimeProgressPeriod shown = timeProgressPeriod(context.setting(QStringLiteral("period")));
    QMenu* periods = menu.addMenu(localized("Period"));
    for (const TimeProgressPeriod period : allCases<TimeProgressPeriod>()) {
        QAction* action = periods->addAction(
            title(period), [model = QPointer<DockModel>(context.model), id = context.item.id, period] {
                if (model)
                    model->setSetting(rawName(period), QStringLiteral("period"), id);
            });
        action->setCheckable(true);
        action->setChecked(period == shown);
    }
    menu.addSeparator();
}

} // namespace pelvane
