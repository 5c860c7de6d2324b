#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pelvane {

// Which MPRIS players on the session bus stand for the two players of the now-playing views.
namespace MusicPlayerPick {

inline constexpr char namePrefix[] = "org.mpris.MediaPlayer2.";
// Spotify's own name on the bus.
inline constexpr char spotifyName[] = "org.mpris.MediaPlayer2.spotify";
// A proxy for other players, never a player itself.
inline constexpr char proxyName[] = "org.mpris.MediaPlayer2.playerctld";

struct Candidate {
    QString busName; // "org.mpris.MediaPlayer2.rhythmbox"
    QString desktopEntry; // its "DesktopEntry" property ("org.gnome.Rhythmbox3"); empty when unknown
};

// The player that is "music": of the players other than Spotify and the proxy, the one whose
// desktop entry or name names one of `defaultAudioApplications` (desktop file ids, best first),
// else the first in code-point order of their names. None when there is no such player.
std::optional<QString> music(const QList<Candidate>& players, const QStringList& defaultAudioApplications);

} // namespace MusicPlayerPick

} // namespace pelvane
