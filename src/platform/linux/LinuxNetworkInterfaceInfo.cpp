/*
 * Works out the primary network interface from the kernel's routing table and its IPv4 address
 * from the interface list. primary reads the table, defaultRouteInterface picks a row from its
 * text, and ipv4Address looks the name up in the entries the address reader returns. Nothing is
 * cached, so each call reads the system again. The root folder affects only the routing table, and
 * the reader only the addresses.
 */
#include "platform/linux/LinuxNetworkInterfaceInfo.h"

#include "core/files/SmallFile.h"

#include <QDir>
#include <QFile>

#include <cstring>
#include <ifaddrs.h>
#include <net/route.h>
#include <netdb.h>
#include <netinet/in.h>

namespace pelvane {

namespace {

// The routing table: a line for each route.
constexpr qint64 largestRouteTable = 4 * 1024 * 1024;

} // namespace

// An empty function counts as false, so leaving the reader out selects systemAddresses.
LinuxNetworkInterfaceInfo::LinuxNetworkInterfaceInfo(QString root, AddressReader readAddresses)
    : m_root(std::move(root))
    , m_readAddresses(readAddresses ? std::move(readAddresses) : AddressReader(&systemAddresses))
{ }

std::optional<std::vector<LinuxNetworkInterfaceInfo::AddressEntry>>
LinuxNetworkInterfaceInfo::systemAddresses()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return std::nullopt;
    // Each entry is copied out of the list, so that the list can be freed here and the result does
    // not point into it.
    std::vector<AddressEntry> entries;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        AddressEntry copy {QByteArray(entry->ifa_name ? entry->ifa_name : ""), std::nullopt};
        if (entry->ifa_addr) {
            sockaddr_storage address {};
            // Only the families whose size is known are copied whole; the rest keep their family.
            const sa_family_t family = entry->ifa_addr->sa_family;
            // Copying the size of sockaddr_storage for every family could read past the end of a
            // shorter address. What is not copied stays zero.
            const size_t length = family == AF_INET ? sizeof(sockaddr_in)
                : family == AF_INET6                ? sizeof(sockaddr_in6)
                                                    : sizeof(sa_family_t);
            std::memcpy(&address, entry->ifa_addr, length);
            copy.address = address;
        }
        entries.push_back(std::move(copy));
    }
    freeifaddrs(list);
    return entries;
}

std::optional<QString> LinuxNetworkInterfaceInfo::defaultRouteInterface(const QByteArray& table)
{
    // Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT, after a heading line.
    std::optional<QString> best;
    qulonglong bestMetric = 0;
    const QList<QByteArray> lines = table.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Columns are padded with tabs and spaces, which simplified reduces to single spaces. The
        // empty piece after the last newline yields one field and is skipped.
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() < 8)
            continue;
        bool flagsRead = false;
        bool metricRead = false;
        // Flags are hexadecimal and the metric is decimal. A row with flags 0003 is up and uses a
        // gateway, and passes the RTF_UP test.
        const uint flags = fields[3].toUInt(&flagsRead, 16);
        const qulonglong metric = fields[6].toULongLong(&metricRead);
        if (!flagsRead || !metricRead || fields[1] != "00000000" || fields[7] != "00000000"
            || !(flags & RTF_UP))
            continue;
        // With default routes of metric 600 for wlan0 and then 100 for eth0, eth0 replaces wlan0;
        // a later row that also has 100 does not replace eth0.
        if (!best || metric < bestMetric) {
            best = QString::fromUtf8(fields[0]);
            bestMetric = metric;
        }
    }
    return best;
}

std::optional<NetworkInterfaceInfo::Primary> LinuxNetworkInterfaceInfo::primary()
{
    const auto file
        = SmallFile::read(QDir(m_root).filePath(QStringLiteral("proc/net/route")), largestRouteTable);
    if (!file)
        return std::nullopt;
    const std::optional<QString> name = defaultRouteInterface(file->bytes);
    if (!name || name->isEmpty())
        return std::nullopt;
    // An interface without an IPv4 address is still the primary one; only its address is then
    // empty.
    return Primary {*name, *name, ipv4Address(*name)};
}

std::optional<QString> LinuxNetworkInterfaceInfo::ipv4Address(const QString& name)
{
    const auto entries = m_readAddresses();
    if (!entries)
        return std::nullopt;
    const QByteArray wanted = name.toUtf8();
    for (const AddressEntry& entry : *entries) {
        // An interface can have several entries, one for each address, so the search goes on until
        // an IPv4 one. The family test also makes the cast below valid, since such addresses were
        // copied whole by systemAddresses.
        if (entry.name != wanted || !entry.address || entry.address->ss_family != AF_INET)
            continue;
        char host[NI_MAXHOST] = {};
        // NI_NUMERICHOST formats the address as digits without asking a name server.
        if (getnameinfo(reinterpret_cast<const sockaddr*>(&*entry.address), sizeof(sockaddr_in), host,
                sizeof host, nullptr, 0, NI_NUMERICHOST)
            != 0)
            continue;
        return QString::fromUtf8(host, qsizetype(strnlen(host, sizeof host)));
    }
    return std::nullopt;
}

} // namespace pelvane
