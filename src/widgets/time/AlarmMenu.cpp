#include "widgets/time/AlarmMenu.h"

#include "core/Texts.h"
#include "widgets/time/AlarmClock.h"
#include "widgets/time/AlarmEditorWindow.h"
#include "widgets/time/AlarmSettings.h"

#include <QMenu>
#include <QPointer>

namespace pelvane {

void AlarmMenu::addTo(QMenu& menu) const
{
    const QPointer<AlarmClock> alarms = AlarmSettings::clock(context);
    const QUuid id = context.item.id;
    const bool ringing = alarms && alarms->isRinging(id);
    if (ringing) {
        menu.addAction(Text::localized("Stop"), [alarms, id] {
            if (alarms)
                alarms->stop(id);
        });
        const qint64 minutes
            = std::chrono::duration_cast<std::chrono::minutes>(AlarmClock::snoozeLength).count();
        menu.addAction(Text::localized("Snooze %lld min", {QString::number(minutes)}), [alarms, id] {
            if (alarms)
                alarms->snooze(id);
        });
    } else if (alarms && alarms->snoozed().contains(id)) {
        menu.addAction(Text::localized("Cancel Snooze"), [alarms, id] {
            if (alarms)
                alarms->cancelSnooze(id);
        });
    }
    menu.addAction(Text::localized("Edit…"), [context = context] { AlarmEditorWindow::show(context); });
    const bool enabled = AlarmSchedule(context.item.settings).isEnabled;
    menu.addAction(enabled ? Text::localized("Disable") : Text::localized("Enable"),
        [context = context] { AlarmSettings::toggle(context); });
    menu.addSeparator();
}

} // namespace pelvane
