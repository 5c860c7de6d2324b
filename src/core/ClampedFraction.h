#pragma once

#include <algorithm>
#include <cmath>

namespace pelvane {

// A fraction held to 0 … 1 for drawing a gauge. A figure worked out from a division by zero can be
// NaN: it draws as empty rather than slipping through the comparisons; infinities clamp.
constexpr double clampedFraction(double fraction)
{
    if (std::isnan(fraction))
        return 0;
    return std::clamp(fraction, 0.0, 1.0);
}

} // namespace pelvane
