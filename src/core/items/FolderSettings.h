#pragma once

#include "core/items/DockItem.h"
#include "core/items/FolderColor.h"
#include "core/items/FolderSort.h"

#include <QString>

#include <optional>

namespace pelvane {

// The item settings that hold a folder's name, look and behaviour.
namespace folderSettingKeys {
inline const QString name = QStringLiteral("name");
inline const QString color = QStringLiteral("color");
inline const QString letter = QStringLiteral("letter");
inline const QString showsName = QStringLiteral("showsName");
inline const QString display = QStringLiteral("display");
inline const QString sort = QStringLiteral("sort");
} // namespace folderSettingKeys

// A folder item's look and behaviour, read from its settings on every call. The stored texts are
// compared exactly (letter case and spaces count); a missing or unknown value gives the default.
// Nothing checks the item's kind: ask folder items only.

// The folder's own name in the Dock ("name"), none when absent or empty.
std::optional<QString> folderName(const DockItem& item);

// The tint the folder is drawn in ("color"), none for the folder's own icon.
std::optional<FolderColor> folderColor(const DockItem& item);

// The letter drawn on a tinted folder ("letter"): the stored text exactly as stored (empty for no
// letter), else the first character of the item's title, upper-cased.
QString folderLetter(const DockItem& item);

// The folder's name shows under its icon ("showsName" = "1").
bool showsFolderName(const DockItem& item);

// A click opens the folder as a stack, unless "display" = "finder" opens it in the file manager.
bool opensAsStack(const DockItem& item);

// The order of the stack ("sort"), by date added unless another order is stored.
FolderSort folderSort(const DockItem& item);

} // namespace pelvane
