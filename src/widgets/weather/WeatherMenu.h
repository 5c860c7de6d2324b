#pragma once

#include "widgets/kit/WidgetContext.h"

class QMenu;

namespace pelvane {

// The weather tile's own entries in its context menu: "Change Location…", "Use Current Location"
// (checked while the item follows the position), the "Unit" submenu, "Refresh", "Open Weather" and
// a separator.
struct WeatherMenu {
    // The Weather application as stored; on Linux the desktop entry named "Weather" stands for it.
    static constexpr char weatherApplication[] = "file:///System/Applications/Weather.app";

    WidgetContext context;
    void addTo(QMenu& menu) const;

    // Opens the Weather application; where there is none, only a log line says so.
    static void openWeather(const WidgetContext& context);
};

} // namespace pelvane
