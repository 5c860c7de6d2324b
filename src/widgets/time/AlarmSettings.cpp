/*
 * Reads and switches an alarm for the views that show it. Settings come either from the caller's
 * context, as in info(), or through item() from the model. toggle() decides from the latter, so a
 * caller with an older copy still flips the present state.
 */
#include "widgets/time/AlarmSettings.h"

#include "core/Texts.h"
#include "model/DockModel.h"
#include "widgets/kit/TimeFormat.h"
#include "widgets/time/AlarmClock.h"

namespace pelvane {

AlarmClock* AlarmSettings::clock(const WidgetContext& context)
{
    return context.model ? qobject_cast<AlarmClock*>(context.model->alarmClock()) : nullptr;
}

QStringList AlarmSettings::info(
    const WidgetContext& context, const AlarmSchedule& schedule, const QDateTime& now)
{
    // Qualified, since the local variable hides the function of the same name.
    const Calendar calendar = AlarmSettings::calendar();
    QStringList lines;
    const QString label = context.setting(AlarmSchedule::labelKey).value_or(QString());
    const AlarmClock* alarms = clock(context);
    // Checked before the switch, as a one-shot alarm may already be off while its snooze still
    // runs.
    if (alarms && alarms->snoozed().contains(context.item.id)) {
        const QTime end = alarms->snoozed().value(context.item.id).toLocalTime().time();
        lines << Text::localized(
            "Snoozed until %@", {QLocale().toString(end, TimeFormat::hourMinutePattern())});
        if (!label.isEmpty())
            lines << label;
        return lines;
    }
    if (!label.isEmpty())
        lines << label;
    if (!schedule.isEnabled) {
        lines << Text::localized("Off");
    } else if (const auto days = schedule.daysText(calendar)) {
        lines << *days;
    } else if (const auto next = schedule.nextFire(now, calendar)) {
        lines << AlarmSchedule::relativeDay(*next, now, calendar);
    }
    return lines;
}

Calendar AlarmSettings::calendar(const QLocale& language, const Calendar& region)
{
    Calendar calendar = region;
    // Built from the language alone, so the names ignore the locale's territory; the zone and
    // first weekday copied from region stay.
    calendar.locale = QLocale(language.language());
    return calendar;
}

DockItem AlarmSettings::item(const WidgetContext& context)
{
    if (context.model) {
        if (auto live = context.model->layout().findItem(context.item.id))
            return *std::move(live);
    }
    return context.item;
}

void AlarmSettings::toggle(const WidgetContext& context)
{
    if (!context.model)
        return;
    // Read before the writes, which both follow from this one reading: an alarm that is on at
    // 07:00 gets "07:00", then "0".
    const AlarmSchedule schedule(item(context).settings);
    if (AlarmClock* alarms = clock(context))
        alarms->cancelSnooze(context.item.id);
    context.model->setSetting(schedule.timeSetting(), AlarmSchedule::timeKey, context.item.id);
    context.model->setSetting(schedule.isEnabled ? QStringLiteral("0") : QStringLiteral("1"),
        AlarmSchedule::enabledKey, context.item.id);
}

} // namespace pelvane
