#pragma once

#include "widgets/kit/WidgetContext.h"

class QMenu;

namespace pelvane {

// The countdown's own context-menu entries: "Edit…", "Clear" while a readable target is set (it
// removes the target and keeps the title), and a divider.
struct CountdownMenu {
    WidgetContext context;

    void addTo(QMenu& menu) const;
};

} // namespace pelvane
