#pragma once

#include "widgets/kit/WidgetContext.h"

class QMenu;

namespace pelvane {

// A note's own entries in its tile's context menu: the "Color" submenu with one entry per paper,
// the current paper ticked, then a separator. Choosing a paper always stores its name, also when
// it is the one already shown.
struct NoteMenu {
    WidgetContext context;

    void addTo(QMenu& menu) const;
};

} // namespace pelvane
