// What any Qt program pays on this machine for the repaints a tile makes, for scripts/widget-cost to
// set the Dock's figures against: a translucent window at the bottom of the screen with one small
// view, whose given rectangle is repainted the given number of times a second. Nothing else runs.
//
//   repaint_floor FRAMES_PER_SECOND WIDTH HEIGHT
//   repaint_floor 24 48 12     # the band a glass's waves repaint
//   repaint_floor 1 10 16      # a clock's new second
//   repaint_floor --replay LOG PERIOD_MS [ROUNDS]
//
// With --replay the window takes the size and repaints the areas of a log the Dock wrote
// (PELVANE_REPAINT_LOG, a "window WIDTH HEIGHT" line and "MS X Y WIDTH HEIGHT" lines), on the log's
// own schedule, over and over every PERIOD_MS: the schedule is the tiles', not one made up for them.
// Repaints within 2 ms of each other are one frame, as the Dock's are. Given ROUNDS, it plays the log
// that many times, from a moment after the window first showed, and ends; run under callgrind with
// --instr-atstart=no it counts exactly those rounds, however slowly they come, and writes the counts
// as its first dump (scripts/frame-cost).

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
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_DUMP_STATS
#endif

namespace {

class Tile final : public QWidget {
public:
    using QWidget::QWidget;

    // Called once, after the first paint.
    std::function<void()> painted;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(40, 90, 200, 220));
        if (painted)
            QTimer::singleShot(0, this, std::exchange(painted, {}));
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

// Replays `log` every `period` milliseconds, each frame on its moment: `rounds` times and then calls
// `done` at the end of the last period, or for ever when `rounds` is 0.
class Replay final : public QObject {
public:
    Replay(QWidget& tile, Log log, qint64 period, qint64 rounds = 0, std::function<void()> done = {})
        : m_tile(tile)
        , m_log(std::move(log))
        , m_period(std::max<qint64>(1, period))
        , m_rounds(rounds)
        , m_done(std::move(done))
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
        if (m_rounds > 0 && (m_round == m_rounds || m_log.frames.empty())) {
            QTimer::singleShot(
                int(std::max<qint64>(0, m_rounds * m_period - m_clock.elapsed())), this, m_done);
            return;
        }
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
    qint64 m_rounds;
    std::function<void()> m_done;
    QTimer m_timer;
    QElapsedTimer m_clock;
    size_t m_next = 0;
    qint64 m_round = 0;
};

// How long after its first paint a window that counts its rounds waits before the first: the window
// manager and the server are done with its showing by then.
constexpr int settleMs = 1000;

} // namespace

int main(int argc, char** argv)
{
    // As the Dock does: repainted pixels go with the request, not through shared memory.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication application(argc, argv);
    if (argc < 4) {
        std::fprintf(
            stderr, "usage: %s FRAMES_PER_SECOND WIDTH HEIGHT | --replay LOG PERIOD_MS [ROUNDS]\n", argv[0]);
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
        const qint64 period = std::atoll(argv[3]);
        const qint64 rounds = argc > 4 ? std::max(1LL, std::atoll(argv[4])) : 0;
        std::unique_ptr<Replay> replay;
        if (rounds == 0) {
            replay = std::make_unique<Replay>(*tile, std::move(log), period);
        } else {
            tile->painted = [&] {
                QTimer::singleShot(settleMs, [&] {
                    CALLGRIND_START_INSTRUMENTATION;
                    replay = std::make_unique<Replay>(*tile, std::move(log), period, rounds, [] {
                        CALLGRIND_STOP_INSTRUMENTATION;
                        CALLGRIND_DUMP_STATS;
                        QCoreApplication::quit();
                    });
                });
            };
        }
        window.show();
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
