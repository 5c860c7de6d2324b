#pragma once

#include "platform/PowerSupplies.h"

#include <QByteArray>

namespace pelvane {

// The supplies of /sys/class/power_supply, and the machine's name, under a root folder ("/" on a live system,
// a fixture tree in tests). Each attribute is its own file; one that is missing or fails to read (EIO,
// ENODATA) is one missing value, and the other attributes and supplies read on.
class LinuxPowerSupplies final : public PowerSupplies {
public:
    explicit LinuxPowerSupplies(const QString& root = QStringLiteral("/"));

    QStringList names() override;
    std::optional<QString> attribute(const QString& supply, const QString& name) override;
    // /sys/class/dmi/id/product_name unless it is empty or a firmware placeholder ("System Product
    // Name", "To Be Filled By O.E.M."), else the host name.
    QString machineName() override;

private:
    QByteArray m_root; // ends with '/'
    QByteArray m_folder; // ends with '/'
};

} // namespace pelvane
