#pragma once

#include "core/items/DockItem.h"

#include <QString>

#include <optional>

class QMenu;

namespace pelvane {

class DockModel;

// The context menu of a folder item: open it in the file manager, rename it, and its look and
// behaviour in the Dock (name caption, colour, letter, stack or file manager, sort order), the icon
// entries, a spacer after it and removal. Every choice is stored in the item's settings through the
// model.
struct FolderMenu {
    DockItem item;
    DockModel& model;

    void addTo(QMenu& menu) const;

    // Whether the item's setting `key` holds `value`, where none stands for the key being absent.
    bool setting(const QString& key, const std::optional<QString>& value) const;
    // Stores `value` under `key` (none removes it); choosing a checked entry stores it again.
    void setSetting(const QString& key, const std::optional<QString>& value) const;
};

} // namespace pelvane
