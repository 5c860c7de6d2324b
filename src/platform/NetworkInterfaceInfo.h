#pragma once

#include <QString>

#include <optional>

namespace pelvane {

// Which network interface carries the machine's IPv4 traffic, and its local IPv4 address. Keeps
// nothing: every call asks the system afresh. Called on the main thread, when a view opens.
class NetworkInterfaceInfo {
public:
    struct Primary {
        QString bsdName; // the kernel's name
        QString displayName; // the name people see; the kernel's name when there is none
        std::optional<QString> address; // numeric dotted form; none without a convertible IPv4 address

        friend bool operator==(const Primary&, const Primary&) = default;
    };

    virtual ~NetworkInterfaceInfo() = default;

    // None when no interface carries IPv4 traffic or the system's table cannot be read.
    virtual std::optional<Primary> primary() = 0;
    // The first IPv4 address of exactly that interface, in numeric form.
    virtual std::optional<QString> ipv4Address(const QString& name) = 0;
};

} // namespace pelvane
