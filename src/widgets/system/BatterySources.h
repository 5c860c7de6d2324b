#pragma once

#include "core/system/BatteryDevice.h"
#include "core/system/InternalBatteryDetails.h"

#include <QList>

#include <optional>

namespace pelvane {

class PowerSupplies;

// The battery-powered devices the battery views show, read from the power supplies: the
// computer's own batteries first, in the supplies' order, then the wireless devices by name in the
// file manager's order ("Keyboard 2" before "Keyboard 10"), each name once and none named like the
// computer's own. A supply with a value missing that it needs is left out; the others are read on.
class BatterySources {
public:
    BatterySources() = delete;

    static QList<BatteryDevice> read(PowerSupplies& supplies);
    // From the shared supplies.
    static QList<BatteryDevice> read();

    // The first internal battery's condition, capacity, cycles and time left; none without one.
    static std::optional<InternalBatteryDetails> macDetails(PowerSupplies& supplies);
    static std::optional<InternalBatteryDetails> macDetails();
};

} // namespace pelvane
