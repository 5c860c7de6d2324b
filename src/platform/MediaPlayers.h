#pragma once

#include "core/media/MusicPlayer.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <expected>
#include <functional>
#include <optional>

namespace pelvane {

// The music players the now-playing views talk to. Exchanges with the players go out one at a
// time, first in first out; each has a time limit, and a player that does not answer within it
// fails that exchange and the next one goes. Results come back on the main thread, which never
// waits for a player. Nothing here ever starts a player: a player that is not running is not
// addressed at all.
class MediaPlayers : public QObject {
    Q_OBJECT
public:
    enum class Failure {
        failed, // no answer in time, an error, or the player went away
        denied, // the system refused the program access to the player
    };
    // The player's playback properties as plain values (see parsePlayerProperties).
    using Query = std::expected<QVariantMap, Failure>;

    using QObject::QObject;

    virtual bool isRunning(MusicPlayer player) const = 0;
    // File URL text of the installed application of the player; none when it is not installed.
    virtual std::optional<QString> applicationURL(MusicPlayer player) const = 0;

    // Asks the player for its playback properties; `done` runs once, later.
    virtual void query(MusicPlayer player, std::function<void(Query)> done) = 0;
    // Sends a transport command; `done` runs once, later, whatever came of it.
    virtual void send(MusicPlayer player, NowPlayingCommand command, std::function<void()> done) = 0;
    // Moves the playing track to `position` µs; players that name their track by an address only
    // are moved by `offset` µs from where they are.
    virtual void seek(MusicPlayer player, const QString& trackID, qint64 position, qint64 offset) = 0;
    // Sets the player's volume, 1.0 being full.
    virtual void setVolume(MusicPlayer player, double volume) = 0;

    // While watching, the players' own announcements arrive as the signals below.
    virtual void setWatching(bool watching) = 0;

signals:
    // Which players run changed.
    void playersChanged();
    // The player announced that it stopped.
    void playbackStopped(pelvane::MusicPlayer player);
    // The player announced another change of its playback (a track, a status, a jump).
    void playbackChanged(pelvane::MusicPlayer player);
};

} // namespace pelvane
