/*
 * Translates the player and source enums to the raw names used as identifiers and back, and to
 * titles for display. Unknown raw names give none, so the caller chooses the fallback.
 */
#include "core/media/MusicPlayer.h"

#include "core/Texts.h"

namespace pelvane {

QString rawName(MusicPlayer player)
{
    // Whatever is not `music` counts as Spotify, here and in playerTitle(), so a new player needs
    // both changed.
    return player == MusicPlayer::music ? QStringLiteral("music") : QStringLiteral("spotify");
}

std::optional<MusicPlayer> musicPlayerNamed(const QString& raw)
{
    // Compared exactly: "Music" with a capital is not recognised.
    if (raw == u"music")
        return MusicPlayer::music;
    if (raw == u"spotify")
        return MusicPlayer::spotify;
    return std::nullopt;
}

QString playerTitle(MusicPlayer player)
{
    return player == MusicPlayer::music ? Text::localized("Music") : QStringLiteral("Spotify");
}

QString rawName(NowPlayingSource source)
{
    switch (source) {
    case NowPlayingSource::automatic:
        // The raw name is "auto", shorter than the enumerator.
        return QStringLiteral("auto");
    case NowPlayingSource::music:
        return QStringLiteral("music");
    case NowPlayingSource::spotify:
        return QStringLiteral("spotify");
    }
    return {};
}

std::optional<NowPlayingSource> nowPlayingSourceNamed(const QString& raw)
{
    // Searches through rawName(), so both directions agree for each source listed in
    // allNowPlayingSources.
    for (const NowPlayingSource source : allNowPlayingSources) {
        if (rawName(source) == raw)
            return source;
    }
    return std::nullopt;
}

QString sourceTitle(NowPlayingSource source)
{
    switch (source) {
    case NowPlayingSource::automatic:
        return Text::localized("Automatic");
    case NowPlayingSource::music:
        return Text::localized("Music");
    case NowPlayingSource::spotify:
        return QStringLiteral("Spotify");
    }
    return {};
}

} // namespace pelvane
