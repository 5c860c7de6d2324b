/*
 * Turns raw system readings into loads, rates, levels and display text. Loads and rates come from
 * two samples taken at different times: the growth of each counter goes through counterDelta, then
 * is divided by the total ticks or by the seconds between. The formatters round first and choose
 * the unit by the rounded figure, so the number and its unit agree. No state is kept between
 * calls, so the caller holds the older sample and the history lists.
 */
#include "core/system/SystemMath.h"

#include "core/Texts.h"

#include <net/if.h>

#include <array>
#include <cmath>

namespace pelvane {

namespace {

constexpr double gibibyte = 1024.0 * 1024.0 * 1024.0;

// Rounded to one decimal, halves away from zero (printf would round the binary value, so
// 1.25 would read "1.2").
double roundedToTenths(double value)
{
    return std::round(value * 10) / 10;
}

// A value below 10 keeps one decimal; 9.95 and above is already a whole 10.
double shown(double value)
{
    return value < 9.95 ? roundedToTenths(value) : std::round(value);
}

QString oneDecimal(double value)
{
    return QString::number(roundedToTenths(value), 'f', 1);
}

} // namespace

quint64 SystemMath::wrappingDelta(quint32 older, quint32 newer)
{
    // Unsigned subtraction is modulo 2^32, so a wrapped counter still gives its distance: from
    // 4294967290 to 5 is 11.
    return quint32(newer - older);
}

quint64 SystemMath::counterDelta(quint64 older, quint64 newer)
{
    // Without the test, a counter that went back would wrap to an enormous difference.
    return newer >= older ? newer - older : 0;
}

std::optional<double> SystemMath::cpuLoad(const CPUTicks& older, const CPUTicks& newer)
{
    // Each counter is compared on its own, so one that went back adds 0 and leaves the others
    // intact. Growth of 30 busy and 70 idle ticks gives 0.3.
    const quint64 busy = counterDelta(older.user, newer.user) + counterDelta(older.system, newer.system)
        + counterDelta(older.nice, newer.nice);
    const quint64 total = busy + counterDelta(older.idle, newer.idle);
    if (total == 0)
        return std::nullopt;
    return double(busy) / double(total);
}

QList<double> SystemMath::coreLoads(const QList<CPUTicks>& older, const QList<CPUTicks>& newer)
{
    QList<double> loads;
    // Cores are paired by index, which also keeps the loop below within both lists.
    if (older.size() != newer.size())
        return loads;
    loads.reserve(newer.size());
    for (qsizetype i = 0; i < newer.size(); ++i)
        loads.append(cpuLoad(older[i], newer[i]).value_or(0));
    return loads;
}

double SystemMath::memoryUsage(quint64 activePages, quint64 wiredPages, quint64 compressedPages,
    quint64 pageSize, quint64 physicalMemory)
{
    if (physicalMemory == 0)
        return 0;
    const quint64 used = (activePages + wiredPages + compressedPages) * pageSize;
    return std::min(double(used) / double(physicalMemory), 1.0);
}

LoadLevel SystemMath::memoryPressure(int level)
{
    // The higher step is tested first: 4 is critical, 2 and 3 are elevated, 1 and below normal.
    if (level > 3)
        return LoadLevel::critical;
    if (level > 1)
        return LoadLevel::elevated;
    return LoadLevel::normal;
}

bool SystemMath::countsTraffic(const QString& interface)
{
    return interface.startsWith(u"en") || interface.startsWith(u"pdp_ip");
}

bool SystemMath::countsTrafficOnLinux(const QString& name, unsigned flags, bool hasDevice)
{
    static constexpr std::array<const char16_t*, 4> physical {u"en", u"eth", u"wl", u"ww"};
    static constexpr std::array<const char16_t*, 8> virtualOnes {
        u"veth", u"docker", u"br-", u"virbr", u"vnet", u"tun", u"tap", u"wg"};
    const auto startsWithAny = [&name](const auto& prefixes) {
        for (const char16_t* prefix : prefixes) {
            if (name.startsWith(QStringView(prefix)))
                return true;
        }
        return false;
    };
    if ((flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0 || (flags & IFF_LOOPBACK) != 0)
        return false;
    // This comes before the name test, so a "tun" or "wg" interface counts when it is
    // point-to-point and is refused otherwise.
    if ((flags & IFF_POINTOPOINT) != 0)
        return true;
    // Refused names are tested before the device link, so a link does not make a "veth" or "tap"
    // interface count.
    if (startsWithAny(virtualOnes))
        return false;
    return hasDevice || startsWithAny(physical);
}

TransferRate SystemMath::transferRate(
    const InterfaceCounterMap& older, const InterfaceCounterMap& newer, double interval)
{
    // Written as a negation so that an interval that is not a number is turned away too.
    if (!(interval > 0))
        return TransferRate::zero();
    quint64 received = 0;
    quint64 sent = 0;
    for (auto it = newer.cbegin(); it != newer.cend(); ++it) {
        const auto before = older.constFind(it.key());
        // A new interface has no earlier reading; counting its whole cumulative total would show
        // up as a false spike.
        if (before == older.cend())
            continue;
        received += counterDelta(before->received, it->received);
        sent += counterDelta(before->sent, it->sent);
    }
    return {double(received) / interval, double(sent) / interval};
}

QList<double> SystemMath::appending(double value, QList<double> list, qsizetype limit)
{
    list.append(value);
    // A negative limit acts as 0 and empties the list. With limit 3, appending 4 to 1, 2, 3 leaves
    // 2, 3, 4.
    const qsizetype keep = std::max<qsizetype>(limit, 0);
    if (list.size() > keep)
        list.remove(0, list.size() - keep);
    return list;
}

QList<double> SystemMath::means(const QList<double>& values, qsizetype bucket)
{
    QList<double> result;
    // A bucket of 0 would never advance the loop below.
    if (bucket <= 0)
        return result;
    // Seven values in buckets of 3 give two means; the seventh is left out.
    for (qsizetype start = 0; start + bucket <= values.size(); start += bucket) {
        double sum = 0;
        for (qsizetype i = start; i < start + bucket; ++i)
            sum += values[i];
        result.append(sum / double(bucket));
    }
    return result;
}

LoadLevel SystemMath::batteryLevel(double fraction, bool isCharging)
{
    if (isCharging)
        return LoadLevel::normal;
    if (fraction <= 0.1)
        return LoadLevel::critical;
    if (fraction <= 0.2)
        return LoadLevel::elevated;
    return LoadLevel::normal;
}

QString SystemMath::percent(double fraction)
{
    qint64 whole = 100;
    // Fractions of 1 and more keep the 100 set above, and negative ones become 0. A fraction just
    // under 1 can still round up: 0.996 reads "100%".
    if (fraction < 1)
        whole = qint64(std::round(std::max(fraction, 0.0) * 100));
    return QString::number(whole) + u'%';
}

QString SystemMath::formatBytes(double bytes)
{
    static constexpr std::array<const char*, 5> units {QT_TRANSLATE_NOOP("pelvane", "B"),
        QT_TRANSLATE_NOOP("pelvane", "KB"), QT_TRANSLATE_NOOP("pelvane", "MB"),
        QT_TRANSLATE_NOOP("pelvane", "GB"), QT_TRANSLATE_NOOP("pelvane", "TB")};
    double value = std::isnan(bytes) || bytes < 0 ? 0 : bytes;
    std::size_t unit = 0;
    // The rounded figure decides, so 999600 bytes, which would read "1000 KB", moves on to "1.0
    // MB". The last unit has no successor, so its figure can pass 1000.
    while (unit + 1 < units.size() && shown(value) >= 1000) {
        value /= 1000;
        ++unit;
    }
    // Plain bytes have no decimals. From 9.95 the figure is whole, matching shown(), so "10.0"
    // does not appear.
    const QString number
        = unit == 0 || value >= 9.95 ? QString::number(std::round(value), 'f', 0) : oneDecimal(value);
    return number + u' ' + Text::localized(units[unit]);
}

QString SystemMath::formatRate(double bytesPerSecond)
{
    // The unit per second, the figure before it as formatBytes gives it ("12 KB/s").
    const QString bytes = formatBytes(bytesPerSecond);
    // Splits "12 KB" into "12 " and "KB", so only the unit goes through the translated pattern.
    const qsizetype space = bytes.lastIndexOf(u' ');
    return bytes.left(space + 1) + Text::localized("%@/s", {bytes.mid(space + 1)});
}

QString SystemMath::formatMemory(quint64 used, quint64 total, const QLocale& locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    const auto inLocale = [&plain](double value) { return plain.toString(roundedToTenths(value), 'f', 1); };
    const double totalGiB = double(total) / gibibyte;
    // A whole total drops its decimal: 16 GiB reads "16", 15.5 GiB keeps "15.5".
    const QString totalText
        = totalGiB == std::floor(totalGiB) ? QString::number(total / quint64(gibibyte)) : inLocale(totalGiB);
    return inLocale(double(used) / gibibyte) + QStringLiteral(" / ") + totalText + QStringLiteral(" GB");
}

} // namespace pelvane
