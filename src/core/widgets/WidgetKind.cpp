/*
 * Gives each widget kind its title and its gallery section. A new kind needs a case in both
 * switches here as well as a row in the EnumNames table; neither switch has a default, so a
 * compiler that warns about unhandled enumerators will point at them. The titles are for display
 * and search, while layouts and drag texts use the stored names, so a title can be reworded
 * without touching saved data.
 */
#include "core/widgets/WidgetKind.h"

#include "core/Texts.h"

namespace pelvane {

QString title(WidgetKind kind)
{
    switch (kind) {
    case WidgetKind::clock:
        return Text::localized("Clock");
    case WidgetKind::worldClock:
        return Text::localized("World Clock");
    case WidgetKind::stopwatch:
        return Text::localized("Stopwatch");
    case WidgetKind::focusTimer:
        return Text::localized("Focus Timer");
    case WidgetKind::quickTimer:
        // Easily confused: this kind is titled "Timer", but the stored name "timer" belongs to
        // focusTimer.
        return Text::localized("Timer");
    case WidgetKind::timeProgress:
        return Text::localized("Time Progress");
    case WidgetKind::countdown:
        return Text::localized("Countdown");
    case WidgetKind::alarm:
        return Text::localized("Alarm");
    case WidgetKind::calendar:
        return Text::localized("Calendar");
    case WidgetKind::reminders:
        return Text::localized("Reminders");
    case WidgetKind::hydration:
        return Text::localized("Hydration");
    case WidgetKind::note:
        return Text::localized("Note");
    case WidgetKind::nowPlaying:
        return Text::localized("Now Playing");
    case WidgetKind::battery:
        return Text::localized("Batteries");
    case WidgetKind::systemActivity:
        return Text::localized("System Activity");
    case WidgetKind::networkActivity:
        return Text::localized("Network Activity");
    case WidgetKind::storage:
        return Text::localized("Storage");
    case WidgetKind::aiUsage:
        return Text::localized("AI Usage");
    case WidgetKind::shortcut:
        return Text::localized("Shortcut");
    case WidgetKind::airDrop:
        return QStringLiteral("AirDrop");
    case WidgetKind::weather:
        return Text::localized("Weather");
    case WidgetKind::stocks:
        return Text::localized("Stocks");
    }
    // A value outside the enumerators has an empty title.
    return {};
}

// The grouping decides which section a card appears in, not its place there: within a section the
// gallery follows the declaration order of WidgetKind, so reordering these labels changes nothing.
WidgetCategory category(WidgetKind kind)
{
    switch (kind) {
    case WidgetKind::clock:
    case WidgetKind::worldClock:
    case WidgetKind::stopwatch:
    case WidgetKind::focusTimer:
    case WidgetKind::quickTimer:
    case WidgetKind::timeProgress:
    case WidgetKind::countdown:
    case WidgetKind::alarm:
        return WidgetCategory::clocks;
    case WidgetKind::calendar:
        return WidgetCategory::calendar;
    case WidgetKind::reminders:
    case WidgetKind::hydration:
        return WidgetCategory::reminders;
    case WidgetKind::note:
        return WidgetCategory::notes;
    // The only kind in this category; moving it elsewhere would make the Media section disappear
    // from the gallery.
    case WidgetKind::nowPlaying:
        return WidgetCategory::media;
    case WidgetKind::battery:
    case WidgetKind::systemActivity:
    case WidgetKind::networkActivity:
    case WidgetKind::storage:
    case WidgetKind::aiUsage:
    case WidgetKind::shortcut:
    case WidgetKind::airDrop:
        return WidgetCategory::system;
    case WidgetKind::weather:
        return WidgetCategory::weather;
    case WidgetKind::stocks:
        return WidgetCategory::stocks;
    }
    // Unlike title(), this has no empty answer to give, so a value without a case counts as
    // system.
    return WidgetCategory::system;
}

} // namespace pelvane
