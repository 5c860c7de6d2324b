#include "dock/bar/LinkArt.h"

#include "core/items/ItemSettingKeys.h"
#include "dock/icons/IconCache.h"

namespace pelvane {

namespace {

const QString globe = QStringLiteral("globe");
const QLatin1String symbolPrefix {"symbol:"};

} // namespace

IconArt linkArt(const DockItem& item, IconCache& cache)
{
    if (!item.kind.is(DockItem::Kind::Case::link))
        return IconArt::link(globe);
    if (const auto path = item.settings.constFind(itemSettingKeys::icon); path != item.settings.cend()) {
        if (auto image = cache.custom(*path))
            return IconArt::image(*image);
    }
    const QString choice = item.settings.value(itemSettingKeys::linkIcon);
    if (choice.startsWith(symbolPrefix))
        return IconArt::link(choice.sliced(symbolPrefix.size()));
    return IconArt::link(globe);
}

} // namespace pelvane
