#pragma once

#include "platform/NetworkInterfaceInfo.h"

#include <QByteArray>

#include <sys/socket.h>

#include <functional>
#include <optional>
#include <vector>

namespace pelvane {

// The primary interface is the one of the IPv4 default route in <root>/proc/net/route: a row whose
// destination and mask are both 0.0.0.0 and that is up; of several, the lowest metric, and of equal
// metrics the earlier row. Linux has no user-facing interface names without a network manager, so
// the display name is the kernel's name. Addresses come from the kernel's interface list.
class LinuxNetworkInterfaceInfo final : public NetworkInterfaceInfo {
public:
    // One entry of the kernel's interface list, in its order.
    struct AddressEntry {
        QByteArray name;
        std::optional<sockaddr_storage> address;
    };
    // None when the list cannot be read.
    using AddressReader = std::function<std::optional<std::vector<AddressEntry>>()>;

    // The system's interface list (getifaddrs), unless another reader is given.
    explicit LinuxNetworkInterfaceInfo(QString root = QStringLiteral("/"), AddressReader readAddresses = {});

    static std::optional<std::vector<AddressEntry>> systemAddresses();
    // The interface of the default route in the text of /proc/net/route.
    static std::optional<QString> defaultRouteInterface(const QByteArray& table);

    std::optional<Primary> primary() override;
    std::optional<QString> ipv4Address(const QString& name) override;

private:
    QString m_root;
    AddressReader m_readAddresses;
};

} // namespace pelvane
