/*
 * Checks the figures for processor, memory, network, load, pressure and temperature that a probe
 * derives from files under a given root folder. The first tests use recorded machines from the
 * fixtures; the later ones write a small fake root into a temporary folder to reach exact
 * thresholds and malformed input. A probe opens its files when asked, so a test can change them
 * between two calls. A file that cannot be understood must give std::nullopt, not zeros.
 */
#include "platform/linux/LinuxSystemProbe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelvane;

namespace {

QString machine(const char* name)
{
    return QStringLiteral(PELVANE_FIXTURES "/system/") + QLatin1String(name);
}

// The "kB" of /proc/meminfo are units of 1024 bytes, while the probe reports bytes.
constexpr quint64 kib = 1024;

// Writes a file of a fake root, with the folders it needs.
void writeFile(const QTemporaryDir& root, const QString& path, const QByteArray& text)
{
    QDir(root.path()).mkpath(QFileInfo(path).path());
    QFile file(root.filePath(path));
    // A fatal assertion leaves only this helper, not the test that called it, and it needs a
    // function returning void. The file is flushed and closed when it goes out of scope, so the
    // probe sees the whole text afterwards.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

} // namespace

TEST(LinuxSystemProbe, ReadsThisMachinesFilesAsTheyAre)
{
    LinuxSystemProbe probe(machine("vm"));
    // The sums show which fields are merged: system time takes in the interrupt times (0 and
    // 3273), and idle time the wait for input and output (13669).
    EXPECT_EQ(probe.cpuTicks(), (CPUTicks {5109421, 1259181 + 0 + 3273, 1646533 + 13669, 0}));
    const auto cores = probe.coreTicks();
    ASSERT_TRUE(cores);
    EXPECT_EQ(cores->size(), 8);
    // In order: total, used, wired and compressed. Used is the total less what is available,
    // 24682168 - 17820252 = 6861916 kB; wired adds up unevictable memory, unreclaimable slabs,
    // kernel stacks and page tables.
    EXPECT_EQ(probe.memory(),
        (MemoryFigures {
            24682168 * kib, (24682168 - 17820252) * kib, (22520 + 95640 + 5568 + 26484) * kib, 0}));
    EXPECT_EQ(probe.swapUsed(), 0u);
    EXPECT_EQ(probe.interfaceCounters(), (InterfaceCounterMap {{"eth0", {60292802, 74981}}}));
    EXPECT_EQ(probe.loadAverage(), (QList<double> {26.32, 14.01, 9.10}));
    EXPECT_EQ(probe.memoryPressureLevel(), 1);
    EXPECT_EQ(probe.thermalState(), ThermalState::nominal) << "no thermal zones";
}

TEST(LinuxSystemProbe, LaptopWithContainersAnOfflineCoreAndTripPoints)
{
    LinuxSystemProbe probe(machine("laptop"));
    // system = system + irq + softirq, idle = idle + iowait; steal and guest stay out.
    EXPECT_EQ(probe.cpuTicks(), (CPUTicks {10000, 3150, 50700, 200}));
    // The cores add up to the total above, for example 4000 + 3000 + 3000 = 10000 in the first
    // figure. The list has three entries because an offline core has no line; positions in it are
    // therefore not core numbers.
    EXPECT_EQ(probe.coreTicks(),
        (QList<CPUTicks> {{4000, 1075, 20300, 100}, {3000, 1040, 15200, 50}, {3000, 1035, 15200, 50}}));
    EXPECT_EQ(probe.memory(),
        (MemoryFigures {8000000 * kib, 5000000 * kib, (10000 + 90000 + 12000 + 30000) * kib, 40000 * kib}));
    EXPECT_EQ(probe.swapUsed(), 500000 * kib);
    // Not lo, the unplugged enp0s31f6, docker0, veth1a2b or br-1f2e; the point-to-point tun0 counts.
    EXPECT_EQ(probe.interfaceCounters(),
        (InterfaceCounterMap {{"wlp2s0", {5000000000, 300000000}}, {"tun0", {7000000, 1000000}}}));
    EXPECT_EQ(probe.loadAverage(), (QList<double> {0.52, 0.58, 0.59}));
    EXPECT_EQ(probe.memoryPressureLevel(), std::nullopt) << "a kernel without pressure stall information";
    // 88 °C in the hottest zone is past its lowest passive trip (85) and short of hot (95).
    EXPECT_EQ(probe.thermalState(), ThermalState::fair);
}

TEST(LinuxSystemProbe, ServerWithVirtualNetworksAndMemoryPressure)
{
    LinuxSystemProbe probe(machine("server"));
    // The received count of enp3s0 is the largest 64-bit unsigned value, so counters must be
    // parsed unsigned and at full width.
    EXPECT_EQ(probe.interfaceCounters(),
        (InterfaceCounterMap {{"eth0", {100, 200}}, {"enp3s0", {18446744073709551615u, 300}},
            {"wlan0", {400, 500}}, {"wwan0", {600, 700}}, {"wg0", {1000, 1100}}}));
    // Available memory above the total must stop at 0; an unsigned subtraction would wrap round to
    // a huge figure.
    EXPECT_EQ(probe.memory()->used, 0u) << "more available than the total";
    EXPECT_EQ(probe.memory()->compressed, 0u) << "no zswap line";
    EXPECT_EQ(probe.memoryPressureLevel(), 2);
    EXPECT_EQ(probe.thermalState(), ThermalState::nominal);
}

TEST(LinuxSystemProbe, PressureAndThermalSteps)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const auto write = [&root](const QString& path, const QByteArray& text) { writeFile(root, path, text); };
    // One probe serves the whole test, so the changing results also show that it keeps no earlier
    // reading.
    LinuxSystemProbe probe(root.path());

    // The bounds are inclusive: "some" at 10.00 already gives level 2, while "full" at 9.99 does
    // not yet give 4. The levels are 1, 2 and 4; there is no 3.
    const struct {
        const char* some;
        const char* full;
        int level;
    } pressures[] = {{"9.99", "0.00", 1}, {"10.00", "9.99", 2}, {"50.00", "10.00", 4}};
    for (const auto& c : pressures) {
        SCOPED_TRACE(c.some);
        write("proc/pressure/memory",
            QByteArray("some avg10=") + c.some + " avg60=0.00 avg300=0.00 total=1\nfull avg10=" + c.full
                + " avg60=0.00 avg300=0.00 total=1\n");
        EXPECT_EQ(probe.memoryPressureLevel(), c.level);
    }

    // Temperatures are in thousandths of a degree. Zone 0 stays at 40 °C, just under its critical
    // trip of 41 °C. Zone 1 must be judged by its own trips: at 79.999 °C it is nominal, though
    // far beyond the trip of zone 0.
    write("sys/class/thermal/thermal_zone0/temp", "40000\n");
    write("sys/class/thermal/thermal_zone0/trip_point_0_type", "critical\n");
    write("sys/class/thermal/thermal_zone0/trip_point_0_temp", "41000\n");
    write("sys/class/thermal/thermal_zone1/trip_point_0_type", "passive\n");
    write("sys/class/thermal/thermal_zone1/trip_point_0_temp", "80000\n");
    write("sys/class/thermal/thermal_zone1/trip_point_1_type", "hot\n");
    write("sys/class/thermal/thermal_zone1/trip_point_1_temp", "90000\n");
    write("sys/class/thermal/thermal_zone1/trip_point_2_type", "critical\n");
    write("sys/class/thermal/thermal_zone1/trip_point_2_temp", "100000\n");
    const struct {
        const char* temperature;
        ThermalState state;
    } temperatures[] = {{"79999\n", ThermalState::nominal}, {"80000\n", ThermalState::fair},
        {"90000\n", ThermalState::serious}, {"100000\n", ThermalState::critical},
        {"39000\n", ThermalState::nominal}}; // zone 0 is hotter then, and short of its own trip
    // The steps sit on the trips themselves: 79999 is still nominal and 80000 is fair, so reaching
    // a trip counts as passing it.
    for (const auto& c : temperatures) {
        SCOPED_TRACE(c.temperature);
        write("sys/class/thermal/thermal_zone1/temp", c.temperature);
        EXPECT_EQ(probe.thermalState(), c.state);
    }
}

TEST(LinuxSystemProbe, AShortOrMalformedFileIsAFailedRead)
{
    // Several texts hold plausible numbers and lack just the end of the last line, such as "1.00
    // 2.00 3.00". A missing line end means the file may have been cut short, and a last number
    // might have lost digits. The "5OO" of MemAvailable is written with two letters O.
    const struct {
        const char* file;
        const char* text;
    } cases[] = {
        {"proc/stat", "cpu  1 2 3 4 5 6 7 0 0 0\ncpu0 1 2 3"}, // cut short
        {"proc/stat", "cpu  1 2 3 4\n"}, // too few fields
        {"proc/stat", "cpu0 1 2 3 4 5 6 7 0 0 0\n"}, // no total
        {"proc/stat", "cpu  1 2 x 4 5 6 7 0 0 0\ncpu0 1 2 3 4 5 6 7 0 0 0\n"},
        {"proc/stat", ""},
        {"proc/meminfo", "MemTotal: 1000 kB\n"}, // only the total
        {"proc/meminfo",
            "MemTotal: 1000 kB\nMemAvailable: 5OO kB\nUnevictable: 0 kB\nSUnreclaim: 0 kB\nKernelStack: 0 "
            "kB\n"
            "PageTables: 0 kB\n"},
        {"proc/meminfo",
            "MemTotal: 1000 kB\nMemAvailable: 500 kB\nUnevictable: 0 kB\nSUnreclaim: 0 kB\nKernelStack: 0 "
            "kB\n"
            "PageTables: 0"},
        {"proc/net/dev", "Inter-|\n face |\n  eth0: 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"},
        {"proc/net/dev", "Inter-|\n"},
        {"proc/loadavg", "1.00 2.00\n"},
        {"proc/loadavg", "1.00 2.00 3.00"},
        {"proc/pressure/memory", "some avg10=0.00 avg60=0.00 avg300=0.00 total=0\n"},
        {"proc/pressure/memory", "some avg10=x avg60=0.00 avg300=0.00 total=0\nfull avg10=0.00\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << ": " << c.text);
        // A new root for every case keeps a file of an earlier case from answering for this one.
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath(QFileInfo(QString::fromLatin1(c.file)).path());
        QFile file(root.filePath(QString::fromLatin1(c.file)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.text);
        // QFile buffers what is written, so it must be closed before the probe reads the file by
        // its path.
        file.close();
        LinuxSystemProbe probe(root.path());
        const QString name = QString::fromLatin1(c.file);
        // The file's name picks the reading to check. Whatever is not named here falls to the
        // pressure check at the end, so a case for another file needs its own branch.
        if (name == u"proc/stat") {
            // Both readings come from the same file and fail together: a broken core line spoils
            // the total too, and a missing total spoils the cores.
            EXPECT_EQ(probe.cpuTicks(), std::nullopt);
            EXPECT_EQ(probe.coreTicks(), std::nullopt);
        } else if (name == u"proc/meminfo") {
            EXPECT_EQ(probe.memory(), std::nullopt);
        } else if (name == u"proc/net/dev") {
            EXPECT_EQ(probe.interfaceCounters(), std::nullopt);
        } else if (name == u"proc/loadavg") {
            EXPECT_EQ(probe.loadAverage(), std::nullopt);
        } else {
            EXPECT_EQ(probe.memoryPressureLevel(), std::nullopt);
        }
    }
}

TEST(LinuxSystemProbe, ReadsFilesLargerThanItsBuffer)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath(QStringLiteral("proc/net"));
    // The 2000 lines make about 100 kB, and eth0 comes last, so it is found only if reading goes
    // on to the end of the file.
    QByteArray text = "Inter-|\n face |\n";
    for (int i = 0; i < 2000; ++i)
        text += "  veth" + QByteArray::number(i) + ": 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\n";
    text += "  eth0: 7 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\n";
    QDir(root.path()).mkpath(QStringLiteral("sys/class/net/eth0"));
    QFile dev(root.filePath(QStringLiteral("proc/net/dev")));
    ASSERT_TRUE(dev.open(QIODevice::WriteOnly));
    dev.write(text);
    dev.close();
    QFile flags(root.filePath(QStringLiteral("sys/class/net/eth0/flags")));
    ASSERT_TRUE(flags.open(QIODevice::WriteOnly));
    flags.write("0x41\n"); // up and running as the old form gave it, no state file
    flags.close();
    LinuxSystemProbe probe(root.path());
    // Received bytes are the first number after the colon and sent bytes the ninth, hence 7 and 9.
    EXPECT_EQ(probe.interfaceCounters(), (InterfaceCounterMap {{"eth0", {7, 9}}}));
}

TEST(LinuxSystemProbe, ABadLineOfInterfacesLeavesOutOnlyItsInterface)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const auto write = [&root](const QString& path, const QByteArray& text) { writeFile(root, path, text); };
    // These five interfaces get the same flags and state, so any difference in the result comes
    // from their lines in proc/net/dev.
    for (const char* name : {"eth0", "eth1", "eth2", "eth3", "wlan0"}) {
        write(QStringLiteral("sys/class/net/%1/flags").arg(QLatin1String(name)), "0x1003\n");
        write(QStringLiteral("sys/class/net/%1/operstate").arg(QLatin1String(name)), "up\n");
    }
    // The state "unknown" must not rule an interface out: ppp0 is expected in the result.
    write(QStringLiteral("sys/class/net/ppp0/flags"), "0x10d1\n"); // up, point-to-point, no ARP
    write(QStringLiteral("sys/class/net/ppp0/operstate"), "unknown\n");
    // The faults in turn: too few numbers, no colon after the name, a number that is not one, and
    // a space within the name. The two good lines come after them, so reading must carry on past a
    // bad line.
    write(QStringLiteral("proc/net/dev"),
        "Inter-|\n face |\n"
        "  eth0: 1 2 3\n"
        "  eth1 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\n"
        "  eth2: 1 2 x 4 5 6 7 8 9 10 11 12 13 14 15 16\n"
        "eth3 x: 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\n"
        " wlan0: 700 2 0 0 0 0 0 0 800 1 0 0 0 0 0 0\n"
        "  ppp0: 50 1 0 0 0 0 0 0 60 1 0 0 0 0 0 0\n");
    LinuxSystemProbe probe(root.path());
    EXPECT_EQ(probe.interfaceCounters(), (InterfaceCounterMap {{"wlan0", {700, 800}}, {"ppp0", {50, 60}}}));
}

TEST(LinuxSystemProbe, WithoutMemAvailableFreeMemoryAndDroppableCachesStandIn)
{
    // The first case tells the two ways apart: the kernel's estimate gives 1000 - 600 = 400, where
    // free memory and caches would give 1000 - 160 = 840. The last case lacks SReclaimable, and
    // with an incomplete sum there is no reading at all.
    const struct {
        const char* name;
        const char* meminfo;
        std::optional<quint64> used;
    } cases[] = {
        {"the kernel's estimate",
            "MemTotal: 1000 kB\nMemFree: 100 kB\nMemAvailable: 600 kB\nBuffers: 10 kB\nCached: 20 kB\n"
            "SReclaimable: 30 kB\n",
            400 * kib},
        {"a kernel before 3.14",
            "MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 10 kB\nCached: 200 kB\nSReclaimable: 30 kB\n",
            (1000 - 100 - 10 - 200 - 30) * kib},
        {"neither", "MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 10 kB\nCached: 200 kB\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath(QStringLiteral("proc"));
        QFile file(root.filePath(QStringLiteral("proc/meminfo")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The lines for wired memory are the same in every case, 1 + 2 + 3 + 4 = 10 kB, so a
        // missing result can only come from the lines on available memory.
        file.write(QByteArray(c.meminfo)
            + "Unevictable: 1 kB\nSUnreclaim: 2 kB\nKernelStack: 3 kB\nPageTables: 4 kB\n");
        file.close();
        LinuxSystemProbe probe(root.path());
        const auto memory = probe.memory();
        EXPECT_EQ(memory ? std::optional(memory->used) : std::nullopt, c.used);
        if (memory) {
            EXPECT_EQ(memory->wired, 10 * kib);
        }
    }
}
