#pragma once

#include "platform/MediaPlayers.h"
#include "platform/ScheduledTask.h"
#include "platform/linux/DesktopEntryIndex.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QMap>
#include <QPointer>

#include <chrono>
#include <deque>

class QDBusPendingCallWatcher;

namespace pelvane {

class Scheduler;

// The music players of the session bus, over MPRIS 2. "spotify" is org.mpris.MediaPlayer2.spotify;
// "music" is another player on the bus (never the playerctld proxy): the one that stands for the
// desktop's default application for audio files, else the first by name. A player runs while its
// name has an owner; calls never ask the bus to start a player.
//
// Nothing is asked of the bus until the first query, command or watch; from then on the player
// names are followed through the bus's own announcements.
class MprisMediaPlayers final : public MediaPlayers {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds defaultExchangeTimeout {3};

    struct Environment {
        QStringList dataFolders = DesktopEntryIndex::defaultDataFolders();
        // The desktop file ids of the default applications for a MIME type, best first.
        std::function<QStringList(const QString& mimeType)> defaultApplications;
        std::chrono::milliseconds exchangeTimeout = defaultExchangeTimeout;
    };

    // Without a connected bus there are no players.
    MprisMediaPlayers(
        QDBusConnection connection, Scheduler& scheduler, Environment environment, QObject* parent = nullptr);
    ~MprisMediaPlayers() override;

    bool isRunning(MusicPlayer player) const override;
    std::optional<QString> applicationURL(MusicPlayer player) const override;
    void query(MusicPlayer player, std::function<void(Query)> done) override;
    void send(MusicPlayer player, NowPlayingCommand command, std::function<void()> done) override;
    void seek(MusicPlayer player, const QString& trackID, qint64 position, qint64 offset) override;
    void setVolume(MusicPlayer player, double volume) override;
    void setWatching(bool watching) override;

    // The bus name that stands for the player now; empty when none.
    QString busName(MusicPlayer player) const;

    // A D-Bus value as a plain one: variants unwrapped, dictionaries as maps, string arrays as lists,
    // object paths as text.
    static QVariant plain(const QVariant& value);

private slots:
    void nameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);
    void propertiesChanged(const QDBusMessage& message);
    void seeked(const QDBusMessage& message);

private:
    struct Exchange {
        MusicPlayer player;
        QString interface;
        QString method;
        QVariantList arguments;
        // With the reply, or none when there was no player, no answer in time or an error.
        std::function<void(std::optional<QDBusMessage>)> done;
        QString busName; // when set, this name instead of the player's
    };

    void connectBus();
    void enqueue(Exchange exchange);
    void runNext();
    void finishCurrent(std::optional<QDBusMessage> reply);
    void askDesktopEntry(const QString& name);
    void updatePick();
    std::optional<MusicPlayer> playerOfSender(const QString& sender) const;

    QDBusConnection m_connection;
    Scheduler& m_scheduler;
    Environment m_environment;
    bool m_connected = false;
    bool m_watching = false;

    QMap<QString, QString> m_owners; // MPRIS names to their owners
    QHash<QString, QString> m_desktopEntries; // MPRIS names to their DesktopEntry property
    QString m_musicName;
    bool m_hasSpotify = false;

    std::deque<Exchange> m_queue;
    std::optional<Exchange> m_current;
    QPointer<QDBusPendingCallWatcher> m_watcher;
    ScheduledTask m_timeout;

    mutable DesktopEntryIndex m_index;
};

} // namespace pelvane
