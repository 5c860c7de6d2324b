#pragma once

#include "core/system/HidUsage.h"

#include <QList>
#include <QString>

namespace pelvane {

// What a battery-powered device is. `mac` is the computer's own battery; classification never
// gives it.
enum class BatteryDeviceKind { mac, keyboard, mouse, trackpad, airPods, headphones, other };

// The kind of an accessory: by words in its product name (any case) first, then by the HID usages
// it announces, a keyboard before a mouse; `other` when nothing tells.
BatteryDeviceKind classifyBatteryDevice(const QString& product, const QList<HidUsage>& usages);

} // namespace pelvane
