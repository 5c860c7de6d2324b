/*
 * Checks how the primary interface and its IPv4 address are found, without depending on the test
 * machine's network. Routes come from a fixture folder or from text handed to
 * defaultRouteInterface(), and addresses from a reader function that returns a prepared list. The
 * helpers build the socket addresses such a list holds, so a case can mix families and interface
 * names. The last test goes to the kernel's own list instead.
 */
#include "platform/linux/LinuxNetworkInterfaceInfo.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <gtest/gtest.h>

#include <cstring>

using namespace pelvane;

namespace {

using Entry = LinuxNetworkInterfaceInfo::AddressEntry;

QString machine(const char* name)
{
    return QStringLiteral(PELVANE_FIXTURES "/network/") + QLatin1String(name);
}

// The zeroed sockaddr_storage has the size and alignment for any address family, so it can be
// filled in through the IPv4 view; the port stays 0.
Entry ipv4(const char* name, const char* dotted)
{
    sockaddr_storage storage {};
    auto* address = reinterpret_cast<sockaddr_in*>(&storage);
    address->sin_family = AF_INET;
    inet_pton(AF_INET, dotted, &address->sin_addr);
    return {name, storage};
}

Entry ipv6(const char* name, const char* text)
{
    sockaddr_storage storage {};
    auto* address = reinterpret_cast<sockaddr_in6*>(&storage);
    address->sin6_family = AF_INET6;
    inet_pton(AF_INET6, text, &address->sin6_addr);
    return {name, storage};
}

// An AF_PACKET entry as the kernel lists it for the link itself: it carries the interface's name
// but no IP address.
Entry link(const char* name)
{
    sockaddr_storage storage {};
    storage.ss_family = AF_PACKET;
    return {name, storage};
}

// The list is captured by value, so the reader may outlive the argument and gives the same answer
// at every call. std::nullopt stands for a list that could not be read, which is not the same as
// an empty one.
LinuxNetworkInterfaceInfo::AddressReader addresses(std::optional<std::vector<Entry>> list)
{
    return [list] { return list; };
}

} // namespace

TEST(LinuxNetworkInterfaceInfo, TheDefaultRouteThatIsUpWithTheLowestMetric)
{
    // The order is deliberate: wlan0 comes first, and eth0 has an IPv6 address before its IPv4
    // one. Taking the first entry, or the first of eth0, would give a wrong answer.
    const auto list = addresses(
        std::vector<Entry> {ipv4("wlan0", "192.168.1.7"), ipv6("eth0", "fe80::1"), ipv4("eth0", "10.0.0.5")});
    const struct {
        const char* machine;
        std::optional<NetworkInterfaceInfo::Primary> primary;
    } cases[] = {
        {"two-defaults", NetworkInterfaceInfo::Primary {"eth0", "eth0", "10.0.0.5"}},
        {"no-default", std::nullopt},
        // The eth0 default with the lower metric is down.
        {"not-up", NetworkInterfaceInfo::Primary {"wlan0", "wlan0", "192.168.1.7"}},
        {"no-such-machine", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machine);
        EXPECT_EQ(LinuxNetworkInterfaceInfo(machine(c.machine), list).primary(), c.primary);
    }
}

TEST(LinuxNetworkInterfaceInfo, RouteTableRules)
{
    const QByteArray heading
        = "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\tMTU\tWindow\tIRTT\n";
    const struct {
        const char* rows;
        std::optional<QString> interface;
    } cases[] = {
        {"a\t00000000\t01\t0003\t0\t0\t5\t00000000\t0\t0\t0\nb\t00000000\t01\t0003\t0\t0\t5\t00000000\t0\t0\t"
         "0\n",
            "a"}, // equal metrics: the earlier row
        {"a\t00000000\t01\t0003\t0\t0\t5\t000000FF\t0\t0\t0\n", std::nullopt}, // a mask is no default
        {"a\t00000000\t01\t0003\t0\t0\n", std::nullopt}, // a short row
        {"a\t00000000\t01\tzz\t0\t0\t5\t00000000\t0\t0\t0\n", std::nullopt}, // flags not hexadecimal
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        EXPECT_EQ(LinuxNetworkInterfaceInfo::defaultRouteInterface(heading + c.rows), c.interface);
    }
    // A valid row without a heading above it is consumed as the heading, so no route is left.
    EXPECT_EQ(LinuxNetworkInterfaceInfo::defaultRouteInterface(
                  "a\t00000000\t01\t0003\t0\t0\t5\t00000000\t0\t0\t0\n"),
        std::nullopt)
        << "the first line is the heading";
}

TEST(LinuxNetworkInterfaceInfo, FirstIPv4AddressOfExactlyThatInterface)
{
    // "eth" and "eth00" catch a comparison by prefix in either direction. The eth0 entry without
    // an address must be passed over rather than end the search, so the answer is 10.0.0.3.
    const struct {
        const char* label;
        std::optional<std::vector<Entry>> list;
        std::optional<QString> address;
    } cases[] = {
        {"IPv6 and link only", std::vector<Entry> {link("eth0"), ipv6("eth0", "2001:db8::2")}, std::nullopt},
        {"two IPv4", std::vector<Entry> {ipv4("eth0", "10.0.0.5"), ipv4("eth0", "10.0.0.6")}, "10.0.0.5"},
        {"other interfaces",
            std::vector<Entry> {ipv4("eth", "10.0.0.1"), ipv4("eth00", "10.0.0.2"),
                Entry {"eth0", std::nullopt}, ipv4("eth0", "10.0.0.3")},
            "10.0.0.3"},
        {"list unreadable", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(
            LinuxNetworkInterfaceInfo({}, addresses(c.list)).ipv4Address(QStringLiteral("eth0")), c.address);
    }
}

TEST(LinuxNetworkInterfaceInfo, ThisMachinesLoopbackThroughTheKernelsList)
{
    const auto entries = LinuxNetworkInterfaceInfo::systemAddresses();
    ASSERT_TRUE(entries);
    EXPECT_EQ(LinuxNetworkInterfaceInfo().ipv4Address(QStringLiteral("lo")), QStringLiteral("127.0.0.1"));
}
