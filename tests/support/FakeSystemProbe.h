/*
 * Answers system readings from public fields: an override returns its field as it stands, so a
 * figure stays the same from read to read until the test changes it.
 */
#pragma once

#include "platform/SystemProbe.h"

namespace pelvane {

// System figures a test sets before each pass; none plays a failed read. Counts the reads.
class FakeSystemProbe final : public SystemProbe {
public:
    std::optional<CPUTicks> cpu = CPUTicks {};
    std::optional<QList<CPUTicks>> cores = QList<CPUTicks> {};
    std::optional<MemoryFigures> memoryFigures = MemoryFigures {};
    // Empty from the start, so it reads as failed until set, unlike cores, whose empty list is a
    // successful read.
    std::optional<quint64> swap;
    std::optional<InterfaceCounterMap> counters = InterfaceCounterMap {};
    std::optional<QList<double>> averages;
    std::optional<int> pressureLevel;
    std::optional<ThermalState> thermal;

    int cpuReads = 0;
    int coreReads = 0;
    int memoryReads = 0;

    // The comma counts first and then yields the field, so failed reads count too: with cpu empty,
    // the first call returns none and leaves cpuReads at 1.
    std::optional<CPUTicks> cpuTicks() override { return ++cpuReads, cpu; }
    std::optional<QList<CPUTicks>> coreTicks() override { return ++coreReads, cores; }
    std::optional<MemoryFigures> memory() override { return ++memoryReads, memoryFigures; }
    std::optional<quint64> swapUsed() override { return swap; }
    std::optional<InterfaceCounterMap> interfaceCounters() override { return counters; }
    std::optional<QList<double>> loadAverage() override { return averages; }
    std::optional<int> memoryPressureLevel() override { return pressureLevel; }
    std::optional<ThermalState> thermalState() override { return thermal; }
};

} // namespace pelvane
