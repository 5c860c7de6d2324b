// Calendar items as Evolution Data Server hands them over, in iCalendar text that any calendar
// program or subscription may have written: every event becomes an occurrence from its start to its
// end, and every open task a reminder, both under ids of their calendar.
#include "FuzzSupport.h"
#include "platform/linux/EdsComponents.h"

using namespace pelvane;

namespace {

const QString calendar = QStringLiteral("home-cal");

void convert(ICalComponent* component)
{
    switch (i_cal_component_isa(component)) {
    case I_CAL_VEVENT_COMPONENT: {
        eds::GRef<ICalTime> start(i_cal_component_get_dtstart(component));
        eds::GRef<ICalTime> end(i_cal_component_get_dtend(component));
        if (!start || i_cal_time_is_null_time(start.get()))
            return;
        ICalTime* until = end && !i_cal_time_is_null_time(end.get()) ? end.get() : nullptr;
        const auto occurrence
            = eds::occurrence(component, start.get(), until, calendar, StoreColor {}, eds::systemZone());
        const CalendarEventItem& item = occurrence.item;
        fuzz::check(item.eventIdentifier.startsWith(calendar + u'/'), "an event is kept under its calendar");
        fuzz::check(!item.isAllDay || !item.startDate.isValid() || item.endDate > item.startDate,
            "a day event ends after it starts");
        fuzz::check(occurrence.linkTexts.size() == 3, "an event offers its three texts for links");
        break;
    }
    case I_CAL_VTODO_COMPONENT:
        if (const auto item
            = eds::reminder(component, QStringLiteral("errands"), StoreColor {}, eds::systemZone()))
            fuzz::check(item->id.startsWith(QStringLiteral("errands/")), "a task is kept under its list");
        break;
    default:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text = fuzz::bytes(data, size);
    eds::GRef<ICalComponent> root(i_cal_component_new_from_string(text.constData()));
    if (!root)
        return 0;
    convert(root.get());
    for (eds::GRef<ICalComponent> child(i_cal_component_get_first_component(root.get(), I_CAL_ANY_COMPONENT));
         child; child
         = eds::GRef<ICalComponent>(i_cal_component_get_next_component(root.get(), I_CAL_ANY_COMPONENT)))
        convert(child.get());
    return 0;
}
