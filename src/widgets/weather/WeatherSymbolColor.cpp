/*
 * Picks a system colour by exact, case-sensitive comparison of the symbol's name, so "sun.max"
 * without its ".fill" already falls through to the label colour.
 */
#include "widgets/weather/WeatherSymbolColor.h"

namespace pelvane {

QColor weatherSymbolColor(QStringView symbol, SystemColors::Appearance appearance)
{
    if (symbol == u"sun.max.fill")
        return SystemColors::yellow(appearance);
    if (symbol == u"cloud.rain.fill" || symbol == u"cloud.drizzle.fill" || symbol == u"cloud.heavyrain.fill")
        return SystemColors::blue(appearance);
    if (symbol == u"cloud.snow.fill" || symbol == u"cloud.sleet.fill")
        return SystemColors::cyan(appearance);
    return SystemColors::label(appearance);
}

} // namespace pelvane
