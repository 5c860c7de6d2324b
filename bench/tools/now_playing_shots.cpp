// Pictures of the now-playing views as the X server shows them, with a scripted player playing:
// the tile on a bottom and a left Dock (full, mini, idle), the popout playing and idle, and the
// customize page, saved as PNG files into the folder given.
//
//   scripts/with-x11 build/test/bench/now_playing_shots /work/shots/media

#include "BarShot.h"
#include "core/widgets/WidgetStyle.h"
#include "support/FakeMediaPlayers.h"
#include "support/ManualScheduler.h"
#include "support/WidgetContexts.h"
#include "widgets/kit/DockBackdrop.h"
#include "widgets/media/NowPlayingCustomize.h"
#include "widgets/media/NowPlayingPopout.h"
#include "widgets/media/NowPlayingService.h"
#include "widgets/media/NowPlayingWidget.h"
#include "widgets/popout/PopoutContainer.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace pelvane;

namespace {

// Every picture in this program goes through here, so all of them give shootOnBar the same 300 ms.
void shoot(QWidget* view, const QString& path)
{
    shootOnBar(view, path, std::chrono::milliseconds(300));
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before the first widget is built; Qt aborts on a QWidget made without it.
    QApplication application(argc, argv);
    const QString folder = application.arguments().value(1, QStringLiteral("."));
    // Makes missing parent folders too, and an existing folder is no error, so a rerun can use the
    // same one.
    QDir().mkpath(folder);

    // Removed with its contents when main returns, so the cover file is there for as long as the
    // service may read it.
    QTemporaryDir dir;
    QImage cover(600, 600, QImage::Format_RGB32);
    {
        // The inner scope ends the painter before the image is saved, so nothing is still painting
        // on it then.
        QPainter painter(&cover);
        QLinearGradient gradient(0, 0, 600, 600);
        gradient.setColorAt(0, QColor(0xe0, 0x5a, 0x47));
        gradient.setColorAt(1, QColor(0x3b, 0x2f, 0x8f));
        painter.fillRect(cover.rect(), gradient);
    }
    const QString coverPath = dir.filePath(QStringLiteral("cover.jpg"));
    cover.save(coverPath);

    // The clock, scheduler and players are declared before the service that is given them, so they
    // are destroyed after it.
    ManualClock clock;
    ManualScheduler scheduler(clock);
    FakeMediaPlayers players;
    players.installed[MusicPlayer::music]
        = QStringLiteral("file:///usr/share/applications/rhythmbox.desktop");
    players.installed[MusicPlayer::spotify]
        = QStringLiteral("file:///usr/share/applications/spotify.desktop");
    NowPlayingService service({players, clock, scheduler});
    // The views are handed only a widget context, not the service, so the shared pointer is set
    // before the first view is made.
    NowPlayingService::setShared(&service);

    const auto idleShots = [&] {
        shoot(new NowPlayingWidget(widgetContext(WidgetKind::nowPlaying, DockEdge::bottom)),
            folder + QStringLiteral("/tile-bottom-idle.png"));
        shoot(new NowPlayingWidget(widgetContext(WidgetKind::nowPlaying, DockEdge::left)),
            folder + QStringLiteral("/tile-left-idle.png"));
        auto* popout = new NowPlayingPopout(widgetContext(WidgetKind::nowPlaying, DockEdge::bottom));
        shoot(popout, folder + QStringLiteral("/popout-idle.png"));
    };
    // Has to run before a player is marked as running and the service started, or these three
    // pictures would no longer show the idle state.
    idleShots();

    players.running[MusicPlayer::spotify] = true;
    service.start();
    QVariantMap properties = FakeMediaPlayers::properties(QStringLiteral("Playing"),
        QStringLiteral("Weightless Afternoon"), 245, 83, 0.6, QUrl::fromLocalFile(coverPath).toString());
    // value() returns a copy of the nested map, so the artist and album are added to that copy and
    // the whole map is put back under the same key.
    QVariantMap metadata = properties.value(QStringLiteral("Metadata")).toMap();
    // MPRIS defines the artist as a list of strings, even for a single name, while the album is a
    // plain string.
    metadata.insert(QStringLiteral("xesam:artist"), QStringList {QStringLiteral("The Quiet Harbour")});
    metadata.insert(QStringLiteral("xesam:album"), QStringLiteral("Low Tide Sessions"));
    properties.insert(QStringLiteral("Metadata"), metadata);
    players.answer(properties);
    // The cover arrives through the event loop, so events are run until the service holds an
    // artwork. After 10 seconds the program goes on without it: the pictures are still written,
    // but may lack the cover.
    QDeadlineTimer deadline(10'000);
    while (service.artworkCount() == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    // Four pictures for each edge, such as tile-left.png, tile-left-mini.png, popout-left.png and
    // customize-left.png. With the three idle ones a run writes eleven files.
    for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
        const QString name = edge == DockEdge::bottom ? QStringLiteral("bottom") : QStringLiteral("left");
        shoot(new NowPlayingWidget(widgetContext(WidgetKind::nowPlaying, edge)),
            folder + QStringLiteral("/tile-%1.png").arg(name));
        shoot(new NowPlayingWidget(widgetContext(
                  WidgetKind::nowPlaying, edge, 48, style(WidgetKind::nowPlaying, QStringLiteral("mini")))),
            folder + QStringLiteral("/tile-%1-mini.png").arg(name));
        shoot(new NowPlayingPopout(widgetContext(WidgetKind::nowPlaying, edge)),
            folder + QStringLiteral("/popout-%1.png").arg(name));
        // The customize view is placed in a plain page of the popout's standard width, so it is
        // laid out at that width. The page owns the layout and, through it, the view.
        auto* page = new QWidget;
        page->setFixedWidth(PopoutContainer::standardWidth);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(new NowPlayingCustomize(widgetContext(WidgetKind::nowPlaying, edge)));
        shoot(page, folder + QStringLiteral("/customize-%1.png").arg(name));
    }
    // The service is a local of main, so the shared pointer is cleared before the service is
    // destroyed and never points at a dead object.
    NowPlayingService::setShared(nullptr);
    return 0;
}
