/*
 * Fetches the pinned tiles and display settings by key from a PreferencesDomain and hands them to
 * the importer's parse functions. The first layout is composed from those results, while a
 * snapshot also records the store's state.
 */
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
    return firstLayout(tiles, readSettings(dock));
}

DockLayout firstLayout(const Result& tiles, const Settings& native)
{
    QList<DockItem> widgets;
    // Each widget gets a fresh UUID, so equal input still gives layouts with different widget ids.
    for (const WidgetKind kind : {WidgetKind::clock, WidgetKind::focusTimer, WidgetKind::note})
        widgets << DockItem {QUuid::createUuid(), DockItem::Kind::widget(kind), {}};
    return DockLayout(dockSettings(native), dockItems(tiles, widgets));
}

Snapshot readSnapshot(PreferencesDomain& dock, const std::optional<QString>& finderURL)
{
    Snapshot snapshot;
    // Ask store() first: storeProblem() explains what the latest store() call found.
    snapshot.store = dock.store();
    snapshot.problem = dock.storeProblem();
    // An absent store ends here too, with hasLists false and default settings.
    if (snapshot.store != PreferencesDomain::Store::readable) {
        snapshot.tiles = parse({}, {}, finderURL);
        return snapshot;
    }
    const auto apps = dock.value(appsKey);
    const auto others = dock.value(othersKey);
    // A key that is present counts, even when its list is empty.
    snapshot.hasLists = apps || others;
    snapshot.tiles = parse(tiles(apps), tiles(others), finderURL);
    snapshot.settings = readSettings(dock);
    return snapshot;
}

} // namespace pelvane::NativeDockImporter
