#pragma once

#include "widgets/kit/WidgetContext.h"

class QMenu;

namespace pelvane {

// The world clock's own context-menu entries, then a divider. In "cities": "Add City" with the
// presets not yet listed (disabled at four cities or more) and, from two cities on, "Remove" and a
// city's name for each listed city. In the other style: a "City" submenu whose choice becomes the
// first city, the others kept for "cities". Every choice writes the whole list to "zones".
struct WorldClockMenu {
    static constexpr qsizetype maximumCities = 4;

    WidgetContext context;

    void addTo(QMenu& menu) const;
};

} // namespace pelvane
