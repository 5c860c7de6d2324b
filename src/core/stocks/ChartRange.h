#pragma once

namespace pelvane {

// The vertical extent of a chart. Nothing forces lower <= upper.
struct ChartRange {
    double lower = 0;
    double upper = 0;

    // Where `value` sits between lower (0) and upper (1), clamped; 0.5 for a flat or reversed range.
    double position(double value) const;

    friend bool operator==(const ChartRange&, const ChartRange&) = default;
};

} // namespace pelvane
