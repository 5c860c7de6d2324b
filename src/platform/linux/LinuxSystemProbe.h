#pragma once

#include "platform/SystemProbe.h"

#include <QByteArray>
#include <QString>

#include <string_view>
#include <vector>

namespace pelvane {

// System figures from the kernel's text files: /proc/stat, /proc/meminfo, /proc/net/dev,
// /proc/loadavg, /proc/pressure/memory, and /sys/class/net and /sys/class/thermal, all under a
// root folder ("/" on a live system, a fixture tree in tests). A file that is missing, short or
// not in the kernel's form is a failed read: never a figure parsed from half a file.
class LinuxSystemProbe final : public SystemProbe {
public:
    explicit LinuxSystemProbe(const QString& root = QStringLiteral("/"));

    std::optional<CPUTicks> cpuTicks() override;
    std::optional<QList<CPUTicks>> coreTicks() override;
    std::optional<MemoryFigures> memory() override;
    std::optional<quint64> swapUsed() override;
    std::optional<InterfaceCounterMap> interfaceCounters() override;
    std::optional<QList<double>> loadAverage() override;
    std::optional<int> memoryPressureLevel() override;
    // Against the trip points of the hottest thermal zone; nominal when there are none.
    std::optional<ThermalState> thermalState() override;

private:
    // The whole file, in the buffer every read reuses; valid until the next read.
    std::optional<std::string_view> read(const QByteArray& path);
    std::optional<std::string_view> readUnderRoot(std::string_view relative);
    // Whether an interface's traffic counts, from its flags, state and device link in sysfs.
    bool countsTraffic(const QString& name);

    QByteArray m_root; // ends with '/'
    std::vector<char> m_buffer;
};

} // namespace pelvane
