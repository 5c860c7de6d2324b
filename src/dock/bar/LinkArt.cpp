/*
 * Chooses a link's artwork by a chain of early returns, each source being tried only after the
 * ones before it gave nothing.
 */
#include "dock/bar/LinkArt.h"

#include "core/items/ItemSettingKeys.h"
#include "core/items/LinkIconChoice.h"
#include "dock/icons/IconCache.h"
#include "dock/links/FaviconStore.h"

namespace pelvane {

namespace {

const QString globe = QStringLiteral("globe");

} // namespace

IconArt linkArt(const DockItem& item, IconCache& cache, FaviconStore& favicons, const QString& iconsFolder)
{
    if (!item.kind.is(DockItem::Kind::Case::link))
        return IconArt::link(globe);
    // A custom image that does not load is no dead end: control falls through to the chosen
    // symbol, then the favicon.
    if (const auto path = item.settings.constFind(itemSettingKeys::icon); path != item.settings.cend()) {
        if (auto image = cache.custom(*path))
            return IconArt::image(*image);
    }
    if (const LinkIconChoice choice(item); choice.symbol)
        return IconArt::link(*choice.symbol);
    if (auto icon = favicons.image(item.kind.url, iconsFolder))
        return IconArt::favicon(*icon);
    return IconArt::link(globe);
}

} // namespace pelvane
