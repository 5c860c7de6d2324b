/*
 * Polls the two players while a view looks, keeps the latest state of each and announces changes.
 * start() and stop() count the viewers; the first one begins a pass, which asks Music, then
 * Spotify, then plans the next pass, so passes do not overlap. Play/pause, seeking and volume
 * change the kept state before the player answers, so the views respond at once. Covers are
 * decoded on one worker thread and handed back to this object's thread, where the caches live.
 */
#include "widgets/media/NowPlayingService.h"

#include "core/Texts.h"
#include "core/files/SmallFile.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/MediaPlayers.h"
#include "platform/Scheduler.h"
#include "platform/Workspace.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPointer>
#include <QThreadPool>

namespace pelvane {

namespace {

// A QPointer, so shared() gives null once the service is destroyed.
QPointer<NowPlayingService> sharedService;

// The image in `bytes`, at most `side` pixels a side; a null image when it cannot be decoded
// within the reader's limits.
QImage decodeImage(const QByteArray& bytes, int side)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // Known before decoding, so a large picture can be scaled while it is read: with a side of
    // 500, 2000 by 1000 becomes 500 by 250. expandedTo() keeps a very thin one, such as 4000 by 1,
    // from shrinking to a height of 0.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > side || size.height() > side))
        reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    // For formats whose size the reader could not tell beforehand.
    if (!image.isNull() && (image.width() > side || image.height() > side))
        image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace

NowPlayingService* NowPlayingService::shared()
{
    return sharedService;
}

void NowPlayingService::setShared(NowPlayingService* service)
{
    sharedService = service;
}

NowPlayingService::NowPlayingService(Services services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_decoders(std::make_unique<QThreadPool>())
{
    // One thread, so covers are decoded one after another and at most one full picture is being
    // worked on.
    m_decoders->setMaxThreadCount(1);
    connect(&m_services.players, &MediaPlayers::playersChanged, this, &NowPlayingService::playersChanged);
    // Ignored while nobody looks: the next start() asks the players again.
    connect(&m_services.players, &MediaPlayers::playbackStopped, this, [this](MusicPlayer player) {
        if (m_polling)
            setState(player, std::nullopt);
    });
    connect(&m_services.players, &MediaPlayers::playbackChanged, this, [this](MusicPlayer) {
        if (m_polling)
            refreshAll();
    });
}

NowPlayingService::~NowPlayingService()
{
    // The jobs capture a plain `this`, so they must end while the members still exist. Results
    // they have queued are discarded by Qt along with this object.
    m_decoders->waitForDone();
}

void NowPlayingService::start()
{
    // Later viewers are just counted; they share the polling that the first one began.
    ++m_viewers;
    if (m_polling)
        return;
    m_polling = true;
    m_services.players.setWatching(true);
    refreshAll();
}

void NowPlayingService::stop()
{
    // An unpaired stop() leaves the count at 0, so the next start() still counts as one viewer.
    m_viewers = std::max(0, m_viewers - 1);
    if (m_viewers > 0 || !m_polling)
        return;
    // A pass under way runs on; passEnded() then finds this false and sets no timer.
    m_polling = false;
    m_next.cancel();
    m_services.players.setWatching(false);
}

std::optional<PlaybackState> NowPlayingService::state(MusicPlayer player) const
{
    const auto found = m_states.find(player);
    return found == m_states.end() ? std::nullopt : std::optional(found->second);
}

std::optional<PlaybackState> NowPlayingService::state(NowPlayingSource source) const
{
    switch (source) {
    case NowPlayingSource::music:
        return state(MusicPlayer::music);
    case NowPlayingSource::spotify:
        return state(MusicPlayer::spotify);
    case NowPlayingSource::automatic:
        break;
    }
    // Automatic prefers a player that is playing now; if both are, the first in the map's order
    // wins.
    for (const auto& [player, entry] : m_states) {
        if (entry.isPlaying)
            return entry;
    }
    // With none playing, the one last seen playing stays: if Spotify was paused after playing, it
    // is kept over a Music paused earlier. It counts only while it still has a state.
    if (m_lastActive) {
        if (auto last = state(*m_lastActive))
            return last;
    }
    if (m_states.empty())
        return std::nullopt;
    return m_states.begin()->second;
}

QDateTime NowPlayingService::now() const
{
    return m_services.clock.now();
}

bool NowPlayingService::isInstalled(MusicPlayer player) const
{
    return m_services.players.applicationURL(player).has_value();
}

bool NowPlayingService::isRunning(MusicPlayer player) const
{
    return m_services.players.isRunning(player);
}

void NowPlayingService::refreshAll()
{
    // Calls during a pass leave a mark, however many there are, and passEnded() answers them with
    // one more pass.
    if (m_isRefreshing) {
        m_needsRefresh = true;
        return;
    }
    m_isRefreshing = true;
    m_next.cancel();
    pass();
}

void NowPlayingService::pass()
{
    // Cleared at the start, so a request that arrives during this pass is kept for the next one.
    // The answers may come after the service is gone, hence the guarded pointer in both callbacks.
    m_needsRefresh = false;
    QPointer<NowPlayingService> self(this);
    refresh(MusicPlayer::music, [self] {
        if (!self)
            return;
        self->refresh(MusicPlayer::spotify, [self] {
            if (self)
                self->passEnded();
        });
    });
}

void NowPlayingService::passEnded()
{
    // m_isRefreshing stays set across the repeated pass, so no second chain can start beside it.
    if (m_needsRefresh) {
        pass();
        return;
    }
    m_isRefreshing = false;
    // Positions are not announced, so the players are asked again while a view looks; with no
    // player on the bus there is nothing to ask until one appears.
    const bool anyPlayer
        = std::ranges::any_of(allMusicPlayers, [this](MusicPlayer p) { return isRunning(p); });
    if (m_polling && anyPlayer)
        m_next = m_services.scheduler.after(pollInterval, [this] { refreshAll(); });
}

// While the service lives, each path must call `done` once: the pass goes on from there, and a
// missed call would leave m_isRefreshing set and block later refreshes.
void NowPlayingService::refresh(MusicPlayer player, std::function<void()> done)
{
    if (!isRunning(player)) {
        setState(player, std::nullopt);
        done();
        return;
    }
    QPointer<NowPlayingService> self(this);
    m_services.players.query(player, [self, player, done = std::move(done)](MediaPlayers::Query result) {
        if (!self)
            return;
        // The player may have quit between question and answer; its late reply must not bring the
        // state back.
        if (!self->isRunning(player)) {
            self->setState(player, std::nullopt);
        } else if (!result) {
            // Announced here because setState() emits nothing when the state was already missing,
            // and the views must still learn of the refusal. It is reported once, until an answer
            // removes it.
            if (result.error() == MediaPlayers::Failure::denied && !self->m_denied.contains(player)) {
                self->m_denied.insert(player);
                emit self->changed();
            }
            self->setState(player, std::nullopt);
        } else {
            if (self->m_denied.remove(player))
                emit self->changed();
            // An answer that cannot be parsed gives no state, and setState() then clears the
            // former one.
            auto parsed = parsePlayerProperties(player, *result, self->m_services.clock.now());
            if (parsed && parsed->isPlaying)
                self->m_lastActive = player;
            self->setState(player, parsed);
            if (parsed)
                self->loadArtwork(*parsed);
        }
        done();
    });
}

// Emits only when the kept state really changes; clearing a missing state or storing an equal one
// is silent.
void NowPlayingService::setState(MusicPlayer player, std::optional<PlaybackState> state)
{
    const auto found = m_states.find(player);
    if (!state) {
        if (found == m_states.end())
            return;
        m_states.erase(found);
    } else {
        if (found != m_states.end() && found->second == *state)
            return;
        m_states.insert_or_assign(player, std::move(*state));
    }
    emit changed();
}

void NowPlayingService::playersChanged()
{
    // Collected over both players, so two that quit together cause one signal. This part also runs
    // while nobody looks, so a player that has quit leaves no state behind.
    bool removed = false;
    for (const MusicPlayer player : allMusicPlayers) {
        if (!isRunning(player) && m_states.erase(player) > 0)
            removed = true;
    }
    if (removed)
        emit changed();
    // The player that stands for one of the two may be another one now: ask at once.
    if (m_polling && std::ranges::any_of(allMusicPlayers, [this](MusicPlayer p) { return isRunning(p); }))
        refreshAll();
}

void NowPlayingService::send(NowPlayingCommand command, MusicPlayer player)
{
    if (!isRunning(player))
        return;
    // The expected result is shown at once; the refresh after the command replaces it with what
    // the player reports.
    if (command == NowPlayingCommand::playPause) {
        if (const auto found = m_states.find(player); found != m_states.end()) {
            found->second.isPlaying = !found->second.isPlaying;
            emit changed();
        }
    }
    QPointer<NowPlayingService> self(this);
    m_services.players.send(player, command, [self] {
        if (self)
            self->refreshAll();
    });
}

void NowPlayingService::seek(double seconds, MusicPlayer player)
{
    const auto found = m_states.find(player);
    if (!isRunning(player) || found == m_states.end())
        return;
    PlaybackState& entry = found->second;
    double target = seconds > 0 ? seconds : 0; // NaN counts as 0
    // A length of 0 is unknown and sets no upper bound.
    if (entry.duration > 0 && entry.duration < target)
        target = entry.duration;
    const QDateTime now = m_services.clock.now();
    // Worked out before the entry is overwritten, since it needs the old position: from second 30
    // to second 90 the offset is worth +60 seconds. The player gets both the target and the
    // offset.
    const qint64 offset = seekMicroseconds(target) - seekMicroseconds(entry.elapsed(now));
    entry.position = target;
    // Stamped together with the position, so elapsed time counts on from the target.
    entry.updatedAt = now;
    emit changed();
    m_services.players.seek(player, entry.trackID, seekMicroseconds(target), offset);
}

void NowPlayingService::setVolume(int volume, MusicPlayer player)
{
    if (!isRunning(player))
        return;
    const int clamped = std::clamp(volume, 0, 100);
    const auto found = m_states.find(player);
    if (found != m_states.end()) {
        // An unchanged volume sends nothing. Without a kept state there is nothing to compare, and
        // the volume is sent as it is.
        if (found->second.volume == clamped)
            return;
        found->second.volume = clamped;
        emit changed();
    }
    m_services.players.setVolume(player, clamped / 100.0);
}

void NowPlayingService::open(MusicPlayer player)
{
    const auto url = m_services.players.applicationURL(player);
    if (url && m_services.workspace)
        m_services.workspace->openApplication(*url);
}

void NowPlayingService::loadArtwork(const PlaybackState& state)
{
    if (!state.artworkURL)
        return;
    const QString key = state.artworkKey();
    // Each poll comes through here, so a cover that is cached or on its way is not asked for
    // again. A failed one is in neither set, and the next answer from the player tries it anew.
    if (m_artworks.contains(key) || m_artworkRequests.contains(key))
        return;
    const QUrl& url = *state.artworkURL;
    // A file address may name a host; one other than this machine is not read as a local path.
    if (url.scheme() == u"file" && url.isLocalFile()
        && (url.host().isEmpty() || url.host() == u"localhost")) {
        m_artworkRequests.insert(key);
        readArtworkFile(key, url.toLocalFile());
        return;
    }
    if (!HttpClient::isFetchable(url) || !m_services.http)
        return;
    m_artworkRequests.insert(key);
    HttpRequest request {url, {}, std::chrono::seconds(10), maximumArtworkBytes};
    m_services.http->get(request, this, [this, key](HttpClient::Result result) {
        // Any status from 200 to 299 will do, but a body cut off at the size limit is no whole
        // picture and is dropped.
        if (!result || !result->status || *result->status < 200 || *result->status > 299
            || result->truncated) {
            m_artworkRequests.remove(key);
            return;
        }
        decodeArtwork(key, std::move(result->body));
    });
}

void NowPlayingService::readArtworkFile(const QString& key, const QString& path)
{
    // Reading happens on the worker too, so a slow disk does not hold up the interface.
    m_decoders->start([this, key, path] {
        QImage image;
        if (const auto file = SmallFile::read(path, maximumArtworkBytes))
            image = decodeImage(file->bytes, maximumArtworkSide);
        QMetaObject::invokeMethod(
            this, [this, key, image = std::move(image)]() mutable { artworkDone(key, std::move(image)); },
            Qt::QueuedConnection);
    });
}

void NowPlayingService::decodeArtwork(const QString& key, QByteArray bytes)
{
    m_decoders->start([this, key, bytes = std::move(bytes)] {
        QImage image = decodeImage(bytes, maximumArtworkSide);
        // Queued to this object's thread, because the caches and the request set have no lock.
        QMetaObject::invokeMethod(
            this, [this, key, image = std::move(image)]() mutable { artworkDone(key, std::move(image)); },
            Qt::QueuedConnection);
    });
}

void NowPlayingService::artworkDone(const QString& key, QImage image)
{
    // Removed for a failed picture as well, or its key would block later attempts.
    m_artworkRequests.remove(key);
    if (image.isNull())
        return;
    m_artworks.insert(key, std::move(image));
    m_artworkOrder << key;
    // The cover stored first goes first. A key stands in the order once, as loadArtwork() skips
    // keys already cached or requested.
    while (m_artworkOrder.size() > maximumArtworks)
        m_artworks.remove(m_artworkOrder.takeFirst());
    emit changed();
}

QString NowPlayingService::idleTitle(bool denied)
{
    return denied ? Text::localized("No Access") : Text::localized("Not Playing");
}

QString NowPlayingService::idleSubtitle(bool denied)
{
    // Any player that speaks MPRIS, as most Linux music players do; none asks for a permission.
    return denied ? Text::localized("The player refused to be controlled")
                  : Text::localized("Start a music player");
}

} // namespace pelvane
