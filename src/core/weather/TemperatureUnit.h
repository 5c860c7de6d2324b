#pragma once

#include "core/RawNames.h"

#include <QString>

#include <optional>

namespace pelvane {

// The unit a weather item shows temperatures in, stored in "unit" as "c" or "f". Forecasts stay in
// degrees Celsius; only display converts.
enum class TemperatureUnit { celsius, fahrenheit };

template <> struct EnumNames<TemperatureUnit> {
    static constexpr std::array<std::pair<TemperatureUnit, const char*>, 2> table {{
        {TemperatureUnit::celsius, "c"},
        {TemperatureUnit::fahrenheit, "f"},
    }};
};

// The unit of an item's "unit" value: "f" is Fahrenheit; none and every other text, "F" included,
// is Celsius.
TemperatureUnit temperatureUnit(const std::optional<QString>& setting);

// "Celsius" or "Fahrenheit", localized.
QString title(TemperatureUnit unit);

// A Celsius value in `unit`.
double convert(TemperatureUnit unit, double celsius);

// The one display form of a temperature: the nearest whole degree in `unit`, halves away from zero,
// then "°" ("21°", "-1°", never "-0°"). A value that is not finite, or whose whole degree leaves the
// 64-bit range, shows "--°".
QString format(TemperatureUnit unit, double celsius);

} // namespace pelvane
