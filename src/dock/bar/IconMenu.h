#pragma once

#include "core/items/DockItem.h"

class QMenu;

namespace pelvane {

class DockModel;

// The icon entries of an item's context menu: "Change Icon…", and "Reset Icon" while the item has a
// custom icon. Shared by the menus of applications, files, links and folders.
struct IconMenu {
    DockItem item;
    DockModel& model;

    void addTo(QMenu& menu) const;
};

} // namespace pelvane
