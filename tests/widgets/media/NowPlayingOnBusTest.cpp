/*
 * Exercises the now playing service against fake players on a private D-Bus daemon, and once the
 * tile on top of it. A bus test puts up its fakes, starts a viewer, then takes turns between two
 * kinds of time: scheduler.advance brings on polls and time limits, while QTest::qWaitFor runs the
 * event loop until real bus traffic has arrived. Results are read at two ends, the calls logged by
 * the fakes and the state kept by the service. One test does without a bus and finds installed
 * players from desktop files in a temporary folder.
 */
#include "app/DefaultFileManager.h"
#include "platform/linux/MprisMediaPlayers.h"
#include "widgets/media/NowPlayingService.h"
#include "widgets/media/NowPlayingWidget.h"

#include "support/FakeWorkspace.h"
#include "support/ManualScheduler.h"
#include "support/Patience.h"
#include "support/PrivateBus.h"
#include "support/QtPrinters.h"
#include "support/WidgetContexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace std::chrono_literals;

namespace {

// The service on MPRIS players of a private bus; time of the polls and the exchanges' limits is
// moved by hand, the bus itself runs for real.
class NowPlayingOnBusTest : public ::testing::Test {
protected:
    PrivateBus bus;
    ManualClock clock;
    // Built on the clock above, which therefore has to be declared first.
    ManualScheduler scheduler {clock};
    std::unique_ptr<MprisMediaPlayers> players;
    std::unique_ptr<NowPlayingService> service;
    // Desktop file ids of the default applications. A test may fill this after SetUp, since the
    // lambda there reads it anew at each question.
    QStringList defaults;

    void SetUp() override
    {
        // A fatal failure here skips the test's body, but TearDown still runs, then with both
        // pointers null.
        ASSERT_TRUE(bus.isRunning()) << "dbus-daemon is needed (scripts/install-deps)";
        MprisMediaPlayers::Environment environment;
        environment.dataFolders = {bus.folder() + "/data"};
        // The type asked about is ignored, so the same defaults hold for all types.
        environment.defaultApplications = [this](const QString&) { return defaults; };
        players = std::make_unique<MprisMediaPlayers>(bus.connect(), scheduler, environment);
        service
            = std::make_unique<NowPlayingService>(NowPlayingService::Services {*players, clock, scheduler});
    }
    void TearDown() override
    {
        // The service was built on *players, so it has to go first.
        service.reset();
        players.reset();
    }

    // Waits until the pass under way has ended, and checks that the next one waits its turn.
    void waitForPassEnd()
    {
        // A failed ASSERT ends this helper only; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !service->isRefreshing(); }, patienceMs));
        // The one entry left is the next poll. A time limit left over from an exchange would make
        // it two.
        EXPECT_EQ(scheduler.pendingCount(), 1);
    }

    // Waits until the service stands for these bus names.
    void waitForNames(const QString& music, const QString& spotify)
    {
        players->isRunning(MusicPlayer::music); // the first question connects to the bus
        // Names arrive through the event loop, so they are waited for. An empty string waits for
        // the state in which no player stands for that entry.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return players->busName(MusicPlayer::music) == music; }, patienceMs));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return players->busName(MusicPlayer::spotify) == spotify; }, patienceMs));
    }
};

} // namespace

TEST_F(NowPlayingOnBusTest, PollsWhileViewedAndStopsWithTheLastViewer)
{
    FakeMprisPlayer music(bus, "rhythmbox", FakeMprisPlayer::playing("Paused", "Blue", "/t/1"));
    // Two starts count as two viewers, but cause one pass: the GetAll count below is 1, not 2.
    service->start();
    service->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->state(MusicPlayer::music).has_value(); }, patienceMs));
    EXPECT_EQ(service->state(MusicPlayer::music)->title, "Blue");
    EXPECT_EQ(service->state(MusicPlayer::music)->artist, "Someone");
    EXPECT_EQ(service->state(MusicPlayer::music)->duration, 200);
    EXPECT_EQ(service->state(MusicPlayer::music)->trackID, "/t/1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return music.calls.count("GetAll") == 1; }, patienceMs))
        << music.calls.count("GetAll");
    waitForPassEnd();

    // One of the two viewers is left, so 2 s later the second poll still comes.
    service->stop();
    scheduler.advance(2s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return music.calls.count("GetAll") == 2; }, patienceMs))
        << music.calls.count("GetAll");
    waitForPassEnd();
    // The last viewer goes. The minute that follows would have room for thirty polls at 2 s each.
    service->stop();
    scheduler.advance(1min);
    EXPECT_EQ(music.calls.count("GetAll"), 2) << "no viewer: no calls";
    // An announcement is not followed either: once the player has answered a call sent after it, it
    // has arrived.
    music.announce({{"PlaybackStatus", QStringLiteral("Playing")}});
    bool answered = false;
    // This query goes past the service and accounts for the third GetAll by itself. A fourth would
    // mean that the announcement had started a pass.
    players->query(MusicPlayer::music, [&](MediaPlayers::Query) { answered = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, patienceMs));
    EXPECT_EQ(music.calls.count("GetAll"), 3) << music.calls.join(", ").toStdString();
    // Three GetAll and one question for the desktop entry make four.
    EXPECT_EQ(music.calls.size(), 4) << "the desktop entry, once, and nothing else";
    // Neither a poll nor the time limit of the query just answered is left behind.
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(NowPlayingOnBusTest, AnnouncementsDuringAHeldPassCauseOneMorePassMusicFirst)
{
    FakeMprisPlayer music(bus, "vlc.instance42", FakeMprisPlayer::playing("Paused", "M", "/t/m"));
    FakeMprisPlayer spotify(bus, "spotify", FakeMprisPlayer::playing("Playing", "S", "/t/s"));
    // Both names are settled before the first pass, so that pass is sure to have music to ask and
    // to wait for.
    waitForNames(music.busName(), spotify.busName());
    music.holdsReplies = true;
    service->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return music.heldCount() == 1; }, patienceMs)) << music.heldCount();
    // Counts the announcements that have arrived. Without waiting for all three, the pass could
    // end before they come in and would not be the held one they are meant to meet.
    QSignalSpy announced(players.get(), &MediaPlayers::playbackChanged);
    for (int i = 0; i < 3; ++i)
        spotify.announce({{"PlaybackStatus", QStringLiteral("Playing")}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return announced.count() == 3; }, patienceMs)) << announced.count();
    // Cleared before the release, or the extra pass would be held as well.
    music.holdsReplies = false;
    music.releaseReplies();
    // The held pass asks spotify once and the extra pass once more, which makes 2. A pass for each
    // announcement would make 4.
    ASSERT_TRUE(QTest::qWaitFor([&] { return spotify.calls.count("GetAll") == 2; }, patienceMs))
        << spotify.calls.count("GetAll");
    EXPECT_EQ(music.calls.count("GetAll"), 2) << "the extra pass asks music first";
    // Only after the pass has ended can the count show that no further one followed.
    waitForPassEnd();
    EXPECT_EQ(spotify.calls.count("GetAll"), 2) << "exactly one more pass";
    // Music is paused and spotify is playing, so the automatic source shows spotify's track.
    EXPECT_EQ(service->state(NowPlayingSource::automatic)->title, "S");
}

TEST_F(NowPlayingOnBusTest, StoppedAndDroppedPlayersLoseTheirEntry)
{
    FakeMprisPlayer music(bus, "rhythmbox", FakeMprisPlayer::playing("Playing", "M", "/t/m"));
    FakeMprisPlayer spotify(bus, "spotify", FakeMprisPlayer::playing("Playing", "S", "/t/s"));
    service->start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return service->state(MusicPlayer::spotify) && service->state(MusicPlayer::music); },
        patienceMs));
    waitForPassEnd();
    // The baseline for the stop: the announcement itself carries the status, so the entry has to
    // go without another question.
    const qsizetype calls = spotify.calls.size();
    spotify.announce({{"PlaybackStatus", QStringLiteral("Stopped")}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service->state(MusicPlayer::spotify); }, patienceMs));
    EXPECT_EQ(spotify.calls.size(), calls) << "no call for a stop";

    // Music drops its name while it is being asked.
    music.holdsReplies = true;
    scheduler.advance(2s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return music.heldCount() == 1; }, patienceMs)) << music.heldCount();
    // The name is given up while the answer is still held, which puts the loss in the middle of
    // the exchange.
    music.dropName();
    music.releaseReplies();
    // Two waits, as the entry and the running state need not change in the same turn of the event
    // loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service->state(MusicPlayer::music); }, patienceMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !players->isRunning(MusicPlayer::music); }, patienceMs));
}

TEST_F(NowPlayingOnBusTest, AHungPlayerTimesOutAndTheNextExchangeGoes)
{
    FakeMprisPlayer music(bus, "rhythmbox", FakeMprisPlayer::playing("Playing", "M", "/t/m"));
    FakeMprisPlayer spotify(bus, "spotify", FakeMprisPlayer::playing("Playing", "S", "/t/s"));
    service->start();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return service->state(MusicPlayer::spotify).has_value(); }, patienceMs));
    // The next poll has to be scheduled before time is moved, or the 2 s below would not start a
    // pass.
    waitForPassEnd();
    ASSERT_EQ(spotify.calls.count("GetAll"), 1);

    music.holdsReplies = true;
    scheduler.advance(2s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return music.heldCount() == 1; }, patienceMs)) << music.heldCount();
    // An exchange may take 3 s. At 2999 ms music still holds the pass and spotify has not been
    // asked again; the last millisecond ends the exchange and lets spotify's begin.
    scheduler.advance(2999ms);
    EXPECT_EQ(spotify.calls.count("GetAll"), 1) << "one exchange at a time";
    scheduler.advance(1ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return spotify.calls.count("GetAll") == 2; }, patienceMs));
    EXPECT_FALSE(service->state(MusicPlayer::music)) << "the hung player fails its pass";
    waitForPassEnd();
    // The failure costs music its entry, but leaves spotify's alone.
    EXPECT_TRUE(service->state(MusicPlayer::spotify));

    // The late answer is dropped, and the next pass reads the player afresh.
    music.holdsReplies = false;
    // The new title tells the fresh reading from the "M" of the first pass.
    music.properties = FakeMprisPlayer::playing("Paused", "Later", "/t/m");
    music.releaseReplies();
    scheduler.advance(2s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->state(MusicPlayer::music).has_value(); }, patienceMs));
    EXPECT_EQ(service->state(MusicPlayer::music)->title, "Later");
    // One question each from the first pass, the hung one and the one after it.
    EXPECT_EQ(music.calls.count("GetAll"), 3);
}

TEST_F(NowPlayingOnBusTest, CommandsReachThePlayerAndNothingIsActivated)
{
    // A service file lets the bus start a program when a message goes to a name nobody owns. Here
    // that program would create the marker file, so the marker gives away any activation.
    QFile service_file(bus.servicesFolder() + "/org.mpris.MediaPlayer2.spotify.service");
    ASSERT_TRUE(service_file.open(QIODevice::WriteOnly));
    const QString marker = bus.folder() + "/activated";
    service_file.write(
        QStringLiteral("[D-BUS Service]\nName=org.mpris.MediaPlayer2.spotify\nExec=/usr/bin/touch %1\n")
            .arg(marker)
            .toUtf8());
    // Closing writes the buffered text out, so the file is complete before any call is made.
    service_file.close();

    FakeMprisPlayer music(
        bus, "rhythmbox", FakeMprisPlayer::playing("Playing", "M", "/t/m", 200'000'000, 0.3));
    service->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->state(MusicPlayer::music).has_value(); }, patienceMs));
    service->send(NowPlayingCommand::playPause, MusicPlayer::music);
    // The state changes with the command itself: no event loop has run in between, so the player
    // cannot have answered yet.
    EXPECT_FALSE(service->state(MusicPlayer::music)->isPlaying);
    // The track is 200 s long, so 500 is held to 200 s, which reaches the player as 200000000
    // microseconds.
    service->seek(500, MusicPlayer::music);
    // 120 percent is held to 100, sent as volume 1.
    service->setVolume(120, MusicPlayer::music);
    // No spotify is on the bus. A command, a volume change and a query are each tried, as each
    // could make the bus start it.
    service->send(NowPlayingCommand::next, MusicPlayer::spotify);
    service->setVolume(50, MusicPlayer::spotify);
    players->query(MusicPlayer::spotify, [](MediaPlayers::Query) {});
    // The volume is the last thing sent to music, so once it has arrived the earlier calls can be
    // checked without waiting.
    ASSERT_TRUE(QTest::qWaitFor([&] { return music.calls.contains("Set Volume 1"); }, patienceMs));
    EXPECT_TRUE(music.calls.contains("PlayPause"));
    EXPECT_TRUE(music.calls.contains("SetPosition /t/m 200000000"));
    EXPECT_LT(music.calls.indexOf("PlayPause"), music.calls.indexOf("SetPosition /t/m 200000000"));
    EXPECT_FALSE(QFile::exists(marker)) << "a player is never started by a call";
}

TEST_F(NowPlayingOnBusTest, MusicIsTheDefaultAudioPlayer)
{
    defaults = {"org.example.Tunes.desktop"};
    // "aaa" comes before "zzz" by name, so only the desktop entry org.example.Tunes can make the
    // second player win.
    FakeMprisPlayer first(bus, "aaa", FakeMprisPlayer::playing("Paused", "A", "/t/a"));
    FakeMprisPlayer tunes(bus, "zzz", FakeMprisPlayer::playing("Paused", "Z", "/t/z"), "org.example.Tunes");
    FakeMprisPlayer proxy(bus, "playerctld", FakeMprisPlayer::playing("Paused", "P", "/t/p"));
    service->start(); // the desktop entries are asked while watching
    waitForNames(tunes.busName(), QString());
    // Waits for the title, since an entry alone could also be that of the other player.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return service->state(MusicPlayer::music) && service->state(MusicPlayer::music)->title == "Z";
        },
        patienceMs));
    // Not even its desktop entry is asked for.
    EXPECT_TRUE(proxy.calls.isEmpty());
}

namespace {

void writeFile(const QString& path, const QByteArray& text)
{
    // QFile creates the file but not the folders above it.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Text of a desktop file. The name "vlc" gives Name=vlc and Exec=vlc; without types the MimeType
// line is left out.
QByteArray entry(const QByteArray& name, const QByteArray& mimeTypes = {})
{
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + name.toLower()
        + (mimeTypes.isEmpty() ? QByteArray() : "\nMimeType=" + mimeTypes) + "\n";
}

} // namespace

TEST(NowPlayingInstalledPlayers, SpotifyByItsEntriesAndMusicByTheDefaultAudioApplication)
{
    struct Case {
        const char* name;
        QStringList entries; // desktop file ids written
        QByteArray mimeapps; // the user's mimeapps.list; empty: none
        std::optional<QString> music;
        std::optional<QString> spotify;
    };
    // In the first case the default list begins with gone.desktop, which is not written, so the
    // next id counts, and it beats rhythmbox, which opens audio too. In the second there is no
    // list, and vlc is found by its type. In the third the only audio application is spotify,
    // which leaves music without one.
    const Case cases[] = {
        {"default audio application", {"spotify.desktop", "rhythmbox.desktop", "vlc.desktop"},
            "[Default Applications]\naudio/mpeg=gone.desktop;vlc.desktop;\n", "vlc.desktop",
            "spotify.desktop"},
        {"no default: the entry that opens audio",
            {"com.spotify.Client.desktop", "notes.desktop", "vlc.desktop"}, {}, "vlc.desktop",
            "com.spotify.Client.desktop"},
        {"spotify as the default is never music", {"spotify_spotify.desktop", "notes.desktop"},
            "[Default Applications]\naudio/mpeg=spotify_spotify.desktop;\n", std::nullopt,
            "spotify_spotify.desktop"},
        {"nothing installed", {"notes.desktop"}, {}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString applications = dir.path() + "/data/applications/";
        for (const QString& id : c.entries) {
            // Spotify's entries declare audio as well, so it is not its types that keep it from
            // being music.
            const bool opensAudio = id != u"notes.desktop";
            // The name is the id up to its first dot: com.spotify.Client.desktop gets the name
            // "com", so only its id tells that it is spotify.
            writeFile(applications + id,
                entry(id.section('.', 0, 0).toUtf8(), opensAudio ? "audio/mpeg;" : "text/plain;"));
        }
        if (!c.mimeapps.isEmpty())
            writeFile(dir.path() + "/config/mimeapps.list", c.mimeapps);
        DefaultFileManager::Folders folders {{dir.path() + "/config"}, {dir.path() + "/data"}, {}};
        ManualClock clock;
        ManualScheduler scheduler {clock};
        MprisMediaPlayers::Environment environment;
        environment.dataFolders = {dir.path() + "/data"};
        // The ids of all list files are joined in the order of the files. The folders are captured
        // by value, so the function does not depend on the local variable.
        environment.defaultApplications = [folders](const QString& type) {
            QStringList ids;
            for (const QString& file : DefaultFileManager::listFiles(folders))
                ids << DefaultFileManager::idsIn(file, QStringLiteral("Default Applications"), type);
            return ids;
        };
        // A connection of this name was never opened. Installed applications are still found, as
        // they come from files.
        MprisMediaPlayers players(QDBusConnection(QStringLiteral("not connected")), scheduler, environment);
        const auto url = [&](const std::optional<QString>& id) -> std::optional<QString> {
            if (!id)
                return std::nullopt;
            return QUrl::fromLocalFile(applications + *id).toString();
        };
        EXPECT_EQ(players.applicationURL(MusicPlayer::music), url(c.music));
        EXPECT_EQ(players.applicationURL(MusicPlayer::spotify), url(c.spotify));
        EXPECT_FALSE(players.isRunning(MusicPlayer::music)) << "no bus: no players";

        FakeWorkspace workspace;
        NowPlayingService service({players, clock, scheduler, nullptr, &workspace});
        // Opening a player that has no application does nothing, so the expected list holds only
        // the ids present, music first like the calls.
        service.open(MusicPlayer::music);
        service.open(MusicPlayer::spotify);
        QStringList opened;
        for (const auto& id : {c.music, c.spotify}) {
            if (id)
                opened << *url(id);
        }
        EXPECT_EQ(workspace.openedApplications, opened);
    }
}

TEST_F(NowPlayingOnBusTest, TheTileShowsThePlayersTrackAndItsPlayButtonReachesIt)
{
    FakeMprisPlayer music(bus, "rhythmbox", FakeMprisPlayer::playing("Playing", "Blue", "/t/1"));
    // The tile is not handed a service; it finds the shared one.
    NowPlayingService::setShared(service.get());
    {
        // The tile is the only viewer: nothing here calls start(). Its block ends before the
        // shared service is taken away, so it can still sign off.
        NowPlayingWidget tile(widgetContext(WidgetKind::nowPlaying, DockEdge::bottom));
        tile.resize(tile.context().size.toSize());
        tile.show();
        // The check for emptiness comes first, because first() must not be called on an empty
        // list.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !tile.shownTexts().isEmpty() && tile.shownTexts().first() == "Blue"; }, patienceMs));
        QTest::mouseClick(
            &tile, Qt::LeftButton, {}, tile.partRect(NowPlayingWidget::Part::playPause).center().toPoint());
        ASSERT_TRUE(QTest::qWaitFor([&] { return music.calls.contains("PlayPause"); }, patienceMs));
    }
    NowPlayingService::setShared(nullptr);
    // The destroyed tile has taken its viewer back.
    EXPECT_EQ(service->viewers(), 0);
}
