/*
 * Reads a link item's stored symbol choice and supplies the list of symbols on offer; a stored
 * name is not checked against that list.
 */
#include "core/items/LinkIconChoice.h"

#include "core/items/ItemSettingKeys.h"

namespace pelvane {

LinkIconChoice::LinkIconChoice(const DockItem& item)
{
    const QString value = item.settings.value(itemSettingKeys::linkIcon);
    // "symbol:star" leaves "star". A missing key gives an empty text without the prefix, so symbol
    // stays none.
    if (value.startsWith(prefix))
        symbol = value.sliced(prefix.size());
}

const QStringList& LinkIconChoice::symbols()
{
    // Built on the first call and then shared by reference.
    static const QStringList names {
        QStringLiteral("globe"),
        QStringLiteral("link"),
        QStringLiteral("doc.text"),
        QStringLiteral("book"),
        QStringLiteral("newspaper"),
        QStringLiteral("envelope"),
        QStringLiteral("bubble.left.and.bubble.right"),
        QStringLiteral("calendar"),
        QStringLiteral("chart.bar"),
        QStringLiteral("cart"),
        QStringLiteral("play.rectangle"),
        QStringLiteral("music.note"),
        QStringLiteral("photo"),
        QStringLiteral("map"),
        QStringLiteral("hammer"),
        QStringLiteral("star"),
    };
    return names;
}

} // namespace pelvane
