#pragma once

#include "core/RawNames.h"

#include <QString>

namespace pelvane {

// The sections under which the widget gallery and the "Add Widget" menu list the widget kinds.
enum class WidgetCategory { clocks, calendar, reminders, notes, media, system, weather, business, stocks };

template <> struct EnumNames<WidgetCategory> {
    static constexpr std::array<std::pair<WidgetCategory, const char*>, 9> table {{
        {WidgetCategory::clocks, "clocks"},
        {WidgetCategory::calendar, "calendar"},
        {WidgetCategory::reminders, "reminders"},
        {WidgetCategory::notes, "notes"},
        {WidgetCategory::media, "media"},
        {WidgetCategory::system, "system"},
        {WidgetCategory::weather, "weather"},
        {WidgetCategory::business, "business"},
        {WidgetCategory::stocks, "stocks"},
    }};
};

// The section's title in the current language.
QString title(WidgetCategory category);

// The name of the system symbol shown beside the title.
QString symbol(WidgetCategory category);

} // namespace pelvane
