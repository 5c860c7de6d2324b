/*
 * Chooses a weather item's unit and turns Celsius values into display text. format() converts
 * first and rounds afterwards, so the rounding happens in the unit that is shown.
 */
#include "core/weather/TemperatureUnit.h"

#include "core/Texts.h"

#include <cmath>

namespace pelvane {

TemperatureUnit temperatureUnit(const std::optional<QString>& setting)
{
    return setting == QStringLiteral("f") ? TemperatureUnit::fahrenheit : TemperatureUnit::celsius;
}

QString title(TemperatureUnit unit)
{
    switch (unit) {
    case TemperatureUnit::celsius:
        return Text::localized("Celsius");
    case TemperatureUnit::fahrenheit:
        return Text::localized("Fahrenheit");
    }
    return {};
}

double convert(TemperatureUnit unit, double celsius)
{
    if (unit == TemperatureUnit::fahrenheit)
        return celsius * 9 / 5 + 32;
    return celsius;
}

QString format(TemperatureUnit unit, double celsius)
{
    const double rounded = std::round(convert(unit, celsius));
    // 2^63 itself is out of range; every double below it converts exactly.
    constexpr double limit = 9223372036854775808.0;
    // Checked before the cast, because converting a double outside the integer's range is
    // undefined behaviour.
    if (!std::isfinite(rounded) || rounded >= limit || rounded < -limit)
        return QStringLiteral("--°");
    // The integer has no negative zero: -0.4 rounds to -0.0 and is shown as "0°".
    const auto whole = static_cast<qint64>(rounded);
    return QString::number(whole) + u'°';
}

} // namespace pelvane
