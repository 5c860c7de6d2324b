#pragma once

#include <QtGlobal>

namespace pelvane {

// Cumulative processor time counters, as the kernel reports them, in clock ticks.
struct CPUTicks {
    quint64 user = 0;
    quint64 system = 0;
    quint64 idle = 0;
    quint64 nice = 0;

    friend bool operator==(const CPUTicks&, const CPUTicks&) = default;
};

} // namespace pelvane
