#pragma once

#include "core/RawNames.h"
#include "core/widgets/WidgetCategory.h"

#include <QString>

namespace pelvane {

// The kinds of live widget a Dock can hold, in the order every list of kinds shows them.
enum class WidgetKind {
    clock,
    worldClock,
    stopwatch,
    focusTimer,
    quickTimer,
    timeProgress,
    countdown,
    alarm,
    calendar,
    reminders,
    hydration,
    note,
    nowPlaying,
    battery,
    systemActivity,
    networkActivity,
    storage,
    aiUsage,
    shortcut,
    airDrop,
    weather,
    stocks,
};

// Every kind is stored under its case name except the focus timer, which layout files and the
// gallery's drag text have always called "timer".
template <> struct EnumNames<WidgetKind> {
    static constexpr std::array<std::pair<WidgetKind, const char*>, 22> table {{
        {WidgetKind::clock, "clock"},
        {WidgetKind::worldClock, "worldClock"},
        {WidgetKind::stopwatch, "stopwatch"},
        {WidgetKind::focusTimer, "timer"},
        {WidgetKind::quickTimer, "quickTimer"},
        {WidgetKind::timeProgress, "timeProgress"},
        {WidgetKind::countdown, "countdown"},
        {WidgetKind::alarm, "alarm"},
        {WidgetKind::calendar, "calendar"},
        {WidgetKind::reminders, "reminders"},
        {WidgetKind::hydration, "hydration"},
        {WidgetKind::note, "note"},
        {WidgetKind::nowPlaying, "nowPlaying"},
        {WidgetKind::battery, "battery"},
        {WidgetKind::systemActivity, "systemActivity"},
        {WidgetKind::networkActivity, "networkActivity"},
        {WidgetKind::storage, "storage"},
        {WidgetKind::aiUsage, "aiUsage"},
        {WidgetKind::shortcut, "shortcut"},
        {WidgetKind::airDrop, "airDrop"},
        {WidgetKind::weather, "weather"},
        {WidgetKind::stocks, "stocks"},
    }};
};

// The kinds that can be added to a Dock: all of them, in declaration order.
constexpr auto availableWidgetKinds()
{
    return allCases<WidgetKind>();
}

// The kind's title in the current language; "AirDrop" is a name and stays as it is.
QString title(WidgetKind kind);

// The gallery section the kind is listed under.
WidgetCategory category(WidgetKind kind);

} // namespace pelvane
