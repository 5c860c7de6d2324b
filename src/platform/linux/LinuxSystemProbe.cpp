#include "platform/linux/LinuxSystemProbe.h"

#include "core/files/SmallFile.h"
#include "core/system/SystemMath.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <net/if.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <initializer_list>
#include <limits>

namespace pelvane {

namespace {

constexpr std::size_t initialBuffer = 16 * 1024;
constexpr std::size_t largestFile = 4 * 1024 * 1024;

// Splits text into lines and lines into fields separated by blanks.
class Fields {
public:
    explicit Fields(std::string_view text)
        : m_text(text)
    { }

    // The next field; empty at the end.
    std::string_view next()
    {
        const auto start = m_text.find_first_not_of(" \t");
        if (start == std::string_view::npos) {
            m_text = {};
            return {};
        }
        m_text.remove_prefix(start);
        const auto end = std::min(m_text.find_first_of(" \t"), m_text.size());
        const std::string_view field = m_text.substr(0, end);
        m_text.remove_prefix(end);
        return field;
    }

private:
    std::string_view m_text;
};

// Calls `line` with every line of a text that ends with a line break; false when the text is
// empty or stops mid-line (a file cut short).
template <typename Line> bool forEachLine(std::string_view text, Line&& line)
{
    if (text.empty() || text.back() != '\n')
        return false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        line(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return true;
}

template <typename Number> std::optional<Number> number(std::string_view text, int base = 10)
{
    if (base == 16 && text.starts_with("0x"))
        text.remove_prefix(2);
    Number value {};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<double> decimal(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// One "cpu…" line of /proc/stat: user nice system idle iowait irq softirq [steal guest guest_nice].
// Steal is time another guest had, and guest time is already inside user, so neither is added.
std::optional<CPUTicks> cpuLine(Fields fields)
{
    quint64 values[7];
    for (quint64& value : values) {
        const auto parsed = number<quint64>(fields.next());
        if (!parsed)
            return std::nullopt;
        value = *parsed;
    }
    const auto [user, nice, system, idle, iowait, irq, softirq] = values;
    return CPUTicks {user, system + irq + softirq, idle + iowait, nice};
}

struct StatLines {
    std::optional<CPUTicks> total;
    QList<CPUTicks> cores;
};

std::optional<StatLines> parseStat(std::string_view text, bool withCores)
{
    StatLines lines;
    bool malformed = false;
    const bool whole = forEachLine(text, [&](std::string_view line) {
        if (!line.starts_with("cpu") || malformed)
            return;
        Fields fields(line);
        const std::string_view label = fields.next();
        const bool isTotal = label == "cpu";
        if (!isTotal && !withCores)
            return;
        const auto ticks = cpuLine(fields);
        if (!ticks) {
            malformed = true;
        } else if (isTotal) {
            lines.total = ticks;
        } else {
            lines.cores.append(*ticks);
        }
    });
    if (!whole || malformed || !lines.total)
        return std::nullopt;
    return lines;
}

// "Key:   1234 kB" lines of /proc/meminfo, in bytes; none where a key is missing. Each key that
// stands there must be well formed, and the first `required` keys must stand there.
template <std::size_t N>
std::optional<std::array<std::optional<quint64>, N>> meminfo(
    std::string_view text, const std::array<std::string_view, N>& keys, std::size_t required)
{
    std::array<std::optional<quint64>, N> values {};
    bool malformed = false;
    const bool whole = forEachLine(text, [&](std::string_view line) {
        const auto colon = line.find(':');
        if (colon == std::string_view::npos)
            return;
        const std::string_view key = line.substr(0, colon);
        for (std::size_t i = 0; i < N; ++i) {
            if (key != keys[i])
                continue;
            Fields fields(line.substr(colon + 1));
            const auto kilobytes = number<quint64>(fields.next());
            const std::string_view unit = fields.next();
            if (!kilobytes || unit != "kB" || *kilobytes > std::numeric_limits<quint64>::max() / 1024)
                malformed = true;
            else
                values[i] = *kilobytes * 1024;
        }
    });
    if (!whole || malformed)
        return std::nullopt;
    for (std::size_t i = 0; i < required; ++i) {
        if (!values[i])
            return std::nullopt;
    }
    return values;
}

quint64 saturatingSum(std::initializer_list<quint64> values)
{
    quint64 sum = 0;
    for (const quint64 value : values)
        sum = value > std::numeric_limits<quint64>::max() - sum ? std::numeric_limits<quint64>::max()
                                                                : sum + value;
    return sum;
}

quint64 lessOrZero(quint64 from, quint64 minus)
{
    return from > minus ? from - minus : 0;
}

// "some avg10=1.23 avg60=… total=…" → 1.23 for the line's kind.
std::optional<double> averageOfTenSeconds(std::string_view line)
{
    Fields fields(line);
    fields.next();
    const std::string_view average = fields.next();
    if (!average.starts_with("avg10="))
        return std::nullopt;
    return decimal(average.substr(6));
}

// Entries of a folder whose names start with `prefix`.
QList<QByteArray> entries(const QByteArray& folder, std::string_view prefix)
{
    QList<QByteArray> names;
    DIR* dir = opendir(folder.constData());
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir)) {
        if (std::string_view(entry->d_name).starts_with(prefix))
            names.append(QByteArray(entry->d_name));
    }
    closedir(dir);
    return names;
}

} // namespace

LinuxSystemProbe::LinuxSystemProbe(const QString& root)
    : m_root(QFile::encodeName(root))
    , m_buffer(initialBuffer)
{
    if (!m_root.endsWith('/'))
        m_root.append('/');
}

std::optional<std::string_view> LinuxSystemProbe::read(const QByteArray& path)
{
    // Most of these files come whole in one read(); /proc/net/dev comes a page at a time, so read on
    // to the end, growing the buffer for a file larger than it.
    // Opened by the program's one reader: only a regular file, never blocking.
    const auto opened = SmallFile::openRegular(path);
    if (!opened || !*opened)
        return std::nullopt;
    const int fd = **opened;
    std::size_t length = 0;
    while (true) {
        if (length == m_buffer.size()) {
            if (m_buffer.size() >= largestFile)
                break;
            m_buffer.resize(m_buffer.size() * 2);
        }
        const ssize_t got = ::read(fd, m_buffer.data() + length, m_buffer.size() - length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ::close(fd);
            if (got < 0)
                return std::nullopt;
            return std::string_view(m_buffer.data(), length);
        }
        length += std::size_t(got);
    }
    ::close(fd);
    return std::nullopt;
}

std::optional<std::string_view> LinuxSystemProbe::readUnderRoot(std::string_view relative)
{
    return read(m_root + QByteArray(relative.data(), qsizetype(relative.size())));
}

std::optional<CPUTicks> LinuxSystemProbe::cpuTicks()
{
    const auto text = readUnderRoot("proc/stat");
    const auto lines = text ? parseStat(*text, false) : std::nullopt;
    return lines ? lines->total : std::nullopt;
}

std::optional<QList<CPUTicks>> LinuxSystemProbe::coreTicks()
{
    const auto text = readUnderRoot("proc/stat");
    auto lines = text ? parseStat(*text, true) : std::nullopt;
    if (!lines)
        return std::nullopt;
    return std::move(lines->cores);
}

std::optional<MemoryFigures> LinuxSystemProbe::memory()
{
    static constexpr std::array<std::string_view, 11> keys {"MemTotal", "Unevictable", "SUnreclaim",
        "KernelStack", "PageTables", "MemAvailable", "MemFree", "Buffers", "Cached", "SReclaimable", "Zswap"};
    const auto text = readUnderRoot("proc/meminfo");
    const auto values = text ? meminfo(*text, keys, 5) : std::nullopt;
    if (!values)
        return std::nullopt;
    const auto& [total, unevictable, unreclaimable, stacks, pageTables, available, free, buffers, cached,
        reclaimable, zswap]
        = *values;
    // Kernels before 3.14 do not estimate what is available: free memory and the caches the kernel
    // can drop stand in for it.
    std::optional<quint64> availableOrEstimate = available;
    if (!available && free && buffers && cached && reclaimable)
        availableOrEstimate = saturatingSum({*free, *buffers, *cached, *reclaimable});
    if (!availableOrEstimate)
        return std::nullopt;
    return MemoryFigures {*total, lessOrZero(*total, *availableOrEstimate),
        saturatingSum({*unevictable, *unreclaimable, *stacks, *pageTables}), zswap.value_or(0)};
}

std::optional<quint64> LinuxSystemProbe::swapUsed()
{
    static constexpr std::array<std::string_view, 2> keys {"SwapTotal", "SwapFree"};
    const auto text = readUnderRoot("proc/meminfo");
    const auto values = text ? meminfo(*text, keys, 2) : std::nullopt;
    if (!values)
        return std::nullopt;
    return lessOrZero(*(*values)[0], *(*values)[1]);
}

bool LinuxSystemProbe::countsTraffic(const QString& name)
{
    const QByteArray folder = m_root + "sys/class/net/" + QFile::encodeName(name) + '/';
    const auto flagsText = read(folder + "flags");
    std::optional<unsigned> flags;
    if (flagsText && flagsText->ends_with('\n'))
        flags = number<unsigned>(flagsText->substr(0, flagsText->size() - 1), 16);
    if (!flags)
        return false;
    // sysfs gives the flags as set, without IFF_RUNNING, which the kernel derives from the
    // operational state as it does for SIOCGIFFLAGS: "up", or "unknown" for drivers that do not say.
    const auto state = read(folder + "operstate");
    if (state && (*state == "up\n" || *state == "unknown\n"))
        *flags |= IFF_RUNNING;
    const bool hasDevice = ::access((folder + "device").constData(), F_OK) == 0;
    return SystemMath::countsTrafficOnLinux(name, *flags, hasDevice);
}

std::optional<InterfaceCounterMap> LinuxSystemProbe::interfaceCounters()
{
    const auto text = readUnderRoot("proc/net/dev");
    if (!text)
        return std::nullopt;
    // Copied out first: the checks below read other files into the same buffer.
    struct Row {
        QString name;
        InterfaceCounters counters;
    };
    QList<Row> rows;
    int lineNumber = 0;
    const bool whole = forEachLine(*text, [&](std::string_view line) {
        if (++lineNumber <= 2)
            return; // the two header lines
        // A line not in the kernel's form leaves that interface out, and only that one: the
        // others' rates go on.
        const auto colon = line.find(':');
        if (colon == std::string_view::npos)
            return;
        Fields names(line.substr(0, colon));
        const std::string_view name = names.next();
        Fields fields(line.substr(colon + 1));
        std::optional<quint64> values[9];
        for (auto& value : values)
            value = number<quint64>(fields.next());
        if (name.empty() || !names.next().empty()
            || !std::ranges::all_of(values, [](const auto& v) { return v.has_value(); }))
            return;
        rows.append({QString::fromUtf8(name.data(), qsizetype(name.size())), {*values[0], *values[8]}});
    });
    if (!whole || lineNumber < 2)
        return std::nullopt;
    InterfaceCounterMap counters;
    for (const Row& row : rows) {
        if (countsTraffic(row.name))
            counters.insert(row.name, row.counters);
    }
    return counters;
}

std::optional<QList<double>> LinuxSystemProbe::loadAverage()
{
    const auto text = readUnderRoot("proc/loadavg");
    if (!text || !text->ends_with('\n'))
        return std::nullopt;
    Fields fields(*text);
    QList<double> averages;
    for (int i = 0; i < 3; ++i) {
        const auto value = decimal(fields.next());
        if (!value)
            return std::nullopt;
        averages.append(*value);
    }
    return averages;
}

std::optional<int> LinuxSystemProbe::memoryPressureLevel()
{
    // Share of the last ten seconds in which some, or all, tasks stalled waiting for memory.
    static constexpr double stalled = 10;
    const auto text = readUnderRoot("proc/pressure/memory");
    if (!text)
        return std::nullopt;
    std::optional<double> some;
    std::optional<double> full;
    const bool whole = forEachLine(*text, [&](std::string_view line) {
        if (line.starts_with("some "))
            some = averageOfTenSeconds(line);
        else if (line.starts_with("full "))
            full = averageOfTenSeconds(line);
    });
    if (!whole || !some || !full)
        return std::nullopt;
    if (*full >= stalled)
        return 4;
    if (*some >= stalled)
        return 2;
    return 1;
}

std::optional<ThermalState> LinuxSystemProbe::thermalState()
{
    const auto integer = [this](const QByteArray& path) -> std::optional<qint64> {
        const auto text = read(path);
        if (!text || !text->ends_with('\n'))
            return std::nullopt;
        return number<qint64>(text->substr(0, text->size() - 1));
    };
    const QByteArray folder = m_root + "sys/class/thermal/";
    std::optional<qint64> hottest;
    QByteArray hottestZone;
    for (const QByteArray& zone : entries(folder, "thermal_zone")) {
        const auto temperature = integer(folder + zone + "/temp");
        if (temperature && (!hottest || *temperature > *hottest)) {
            hottest = temperature;
            hottestZone = folder + zone + '/';
        }
    }
    if (!hottest)
        return ThermalState::nominal;

    // The lowest trip of each kind counts, in millidegrees like the temperature.
    std::optional<qint64> passive;
    std::optional<qint64> hot;
    std::optional<qint64> critical;
    for (int trip = 0;; ++trip) {
        const QByteArray prefix = hottestZone + "trip_point_" + QByteArray::number(trip);
        const auto type = read(prefix + "_type");
        if (!type)
            break;
        std::optional<qint64>* kind = nullptr;
        if (*type == "passive\n")
            kind = &passive;
        else if (*type == "hot\n")
            kind = &hot;
        else if (*type == "critical\n")
            kind = &critical;
        if (!kind)
            continue;
        const auto temperature = integer(prefix + "_temp");
        if (temperature && (!*kind || *temperature < **kind))
            *kind = temperature;
    }
    if (critical && *hottest >= *critical)
        return ThermalState::critical;
    if (hot && *hottest >= *hot)
        return ThermalState::serious;
    if (passive && *hottest >= *passive)
        return ThermalState::fair;
    return ThermalState::nominal;
}

} // namespace pelvane
