/*
 * Writes a time span as short localized text by dividing it into units, largest first.
 */
#include "core/system/DurationText.h"

#include "core/Texts.h"

#include <array>
#include <span>

namespace pelvane {

QString DurationText::text(std::chrono::seconds span, int maxUnits, const QLocale& locale)
{
    return text(span, maxUnits, true, locale);
}

QString DurationText::hoursAndMinutes(std::chrono::seconds span, const QLocale& locale)
{
    return text(span, 2, false, locale);
}

QString DurationText::text(std::chrono::seconds span, int maxUnits, bool withDays, const QLocale& locale)
{
    struct Unit {
        qint64 seconds;
        const char* english;
    };
    static constexpr std::array<Unit, 3> units {{{86400, QT_TRANSLATE_NOOP("pelvane", "%1 d")},
        {3600, QT_TRANSLATE_NOOP("pelvane", "%1 hr")}, {60, QT_TRANSLATE_NOOP("pelvane", "%1 min")}}};
    // A negative span counts as zero and so reads "0 min".
    qint64 left = std::max<qint64>(span.count(), 0);
    QStringList parts;
    // Without the day unit, the hours take in whole days and can pass 24.
    for (const Unit& unit : std::span(units).subspan(withDays ? 0 : 1)) {
        const qint64 count = left / unit.seconds;
        left %= unit.seconds;
        // The limit counts units written, not positions: with two allowed, 1 day and 5 minutes
        // gives "1 d, 5 min", while 93784 seconds gives "1 d, 2 hr".
        if (count > 0 && parts.size() < maxUnits)
            parts.append(Text::localized(unit.english).arg(locale.toString(count)));
    }
    if (parts.isEmpty())
        return Text::localized("%1 min").arg(locale.toString(0));
    return parts.join(u", ");
}

} // namespace pelvane
