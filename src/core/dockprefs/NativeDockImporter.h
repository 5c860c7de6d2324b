#pragma once

#include "core/items/DockItem.h"
#include "core/plist/PlistValue.h"
#include "core/settings/DockEdge.h"
#include "core/settings/DockSettings.h"

#include <QLatin1String>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Reads what the system Dock keeps in its preferences: its pinned tiles, as the program's own items,
// and five of its display settings. Only reads; these are the pure rules over the preference values,
// and platform/NativeDockReading.h reads them from the system Dock's preferences domain.
namespace pelvane::NativeDockImporter {

// The application domain of the system Dock's preferences.
inline constexpr QLatin1String domain {"com.apple.dock"};

// The preference keys of the two lists of pinned tiles.
inline constexpr QLatin1String appsKey {"persistent-apps"};
inline constexpr QLatin1String othersKey {"persistent-others"};

// The pinned items, each list in the system Dock's order. Every item has a new random id.
struct Result {
    QList<DockItem> apps; // the file manager first (when there is one), then the application tiles
    QList<DockItem> others; // the tiles after the separator: folders, files, links, spacers

    friend bool operator==(const Result&, const Result&) = default;
};

// The system Dock's display settings; a field is none when the system Dock has no usable value.
struct Settings {
    std::optional<double> iconSize; // points, "tilesize"; no bounds applied, but always finite
    std::optional<bool> magnifies; // "magnification"
    std::optional<double> magnifiedSize; // points, "largesize"; likewise
    std::optional<DockEdge> edge; // "orientation"
    std::optional<bool> autoHide; // "autohide"

    friend bool operator==(const Settings&, const Settings&) = default;
};

// The value stored under a preference key, or none.
using Lookup = std::function<std::optional<PlistValue>(const QString& key)>;

// One list of tiles as the preferences hold it: an array of dictionaries. Anything else (no value,
// another type, or an array with any element that is not a dictionary) is an empty list.
QList<PlistValue::Dictionary> tiles(const std::optional<PlistValue>& list);

// The items of both lists. `apps` starts with an application item for `finderURL`, the file manager,
// when there is one; tiles that make no item are left out.
Result parse(const QList<PlistValue::Dictionary>& apps, const QList<PlistValue::Dictionary>& others,
    const std::optional<QString>& finderURL);

// The item one tile stands for, under a new random id; none for a tile of an unknown type or one
// whose target cannot be read.
std::optional<DockItem> item(const PlistValue::Dictionary& tile);

// The five display settings, each key looked up once.
Settings parseSettings(const Lookup& lookup);

// A Dock made of the system Dock's items: its applications, a new spacer (only when there is an
// application before it), `widgets` in their order, then its other tiles.
QList<DockItem> dockItems(const Result& tiles, const QList<DockItem>& widgets);

// The settings of a first layout taken from the system Dock's: the icon size (kept within 32 to 96),
// the magnified size (from the icon size up to 128), the edge and magnification. Auto-hide is not
// taken over: the bar starts visible.
DockSettings dockSettings(const Settings& native);

} // namespace pelvane::NativeDockImporter
