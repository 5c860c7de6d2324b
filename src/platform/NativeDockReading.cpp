#include "platform/NativeDockReading.h"

namespace pelvane::NativeDockImporter {

Result readCurrent(PreferencesDomain& dock, const std::optional<QString>& finderURL)
{
    const auto apps = tiles(dock.value(appsKey));
    const auto others = tiles(dock.value(othersKey));
    return parse(apps, others, finderURL);
}

Settings readSettings(PreferencesDomain& dock)
{
    return parseSettings([&dock](const QString& key) { return dock.value(key); });
}

} // namespace pelvane::NativeDockImporter
