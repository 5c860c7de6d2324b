#pragma once

#include "widgets/kit/WidgetContext.h"

class QMenu;

namespace pelvane {

// The storage widget's own entries in its tile's context menu, by the state of the home scan when the
// menu is built: while scanning "Show Scan Progress…" and "Cancel Scan"; after a scan "Show Scan
// Results…" and "Scan Home Folder Again…"; else "Scan Home Folder…". Then "Open Storage Settings",
// "Refresh" and a separator. The scan's confirmation runs once the menu has closed.
struct StorageMenu {
    WidgetContext context;

    void addTo(QMenu& menu) const;
};

} // namespace pelvane
