/*
 * Reads the zone list of a world clock and works out what each city shows. Stored text is split by
 * parse(), and each piece passes through zone(), which checks its shape before anything touches
 * the zone database. current() puts the style's default list through the same path when the stored
 * one yields nothing. ids() and join() go the other way, from zones back to text that parse() can
 * read.
 */
#include "core/time/WorldClockZones.h"

#include <QFileInfo>

namespace pelvane {

namespace {

bool isIDCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'
        || c == u'+' || c == u'-';
}

// Where Qt looks for zone files on Linux.
bool isZoneFile(const QString& id)
{
    for (const char* folder : {"/usr/share/zoneinfo/", "/usr/lib/zoneinfo/", "/usr/share/lib/zoneinfo/"}) {
        if (QFileInfo(QString::fromLatin1(folder) + id).isFile())
            return true;
    }
    return false;
}

qint64 floorDiv(qint64 a, qint64 b)
{
    // C++ division rounds toward zero, so one is taken off when the signs differ and a remainder
    // is left: -1 / 86400 is 0, but the floor is -1. Moments before 1970 need this to land on the
    // right day.
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

} // namespace

bool WorldClockZones::isWellFormedID(QStringView id)
{
    if (id.isEmpty() || id.size() > maximumIDLength)
        return false;
    // True at the start and after each "/", so a leading, doubled or trailing slash is refused.
    // Dots are refused as characters, so no segment can be "..".
    bool segmentEmpty = true;
    for (const QChar c : id) {
        if (c == u'/') {
            if (segmentEmpty)
                return false;
            segmentEmpty = true;
        } else if (isIDCharacter(c)) {
            segmentEmpty = false;
        } else {
            return false;
        }
    }
    return !segmentEmpty;
}

std::optional<QTimeZone> WorldClockZones::zone(QStringView id)
{
    if (!isWellFormedID(id))
        return std::nullopt;
    // The shape check has let through ASCII alone, so nothing is lost in Latin-1.
    const QByteArray bytes = id.toLatin1();
    if (!QTimeZone::isTimeZoneIdAvailable(bytes) && !isZoneFile(id.toString()))
        return std::nullopt;
    QTimeZone zone(bytes);
    if (!zone.isValid())
        return std::nullopt;
    return zone;
}

QList<QTimeZone> WorldClockZones::parse(QStringView text)
{
    QList<QTimeZone> zones;
    for (QStringView piece : text.split(u',', Qt::SkipEmptyParts)) {
        while (!piece.isEmpty() && (piece.front() == u' ' || piece.front() == u'\t'))
            piece = piece.mid(1);
        while (!piece.isEmpty() && (piece.back() == u' ' || piece.back() == u'\t'))
            piece.chop(1);
        if (auto found = zone(piece))
            zones << *found;
    }
    return zones;
}

QString WorldClockZones::defaultList(QStringView styleID)
{
    return styleID == u"cities" ? QStringLiteral("America/New_York,Europe/London,Asia/Tokyo")
                                : QStringLiteral("America/New_York");
}

QList<QTimeZone> WorldClockZones::current(const std::optional<QString>& setting, QStringView styleID)
{
    QList<QTimeZone> zones = parse(setting.value_or(QString()));
    // Reached for an unset list as well as for one whose pieces were all dropped.
    if (zones.isEmpty())
        zones = parse(defaultList(styleID));
    return zones;
}

int WorldClockZones::dayOffset(const QTimeZone& zone, const QDateTime& at, const QTimeZone& local)
{
    constexpr qint64 day = 86400;
    const qint64 t = at.toSecsSinceEpoch();
    // Both clocks are turned into local day numbers and subtracted. At 20:00 UTC a zone at +9 h
    // reads 29 h, one day on, so against a local zone at UTC the offset is 1.
    return int(floorDiv(t + zone.offsetFromUtc(at), day) - floorDiv(t + local.offsetFromUtc(at), day));
}

QString WorldClockZones::cityName(QStringView id)
{
    QStringView last = id;
    for (QStringView part : id.split(u'/', Qt::SkipEmptyParts))
        last = part;
    return last.toString().replace(u'_', u' ');
}

QString WorldClockZones::join(const QList<QByteArray>& ids)
{
    QStringList texts;
    for (const QByteArray& id : ids)
        texts << QString::fromLatin1(id);
    return texts.join(u',');
}

QList<QByteArray> WorldClockZones::ids(const QList<QTimeZone>& zones)
{
    QList<QByteArray> result;
    for (const QTimeZone& zone : zones)
        result << zone.id();
    return result;
}

} // namespace pelvane
