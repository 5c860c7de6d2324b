#pragma once

#include "core/media/PlaybackState.h"
#include "platform/ScheduledTask.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QThreadPool;

namespace pelvane {

class Clock;
class HttpClient;
class MediaPlayers;
class Scheduler;
class Workspace;

// What the two music players play, for every now-playing view. Views count themselves with
// start() and stop(); while one is counted and a player runs, both players are asked for their state
// every 2 s after the previous pass ended, and at once when a player announces a change or appears.
// With no view, or no player, nothing is asked. Covers come from the players' art addresses: a
// local file or a web address, nothing else. Main thread only.
class NowPlayingService final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds pollInterval {2};
    static constexpr int maximumArtworks = 12;
    static constexpr qint64 maximumArtworkBytes = 10 * 1024 * 1024;
    static constexpr int maximumArtworkSide = 600;

    struct Services {
        MediaPlayers& players;
        const Clock& clock;
        Scheduler& scheduler;
        HttpClient* http = nullptr; // none: no covers from the web
        Workspace* workspace = nullptr; // none: players are not opened
    };

    explicit NowPlayingService(Services services, QObject* parent = nullptr);
    ~NowPlayingService() override;

    // The application's service; none until one is set (tests set their own).
    static NowPlayingService* shared();
    static void setShared(NowPlayingService* service);

    void start();
    // Never counts below 0; states and covers stay.
    void stop();
    int viewers() const { return m_viewers; }
    bool isPolling() const { return m_polling; }
    // A pass over the players is under way.
    bool isRefreshing() const { return m_isRefreshing; }

    std::optional<PlaybackState> state(NowPlayingSource source) const;
    std::optional<PlaybackState> state(MusicPlayer player) const;
    // Players that refused the program access; this system never refuses it.
    const QSet<MusicPlayer>& deniedPlayers() const { return m_denied; }

    // The title and the line under it that the widget and its popout show while nothing plays, in
    // the current language; `denied` while a player refuses to be controlled.
    static QString idleTitle(bool denied);
    static QString idleSubtitle(bool denied);
    // The cover filed under an artwork key; a null image when there is none (yet).
    QImage artwork(const QString& key) const { return m_artworks.value(key); }
    int artworkCount() const { return int(m_artworks.size()); }
    std::optional<MusicPlayer> lastActive() const { return m_lastActive; }

    // The time the states' positions are stamped with.
    QDateTime now() const;

    bool isInstalled(MusicPlayer player) const;
    bool isRunning(MusicPlayer player) const;

    void send(NowPlayingCommand command, MusicPlayer player);
    void seek(double seconds, MusicPlayer player);
    void setVolume(int volume, MusicPlayer player);
    void open(MusicPlayer player);

    // One pass over both players now, or one more after the pass under way.
    void refreshAll();

    // Whether a cover is being fetched, read or decoded.
    bool isLoadingArtwork() const { return !m_artworkRequests.isEmpty(); }

signals:
    // States, denied players or covers changed.
    void changed();

private:
    void pass();
    void refresh(MusicPlayer player, std::function<void()> done);
    void passEnded();
    void setState(MusicPlayer player, std::optional<PlaybackState> state);
    void playersChanged();
    void loadArtwork(const PlaybackState& state);
    void decodeArtwork(const QString& key, QByteArray bytes);
    void readArtworkFile(const QString& key, const QString& path);
    void artworkDone(const QString& key, QImage image);

    Services m_services;
    std::map<MusicPlayer, PlaybackState> m_states;
    QSet<MusicPlayer> m_denied;
    std::optional<MusicPlayer> m_lastActive;
    QHash<QString, QImage> m_artworks;
    QStringList m_artworkOrder;
    QSet<QString> m_artworkRequests;
    int m_viewers = 0;
    bool m_polling = false;
    bool m_isRefreshing = false;
    bool m_needsRefresh = false;
    ScheduledTask m_next;
    std::unique_ptr<QThreadPool> m_decoders;
};

} // namespace pelvane
