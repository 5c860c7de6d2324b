#pragma once

#include "platform/PowerSupplies.h"

#include <QByteArray>

namespace pelvane {

// The supplies of /sys/class/power_supply under a root folder ("/" on a live system, a fixture tree
// in tests). Each attribute is its own file; one that is missing or fails to read (EIO, ENODATA)
// is one missing value, and the other attributes and supplies read on.
class LinuxPowerSupplies final : public PowerSupplies {
public:
    explicit LinuxPowerSupplies(const QString& root = QStringLiteral("/"));

    QStringList names() override;
    std::optional<QString> attribute(const QString& supply, const QString& name) override;

private:
    QByteArray m_folder; // ends with '/'
};

} // namespace pelvane
