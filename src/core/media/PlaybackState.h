#pragma once

#include "core/media/MusicPlayer.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <optional>

namespace pelvane {

// One player's state at one moment, as read from the player.
struct PlaybackState {
    MusicPlayer player = MusicPlayer::music;
    bool isPlaying = false;
    // The player's id of the track: its MPRIS track object path, else the track's address, else "".
    QString trackID;
    QString title;
    QString artist; // several artists joined by ", "
    QString album;
    double duration = 0; // seconds; 0 when the player reports none
    double position = 0; // seconds, true at `updatedAt`
    QDateTime updatedAt;
    std::optional<QUrl> artworkURL;
    std::optional<int> volume; // 0 … 100

    friend bool operator==(const PlaybackState&, const PlaybackState&) = default;

    // Where the cover is filed: the player's raw name, ":" and the track id, and ":" and the cover's
    // address when there is one. A browser keeps one track id across the videos it plays, so the
    // address tells their covers apart.
    QString artworkKey() const;

    // The position at `now`: moving on from `position` while playing, floored at 0 and held at a
    // positive duration.
    double elapsed(const QDateTime& now) const;
};

// What an MPRIS player's org.mpris.MediaPlayer2.Player properties say, read at `now`. The values
// are plain: Metadata a map, artists a string list, object paths text. None when the player is
// stopped, says nothing of its status or has no track metadata. A value of the wrong type reads as
// missing.
std::optional<PlaybackState> parsePlayerProperties(
    MusicPlayer player, const QVariantMap& properties, const QDateTime& now);

// The MPRIS track id that says there is no track.
inline constexpr char noTrackPath[] = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

// Seconds as whole microseconds for a seek: NaN and negatives give 0, what a 64-bit count cannot
// hold is held at its largest.
qint64 seekMicroseconds(double seconds);

// A volume of 0 … 100 from an MPRIS volume (1.0 being full): rounded half away from zero and
// clamped; none when it is not a finite number.
std::optional<int> volumePercent(double mprisVolume);

} // namespace pelvane
