/*
 * Sorts accessories into kinds, trying the product name before the announced HID usages.
 */
#include "core/system/BatteryDeviceKind.h"

#include <array>
#include <utility>

namespace pelvane {

BatteryDeviceKind classifyBatteryDevice(const QString& product, const QList<HidUsage>& usages)
{
    // The first match in table order wins, so a name holding both "keyboard" and "trackpad" is a
    // trackpad. The words must be lower case, as the name is lowered before the search.
    static constexpr std::array<std::pair<const char*, BatteryDeviceKind>, 9> words {{
        {"trackpad", BatteryDeviceKind::trackpad},
        {"keyboard", BatteryDeviceKind::keyboard},
        {"tastatur", BatteryDeviceKind::keyboard},
        {"mouse", BatteryDeviceKind::mouse},
        {"maus", BatteryDeviceKind::mouse},
        {"airpods", BatteryDeviceKind::airPods},
        {"headphone", BatteryDeviceKind::headphones},
        {"beats", BatteryDeviceKind::headphones},
        {"buds", BatteryDeviceKind::headphones},
    }};
    const QString name = product.toLower();
    for (const auto& [word, kind] : words) {
        if (name.contains(QLatin1String(word)))
            return kind;
    }
    // On HID's generic desktop page, 1, usage 6 is a keyboard and 2 a mouse.
    if (usages.contains(HidUsage {1, 6}))
        return BatteryDeviceKind::keyboard;
    if (usages.contains(HidUsage {1, 2}))
        return BatteryDeviceKind::mouse;
    return BatteryDeviceKind::other;
}

} // namespace pelvane
