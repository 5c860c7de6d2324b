#pragma once

#include "core/system/BatteryDeviceKind.h"

#include <QString>

namespace pelvane {

// One battery-powered device as the battery views show it.
struct BatteryDevice {
    QString id; // stable identity across reads
    QString name;
    BatteryDeviceKind kind = BatteryDeviceKind::other;
    double fraction = 0; // charge, nominally 0…1; not clamped
    bool isCharging = false;

    friend bool operator==(const BatteryDevice&, const BatteryDevice&) = default;
};

} // namespace pelvane
