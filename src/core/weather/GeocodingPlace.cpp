/*
 * Puts the separator between present parts alone, so a missing region or country leaves no stray
 * comma.
 */
#include "core/weather/GeocodingPlace.h"

#include <QStringList>

namespace pelvane {

QString GeocodingPlace::detail() const
{
    QStringList parts;
    for (const auto& part : {region, country}) {
        if (part && !part->isEmpty())
            parts << *part;
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace pelvane
