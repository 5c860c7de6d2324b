#pragma once

#include "core/RawNames.h"

#include <QLocale>

namespace pelvane {

// The unit a hydration widget's volumes are written in.
enum class VolumeUnit {
    metric,
    us,
};

template <> struct EnumNames<VolumeUnit> {
    static constexpr std::array<std::pair<VolumeUnit, const char*>, 2> table {{
        {VolumeUnit::metric, "metric"},
        {VolumeUnit::us, "us"},
    }};
};

// The unit a locale writes volumes in: US fluid ounces where it measures in the US system, millilitres
// and litres everywhere else, the United Kingdom included.
inline VolumeUnit standardVolumeUnit(const QLocale& locale)
{
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? VolumeUnit::us : VolumeUnit::metric;
}

} // namespace pelvane
