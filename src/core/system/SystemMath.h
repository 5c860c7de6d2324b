#pragma once

#include "core/system/CPUTicks.h"
#include "core/system/InterfaceCounters.h"
#include "core/system/LoadLevel.h"
#include "core/system/TransferRate.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace pelvane {

// The arithmetic and the texts of system figures: loads and rates from two counter samples,
// rolling histories, load levels, and the formats every system view writes. Pure and stateless.
class SystemMath {
public:
    SystemMath() = delete;

    // The forward distance between two 32-bit counter readings, across one wrap.
    static quint64 wrappingDelta(quint32 older, quint32 newer);
    // What a cumulative counter grew by. Linux keeps its tick and byte counters in 64 bits, which
    // do not wrap in a machine's life: a counter that went back was reset (an interface re-created)
    // or dipped (iowait), and counts nothing, whatever its size.
    static quint64 counterDelta(quint64 older, quint64 newer);

    // The share of ticks that were not idle; none when no tick passed.
    static std::optional<double> cpuLoad(const CPUTicks& older, const CPUTicks& newer);
    // The load of each core, 0 where no tick passed; empty when the core counts differ.
    static QList<double> coreLoads(const QList<CPUTicks>& older, const QList<CPUTicks>& newer);
    // Used pages over physical memory, at most 1; 0 without physical memory.
    static double memoryUsage(quint64 activePages, quint64 wiredPages, quint64 compressedPages,
        quint64 pageSize, quint64 physicalMemory);
    // The kernel's pressure level on three steps: above 3 critical, above 1 elevated.
    static LoadLevel memoryPressure(int level);

    // Whether an interface's traffic counts, by its name on macOS: "en…" and "pdp_ip…".
    static bool countsTraffic(const QString& interface);
    // The same on Linux, where names say less. `flags` are the interface's IFF_* flags; `hasDevice`
    // tells that it sits on hardware (its sysfs entry has a device link). Up, running, not loopback,
    // and either point-to-point (PPP, modems, WireGuard: a connection of its own, whatever its name
    // or device link) or on hardware or named like an ethernet, wireless or mobile interface, and
    // never a virtual one of containers, bridges, VMs and tap devices.
    static bool countsTrafficOnLinux(const QString& name, unsigned flags, bool hasDevice);

    // Bytes per second over `interval` seconds of the interfaces in both samples; zero for an
    // interval that is not positive.
    static TransferRate transferRate(
        const InterfaceCounterMap& older, const InterfaceCounterMap& newer, double interval);

    // The list with the value appended, keeping the last `limit` entries.
    static QList<double> appending(double value, QList<double> list, qsizetype limit);
    // The means of consecutive whole buckets of `bucket` entries; a short last bucket is dropped.
    static QList<double> means(const QList<double>& values, qsizetype bucket);

    static LoadLevel loadLevel(double fraction) { return pelvane::loadLevel(fraction); }
    // A charging battery is never low; else at most 0.1 is critical, at most 0.2 elevated.
    static LoadLevel batteryLevel(double fraction, bool isCharging);

    // "42%": whole percents, halves away from zero, between "0%" and "100%", in no locale.
    static QString percent(double fraction);
    // "999 B", "1.5 KB", "64 KB", "2000 TB": decimal units, one decimal below 10, in no locale.
    static QString formatBytes(double bytes);
    // formatBytes with "/s".
    static QString formatRate(double bytesPerSecond);
    // "8.0 / 16 GB" in binary gigabytes, the decimals in the locale's form.
    static QString formatMemory(quint64 used, quint64 total, const QLocale& locale);
};

} // namespace pelvane
