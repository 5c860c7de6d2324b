#pragma once

#include <optional>

namespace pelvane {

// Two points of a list of closes compared: the smaller index first.
struct StockComparison {
    int start = 0;
    int end = 0;
    double difference = 0; // close at end minus close at start
    std::optional<double> change; // difference / close at start; none when that close is 0

    friend bool operator==(const StockComparison&, const StockComparison&) = default;
};

} // namespace pelvane
