/*
 * Gives each gallery section its title and symbol name. Both switches name every category and have
 * no default, so a compiler that warns about unhandled enumerators points here when a category is
 * added. Titles are looked up on each call rather than kept, and the gallery's search matches
 * against them too, so rewording one changes what a search finds.
 */
#include "core/widgets/WidgetCategory.h"

#include "core/Texts.h"

namespace pelvane {

QString title(WidgetCategory category)
{
    switch (category) {
    case WidgetCategory::clocks:
        return Text::localized("Clocks");
    case WidgetCategory::calendar:
        return Text::localized("Calendar");
    case WidgetCategory::reminders:
        return Text::localized("Reminders");
    case WidgetCategory::notes:
        return Text::localized("Sticky Notes");
    case WidgetCategory::media:
        return Text::localized("Media");
    case WidgetCategory::system:
        return Text::localized("System");
    case WidgetCategory::weather:
        return Text::localized("Weather");
    case WidgetCategory::business:
        return Text::localized("Business");
    case WidgetCategory::stocks:
        return Text::localized("Stocks");
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return {};
}

// These names are identifiers, not text for the reader, so they don't go through Text::localized.
QString symbol(WidgetCategory category)
{
    switch (category) {
    case WidgetCategory::clocks:
        return QStringLiteral("clock");
    case WidgetCategory::calendar:
        return QStringLiteral("calendar");
    case WidgetCategory::reminders:
        return QStringLiteral("checklist");
    case WidgetCategory::notes:
        return QStringLiteral("note.text");
    case WidgetCategory::media:
        return QStringLiteral("play.rectangle");
    case WidgetCategory::system:
        return QStringLiteral("desktopcomputer");
    case WidgetCategory::weather:
        return QStringLiteral("cloud.sun");
    case WidgetCategory::business:
        return QStringLiteral("chart.line.uptrend.xyaxis");
    case WidgetCategory::stocks:
        return QStringLiteral("chart.xyaxis.line");
    }
    return {};
}

} // namespace pelvane
