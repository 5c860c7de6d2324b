#pragma once

#include <QString>

#include <optional>

namespace pelvane {

// The computer's own (internal) battery in more detail than its charge: what the battery popout
// shows under "This Mac".
struct InternalBatteryDetails {
    std::optional<QString> health; // the driver's health word, when it knows one
    std::optional<qint64> cycleCount;
    std::optional<double> maximumCapacity; // full charge over design capacity, at most 1
    std::optional<qint64> minutesToEmpty; // at least 1 when present
    std::optional<qint64> minutesToFull; // at least 1 when present
    bool isOnPower = false;

    friend bool operator==(const InternalBatteryDetails&, const InternalBatteryDetails&) = default;
};

} // namespace pelvane
