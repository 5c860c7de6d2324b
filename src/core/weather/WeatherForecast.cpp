/*
 * Reads a decoded forecast's stored texts and lists on demand: weekday() and hour() parse the date
 * and time strings anew on each call, and text they can't read gives an empty optional. today()
 * and upcoming() split the day list by position, without looking at the clock.
 */
#include "core/weather/WeatherForecast.h"

#include "core/text/StrictInteger.h"
#include "core/weather/Weather.h"

#include <limits>

namespace pelvane {

std::optional<int> WeatherForecast::Day::weekday() const
{
    return Weather::weekday(date);
}

std::optional<int> WeatherForecast::Hour::hour() const
{
    const qsizetype t = time.indexOf(u'T');
    if (t < 0)
        return std::nullopt;
    // mid() stops at the end of the text, so a time ending in "T" leaves no digits.
    const QStringView digits = QStringView(time).mid(t + 1, 2);
    if (digits.isEmpty())
        return std::nullopt;
    // Two characters never leave an int, but the reading is checked all the same.
    const auto value = strictInteger(digits);
    if (!value || *value > std::numeric_limits<int>::max() || *value < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<WeatherForecast::Day> WeatherForecast::today() const
{
    if (days.isEmpty())
        return std::nullopt;
    return days.first();
}

QList<WeatherForecast::Day> WeatherForecast::upcoming() const
{
    return days.size() < 2 ? QList<Day> {} : days.mid(1);
}

} // namespace pelvane
