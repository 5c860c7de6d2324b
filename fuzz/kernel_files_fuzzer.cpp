// The kernel's text files under /proc and /sys that the system tiles, the running applications and
// the storage tile read, as a fixture tree. The input is cut at bytes 0x01 into the files below, in
// their order; the last part gives a battery's attributes, one "name=value" a line.
#include "FuzzSupport.h"
#include "platform/linux/LinuxNetworkInterfaceInfo.h"
#include "platform/linux/LinuxPowerSupplies.h"
#include "platform/linux/LinuxSystemProbe.h"
#include "platform/linux/LinuxVolumeSource.h"
#include "platform/linux/ProcessInfo.h"
#include "widgets/system/BatterySources.h"

#include <cmath>

using namespace pelvane;

namespace {

const char* const files[] = {
    "proc/stat",
    "proc/meminfo",
    "proc/net/dev",
    "proc/loadavg",
    "proc/pressure/memory",
    "sys/class/thermal/thermal_zone0/temp",
    "sys/class/thermal/thermal_zone0/trip_point_0_type",
    "sys/class/thermal/thermal_zone0/trip_point_0_temp",
    "sys/class/net/eth0/flags",
    "sys/class/net/eth0/operstate",
    "proc/self/mountinfo",
    "proc/42/cmdline",
    "proc/42/comm",
    "proc/net/route",
    "sys/class/dmi/id/product_name",
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureApplication();
    const int fileCount = int(std::size(files));
    const auto input = fuzz::parts(fuzz::bytes(data, size), fileCount + 1);
    const QString root = fuzz::freshFolder();
    for (int i = 0; i < fileCount; ++i)
        fuzz::writeFile(root, QString::fromLatin1(files[i]), input[i]);
    for (const QByteArray& line : input[fileCount].split('\n')) {
        const qsizetype equals = line.indexOf('=');
        const QByteArray name = line.left(equals);
        // Short plain file names only: the folder is the fixture's, not the input's.
        if (equals <= 0 || equals > 64 || name.contains('/') || name == "." || name == ".."
            || name.contains('\0'))
            continue;
        fuzz::writeFile(root, QStringLiteral("sys/class/power_supply/BAT0/") + QString::fromUtf8(name),
            line.mid(equals + 1) + '\n');
    }

    LinuxSystemProbe probe(root);
    probe.cpuTicks();
    probe.coreTicks();
    probe.memory();
    probe.swapUsed();
    probe.interfaceCounters();
    if (const auto load = probe.loadAverage())
        for (const double value : *load)
            fuzz::check(std::isfinite(value), "a load average is finite");
    probe.memoryPressureLevel();
    probe.thermalState();

    LinuxPowerSupplies supplies(root);
    BatterySources::read(supplies);
    BatterySources::macDetails(supplies);
    supplies.machineName();

    LinuxVolumeSource volumes(root,
        {[](const QByteArray&) { return true; },
            [](const QByteArray&) {
                return LinuxVolumeSource::Space {1'000'000, 250'000};
            }});
    volumes.read();

    ProcessInfo::read(42, root + QStringLiteral("/proc"));
    LinuxNetworkInterfaceInfo::defaultRouteInterface(input[13]);
    return 0;
}
