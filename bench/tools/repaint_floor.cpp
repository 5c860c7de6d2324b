// What any Qt program pays on this machine for the repaints a tile makes, for scripts/widget-cost to
// set the Dock's figures against: a translucent window at the bottom of the screen with one small
// view, whose given rectangle is repainted the given number of times a second. Nothing else runs.
//
//   repaint_floor FRAMES_PER_SECOND WIDTH HEIGHT
//   repaint_floor 24 48 12     # the band a glass's waves repaint
//   repaint_floor 1 10 16      # a clock's new second

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

class Tile final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(40, 90, 200, 220));
    }
};

} // namespace

int main(int argc, char** argv)
{
    // As the Dock does: repainted pixels go with the request, not through shared memory.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication application(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s FRAMES_PER_SECOND WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const int frames = std::max(1, std::atoi(argv[1]));
    const QRect repainted(0, 0, std::max(1, std::atoi(argv[2])), std::max(1, std::atoi(argv[3])));

    QWidget window(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setAttribute(Qt::WA_TranslucentBackground);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window.setGeometry(screen.left(), screen.bottom() - 79, screen.width(), 80);
    auto* tile = new Tile(&window);
    tile->setGeometry(screen.width() / 2 - 30, 10, std::max(60, repainted.width()), 60);
    window.show();

    QTimer clock;
    clock.setTimerType(Qt::PreciseTimer);
    clock.setInterval(1000 / frames);
    QObject::connect(&clock, &QTimer::timeout, tile, [&] { tile->update(repainted.translated(4, 24)); });
    clock.start();
    return QApplication::exec();
}
