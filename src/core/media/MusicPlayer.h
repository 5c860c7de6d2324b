#pragma once

#include <QString>

#include <optional>

namespace pelvane {

// The two players the now-playing views follow. "spotify" is Spotify's own player; "music" is the
// desktop's music player: the one audio files open in, or else another player on the session bus.
enum class MusicPlayer { music, spotify };

inline constexpr MusicPlayer allMusicPlayers[] = {MusicPlayer::music, MusicPlayer::spotify};

QString rawName(MusicPlayer player);
std::optional<MusicPlayer> musicPlayerNamed(const QString& raw);
// "Music" (localized) or "Spotify" (never translated).
QString playerTitle(MusicPlayer player);

// Which player a now-playing item follows, stored in its "source" setting by raw name.
enum class NowPlayingSource { automatic, music, spotify };

inline constexpr NowPlayingSource allNowPlayingSources[]
    = {NowPlayingSource::automatic, NowPlayingSource::music, NowPlayingSource::spotify};

// "auto", "music", "spotify".
QString rawName(NowPlayingSource source);
// Raw names compare exactly: "Music" is no source.
std::optional<NowPlayingSource> nowPlayingSourceNamed(const QString& raw);
// "Automatic", "Music" (localized) and "Spotify" (as is).
QString sourceTitle(NowPlayingSource source);

enum class NowPlayingCommand { playPause, next, previous };

} // namespace pelvane
