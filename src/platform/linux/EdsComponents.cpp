/*
 * Reads libical components through libical-glib getters and fills the program's own records from
 * them. The file's local helpers do the parsing: one turns an ICalTime into a QDateTime, the
 * others fetch a time or a text property and give none when it is absent. The event and task
 * conversions combine these with the shared id helpers and take the list's id, its color and a
 * fallback zone from the caller. No state is kept between calls.
 */
#include "platform/linux/EdsComponents.h"

#include "core/calendar/EventStoreRules.h"

#include <QDate>
#include <QTimeZone>

namespace pelvane::eds {

namespace {

// A DATE is the local midnight that starts it; a date-time is read in its own zone, else the
// given one (floating times are the user's local times).
QDateTime toDateTime(const ICalTime* time, ICalTimezone* fallback)
{
    if (i_cal_time_is_date(time))
        return QDate(i_cal_time_get_year(time), i_cal_time_get_month(time), i_cal_time_get_day(time))
            .startOfDay();
    ICalTimezone* zone = i_cal_time_get_timezone(time);
    // The order is own zone, then UTC, then `fallback`: a plain 09:00 with a fallback of
    // Europe/Berlin in January gives 08:00 UTC.
    const time_t seconds = i_cal_time_as_timet_with_zone(
        time, zone ? zone : (i_cal_time_is_utc(time) ? i_cal_timezone_get_utc_timezone() : fallback));
    return QDateTime::fromSecsSinceEpoch(qint64(seconds));
}

// The time of a DUE or CREATED property, its TZID looked up among the zones the system knows.
std::optional<QDateTime> propertyTime(ICalComponent* component, ICalPropertyKind kind, ICalTimezone* fallback)
{
    GRef<ICalProperty> property(i_cal_component_get_first_property(component, kind));
    if (!property)
        return std::nullopt;
    // Every kind but DUE is read as CREATED, so another kind needs its own getter here.
    GRef<ICalTime> time(kind == I_CAL_DUE_PROPERTY ? i_cal_property_get_due(property.get())
                                                   : i_cal_property_get_created(property.get()));
    if (!time || i_cal_time_is_null_time(time.get()))
        return std::nullopt;
    ICalTimezone* zone = fallback;
    if (gchar* tzid = i_cal_property_get_parameter_as_string(property.get(), "TZID")) {
        if (ICalTimezone* named = i_cal_timezone_get_builtin_timezone(tzid))
            zone = named;
        g_free(tzid);
    }
    // Only a time that is no date, carries no zone and is not UTC needs the zone named by TZID.
    // The others never reach the fallback in toDateTime(), so passing `fallback` below loses
    // nothing.
    if (!i_cal_time_is_date(time.get()) && !i_cal_time_get_timezone(time.get())
        && !i_cal_time_is_utc(time.get()))
        return QDateTime::fromSecsSinceEpoch(qint64(i_cal_time_as_timet_with_zone(time.get(), zone)));
    return toDateTime(time.get(), fallback);
}

std::optional<QString> propertyText(ICalComponent* component, ICalPropertyKind kind)
{
    GRef<ICalProperty> property(i_cal_component_get_first_property(component, kind));
    if (!property)
        return std::nullopt;
    const char* value = nullptr;
    switch (kind) {
    case I_CAL_URL_PROPERTY:
        value = i_cal_property_get_url(property.get());
        break;
    case I_CAL_LOCATION_PROPERTY:
        value = i_cal_property_get_location(property.get());
        break;
    case I_CAL_DESCRIPTION_PROPERTY:
        value = i_cal_property_get_description(property.get());
        break;
    default:
        break;
    }
    if (!value)
        return std::nullopt;
    // Copied here, while `property` still holds the string.
    return QString::fromUtf8(value);
}

} // namespace

QString text(const gchar* value)
{
    return value ? QString::fromUtf8(value) : QString();
}

ICalTimezone* systemZone()
{
    const QByteArray id = QTimeZone::systemTimeZoneId();
    if (ICalTimezone* zone = i_cal_timezone_get_builtin_timezone(id.constData()))
        return zone;
    return i_cal_timezone_get_utc_timezone();
}

EventStore::Occurrence occurrence(ICalComponent* component, ICalTime* start, ICalTime* end,
    const QString& calendar, const StoreColor& color, ICalTimezone* zone)
{
    EventStore::Occurrence occurrence;
    CalendarEventItem& item = occurrence.item;
    item.calendarIdentifier = calendar;
    item.eventIdentifier = storeItemID(calendar, text(i_cal_component_get_uid(component)));
    item.title = text(i_cal_component_get_summary(component));
    // The start alone decides this; the end may be null.
    item.isAllDay = i_cal_time_is_date(start);
    item.startDate = toDateTime(start, zone);
    item.endDate = end ? toDateTime(end, zone) : item.startDate;
    // A day event without an end lasts its day.
    if (item.isAllDay && item.endDate <= item.startDate)
        item.endDate = item.startDate.date().addDays(1).startOfDay();
    // Occurrences of a repeating event share its UID, so the start tells them apart; `startDate`
    // has to be set before this.
    item.id = occurrenceID(item.eventIdentifier, item.startDate);
    item.color = color;
    // A missing property stays in its place as an empty optional, so the order is always URL,
    // location, description.
    occurrence.linkTexts
        = {propertyText(component, I_CAL_URL_PROPERTY), propertyText(component, I_CAL_LOCATION_PROPERTY),
            propertyText(component, I_CAL_DESCRIPTION_PROPERTY)};
    return occurrence;
}

std::optional<ReminderItem> reminder(
    ICalComponent* component, const QString& list, const StoreColor& color, ICalTimezone* zone)
{
    // A task without a status passes.
    const ICalPropertyStatus status = i_cal_component_get_status(component);
    if (status == I_CAL_STATUS_COMPLETED || status == I_CAL_STATUS_CANCELLED)
        return std::nullopt;
    ReminderItem item;
    item.listIdentifier = list;
    // The store finds a list's tasks by the prefix "list/" and cuts the list out of the id at the
    // first slash, so the id has to keep that form.
    item.id = storeItemID(list, text(i_cal_component_get_uid(component)));
    item.title = text(i_cal_component_get_summary(component));
    item.dueDate = propertyTime(component, I_CAL_DUE_PROPERTY, zone);
    item.creationDate = propertyTime(component, I_CAL_CREATED_PROPERTY, zone);
    item.color = color;
    return item;
}

} // namespace pelvane::eds
