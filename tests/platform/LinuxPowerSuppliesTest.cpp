/*
 * Reads fixture copies of the power supply folder, where a supply is a folder and an attribute a
 * file in it, and checks that whatever cannot be read comes back as std::nullopt.
 */
#include "platform/linux/LinuxPowerSupplies.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace pelvane;

TEST(LinuxPowerSupplies, ListsSuppliesAndReadsTheirLinesOneByOne)
{
    LinuxPowerSupplies supplies(QStringLiteral(PELVANE_FIXTURES "/power_supply/twobatteries"));
    EXPECT_EQ(supplies.names(), (QStringList {"ADP1", "BAT0", "BAT1"}));
    EXPECT_EQ(supplies.attribute("BAT0", "status"), "Discharging");
    EXPECT_EQ(supplies.attribute("BAT0", "capacity"), std::nullopt);
    EXPECT_EQ(supplies.attribute("BAT9", "status"), std::nullopt);
    EXPECT_EQ(supplies.attribute("..", "BAT0/status"), std::nullopt) << "names stay inside the folder";
}

TEST(LinuxPowerSupplies, AnAttributeThatFailsToReadIsMissing)
{
    // A folder where the file should be fails to read, as EIO or ENODATA do on a live system.
    LinuxPowerSupplies supplies(QStringLiteral(PELVANE_FIXTURES "/power_supply/laptop"));
    const QString device = "hid-00:1f:20:aa:bb:00-battery";
    EXPECT_EQ(supplies.attribute(device, "capacity"), std::nullopt);
    // The same supply still answers for its other attributes, so one failed read does not discard
    // the device. The colons in its name are part of the folder's name.
    EXPECT_EQ(supplies.attribute(device, "model_name"), "MX Ergo");
}
