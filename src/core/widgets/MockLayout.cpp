/*
 * Picks a sample rendering by kind first and style id second. The order matters because the id
 * "next" means an event for the calendar but a reminder for reminders.
 */
#include "core/widgets/MockLayout.h"

namespace pelvane {

MockLayout mockLayout(WidgetKind kind, QStringView styleID)
{
    switch (kind) {
    case WidgetKind::calendar:
        if (styleID == u"date")
            return MockLayout::dateOnly;
        if (styleID == u"next")
            return MockLayout::nextEvent;
        if (styleID == u"agenda")
            return MockLayout::dateAndAgenda;
        return MockLayout::dateAndNextEvent;
    case WidgetKind::reminders:
        if (styleID == u"count")
            return MockLayout::countOnly;
        if (styleID == u"next")
            return MockLayout::nextReminder;
        return MockLayout::list;
    // A newly added kind lands here without a compiler warning.
    default:
        return styleID == u"mini" ? MockLayout::mini : MockLayout::fullPlayer;
    }
}

} // namespace pelvane
