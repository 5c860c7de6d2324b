/*
 * Turns the loosely typed property map of an MPRIS player into a PlaybackState and converts
 * between the bus's units and the ones kept here. parsePlayerProperties builds the snapshot and
 * stamps its position with the time of reading; elapsed later extrapolates from that stamp, so a
 * clock can advance without another read. Variants are checked for their type before they are
 * converted, so a badly typed value falls back to an empty or zero one instead of being coerced.
 */
#include "core/media/PlaybackState.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pelvane {

namespace {

// The stored type is tested because QVariant would also convert a text such as "5" to a number.
bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

QString text(const QVariantMap& map, const QString& key)
{
    const QVariant value = map.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// Microseconds as seconds; missing, wrong or negative → 0.
double seconds(const QVariant& value)
{
    if (!isNumber(value))
        return 0;
    const double micros = value.toDouble();
    if (!std::isfinite(micros) || micros < 0)
        return 0;
    return micros / 1'000'000.0;
}

} // namespace

QString PlaybackState::artworkKey() const
{
    QString key = rawName(player) + u':' + trackID;
    if (artworkURL)
        key += u':' + artworkURL->toString();
    return key;
}

double PlaybackState::elapsed(const QDateTime& now) const
{
    double value = position;
    // With a position of 10 and a stamp 2500 ms old, a playing track gives 12.5. Without a valid
    // stamp the position stands still.
    if (isPlaying && updatedAt.isValid())
        value += double(updatedAt.msecsTo(now)) / 1000.0;
    // Negated so that NaN gives 0 too; a `now` before the stamp can also push the value below 0.
    if (!(value > 0))
        return 0;
    // A duration of 0 means unknown, so it must not cap the position.
    if (duration > 0 && value > duration)
        return duration;
    return value;
}

std::optional<int> volumePercent(double mprisVolume)
{
    if (!std::isfinite(mprisVolume))
        return std::nullopt;
    // Clamping comes before the cast, so a huge volume cannot overflow the int: 0.426 gives 43,
    // 1.5 gives 100.
    return int(std::clamp(std::round(mprisVolume * 100.0), 0.0, 100.0));
}

qint64 seekMicroseconds(double seconds)
{
    if (!(seconds > 0))
        return 0;
    const double micros = std::round(seconds * 1'000'000.0);
    // 2^63 as a double; anything from it on does not fit.
    constexpr double limit = 9223372036854775808.0;
    // Compared before the cast, since converting a double outside the 64-bit range is undefined.
    if (micros >= limit)
        return std::numeric_limits<qint64>::max();
    return qint64(micros);
}

std::optional<PlaybackState> parsePlayerProperties(
    MusicPlayer player, const QVariantMap& properties, const QDateTime& now)
{
    const QString status = text(properties, QStringLiteral("PlaybackStatus"));
    if (status != u"Playing" && status != u"Paused")
        return std::nullopt;
    const QVariant metadataValue = properties.value(QStringLiteral("Metadata"));
    if (metadataValue.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap metadata = metadataValue.toMap();
    if (metadata.isEmpty())
        return std::nullopt;

    PlaybackState state;
    state.player = player;
    state.isPlaying = status == u"Playing";
    state.title = text(metadata, QStringLiteral("xesam:title"));
    const QVariant artists = metadata.value(QStringLiteral("xesam:artist"));
    if (artists.typeId() == QMetaType::QStringList)
        state.artist = artists.toStringList().join(QStringLiteral(", "));
    state.album = text(metadata, QStringLiteral("xesam:album"));
    state.duration = seconds(metadata.value(QStringLiteral("mpris:length")));
    state.position = seconds(properties.value(QStringLiteral("Position")));
    state.updatedAt = now;
    state.trackID = text(metadata, QStringLiteral("mpris:trackid"));
    // Falling back to the address lets artworkKey still tell tracks apart when there is no usable
    // track path.
    if (state.trackID.isEmpty() || state.trackID == QLatin1String(noTrackPath))
        state.trackID = text(metadata, QStringLiteral("xesam:url"));
    const QString art = text(metadata, QStringLiteral("mpris:artUrl"));
    if (!art.isEmpty()) {
        const QUrl url(art, QUrl::StrictMode);
        // A relative address such as "cover.png" is valid to QUrl but has no scheme, so it is
        // dropped.
        if (url.isValid() && !url.scheme().isEmpty())
            state.artworkURL = url;
    }
    const QVariant volume = properties.value(QStringLiteral("Volume"));
    // Otherwise the volume stays unset, which keeps an unknown volume distinct from 0.
    if (isNumber(volume))
        state.volume = volumePercent(volume.toDouble());
    return state;
}

} // namespace pelvane
