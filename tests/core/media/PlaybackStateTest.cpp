/*
 * Checks how the properties reported by an MPRIS media player become a PlaybackState, and what is
 * derived from that state afterwards: the elapsed time, the artwork key and the clock text. Two
 * helpers build a complete, valid answer, and each case changes just the entries it is about.
 * Further tests cover seek targets, the lookup of players and sources by name, and the choice of
 * the player that stands for "music". Times are measured from one fixed moment, so no result
 * depends on the real clock.
 */
#include "core/media/PlaybackState.h"
#include "core/media/MusicPlayerPick.h"
#include "core/media/PlaybackTime.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace pelvane;

namespace {

// A fixed moment in UTC. The parser receives it as the time of reading, and the elapsed tests add
// offsets to it.
const QDateTime readAt = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);

// Metadata of a complete track with single entries changed. A valid override replaces or adds its
// key, while an invalid QVariant removes it, so a case can tell a missing entry from one of the
// wrong type.
QVariantMap track(QVariantMap overrides = {})
{
    // The length is in microseconds, as MPRIS defines it: 215'000'000 is read as 215 seconds.
    QVariantMap metadata {
        {"mpris:trackid", QStringLiteral("/org/example/Track/7")},
        {"xesam:title", QStringLiteral("Blue")},
        {"xesam:artist", QStringList {QStringLiteral("A"), QStringLiteral("B")}},
        {"xesam:album", QStringLiteral("Tide")},
        {"mpris:length", qlonglong(215'000'000)},
        {"mpris:artUrl", QStringLiteral("https://example.org/c.jpg")},
    };
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it) {
        // A default-built QVariant is the mark for removal. Inserting it instead would leave the
        // key present with an invalid value, which is not the same as an absent key.
        if (it->isValid())
            metadata.insert(it.key(), *it);
        else
            metadata.remove(it.key());
    }
    return metadata;
}

// The player's properties around the given metadata, with the same override rule as track(): an
// invalid QVariant removes the key.
QVariantMap playerWith(QVariantMap metadata, QVariantMap overrides = {})
{
    // Position is in microseconds too, so 12'500'000 stands for 12.5 seconds. Volume is a fraction
    // where 1.0 is full.
    QVariantMap properties {
        {"PlaybackStatus", QStringLiteral("Playing")},
        {"Metadata", metadata},
        {"Position", qlonglong(12'500'000)},
        {"Volume", 0.5},
    };
    // Runs after the metadata argument is in place, so an override named "Metadata" wins over it.
    // The status test relies on this to pass metadata of the wrong type or none at all.
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it) {
        if (it->isValid())
            properties.insert(it.key(), *it);
        else
            properties.remove(it.key());
    }
    return properties;
}

} // namespace

TEST(PlaybackStateParse, ReadsAWholeAnswer)
{
    const auto state = parsePlayerProperties(MusicPlayer::spotify, playerWith(track()), readAt);
    // The lines below read through the optional, so the test has to stop here if there is no
    // state.
    ASSERT_TRUE(state);
    EXPECT_EQ(state->player, MusicPlayer::spotify);
    EXPECT_TRUE(state->isPlaying);
    EXPECT_EQ(state->title, "Blue");
    // The artist list is joined with a comma and a space.
    EXPECT_EQ(state->artist, "A, B");
    EXPECT_EQ(state->album, "Tide");
    EXPECT_EQ(state->duration, 215);
    EXPECT_EQ(state->position, 12.5);
    EXPECT_EQ(state->updatedAt, readAt);
    EXPECT_EQ(state->trackID, "/org/example/Track/7");
    EXPECT_EQ(state->artworkURL, QUrl("https://example.org/c.jpg"));
    // The fraction 0.5 becomes a whole percentage.
    EXPECT_EQ(state->volume, 50);
    // The key joins player name, track ID and artwork address with colons, so a change in any of
    // the three gives a different key.
    EXPECT_EQ(state->artworkKey(), "spotify:/org/example/Track/7:https://example.org/c.jpg");
}

// A state needs the exact status "Playing" or "Paused" and a metadata map that is not empty.
// Everything else, including "Stopped" and the lower-case spelling, gives none rather than a state
// that is merely not playing.
TEST(PlaybackStateParse, StatusAndMetadataDecideWhetherThereIsAState)
{
    struct Case {
        const char* name;
        // Held as QVariant so that a case can also give a value of the wrong type or, with an
        // invalid one, leave the property out.
        QVariant status;
        QVariant metadata;
        std::optional<bool> playing; // none: no state
    };
    const Case cases[] = {
        {"playing", QStringLiteral("Playing"), track(), true},
        {"paused", QStringLiteral("Paused"), track(), false},
        {"stopped", QStringLiteral("Stopped"), track(), std::nullopt},
        {"no status", QVariant(), track(), std::nullopt},
        {"status of the wrong type", 1, track(), std::nullopt},
        {"lower case", QStringLiteral("playing"), track(), std::nullopt},
        {"empty metadata", QStringLiteral("Playing"), QVariantMap(), std::nullopt},
        {"no metadata", QStringLiteral("Playing"), QVariant(), std::nullopt},
        {"metadata of the wrong type", QStringLiteral("Playing"), QStringLiteral("x"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto state = parsePlayerProperties(MusicPlayer::music,
            playerWith({}, {{"PlaybackStatus", c.status}, {"Metadata", c.metadata}}), readAt);
        // Past this check a state implies that c.playing holds a value, which the dereference
        // below depends on.
        ASSERT_EQ(state.has_value(), c.playing.has_value());
        if (state) {
            EXPECT_EQ(state->isPlaying, *c.playing);
        }
    }
}

// One unusable field must not cost the whole state. Texts fall back to empty, duration and
// position to 0, artwork and volume to none, and the other fields keep their values.
TEST(PlaybackStateParse, FieldsReadAsMissingWhenAbsentOrOfTheWrongType)
{
    struct Case {
        const char* name;
        QVariantMap metadata;
        // Overrides for playerWith(), not the full property map; an empty map keeps its defaults.
        QVariantMap properties;
        QString artist;
        double duration;
        double position;
        QString trackID;
        std::optional<QUrl> art;
        std::optional<int> volume;
    };
    // Invalid on purpose: the helpers take it as the order to remove a key.
    const QVariant none;
    // Expected as the track ID when the player reports the "no track" path, so that tracks without
    // an ID of their own can still be told apart.
    const QString url = QStringLiteral("file:///music/blue.ogg");
    // Volume is scaled to percent, rounded and capped: 0.495 gives 49.5 and so 50, 0.494 gives 49,
    // and 1.3 is held at 100. NaN and infinity have no meaningful percentage and read as missing.
    // The artwork text "x" is dropped because it has no scheme.
    const Case cases[] = {
        {"single artist", track({{"xesam:artist", QStringList {"Solo"}}}), {}, "Solo", 215, 12.5,
            "/org/example/Track/7", QUrl("https://example.org/c.jpg"), 50},
        {"artist as a plain text", track({{"xesam:artist", QStringLiteral("Solo")}}), {}, "", 215, 12.5,
            "/org/example/Track/7", QUrl("https://example.org/c.jpg"), 50},
        {"no length, negative position", track({{"mpris:length", none}}), {{"Position", qlonglong(-4)}},
            "A, B", 0, 0, "/org/example/Track/7", QUrl("https://example.org/c.jpg"), 50},
        {"length as text", track({{"mpris:length", QStringLiteral("215000000")}}), {}, "A, B", 0, 12.5,
            "/org/example/Track/7", QUrl("https://example.org/c.jpg"), 50},
        {"no track: the address stands for it",
            track({{"mpris:trackid", QString::fromLatin1(noTrackPath)}, {"xesam:url", url}}), {}, "A, B", 215,
            12.5, url, QUrl("https://example.org/c.jpg"), 50},
        {"no id at all", track({{"mpris:trackid", none}}), {}, "A, B", 215, 12.5, "",
            QUrl("https://example.org/c.jpg"), 50},
        {"empty art", track({{"mpris:artUrl", QString("")}}), {}, "A, B", 215, 12.5, "/org/example/Track/7",
            std::nullopt, 50},
        {"art that is no address", track({{"mpris:artUrl", QString("x")}}), {}, "A, B", 215, 12.5,
            "/org/example/Track/7", std::nullopt, 50},
        {"volume 0.495", track(), {{"Volume", 0.495}}, "A, B", 215, 12.5, "/org/example/Track/7",
            QUrl("https://example.org/c.jpg"), 50},
        {"volume 0.494", track(), {{"Volume", 0.494}}, "A, B", 215, 12.5, "/org/example/Track/7",
            QUrl("https://example.org/c.jpg"), 49},
        {"volume 1.3", track(), {{"Volume", 1.3}}, "A, B", 215, 12.5, "/org/example/Track/7",
            QUrl("https://example.org/c.jpg"), 100},
        {"volume NaN", track(), {{"Volume", std::nan("")}}, "A, B", 215, 12.5, "/org/example/Track/7",
            QUrl("https://example.org/c.jpg"), std::nullopt},
        {"volume infinite", track(), {{"Volume", std::numeric_limits<double>::infinity()}}, "A, B", 215, 12.5,
            "/org/example/Track/7", QUrl("https://example.org/c.jpg"), std::nullopt},
        {"no volume", track(), {{"Volume", none}}, "A, B", 215, 12.5, "/org/example/Track/7",
            QUrl("https://example.org/c.jpg"), std::nullopt},
        {"volume as text", track(), {{"Volume", QStringLiteral("0.5")}}, "A, B", 215, 12.5,
            "/org/example/Track/7", QUrl("https://example.org/c.jpg"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto state
            = parsePlayerProperties(MusicPlayer::music, playerWith(c.metadata, c.properties), readAt);
        ASSERT_TRUE(state);
        EXPECT_EQ(state->artist, c.artist);
        EXPECT_EQ(state->duration, c.duration);
        EXPECT_EQ(state->position, c.position);
        EXPECT_EQ(state->trackID, c.trackID);
        EXPECT_EQ(state->artworkURL, c.art);
        EXPECT_EQ(state->volume, c.volume);
    }
}

// Seconds are multiplied by 1'000'000 and held between 0 and the largest qint64, with NaN going to
// 0. The limits must apply before the conversion, since casting a double outside the integer's
// range is undefined in C++.
TEST(PlaybackStateParse, SeekTargetsFitAMicrosecondCount)
{
    const double nan = std::nan("");
    const double infinity = std::numeric_limits<double>::infinity();
    // The last entry is the edge: as a double its product with 1'000'000 rounds to 2^63, one more
    // than a qint64 can hold. In 82.5000004 the part below one microsecond is lost.
    const std::pair<double, qint64> cases[] = {
        {0, 0},
        {-5, 0},
        {nan, 0},
        {-infinity, 0},
        {200, 200'000'000},
        {82.5000004, 82'500'000},
        {1e300, std::numeric_limits<qint64>::max()},
        {infinity, std::numeric_limits<qint64>::max()},
        {9223372036854.775807, std::numeric_limits<qint64>::max()},
    };
    for (const auto& [seconds, micros] : cases) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(seekMicroseconds(seconds), micros);
    }
}

// Elapsed time is the position plus the time since updatedAt while playing, and the bare position
// while paused. The result does not go below 0 or beyond a known duration.
TEST(PlaybackStateParse, ElapsedMovesOnlyWhilePlayingAndStaysWithinTheTrack)
{
    PlaybackState state;
    state.duration = 240;
    state.position = 10;
    state.updatedAt = readAt;
    state.isPlaying = true;
    EXPECT_EQ(state.elapsed(readAt.addMSecs(1500)), 11.5);
    // 10 + 300 would be 310 seconds, past the end of the track, so the duration of 240 is
    // returned.
    EXPECT_EQ(state.elapsed(readAt.addSecs(300)), 240);
    state.isPlaying = false;
    EXPECT_EQ(state.elapsed(readAt.addSecs(300)), 10);
    state.position = -3;
    EXPECT_EQ(state.elapsed(readAt), 0);
    // NaN fails every ordered comparison, so a plain range check could let it through; it has to
    // come out as 0.
    state.position = std::nan("");
    EXPECT_EQ(state.elapsed(readAt), 0);
    // Clears the duration of 240 set above, which would otherwise hold the position of 500 back.
    state = {};
    state.position = 500;
    EXPECT_EQ(state.elapsed(readAt), 500) << "a stream without a length is not held";
}

// Raw names are matched with their case, so "Music" finds nothing. "auto" names a source but not a
// player, because it leaves the choice of player open.
TEST(MusicPlayerNames, RawNamesCompareExactly)
{
    EXPECT_EQ(nowPlayingSourceNamed("auto"), NowPlayingSource::automatic);
    EXPECT_EQ(nowPlayingSourceNamed("spotify"), NowPlayingSource::spotify);
    EXPECT_EQ(nowPlayingSourceNamed("Music"), std::nullopt);
    EXPECT_EQ(nowPlayingSourceNamed(""), std::nullopt);
    EXPECT_EQ(musicPlayerNamed("music"), MusicPlayer::music);
    EXPECT_EQ(musicPlayerNamed("auto"), std::nullopt);
    EXPECT_EQ(sourceTitle(NowPlayingSource::spotify), "Spotify");
}

// The defaults are tried in order and the first one that is running wins. Without a match, the
// first remaining player by name is taken: rhythmbox is chosen although vlc.instance42 stands
// before it in the list. Spotify and the playerctld proxy are passed over, even when Spotify is
// the default.
TEST(MusicPlayerPick, MusicIsTheDefaultAudioPlayerElseTheFirstOtherPlayer)
{
    // Turns short names into candidates with the full MPRIS bus name and an empty desktop entry,
    // so matching has only the bus name to go by.
    const auto players = [](QStringList names) {
        QList<MusicPlayerPick::Candidate> list;
        for (const QString& name : names)
            list << MusicPlayerPick::Candidate {"org.mpris.MediaPlayer2." + name, {}};
        return list;
    };
    const QStringList all {"spotify", "vlc.instance42", "rhythmbox", "playerctld"};
    struct Case {
        const char* name;
        QList<MusicPlayerPick::Candidate> players;
        // Desktop file names in order of preference. "vlc.desktop" also matches the bus name
        // vlc.instance42, so the instance suffix does not count.
        QStringList defaults;
        std::optional<QString> music;
    };
    QList<MusicPlayerPick::Candidate> withEntry = players({"vlc.instance42", "zz.player"});
    // The bus name zz.player does not resemble the default's name, and vlc would come first by
    // name. Only the desktop entry can lead to this player.
    withEntry[1].desktopEntry = "org.example.Tunes";
    const Case cases[] = {
        {"default rhythmbox", players(all), {"rhythmbox.desktop"}, "org.mpris.MediaPlayer2.rhythmbox"},
        {"no default", players(all), {}, "org.mpris.MediaPlayer2.rhythmbox"},
        {"default not running", players({"vlc.instance42", "spotify"}), {"rhythmbox.desktop"},
            "org.mpris.MediaPlayer2.vlc.instance42"},
        {"default by its instance", players(all), {"vlc.desktop"}, "org.mpris.MediaPlayer2.vlc.instance42"},
        {"default by the DesktopEntry property", withEntry, {"org.example.Tunes.desktop"},
            "org.mpris.MediaPlayer2.zz.player"},
        {"second default when the first is absent", players(all), {"audacious.desktop", "vlc.desktop"},
            "org.mpris.MediaPlayer2.vlc.instance42"},
        {"only spotify and the proxy", players({"spotify", "playerctld"}), {"spotify.desktop"}, std::nullopt},
        {"nobody", {}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MusicPlayerPick::music(c.players, c.defaults), c.music);
    }
}

// Fractions are cut, not rounded: 11.5 shows as 0:11. Hours appear from 3600 seconds on, and
// minutes then get two digits: 3725 is 1 hour, 2 minutes and 5 seconds. Negative values and NaN
// show as 0:00.
TEST(PlaybackTime, ClockTextsOfWholeSeconds)
{
    const double nan = std::nan("");
    const double infinity = std::numeric_limits<double>::infinity();
    // Values too large for a 64-bit count are held at 9223372036854775807 seconds, which is
    // 2562047788015215 hours and 1807 seconds, hence the ending 30:07.
    const std::pair<double, const char*> cases[] = {
        {0, "0:00"},
        {11.5, "0:11"},
        {187, "3:07"},
        {3599, "59:59"},
        {3600, "1:00:00"},
        {3725, "1:02:05"},
        {-5, "0:00"},
        {nan, "0:00"},
        {-infinity, "0:00"},
        {infinity, "2562047788015215:30:07"},
        {1e300, "2562047788015215:30:07"},
    };
    // An explicit locale keeps the expected digits independent of the machine the test runs on.
    const QLocale c(QLocale::C);
    for (const auto& [seconds, text] : cases) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(formatPlaybackTime(seconds, c), QString::fromLatin1(text));
    }
    // The digits and the padding zero come from the locale, while the layout stays the same as for
    // 3:07.
    EXPECT_EQ(formatPlaybackTime(187, QLocale(QLocale::Arabic, QLocale::Egypt)), QStringLiteral("٣:٠٧"));
}
