#pragma once

#include "core/items/DockItem.h"

class QMenu;

namespace pelvane {

class DockModel;

// The last entries of every widget item's context menu: "Duplicate" and "Remove Widget".
struct WidgetItemActions {
    DockItem item;
    DockModel& model;

    void addTo(QMenu& menu) const;
};

} // namespace pelvane
