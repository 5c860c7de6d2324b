#pragma once

#include "core/system/CPUTicks.h"
#include "core/system/InterfaceCounters.h"
#include "core/system/MemoryFigures.h"
#include "core/system/ThermalState.h"

#include <QList>

#include <optional>

namespace pelvane {

// Where the system figures come from. Each read gives none when the figure cannot be read now;
// the caller then keeps what it showed. Called on the main thread, every two seconds while a system
// view is shown, so each read must be cheap.
class SystemProbe {
public:
    virtual ~SystemProbe() = default;

    // The processor's time counters over all cores.
    virtual std::optional<CPUTicks> cpuTicks() = 0;
    // The same per core, in the kernel's order (only the cores online).
    virtual std::optional<QList<CPUTicks>> coreTicks() = 0;
    virtual std::optional<MemoryFigures> memory() = 0;
    // Swap in use, in bytes.
    virtual std::optional<quint64> swapUsed() = 0;
    // The byte counters of the interfaces whose traffic counts.
    virtual std::optional<InterfaceCounterMap> interfaceCounters() = 0;
    // The 1-, 5- and 15-minute load averages.
    virtual std::optional<QList<double>> loadAverage() = 0;
    // Memory pressure as a level: 1 normal, 2 warning, 4 critical.
    virtual std::optional<int> memoryPressureLevel() = 0;
    virtual std::optional<ThermalState> thermalState() = 0;
};

} // namespace pelvane
