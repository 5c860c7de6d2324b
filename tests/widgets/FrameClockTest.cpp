#include "widgets/kit/FrameClock.h"

#include "widgets/kit/SpringValue.h"
#include "widgets/kit/WindowConcealment.h"

#include "support/Patience.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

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

    // One frame, the interval later.
    void tick()
    {
        ++frames;
        now += interval;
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
    EXPECT_TRUE(f.ticks.active);
    EXPECT_EQ(f.ticks.starts, 1); // the same timer goes on for the other

    ASSERT_TRUE(f.tickUntil([&] { return !slow.isAnimating(); }));
    EXPECT_EQ(slow.value(), 1);
    EXPECT_TRUE(f.runs(false));

    // A new motion starts it again.
    quick.setTarget(0, true);
    EXPECT_TRUE(f.runs(true));
    EXPECT_EQ(f.ticks.starts, 2);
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
        if (c.resolution == 0)
            fullFrames = frames;
        else if (c.moves)
            EXPECT_LT(frames, fullFrames); // the tail nobody would see is left out
    }
}
