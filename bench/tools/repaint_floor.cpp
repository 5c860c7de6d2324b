// What any Qt program pays on this machine for the repaints a tile makes, for scripts/widget-cost to
// set the Dock's figures against: a translucent window at the bottom of the screen with one small
// view, whose given rectangle is repainted the given number of times a second. Nothing else runs.
//
//   repaint_floor FRAMES_PER_SECOND WIDTH HEIGHT
//   repaint_floor 24 48 12     # the band a glass's waves repaint
//   repaint_floor 1 10 16      # a clock's new second
//   repaint_floor --replay LOG PERIOD_MS
//
// With --replay the window takes the size and repaints the areas of a log the Dock wrote
// (PELVANE_REPAINT_LOG, a "window WIDTH HEIGHT" line and "MS X Y WIDTH HEIGHT" lines), on the log's
// own schedule, over and over every PERIOD_MS: the schedule is the tiles', not one made up for them.
// Repaints within 2 ms of each other are one frame, as the Dock's are.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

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

// One frame of a log: when, from its first line, and what it repainted.
struct Frame {
    qint64 at = 0;
    std::vector<QRect> areas;
};

struct Log {
    QSize window;
    std::vector<Frame> frames;
};

Log readLog(const QString& path)
{
    Log log;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return log;
    qint64 first = -1;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().simplified().split(' ');
        if (fields.size() == 3 && fields.at(0) == "window") {
            log.window = QSize(fields.at(1).toInt(), fields.at(2).toInt());
            continue;
        }
        if (fields.size() != 5)
            continue;
        const qint64 at = fields.at(0).toLongLong();
        if (first < 0)
            first = at;
        const QRect area(
            fields.at(1).toInt(), fields.at(2).toInt(), fields.at(3).toInt(), fields.at(4).toInt());
        if (log.frames.empty() || at - first - log.frames.back().at > 2)
            log.frames.push_back({at - first, {}});
        log.frames.back().areas.push_back(area);
    }
    return log;
}

// Replays `log` every `period` milliseconds, each frame on its moment.
class Replay final : public QObject {
public:
    Replay(QWidget& tile, Log log, qint64 period)
        : m_tile(tile)
        , m_log(std::move(log))
        , m_period(std::max<qint64>(1, period))
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { play(); });
        m_clock.start();
        arm();
    }

private:
    void arm()
    {
        if (m_log.frames.empty())
            return;
        const qint64 due = m_round * m_period + m_log.frames.at(m_next).at;
        m_timer.start(int(std::max<qint64>(0, due - m_clock.elapsed())));
    }
    void play()
    {
        for (const QRect& area : m_log.frames.at(m_next).areas)
            m_tile.update(area);
        if (++m_next == m_log.frames.size()) {
            m_next = 0;
            ++m_round;
        }
        arm();
    }

    QWidget& m_tile;
    Log m_log;
    qint64 m_period;
    QTimer m_timer;
    QElapsedTimer m_clock;
    size_t m_next = 0;
    qint64 m_round = 0;
};

} // namespace

int main(int argc, char** argv)
{
    // As the Dock does: repainted pixels go with the request, not through shared memory.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication application(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s FRAMES_PER_SECOND WIDTH HEIGHT | --replay LOG PERIOD_MS\n", argv[0]);
        return 2;
    }
    if (qstrcmp(argv[1], "--replay") == 0) {
        Log log = readLog(QString::fromLocal8Bit(argv[2]));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QSize size = log.window.isValid() ? log.window : QSize(screen.width(), 80);
        QWidget window(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        window.setAttribute(Qt::WA_TranslucentBackground);
        window.setGeometry(screen.left() + (screen.width() - size.width()) / 2,
            screen.bottom() + 1 - size.height(), size.width(), size.height());
        auto* tile = new Tile(&window);
        tile->setGeometry(window.rect());
        window.show();
        Replay replay(*tile, std::move(log), std::atoll(argv[3]));
        return QApplication::exec();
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
