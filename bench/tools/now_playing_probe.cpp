// One now-playing viewer, or none, on the session bus for a while, beside a fake MPRIS player of its
// own, so that scripts/now-playing-calls can count what the Dock asks of the players.
//
//   now_playing_probe SECONDS [--viewer] [--player paused|playing]

#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "platform/linux/MprisMediaPlayers.h"
#include "support/PrivateBus.h"
#include "widgets/media/NowPlayingService.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTimer>

#include <memory>

using namespace pelvane;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int seconds = arguments.value(1).toInt();
    const bool viewer = arguments.contains(QStringLiteral("--viewer"));
    const qsizetype playerAt = arguments.indexOf(QStringLiteral("--player"));
    std::unique_ptr<FakeMprisPlayer> player;
    if (playerAt > 0) {
        const QString status = arguments.value(playerAt + 1) == u"playing" ? QStringLiteral("Playing")
                                                                           : QStringLiteral("Paused");
        player = std::make_unique<FakeMprisPlayer>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-player")),
            QStringLiteral("probe"),
            FakeMprisPlayer::playing(status, QStringLiteral("Probe"), QStringLiteral("/t/1")));
    }
    SystemClock clock;
    TimerScheduler scheduler;
    MprisMediaPlayers players(QDBusConnection::sessionBus(), scheduler, {});
    NowPlayingService service({players, clock, scheduler});
    if (viewer)
        service.start();
    QTimer::singleShot(seconds * 1000, &application, &QCoreApplication::quit);
    return application.exec();
}
