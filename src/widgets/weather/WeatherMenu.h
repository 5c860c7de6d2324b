#pragma once

#include "widgets/kit/WidgetContext.h"

class QMenu;

namespace pelvane {

// The weather tile's own entries in its context menu: "Change Location…", "Use Current Location"
// (checked while the item follows the position), the "Unit" submenu, "Refresh", "Open Weather" (only
// where a Weather application is installed) and a separator.
struct WeatherMenu {
    // The Weather application as stored; on Linux the desktop entry named "Weather" stands for it.
    static constexpr char weatherApplication[] = "file:///System/Applications/Weather.app";

    WidgetContext context;
    void addTo(QMenu& menu) const;

    // Whether a Weather application is installed; "Open Weather" is offered only then.
    static bool canOpenWeather(const WidgetContext& context);
    // Opens the Weather application; should it fail, a log line says so.
    static void openWeather(const WidgetContext& context);
};

} // namespace pelvane
