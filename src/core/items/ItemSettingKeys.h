#pragma once

#include <QString>

namespace pelvane {

// The item settings that any kind of item, or a link, may hold. A folder's own keys are in
// FolderSettings.h, a spacer's in SpacerSize.h and a widget's look in WidgetStyle.h.
namespace itemSettingKeys {
// The path of the image the item shows instead of its own icon.
inline const QString icon = QStringLiteral("icon");
// The symbol a link tile shows.
inline const QString linkIcon = QStringLiteral("linkIcon");
} // namespace itemSettingKeys

} // namespace pelvane
