// A music player on the session bus for looking at the now-playing views of a running Dock and for
// measuring their cost: an MPRIS player named org.mpris.MediaPlayer2.NAME with one track, playing
// (its position moves on with the time) or paused, with an optional cover file. It stays until ended.
// With FAKE_MPRIS_SILENT=1 in its environment it never answers a call.
//
//   fake_mpris_player NAME playing|paused TITLE ARTIST ALBUM SECONDS POSITION [COVER]

#include "support/PrivateBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>

#include <cstdio>

using namespace pelvane;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 8) {
        std::fprintf(
            stderr, "usage: %s NAME playing|paused TITLE ARTIST ALBUM SECONDS POSITION [COVER]\n", argv[0]);
        return 2;
    }
    const bool playing = arguments[2] == u"playing";
    const qlonglong length = qlonglong(arguments[6].toDouble() * 1e6);
    const qlonglong start = qlonglong(arguments[7].toDouble() * 1e6);
    QVariantMap metadata {{"mpris:trackid", QVariant::fromValue(QDBusObjectPath("/track/1"))},
        {"xesam:title", arguments[3]}, {"xesam:artist", QStringList {arguments[4]}},
        {"xesam:album", arguments[5]}, {"mpris:length", length}};
    if (arguments.size() > 8)
        metadata.insert("mpris:artUrl", QUrl::fromLocalFile(arguments[8]).toString());
    const QVariantMap properties {{"PlaybackStatus", playing ? "Playing" : "Paused"}, {"Position", start},
        {"Volume", 0.6}, {"Metadata", metadata}};
    FakeMprisPlayer player(QDBusConnection::sessionBus(), arguments[1], properties);
    // FAKE_MPRIS_SILENT=1: a player that takes every call and never answers, as a hung one does.
    player.holdsReplies = qEnvironmentVariableIntValue("FAKE_MPRIS_SILENT") == 1;

    // A playing track's position moves on, as a real player's does; this process is not what is measured.
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout,
        [&] { player.properties.insert("Position", std::min(length, start + clock.elapsed() * 1000)); });
    if (playing)
        tick.start(250);
    return application.exec();
}
