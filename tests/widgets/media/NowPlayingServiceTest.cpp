/*
 * Drives NowPlayingService on hand-moved time against scripted players, checking when it asks a
 * player, what it keeps from the answers and what it sends back. A test sets which players run,
 * starts the service as a viewer, answers the waiting queries and compares the log of calls, in
 * which order counts. The cover tests add an HTTP client and a loopback server, so their downloads
 * and decoding take real time and are waited for, while polls still follow the manual clock. A
 * pass must be answered before time is advanced, because the next one is due 2 s after its end.
 */
#include "widgets/media/NowPlayingService.h"

#include "support/FakeMediaPlayers.h"
#include "support/FakeWorkspace.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualScheduler.h"
#include "support/Patience.h"
#include "support/QtPrinters.h"

#include "platform/linux/QtHttpClient.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>

using namespace pelvane;
using namespace std::chrono_literals;

namespace {

using Properties = FakeMediaPlayers;

class NowPlayingServiceTest : public ::testing::Test {
protected:
    // The declaration order matters: the scheduler is built on the clock and the service on
    // everything above it, and destruction runs the other way round, so the service goes first.
    ManualClock clock;
    ManualScheduler scheduler {clock};
    FakeMediaPlayers players;
    FakeWorkspace workspace;
    // The fourth entry is the HTTP client, which is null here, so these tests exercise polling and
    // commands without web covers.
    NowPlayingService service {{players, clock, scheduler, nullptr, &workspace}};

    // Only changes the flag that the fake reports. The service is not told until a test emits
    // playersChanged or a pass or command looks at the flag.
    void run(MusicPlayer player, bool on = true) { players.running[player] = on; }
    // Answers the queries of one pass: music, then spotify, each with its properties or a failure.
    void answerPass(std::optional<QVariantMap> music, std::optional<QVariantMap> spotify)
    {
        // The order of this list is the order in which the service must ask. Swapping the entries
        // would make the nextQueried check fail whenever both players run.
        for (const auto& [player, answer] :
            {std::pair {MusicPlayer::music, music}, {MusicPlayer::spotify, spotify}}) {
            // A player that does not run gets no query, so its argument is ignored. An empty
            // argument therefore means a failed query only for a running player.
            if (!players.isRunning(player))
                continue;
            // A failed ASSERT leaves only this helper, and the test that called it goes on. Its
            // later log checks may then fail as a consequence.
            ASSERT_FALSE(players.pendingQueries.empty());
            ASSERT_EQ(players.nextQueried(), player);
            players.answer(answer ? MediaPlayers::Query(*answer)
                                  : MediaPlayers::Query(std::unexpected(MediaPlayers::Failure::failed)));
        }
    }
};

} // namespace

TEST_F(NowPlayingServiceTest, PollsOnlyWhileAViewLooksAndAPlayerRuns)
{
    run(MusicPlayer::spotify);
    service.start();
    // Viewers are counted, so two starts need two stops. The second start adds no query of its
    // own, as the log still holds a single entry.
    service.start();
    EXPECT_TRUE(players.watching);
    EXPECT_EQ(players.log, QStringList {"query spotify"}) << "the first pass goes at once";
    answerPass({}, Properties::properties("Paused", "Song"));
    // The pass ended with the answer just given, at the same manual instant, so the next is due at
    // exactly 2000 ms: nothing at 1999, one query at 2000.
    scheduler.advance(1999ms);
    EXPECT_EQ(players.log.size(), 1);
    scheduler.advance(1ms);
    EXPECT_EQ(players.log.size(), 2) << "2 s after the end of the pass";
    service.stop();
    answerPass({}, Properties::properties("Paused", "Song"));
    scheduler.advance(2s);
    EXPECT_EQ(players.log.size(), 3) << "one viewer is left";
    answerPass({}, Properties::properties("Paused", "Song"));
    service.stop();
    // One stop more than there were starts: the count stays at 0 and does not go negative, which
    // would swallow the next start.
    service.stop();
    EXPECT_EQ(service.viewers(), 0);
    EXPECT_FALSE(players.watching);
    scheduler.advance(1min);
    EXPECT_EQ(players.log.size(), 3) << "no viewer: no calls";
    EXPECT_TRUE(service.state(MusicPlayer::spotify)) << "states stay";
}

TEST_F(NowPlayingServiceTest, WithoutAPlayerNothingIsAskedUntilOneAppears)
{
    service.start();
    EXPECT_TRUE(players.log.isEmpty());
    scheduler.advance(1min);
    EXPECT_TRUE(players.log.isEmpty());
    // With no player running, not even a poll timer is left. The playersChanged signal is what
    // wakes the service again, so a player's start must be announced.
    EXPECT_EQ(scheduler.pendingCount(), 0) << "nothing waits at rest";
    run(MusicPlayer::music);
    emit players.playersChanged();
    EXPECT_EQ(players.log, QStringList {"query music"}) << "a player appearing is asked at once";
}

TEST_F(NowPlayingServiceTest, ChangesDuringAPassCauseOneMorePassMusicFirst)
{
    run(MusicPlayer::music);
    run(MusicPlayer::spotify);
    service.start();
    // Players are asked one after the other: spotify's query goes out only once music has
    // answered.
    ASSERT_EQ(players.pendingQueries.size(), 1u);
    emit players.playbackChanged(MusicPlayer::spotify);
    emit players.playbackChanged(MusicPlayer::music);
    // Three signals arrive while music's query is open. They are merged into one further pass,
    // giving 2 + 2 = 4 queries in all, and that pass again starts with music although spotify
    // changed first.
    emit players.playbackChanged(MusicPlayer::spotify);
    answerPass(Properties::properties("Paused", "A"), Properties::properties("Playing", "B"));
    EXPECT_EQ(players.log, (QStringList {"query music", "query spotify", "query music"}));
    answerPass(Properties::properties("Paused", "A"), Properties::properties("Playing", "B"));
    EXPECT_EQ(players.log.size(), 4);
    EXPECT_TRUE(players.pendingQueries.empty()) << "exactly one further pass";
}

TEST_F(NowPlayingServiceTest, StoppedAndVanishedPlayersLoseTheirEntryWithoutACall)
{
    run(MusicPlayer::music);
    run(MusicPlayer::spotify);
    service.start();
    answerPass(Properties::properties("Paused", "A"), Properties::properties("Playing", "B"));
    ASSERT_TRUE(service.state(MusicPlayer::music) && service.state(MusicPlayer::spotify));
    const qsizetype calls = players.log.size();
    // The signal alone is enough to drop the entry. The fake still reports spotify as running
    // here, and the unchanged log shows that the service does not ask to confirm.
    emit players.playbackStopped(MusicPlayer::spotify);
    EXPECT_FALSE(service.state(MusicPlayer::spotify));
    EXPECT_EQ(players.log.size(), calls);
    run(MusicPlayer::spotify, false);
    run(MusicPlayer::music, false);
    emit players.playersChanged();
    EXPECT_FALSE(service.state(MusicPlayer::music));

    // A player that goes away while it is asked loses its entry too.
    run(MusicPlayer::music);
    emit players.playersChanged();
    ASSERT_EQ(players.nextQueried(), MusicPlayer::music);
    // The player quits between query and answer. The service has to look at the running state
    // again when the answer arrives, or this late "Playing" would bring back an entry for a player
    // that is gone.
    run(MusicPlayer::music, false);
    players.answer(Properties::properties("Playing", "A"));
    EXPECT_FALSE(service.state(MusicPlayer::music));
}

TEST_F(NowPlayingServiceTest, FailuresClearTheEntryAndDeniedMarksComeAndGo)
{
    run(MusicPlayer::music);
    service.start();
    answerPass(Properties::properties("Playing", "A"), {});
    ASSERT_TRUE(service.state(MusicPlayer::music));
    // Each answer below ends a pass, so another 2 s brings exactly one new query for the next
    // answer to meet.
    scheduler.advance(2s);
    players.answer(std::unexpected(MediaPlayers::Failure::denied));
    EXPECT_FALSE(service.state(MusicPlayer::music));
    EXPECT_TRUE(service.deniedPlayers().contains(MusicPlayer::music));
    scheduler.advance(2s);
    // Three outcomes are told apart: denied clears the entry and sets the mark, failed clears the
    // entry but keeps the mark, and only a good answer removes the mark.
    players.answer(std::unexpected(MediaPlayers::Failure::failed));
    EXPECT_TRUE(service.deniedPlayers().contains(MusicPlayer::music)) << "other failures leave the mark";
    scheduler.advance(2s);
    players.answer(Properties::properties("Paused", "A"));
    EXPECT_TRUE(service.deniedPlayers().isEmpty());
    EXPECT_TRUE(service.state(MusicPlayer::music));
}

TEST_F(NowPlayingServiceTest, AutomaticPrefersThePlayingThenTheLastActivePlayer)
{
    run(MusicPlayer::music);
    run(MusicPlayer::spotify);
    service.start();
    answerPass(Properties::properties("Paused", "M"), Properties::properties("Playing", "S"));
    EXPECT_EQ(service.state(NowPlayingSource::automatic)->title, "S");
    scheduler.advance(2s);
    // This pass makes music the last player seen playing. In the next one both are paused, and
    // automatic then falls back to music, so "M" is shown rather than spotify's "S" from the first
    // pass.
    answerPass(Properties::properties("Playing", "M"), Properties::properties("Paused", "S"));
    scheduler.advance(2s);
    answerPass(Properties::properties("Paused", "M"), Properties::properties("Paused", "S"));
    EXPECT_EQ(service.lastActive(), MusicPlayer::music);
    EXPECT_EQ(service.state(NowPlayingSource::automatic)->title, "M");
    // A source that names a player bypasses the choice and yields that player's own state, even
    // while automatic shows the other one.
    EXPECT_EQ(service.state(NowPlayingSource::spotify)->title, "S");
}

TEST_F(NowPlayingServiceTest, CommandsChangeTheStoredStateAtOnce)
{
    run(MusicPlayer::music);
    service.start();
    answerPass(Properties::properties("Playing", "A", 200, 10, 0.4), {});
    // With the only viewer gone no poll is due, so the query seen after finishCommands can come
    // only from the command.
    service.stop();

    service.send(NowPlayingCommand::playPause, MusicPlayer::music);
    EXPECT_FALSE(service.state(MusicPlayer::music)->isPlaying) << "before the player answers";
    EXPECT_EQ(players.log.last(), "send music playPause");
    players.finishCommands();
    EXPECT_EQ(players.log.last(), "query music") << "a pass follows the command, also when idle";
    answerPass(Properties::properties("Playing", "A", 200, 10, 0.4), {});

    // Moves the clock without running the scheduler, so a fresh updatedAt can be told from the
    // time of the last answer.
    clock.advance(1s);
    // Targets are held within 0 and the track length of 200 s: 500 becomes 200 s, -5 becomes 0,
    // and 120 passes unchanged. NaN has to be caught as well, since it compares false with both
    // bounds, and it becomes 0.
    const struct {
        double seconds;
        qint64 micros;
    } seeks[] = {{500, 200'000'000}, {-5, 0}, {std::nan(""), 0}, {120, 120'000'000}};
    for (const auto& s : seeks) {
        SCOPED_TRACE(s.seconds);
        service.seek(s.seconds, MusicPlayer::music);
        EXPECT_EQ(service.state(MusicPlayer::music)->position, double(s.micros) / 1e6);
        EXPECT_EQ(service.state(MusicPlayer::music)->updatedAt, clock.now());
        // The log line goes on with the distance from the current position, which this prefix
        // leaves out. The stream test below checks it.
        EXPECT_TRUE(players.log.last().startsWith(QStringLiteral("seek music /t/1 %1 ").arg(s.micros)))
            << players.log.last().toStdString();
    }

    // Volume is a percentage held to at most 100 in the state and a fraction for the player: 120
    // is stored as 100 and sent as 1.
    service.setVolume(120, MusicPlayer::music);
    EXPECT_EQ(players.log.last(), "volume music 1");
    EXPECT_EQ(service.state(MusicPlayer::music)->volume, 100);
    const qsizetype calls = players.log.size();
    service.setVolume(100, MusicPlayer::music);
    EXPECT_EQ(players.log.size(), calls) << "the same volume is not sent again";

    run(MusicPlayer::spotify);
    // Spotify runs but has not been asked yet, so there is no track or position to seek in.
    service.seek(30, MusicPlayer::spotify);
    EXPECT_EQ(players.log.size(), calls) << "no state: no seek";
    // Without a stored state there is nothing to compare the volume with, so both equal calls are
    // sent, each as 40 / 100 = 0.4.
    service.setVolume(40, MusicPlayer::spotify);
    service.setVolume(40, MusicPlayer::spotify);
    EXPECT_EQ(players.log.mid(calls), (QStringList {"volume spotify 0.4", "volume spotify 0.4"}));

    run(MusicPlayer::spotify, false);
    service.send(NowPlayingCommand::next, MusicPlayer::spotify);
    service.setVolume(10, MusicPlayer::spotify);
    EXPECT_EQ(players.log.size(), calls + 2) << "a player that does not run is never addressed";
}

TEST_F(NowPlayingServiceTest, SeekOnAStreamWithoutLengthIsNotHeld)
{
    run(MusicPlayer::music);
    service.start();
    answerPass(Properties::properties("Paused", "Radio", 0, 5, {}, {}, "file:///radio"), {});
    // A length of 0 means unknown and must not serve as an upper bound, or each seek would end at
    // 0. The target stays 30 s, and from the paused position of 5 s the distance is 25 s, both
    // sent in microseconds.
    service.seek(30, MusicPlayer::music);
    EXPECT_EQ(players.log.last(), "seek music file:///radio 30000000 25000000");
}

TEST_F(NowPlayingServiceTest, OpensInstalledPlayersOnly)
{
    players.installed[MusicPlayer::music] = "file:///apps/rhythmbox.desktop";
    EXPECT_TRUE(service.isInstalled(MusicPlayer::music));
    EXPECT_FALSE(service.isInstalled(MusicPlayer::spotify));
    // Opening a player that is not installed does nothing, so the workspace sees only the second
    // call.
    service.open(MusicPlayer::spotify);
    service.open(MusicPlayer::music);
    EXPECT_EQ(workspace.openedApplications, QStringList {"file:///apps/rhythmbox.desktop"});
}

namespace {

// Encodes a one-coloured image in memory, giving the cover tests real JPEG data of a chosen size
// without fixture files.
QByteArray jpeg(QSize size, QColor color = Qt::red)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 50);
    return bytes;
}

// The same fakes with an HTTP client, a loopback server and a temporary directory for local
// covers. Here the service has no workspace.
class NowPlayingCoverTest : public ::testing::Test {
protected:
    ManualClock clock;
    ManualScheduler scheduler {clock};
    FakeMediaPlayers players;
    QtHttpClient http {scheduler};
    LoopbackHttpServer server;
    QTemporaryDir dir;
    NowPlayingService service {{players, clock, scheduler, &http, nullptr}};

    NowPlayingCoverTest()
    {
        players.running[MusicPlayer::spotify] = true;
        // Starting with spotify already running sends the first query at once. Tests therefore
        // answer that one directly and use passWith for the later passes.
        service.start();
    }
    // One pass in which spotify plays the track with that cover; waits for the cover's work.
    void passWith(const QString& art, const QString& trackID = "/t/1")
    {
        // The interval counts from the previous answer, so this brings exactly one query.
        scheduler.advance(2s);
        ASSERT_EQ(players.pendingQueries.size(), 1u);
        players.answer(FakeMediaPlayers::properties("Playing", "S", 200, 0, 0.5, art, trackID));
    }
    // Builds the key under which the service stores a cover: player, track and address, joined by
    // colons. The same picture under another track ID is thus a separate entry.
    QString key(const QString& art, const QString& trackID = "/t/1")
    {
        return "spotify:" + trackID + ":" + art;
    }
    // Waits until no cover is asked for or decoded.
    void settle()
    {
        // Spins the Qt event loop in real time, since network and decoding do not follow the
        // manual scheduler. It must come before a check that a cover is missing, which would
        // otherwise pass while the work is still going on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !service.isLoadingArtwork(); }, patienceMs));
    }
};

} // namespace

TEST_F(NowPlayingCoverTest, CoversFromTheWebAreStoredOnlyFromASuccessfulAnswer)
{
    server.route("/c.jpg", LoopbackHttpServer::reply(200, "image/jpeg", jpeg({64, 64})));
    // The body is a valid JPEG, so only the status 404 can keep it from being stored.
    server.route("/gone.jpg", LoopbackHttpServer::reply(404, "image/jpeg", jpeg({64, 64})));
    players.answer(FakeMediaPlayers::properties("Playing", "S", 200, 0, 0.5, server.url("/c.jpg")));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !service.artwork(key(server.url("/c.jpg"))).isNull(); }, patienceMs));
    EXPECT_EQ(service.artwork(key(server.url("/c.jpg"))).size(), QSize(64, 64));

    passWith(server.url("/gone.jpg"));
    settle();
    EXPECT_TRUE(service.artwork(key(server.url("/gone.jpg"))).isNull()) << "an error page is no cover";
    passWith(server.url("/gone.jpg"));
    settle();
    EXPECT_EQ(server.requests("/gone.jpg"), 2) << "asked again at the next pass";
    passWith(server.url("/c.jpg"));
    settle();
    EXPECT_EQ(server.requests("/c.jpg"), 1) << "a stored cover is not fetched again";
}

TEST_F(NowPlayingCoverTest, ThirteenthCoverEvictsTheFirst)
{
    // Covers 0 to 12 make 13, one more than the 12 that are kept. Waiting for each before the next
    // pass fixes the order in which they are stored, so cover 0 is the one to go and cover 1
    // stays.
    for (int i = 0; i < 13; ++i) {
        const QByteArray path = "/c" + QByteArray::number(i) + ".jpg";
        server.route(path, LoopbackHttpServer::reply(200, "image/jpeg", jpeg({8, 8})));
        // The query sent by the fixture's constructor is still open and takes the first cover.
        if (i == 0)
            players.answer(
                FakeMediaPlayers::properties("Playing", "S", 200, 0, 0.5, server.url(path), "/t/0"));
        else
            passWith(server.url(path), "/t/" + QString::number(i));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !service.artwork(key(server.url(path), "/t/" + QString::number(i))).isNull(); },
            patienceMs));
    }
    EXPECT_EQ(service.artworkCount(), 12);
    EXPECT_TRUE(service.artwork(key(server.url("/c0.jpg"), "/t/0")).isNull());
    EXPECT_FALSE(service.artwork(key(server.url("/c1.jpg"), "/t/1")).isNull());
}

TEST_F(NowPlayingCoverTest, LocalCoversAreOnlyRegularFilesAndLargeOnesAreScaled)
{
    const QString big = dir.filePath("big.jpg");
    {
        // The inner scope closes the file, and so flushes it, before the service reads it.
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jpeg({8000, 8000}, Qt::blue));
    }
    const QString fifo = dir.filePath("cover.fifo");
    // Opening a FIFO for reading normally blocks until a writer appears. The service has to see
    // that this is no regular file before it opens it in that way.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString fifoURL = QUrl::fromLocalFile(fifo).toString();
    players.answer(FakeMediaPlayers::properties("Playing", "S", 200, 0, 0.5, fifoURL));
    settle(); // a FIFO nobody writes to must not hang this
    EXPECT_TRUE(service.artwork(key(fifoURL)).isNull());

    const QString bigURL = QUrl::fromLocalFile(big).toString();
    passWith(bigURL);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.artwork(key(bigURL)).isNull(); }, patienceMs));
    // The 8000 by 8000 picture is stored reduced to 600 by 600.
    EXPECT_EQ(service.artwork(key(bigURL)).size(), QSize(600, 600));

    // Other schemes are never fetched or read.
    for (const QString& url : {QStringLiteral("ftp://127.0.0.1/c.jpg"),
             QStringLiteral("file://elsewhere/c.jpg"), QStringLiteral("data:image/png;base64,AAAA")}) {
        passWith(url);
        // Checked right after the answer without waiting: such an address is turned down before
        // any loading starts. A file address that names another host is turned down too.
        EXPECT_FALSE(service.isLoadingArtwork());
        EXPECT_TRUE(service.artwork(key(url)).isNull()) << url.toStdString();
    }
    EXPECT_EQ(server.totalRequests(), 0);
}
