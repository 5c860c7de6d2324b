/*
 * Keeps one optional region for the whole process and derives regional facts from locale names and
 * time formats.
 */
#include "core/time/Region.h"

namespace pelvane {

namespace {

std::optional<QLocale>& stored()
{
    // Built on the first call, so it is ready even during static initialization; it holds none
    // until setCurrent() fills it.
    static std::optional<QLocale> region;
    return region;
}

} // namespace

const std::optional<QLocale>& Region::current()
{
    return stored();
}

void Region::setCurrent(std::optional<QLocale> region)
{
    stored() = std::move(region);
}

QLocale Region::fromEnvironment(const QString& lcAll, const QString& lcTime, const QString& lang)
{
    // A variable set to an empty text counts as unset.
    const QString& set = !lcAll.isEmpty() ? lcAll : !lcTime.isEmpty() ? lcTime : lang;
    // "en_US.UTF-8@euro" names en_US.
    const QString name = set.section(u'.', 0, 0).section(u'@', 0, 0);
    if (name.isEmpty() || name == u"C" || name == u"POSIX")
        return QLocale::c();
    return QLocale(name);
}

QLocale Region::fromEnvironment()
{
    return fromEnvironment(
        qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_TIME"), qEnvironmentVariable("LANG"));
}

bool Region::usesTwelveHours(const QLocale& locale)
{
    // Quoted parts are literal text: "HH 'h' mm" is a 24-hour format although it contains an "h".
    bool quoted = false;
    for (const QChar c : locale.timeFormat(QLocale::ShortFormat)) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && (c == u'h' || c == u'a' || c == u'A'))
            return true;
    }
    return false;
}

} // namespace pelvane
