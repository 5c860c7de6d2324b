#pragma once

#include "core/items/DockItem.h"
#include "dock/bar/IconArt.h"

namespace pelvane {

class FaviconStore;
class IconCache;

// The artwork of a link tile, first match wins: the custom image of the item's "icon" setting
// when it loads, the symbol chosen for the link ("linkIcon" = "symbol:" + name), the site's icon
// from `favicons` (kept in `iconsFolder`), else the "globe" symbol. Items that are not links get
// the "globe" symbol. Only a link without an image or a symbol asks the store, which may start a
// fetch. Never fails.
IconArt linkArt(const DockItem& item, IconCache& cache, FaviconStore& favicons, const QString& iconsFolder);

} // namespace pelvane
