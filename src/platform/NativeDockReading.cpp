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

DockLayout readFirstLayout(PreferencesDomain& dock, const std::optional<QString>& finderURL)
{
    const Result tiles = readCurrent(dock, finderURL);
    const Settings native = readSettings(dock);
    QList<DockItem> widgets;
    for (const WidgetKind kind : {WidgetKind::clock, WidgetKind::focusTimer, WidgetKind::note})
        widgets << DockItem {QUuid::createUuid(), DockItem::Kind::widget(kind), {}};
    return DockLayout(dockSettings(native), dockItems(tiles, widgets));
}

} // namespace pelvane::NativeDockImporter
