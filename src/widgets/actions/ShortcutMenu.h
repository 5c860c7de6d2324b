#pragma once

#include "widgets/kit/WidgetContext.h"

class QMenu;

namespace pelvane {

class ShortcutsCatalog;

// The shortcut tile's entries in its context menu: the "Shortcut" submenu listing every shortcut
// (the chosen one ticked; choosing one always writes "name") or "No Shortcuts Found", then "Reload
// List"; "Open Shortcuts Folder"; a separator.
struct ShortcutMenu {
    WidgetContext context;
    // None: the application's catalogue.
    ShortcutsCatalog* catalog = nullptr;

    void addTo(QMenu& menu) const;
};

} // namespace pelvane
