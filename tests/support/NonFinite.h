#pragma once

#include <limits>

namespace pelvane {

// The numbers that no stored value, size or length may end up as.
inline constexpr double infinity = std::numeric_limits<double>::infinity();
inline constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

} // namespace pelvane
