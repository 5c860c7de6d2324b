/*
 * Translates between the strings stored on the widget's item and the values the calendar views
 * use. Reading hands the raw settings to the shared calendar rules, and writing goes through the
 * context's model under the item's id. Without a model the writers do nothing.
 */
#include "widgets/calendar/CalendarSettings.h"

#include "core/Texts.h"
#include "core/calendar/CalendarRules.h"
#include "model/DockModel.h"

#include <QTimeZone>

namespace pelvane {

namespace {

const QString hiddenKey = QStringLiteral("hiddenCalendars");
const QString allDayKey = QStringLiteral("allDay");

} // namespace

QSet<QString> CalendarSettings::hiddenCalendars(const WidgetContext& context)
{
    return parseHiddenCalendars(context.setting(hiddenKey));
}

bool CalendarSettings::includesAllDay(const WidgetContext& context)
{
    // The namespace has to be named: inside the struct the bare name finds this method, not the
    // free function of the same name.
    return pelvane::includesAllDay(context.setting(allDayKey));
}

QList<CalendarEventItem> CalendarSettings::visibleEvents(
    const QList<CalendarEventItem>& events, const WidgetContext& context)
{
    return pelvane::visibleEvents(events, hiddenCalendars(context), includesAllDay(context));
}

QString CalendarSettings::timeLabel(
    const CalendarEventItem& event, const QDateTime& now, const TimeFormat& format, const QLocale& locale)
{
    // One zone serves both the choice of label and the start's text, so the weekday and time shown
    // belong to the day on which the choice was made.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const TimeLabel label = pelvane::timeLabel(event, now, zone);
    const QDateTime start = event.startDate.toTimeZone(zone);
    switch (label.kind) {
    case TimeLabel::Kind::allDay:
        return Text::localized("All day");
    case TimeLabel::Kind::now:
        return Text::localized("Now");
    case TimeLabel::Kind::inMinutes:
        return Text::localized("in %lld min", {QString::number(label.minutes)});
    case TimeLabel::Kind::today:
        return format.format(start.time(), locale);
    case TimeLabel::Kind::otherDay:
        return locale.dayName(start.date().dayOfWeek(), QLocale::ShortFormat) + u' '
            + format.format(start.time(), locale);
    }
    return {};
}

void CalendarSettings::setHidden(bool hidden, const QString& calendarID, const WidgetContext& context)
{
    if (!context.model)
        return;
    // Starts from the stored set, so the other hidden calendars are kept. Hiding a calendar twice,
    // or showing one that was not hidden, leaves the set as it was.
    QSet<QString> ids = hiddenCalendars(context);
    if (hidden)
        ids.insert(calendarID);
    else
        ids.remove(calendarID);
    context.model->setSetting(writeHiddenCalendars(ids), hiddenKey, context.item.id);
}

void CalendarSettings::setIncludesAllDay(bool included, const WidgetContext& context)
{
    if (!context.model)
        return;
    context.model->setSetting(
        included ? std::nullopt : std::optional<QString>(QStringLiteral("hide")), allDayKey, context.item.id);
}

} // namespace pelvane
