/*
 * Copies the badges of a source into a map under the keys the caller's function gives.
 */
#include "app/DockBadges.h"

#include "platform/AppBadges.h"

namespace pelvane::DockBadges {

QMap<QString, QString> read(const AppBadges& source, const std::function<QString(const QString& path)>& key)
{
    QMap<QString, QString> badges;
    const QMap<QString, QString> byPath = source.badges();
    // Where two paths share a key, the later path in the map's order wins.
    for (auto it = byPath.cbegin(); it != byPath.cend(); ++it)
        badges.insert(key(it.key()), it.value());
    return badges;
}

} // namespace pelvane::DockBadges
