/*
 * Follows the MPRIS players on the session bus and turns queries and commands for two of them,
 * music and Spotify, into D-Bus calls. connectBus fills m_owners with the player names,
 * nameOwnerChanged keeps it current, and updatePick derives from it which name stands for music.
 * Queries, commands and DesktopEntry lookups wait in one queue: runNext keeps at most one in
 * flight, and finishCurrent hands its outcome to the callback and starts the next. The outcome is
 * a reply, or none after an error, a timeout or when nobody owns the name. Players' own signals
 * are heard only while watching and are passed on without values, so a listener has to query for
 * them.
 */
#include "platform/linux/MprisMediaPlayers.h"

#include "core/media/MusicPlayerPick.h"
#include "core/media/PlaybackState.h"
#include "platform/Scheduler.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QUrl>

namespace pelvane {

namespace {

const QString busService = QStringLiteral("org.freedesktop.DBus");
const QString busPath = QStringLiteral("/org/freedesktop/DBus");
const QString playerPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString rootInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// The one type that represents audio files, both for the default application and for the search
// through desktop entries.
const QString audioType = QStringLiteral("audio/mpeg");

// QtDBus's own limit for a call stays far beyond the exchange's: the scheduler ends the wait.
constexpr int transportTimeoutMs = 120'000;

// Desktop file ids tried in this order for Spotify; the same list keeps them from being offered as
// the music application.
const QStringList spotifyEntries {QStringLiteral("spotify.desktop"),
    QStringLiteral("com.spotify.Client.desktop"), QStringLiteral("spotify_spotify.desktop")};

// True for the prefix followed by at least one more character. sizeof counts the terminating zero
// of the array, hence the 1 taken off; the bare prefix is no player.
bool isMprisName(const QString& name)
{
    return name.startsWith(QLatin1String(MusicPlayerPick::namePrefix))
        && name.size() > qsizetype(sizeof(MusicPlayerPick::namePrefix) - 1);
}

} // namespace

// m_index reads m_environment, not the parameter, which has been moved from by then. This relies
// on m_environment being declared before m_index in the class.
MprisMediaPlayers::MprisMediaPlayers(
    QDBusConnection connection, Scheduler& scheduler, Environment environment, QObject* parent)
    : MediaPlayers(parent)
    , m_connection(std::move(connection))
    , m_scheduler(scheduler)
    , m_environment(std::move(environment))
    , m_index(m_environment.dataFolders)
{ }

// The timeout's callback uses this object, so it is cancelled first. Exchanges still waiting or in
// flight end here without their callbacks being run.
MprisMediaPlayers::~MprisMediaPlayers()
{
    m_timeout.cancel();
    delete m_watcher.data();
}

// Unwraps recursively, as a variant may hold another container. An invalid QVariant comes back for
// a structure of another signature, so callers check the type of the result before using it.
QVariant MprisMediaPlayers::plain(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        return plain(value.value<QDBusVariant>().variant());
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    if (value.metaType() != QMetaType::fromType<QDBusArgument>())
        return value;
    const auto argument = value.value<QDBusArgument>();
    const QString signature = argument.currentSignature();
    if (signature == u"a{sv}") {
        QVariantMap map;
        argument >> map;
        // The values of the map may themselves be undecoded, as the Metadata dictionary inside a
        // GetAll reply is; without this pass they would stay QDBusArgument.
        for (auto it = map.begin(); it != map.end(); ++it)
            *it = plain(*it);
        return map;
    }
    if (signature == u"as") {
        QStringList list;
        argument >> list;
        return list;
    }
    // Any other structure is nothing this program reads.
    return {};
}

// Does its work once. While the bus is not connected m_connected stays false, so a later call
// tries again.
void MprisMediaPlayers::connectBus()
{
    if (m_connected || !m_connection.isConnected())
        return;
    m_connected = true;
    // Subscribed before the names are listed, so that a player that appears in between is not
    // missed.
    m_connection.connect(busService, busPath, busService, QStringLiteral("NameOwnerChanged"), this,
        SLOT(nameOwnerChanged(QString, QString, QString)));
    QDBusMessage list
        = QDBusMessage::createMethodCall(busService, busPath, busService, QStringLiteral("ListNames"));
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(list), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QStringList> reply = *call;
        if (reply.isError())
            return;
        QStringList names;
        for (const QString& name : reply.value()) {
            // A name already announced by NameOwnerChanged keeps the owner that signal gave.
            if (isMprisName(name) && !m_owners.contains(name))
                names << name;
        }
        for (const QString& name : names) {
            // The owner is not needed beyond its presence until a signal names it; ask it lazily.
            m_owners.insert(name, QString());
            QDBusMessage owner = QDBusMessage::createMethodCall(
                busService, busPath, busService, QStringLiteral("GetNameOwner"));
            owner << name;
            auto* ownerCall = new QDBusPendingCallWatcher(m_connection.asyncCall(owner), this);
            connect(ownerCall, &QDBusPendingCallWatcher::finished, this,
                [this, name](QDBusPendingCallWatcher* c) {
                    c->deleteLater();
                    const QDBusPendingReply<QString> ownerReply = *c;
                    // The name may have left the bus while the question was under way; writing
                    // regardless would bring it back as a running player.
                    if (!ownerReply.isError() && m_owners.contains(name))
                        m_owners[name] = ownerReply.value();
                });
            if (m_watching)
                askDesktopEntry(name);
        }
        updatePick();
    });
}

void MprisMediaPlayers::nameOwnerChanged(const QString& name, const QString&, const QString& newOwner)
{
    if (!isMprisName(name))
        return;
    // A new owner may be a different program, so what the former one said of itself no longer
    // counts. This happens even when not watching, which lets setWatching trust the entries that
    // remain.
    m_desktopEntries.remove(name);
    if (newOwner.isEmpty()) {
        m_owners.remove(name);
    } else {
        m_owners.insert(name, newOwner);
        if (m_watching)
            askDesktopEntry(name);
    }
    updatePick();
}

// Asks a player which desktop file is its own, so that updatePick can match it with the default
// applications. After a failure nothing is stored, and the next start of watching asks again.
void MprisMediaPlayers::askDesktopEntry(const QString& name)
{
    // Neither name can stand for music, so their entries would not be used.
    if (name == QLatin1String(MusicPlayerPick::spotifyName)
        || name == QLatin1String(MusicPlayerPick::proxyName))
        return;
    // The exchange carries its own bus name, which overrides the player given here: candidates
    // that are not the current pick have to be asked as well.
    Exchange exchange {MusicPlayer::music, propertiesInterface, QStringLiteral("Get"),
        {rootInterface, QStringLiteral("DesktopEntry")},
        [this, name](std::optional<QDBusMessage> reply) {
            if (!reply || reply->arguments().isEmpty() || !m_owners.contains(name))
                return;
            const QVariant value = plain(reply->arguments().first());
            if (value.typeId() != QMetaType::QString)
                return;
            m_desktopEntries.insert(name, value.toString());
            updatePick();
        },
        name};
    enqueue(std::move(exchange));
}

// Works out both players anew from m_owners and m_desktopEntries; to be called after a change to
// either. A name whose entry is not known yet takes part with an empty one, so the pick may change
// once the answer arrives.
void MprisMediaPlayers::updatePick()
{
    QList<MusicPlayerPick::Candidate> candidates;
    for (auto it = m_owners.cbegin(); it != m_owners.cend(); ++it)
        candidates << MusicPlayerPick::Candidate {it.key(), m_desktopEntries.value(it.key())};
    const QStringList defaults
        = m_environment.defaultApplications ? m_environment.defaultApplications(audioType) : QStringList();
    const QString music = MusicPlayerPick::music(candidates, defaults).value_or(QString());
    const bool spotify = m_owners.contains(QLatin1String(MusicPlayerPick::spotifyName));
    // Most bus changes leave the pick as it was; playersChanged is for real changes only.
    if (music == m_musicName && spotify == m_hasSpotify)
        return;
    m_musicName = music;
    m_hasSpotify = spotify;
    emit playersChanged();
}

QString MprisMediaPlayers::busName(MusicPlayer player) const
{
    if (player == MusicPlayer::spotify)
        return m_hasSpotify ? QString::fromLatin1(MusicPlayerPick::spotifyName) : QString();
    return m_musicName;
}

bool MprisMediaPlayers::isRunning(MusicPlayer player) const
{
    // The first call starts following the bus, whose name list arrives later. Until then the
    // answer is false even if a player runs; playersChanged tells when that changes.
    const_cast<MprisMediaPlayers*>(this)->connectBus();
    return !busName(player).isEmpty();
}

// Looks at installed applications, not at the bus, so it also answers when no player runs. For
// music the default applications come first, in their order, then the first launchable entry that
// handles the audio type.
std::optional<QString> MprisMediaPlayers::applicationURL(MusicPlayer player) const
{
    const QList<DesktopEntry>& entries = m_index.entries();
    const auto byId = [&](const QString& id) -> const DesktopEntry* {
        for (const DesktopEntry& entry : entries) {
            if (entry.id == id && entry.isLaunchable())
                return &entry;
        }
        return nullptr;
    };
    const auto url = [](const DesktopEntry& entry) { return QUrl::fromLocalFile(entry.path).toString(); };
    if (player == MusicPlayer::spotify) {
        for (const QString& id : spotifyEntries) {
            if (const DesktopEntry* entry = byId(id))
                return url(*entry);
        }
        return std::nullopt;
    }
    if (m_environment.defaultApplications) {
        for (const QString& id : m_environment.defaultApplications(audioType)) {
            if (spotifyEntries.contains(id))
                continue;
            if (const DesktopEntry* entry = byId(id))
                return url(*entry);
        }
    }
    for (const DesktopEntry& entry : entries) {
        if (entry.isLaunchable() && !spotifyEntries.contains(entry.id) && entry.mimeTypes.contains(audioType))
            return url(entry);
    }
    return std::nullopt;
}

// Runs done exactly once unless this object is destroyed first, and possibly before query returns:
// with no player the queue answers at once. done must not be empty.
void MprisMediaPlayers::query(MusicPlayer player, std::function<void(Query)> done)
{
    enqueue({player, propertiesInterface, QStringLiteral("GetAll"), {playerInterface},
        [done = std::move(done)](std::optional<QDBusMessage> reply) {
            if (!reply || reply->arguments().isEmpty()) {
                done(std::unexpected(Failure::failed));
                return;
            }
            const QVariant properties = plain(reply->arguments().first());
            if (properties.typeId() != QMetaType::QVariantMap) {
                done(std::unexpected(Failure::failed));
                return;
            }
            done(properties.toMap());
        },
        {}});
}

// done means the exchange is over, not that the command worked: it also runs after an error, a
// timeout or without a player.
void MprisMediaPlayers::send(MusicPlayer player, NowPlayingCommand command, std::function<void()> done)
{
    QString method;
    switch (command) {
    case NowPlayingCommand::playPause:
        method = QStringLiteral("PlayPause");
        break;
    case NowPlayingCommand::next:
        method = QStringLiteral("Next");
        break;
    case NowPlayingCommand::previous:
        method = QStringLiteral("Previous");
        break;
    }
    enqueue({player, playerInterface, method, {},
        [done = std::move(done)](std::optional<QDBusMessage>) {
            if (done)
                done();
        },
        {}});
}

// Takes the target both ways: position is absolute for SetPosition, offset is relative for Seek.
// SetPosition needs the track's object path, so Seek serves when there is none.
void MprisMediaPlayers::seek(MusicPlayer player, const QString& trackID, qint64 position, qint64 offset)
{
    // QDBusObjectPath clears a malformed path, so the comparison fails for it. "/track/1" passes;
    // "spotify:track:1" has no leading slash and "/track 1" has a space, so both lead to Seek.
    const bool hasPath = trackID.startsWith(u'/') && trackID != QLatin1String(noTrackPath)
        && QDBusObjectPath(trackID).path() == trackID;
    if (hasPath) {
        enqueue({player, playerInterface, QStringLiteral("SetPosition"),
            {QVariant::fromValue(QDBusObjectPath(trackID)), QVariant::fromValue(position)},
            [](std::optional<QDBusMessage>) {}, {}});
    } else {
        enqueue({player, playerInterface, QStringLiteral("Seek"), {QVariant::fromValue(offset)},
            [](std::optional<QDBusMessage>) {}, {}});
    }
}

void MprisMediaPlayers::setVolume(MusicPlayer player, double volume)
{
    // Set expects its value as a variant. The QDBusVariant wrapper makes the signature "ssv"; a
    // bare double would give "ssd".
    enqueue({player, propertiesInterface, QStringLiteral("Set"),
        {playerInterface, QStringLiteral("Volume"), QVariant::fromValue(QDBusVariant(volume))},
        [](std::optional<QDBusMessage>) {}, {}});
}

void MprisMediaPlayers::setWatching(bool watching)
{
    connectBus();
    // Without a bus m_watching is left unchanged, so the same call can take effect later.
    if (watching == m_watching || !m_connection.isConnected())
        return;
    m_watching = watching;
    const QString changed = QStringLiteral("PropertiesChanged");
    const QString seekedName = QStringLiteral("Seeked");
    if (watching) {
        // The empty service name accepts the signal from any sender; playerOfSender then picks out
        // the two players. The disconnect below has to repeat the same arguments to match.
        m_connection.connect(
            QString(), playerPath, propertiesInterface, changed, this, SLOT(propertiesChanged(QDBusMessage)));
        m_connection.connect(
            QString(), playerPath, playerInterface, seekedName, this, SLOT(seeked(QDBusMessage)));
        for (auto it = m_owners.cbegin(); it != m_owners.cend(); ++it) {
            if (!m_desktopEntries.contains(it.key()))
                askDesktopEntry(it.key());
        }
    } else {
        m_connection.disconnect(
            QString(), playerPath, propertiesInterface, changed, this, SLOT(propertiesChanged(QDBusMessage)));
        m_connection.disconnect(
            QString(), playerPath, playerInterface, seekedName, this, SLOT(seeked(QDBusMessage)));
    }
}

// Signals carry the sender's unique name, such as ":1.42", so it is compared with the recorded
// owner. Until GetNameOwner has answered, that owner is empty and such a sender is not recognised.
std::optional<MusicPlayer> MprisMediaPlayers::playerOfSender(const QString& sender) const
{
    for (const MusicPlayer player : allMusicPlayers) {
        const QString name = busName(player);
        if (!name.isEmpty() && (m_owners.value(name) == sender || name == sender))
            return player;
    }
    return std::nullopt;
}

void MprisMediaPlayers::propertiesChanged(const QDBusMessage& message)
{
    const QVariantList arguments = message.arguments();
    // The arguments are the interface, the changed values and the invalidated names; only the
    // first two are needed. Changes of other interfaces on the same object are ignored.
    if (arguments.size() < 2 || arguments.at(0).toString() != playerInterface)
        return;
    const auto player = playerOfSender(message.service());
    if (!player)
        return;
    const QVariant changed = plain(arguments.at(1));
    const QVariant status = changed.toMap().value(QStringLiteral("PlaybackStatus"));
    // Only an explicit "Stopped" counts as a stop. A change without a status, of the volume for
    // instance, is reported as playbackChanged.
    if (status.typeId() == QMetaType::QString && status.toString() == u"Stopped")
        emit playbackStopped(*player);
    else
        emit playbackChanged(*player);
}

void MprisMediaPlayers::seeked(const QDBusMessage& message)
{
    if (const auto player = playerOfSender(message.service()))
        emit playbackChanged(*player);
}

// May be called from within a callback: finishCurrent and runNext take the finished exchange out
// before running it.
void MprisMediaPlayers::enqueue(Exchange exchange)
{
    connectBus();
    m_queue.push_back(std::move(exchange));
    if (!m_current)
        runNext();
}

void MprisMediaPlayers::runNext()
{
    while (!m_current && !m_queue.empty()) {
        Exchange exchange = std::move(m_queue.front());
        m_queue.pop_front();
        // The name is looked up when the exchange is sent, not when it was queued, so a command
        // goes to the player picked at that moment.
        const QString name = exchange.busName.isEmpty() ? busName(exchange.player) : exchange.busName;
        if (name.isEmpty() || !m_owners.contains(name) || !m_connection.isConnected()) {
            // No player: nothing is sent.
            if (exchange.done)
                exchange.done(std::nullopt);
            // The loop goes on to the next exchange, as no reply will come to start it.
            continue;
        }
        QDBusMessage call
            = QDBusMessage::createMethodCall(name, playerPath, exchange.interface, exchange.method);
        call.setArguments(exchange.arguments);
        call.setAutoStartService(false);
        m_current = std::move(exchange);
        auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call, transportTimeoutMs), this);
        m_watcher = watcher;
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            // Only the watcher of the current exchange may finish it; a late one would end its
            // successor with the wrong reply.
            if (call != m_watcher)
                return;
            m_watcher = nullptr;
            const QDBusMessage reply = call->reply();
            finishCurrent(reply.type() == QDBusMessage::ReplyMessage ? std::optional(reply) : std::nullopt);
        });
        m_timeout = m_scheduler.after(m_environment.exchangeTimeout, [this] {
            // The player did not answer in time; its reply, should it still come, is dropped.
            if (m_watcher) {
                m_watcher->deleteLater();
                m_watcher = nullptr;
            }
            finishCurrent(std::nullopt);
        });
    }
}

void MprisMediaPlayers::finishCurrent(std::optional<QDBusMessage> reply)
{
    // An old timeout must not reach the next exchange. With a limit of 3 s and a reply after 1 s,
    // it would end an exchange sent right then after only 2 s.
    m_timeout.cancel();
    if (!m_current)
        return;
    Exchange exchange = std::move(*m_current);
    // Cleared before the callback, which may enqueue again: that call then starts the front of the
    // queue itself, and the runNext below finds an exchange in flight and does nothing.
    m_current.reset();
    if (exchange.done)
        exchange.done(std::move(reply));
    runNext();
}

} // namespace pelvane
