#pragma once

#include "core/items/DockItem.h"
#include "dock/bar/IconArt.h"

namespace pelvane {

class IconCache;

// The artwork of a link tile, first match wins: the custom image of the item's "icon" setting
// when it loads, the symbol chosen for the link ("linkIcon" = "symbol:" + name), else the "globe"
// symbol. Items that are not links get the "globe" symbol. Never fails.
IconArt linkArt(const DockItem& item, IconCache& cache);

} // namespace pelvane
