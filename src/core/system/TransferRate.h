#pragma once

namespace pelvane {

// A transfer speed in bytes per second.
struct TransferRate {
    double received = 0;
    double sent = 0;

    static constexpr TransferRate zero() { return {}; }

    friend bool operator==(const TransferRate&, const TransferRate&) = default;
};

} // namespace pelvane
