#include "widgets/kit/FrameClock.h"

#include "widgets/hydration/HydrationWater.h"
#include "widgets/kit/MeterBar.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/WindowConcealment.h"

#include "support/Patience.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

using namespace pelvane;
using namespace std::chrono_literals;

namespace {

// Frames ticked by the test, on a time it moves.
struct FrameTicks {
    std::function<void()> onTick;
    std::chrono::milliseconds interval {0};
    int starts = 0;
    bool active = false;
    std::chrono::milliseconds now {1000};
    int frames = 0;
    std::vector<std::chrono::milliseconds> times;

    // One frame, the interval later.
    void tick()
    {
        ++frames;
        now += interval;
        times.push_back(now);
        onTick();
        QCoreApplication::processEvents();
    }
};

class TickerDouble final : public FrameClock::Ticker {
public:
    explicit TickerDouble(FrameTicks& ticks)
        : m_ticks(ticks)
    { }
    void start(std::chrono::milliseconds interval, std::function<void()> onTick) override
    {
        m_ticks.interval = interval;
        m_ticks.onTick = std::move(onTick);
        ++m_ticks.starts;
        m_ticks.active = true;
    }
    void stop() override { m_ticks.active = false; }

private:
    FrameTicks& m_ticks;
};

struct ClockFixture {
    FrameTicks ticks;
    FrameClock clock {std::make_unique<TickerDouble>(ticks), [this] { return ticks.now; }};

    // Qt starts and stops the clock by posted calls.
    bool runs(bool running)
    {
        return QTest::qWaitFor([&] { return ticks.active == running; }, patienceMs);
    }
    // Ticks until `done`, within as many frames as ten seconds hold.
    bool tickUntil(const std::function<bool()>& done)
    {
        for (int frame = 0; frame < 600 && !done(); ++frame) {
            if (!runs(true))
                return done();
            ticks.tick();
        }
        return done();
    }
};

} // namespace

// Every motion moves on one timer of at most 60 frames a second, which runs only while one moves.
TEST(FrameClock, DrivesAllMotionsFromOneTimerThatStopsWithTheLast)
{
    ClockFixture f;
    EXPECT_TRUE(f.runs(false));

    SpringValue quick(Spring {0.2, 1}, 0);
    SpringValue slow(Spring {0.6, 1}, 0);
    int quickSteps = 0;
    QObject::connect(&quick, &SpringValue::valueChanged, [&] { ++quickSteps; });
    quick.setTarget(1, true);
    slow.setTarget(1, true);
    ASSERT_TRUE(f.runs(true));
    EXPECT_EQ(f.ticks.starts, 1);
    EXPECT_GE(f.ticks.interval, 1000ms / 60);

    // Time moves only with the frames: the motions follow them and land at their targets.
    ASSERT_TRUE(f.tickUntil([&] { return !quick.isAnimating(); }));
    EXPECT_EQ(quick.value(), 1);
    EXPECT_GT(quickSteps, 3); // it moved through frames, not in one jump
    EXPECT_TRUE(slow.isAnimating());
    EXPECT_TRUE(f.ticks.active); // the same timer goes on for the other

    ASSERT_TRUE(f.tickUntil([&] { return !slow.isAnimating(); }));
    EXPECT_EQ(slow.value(), 1);
    EXPECT_TRUE(f.runs(false));

    // A new motion starts it again.
    const int starts = f.ticks.starts;
    quick.setTarget(0, true);
    EXPECT_TRUE(f.runs(true));
    EXPECT_GT(f.ticks.starts, starts);
    quick.finish();
    EXPECT_TRUE(f.runs(false));
}

// A concealed Dock runs no frames: its motions land at once, and new ones do not start.
TEST(FrameClock, StopsWhenTheDocksWindowIsConcealed)
{
    ClockFixture f;
    QWidget window;
    auto* view = new QWidget(&window);
    window.show();
    auto* ring = new SpringValue(Spring {0.5, 0.85}, 0, view);
    ring->setTarget(0.8, true);
    ASSERT_TRUE(f.runs(true));
    f.ticks.tick();
    ASSERT_TRUE(ring->isAnimating());

    WindowConcealment::of(window).setConcealed(true);
    EXPECT_FALSE(ring->isAnimating());
    EXPECT_EQ(ring->value(), 0.8);
    EXPECT_TRUE(f.runs(false));

    ring->setTarget(0.3, true);
    EXPECT_FALSE(ring->isAnimating());
    EXPECT_EQ(ring->value(), 0.3);

    WindowConcealment::of(window).setConcealed(false);
    ring->setTarget(0.6, true);
    EXPECT_TRUE(f.runs(true));
}

// A view that shows a value to some resolution draws a frame only when the value moved by that much,
// and always the last one; the motion ends once the rest would not show, and one smaller than that
// jumps.
TEST(FrameClock, ReportsOnlyStepsTheViewCanShow)
{
    ClockFixture f;
    const struct {
        const char* what;
        double resolution;
        double target;
        bool moves;
    } cases[] = {
        {"every step", 0, 1, true},
        {"a quarter pixel of a 40-pixel bar", 0.25 / 40, 1, true},
        {"a tenth of a 40-pixel bar", 0.25 / 40, 0.1, true},
        {"less than the resolution", 0.01, 0.005, false},
    };
    int fullFrames = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SpringValue value(Spring {0.5, 0.85}, 0);
        value.setResolution(c.resolution);
        QList<double> seen;
        QObject::connect(&value, &SpringValue::valueChanged, [&] { seen << value.value(); });
        value.setTarget(c.target, true);
        EXPECT_EQ(value.isAnimating(), c.moves);
        ASSERT_TRUE(f.tickUntil([&] { return !value.isAnimating(); }));
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_EQ(seen.last(), c.target);
        for (qsizetype i = 1; i + 1 < seen.size(); ++i)
            EXPECT_GE(std::abs(seen.at(i) - seen.at(i - 1)), c.resolution) << i;
        const int frames = std::exchange(f.ticks.frames, 0);
        if (c.resolution == 0) {
            fullFrames = frames;
        } else if (c.moves) {
            EXPECT_LT(frames, fullFrames); // the tail nobody would see is left out
        }
    }
}

namespace {

// Counts the repaint requests that reach a window: one per frame when its views' repaints are joined.
class UpdateRequests final : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::UpdateRequest ? 1 : 0;
        return false;
    }
};

// A window of tiles that move: meter bars springing to a new fill and glasses whose waves move.
struct MovingTiles {
    QWidget window;
    QList<MeterBar*> bars;
    QList<HydrationWater*> glasses;

    explicit MovingTiles(int count)
    {
        window.resize(60 * count, 60);
        for (int i = 0; i < count; ++i) {
            if (i % 2 == 0) {
                auto* bar = new MeterBar(0, QColor(Qt::blue), 8, &window);
                bar->setGeometry(60 * i, 20, 50, 8);
                bars << bar;
            } else {
                auto* glass = new HydrationWater(&window);
                glass->setGeometry(60 * i, 5, 40, 50);
                glasses << glass;
            }
        }
    }
    bool moving() const
    {
        return std::ranges::any_of(bars, [](const MeterBar* bar) { return bar->motion().isAnimating(); });
    }
};

} // namespace

// Two, five or ten tiles in motion, their motions started at different moments, take one tick of the
// clock per frame between them, no timer of their own, and one repaint of their window per frame.
TEST(FrameClock, ManyTilesInMotionTakeOneTickPerFrame)
{
    for (const int count : {2, 5, 10}) {
        SCOPED_TRACE(count);
        ClockFixture f;
        MovingTiles tiles(count);
        tiles.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tiles.window));
        QCoreApplication::processEvents();
        UpdateRequests requests;
        tiles.window.installEventFilter(&requests);

        const std::chrono::milliseconds start = f.ticks.now;
        for (int i = 0; i < tiles.bars.size(); ++i) {
            tiles.bars.at(i)->setFraction(0.3 + 0.05 * i);
            f.ticks.now += 5ms; // the next one starts a little later
        }
        for (HydrationWater* glass : tiles.glasses) {
            glass->setFraction(0.5);
            glass->findChild<SpringValue*>()->finish();
            f.ticks.now += 3ms;
        }
        ASSERT_TRUE(tiles.moving());
        f.ticks.frames = 0;
        f.ticks.times.clear();
        requests.count = 0;
        ASSERT_TRUE(f.tickUntil([&] { return !tiles.moving(); }));
        const auto span = f.ticks.now - start;
        std::chrono::milliseconds closest = 1000ms;
        for (size_t i = 1; i < f.ticks.times.size(); ++i)
            closest = std::min(closest, f.ticks.times.at(i) - f.ticks.times.at(i - 1));
        EXPECT_LE(f.ticks.frames, span / FrameClock::frameInterval + 1) << "at most one tick per frame";
        EXPECT_GE(closest, FrameClock::frameInterval) << "no two ticks within one frame";
        EXPECT_GT(requests.count, 0);
        EXPECT_LE(requests.count, f.ticks.frames) << "the tiles' repaints are joined";
        for (const QTimer* timer : tiles.window.findChildren<QTimer*>())
            EXPECT_FALSE(timer->isActive()) << "no tile wakes the program by a timer of its own";
        if (!tiles.glasses.isEmpty()) {
            EXPECT_TRUE(f.ticks.active) << "the waves go on asking";
        }
    }
}

// A motion asks for frames only until it has settled within half a pixel of its end: then the clock
// stops; a motion the user cannot see (its tile hidden, its window concealed) asks for none.
TEST(FrameClock, SettledHiddenAndConcealedMotionsAskForNoFrame)
{
    ClockFixture f;
    QWidget window;
    window.resize(200, 60);
    auto* bar = new MeterBar(0, QColor(Qt::blue), 8, &window);
    bar->setGeometry(0, 20, 100, 8);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    bar->setFraction(1);
    ASSERT_TRUE(bar->motion().isAnimating());
    ASSERT_TRUE(f.tickUntil([&] { return !bar->motion().isAnimating(); }));
    EXPECT_FALSE(f.ticks.active) << "a settled motion asks for no further frame";
    const Spring spring = bar->motion().spring();
    const int settled = int(std::ceil(spring.settlingDuration(0.5 / 100) * 1000 / 17)) + 1;
    EXPECT_LE(f.ticks.frames, settled) << "no frame after the bar came within half a pixel";
    EXPECT_EQ(bar->motion().value(), 1);

    const struct {
        const char* how;
        std::function<void(QWidget&)> hide;
        std::function<void(QWidget&)> show;
    } cases[] = {
        {"tiles hidden",
            [&](QWidget& glass) {
                bar->hide();
                glass.hide();
            },
            [&](QWidget& glass) {
                bar->show();
                glass.show();
            }},
        {"window concealed", [&](QWidget&) { WindowConcealment::of(window).setConcealed(true); },
            [&](QWidget&) { WindowConcealment::of(window).setConcealed(false); }},
    };
    double fraction = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        auto* glass = new HydrationWater(&window);
        glass->setGeometry(120, 5, 40, 50);
        glass->show();
        c.hide(*glass);
        glass->setFraction(0.5);
        fraction = fraction == 1 ? 0.2 : 1;
        bar->setFraction(fraction);
        EXPECT_FALSE(bar->motion().isAnimating());
        EXPECT_FALSE(glass->isWaving());
        EXPECT_FALSE(f.ticks.active) << "nothing out of sight asks for a frame";
        c.show(*glass);
        EXPECT_TRUE(glass->isWaving()) << "in sight again, the waves move";
        EXPECT_TRUE(f.ticks.active);
        delete glass;
        EXPECT_FALSE(f.ticks.active) << "a glass gone asks no more";
    }
}
