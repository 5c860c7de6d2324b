#include "widgets/kit/Spring.h"
#include "support/Patience.h"
#include "widgets/kit/SpringValue.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace pelvane {
namespace {

// The response is the period of the spring's swing: without damping it is back at the start after
// one response and farthest beyond the target after half of one.
TEST(Spring, ResponseIsThePeriodOfTheUndampedSwing)
{
    for (const double response : {0.2, 0.5, 1.0}) {
        SCOPED_TRACE(response);
        const Spring spring {response, 0};
        EXPECT_NEAR(spring.value(response / 2), 2, 1e-9);
        EXPECT_NEAR(spring.value(response), 0, 1e-9);
        EXPECT_NEAR(spring.value(response / 4), 1, 1e-9);
    }
}

TEST(Spring, MotionByDampingFraction)
{
    const struct {
        double fraction;
        bool overshoots;
    } cases[] = {{0.3, true}, {0.825, true}, {1.0, false}, {1.6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        const Spring spring {0.4, c.fraction};
        EXPECT_EQ(spring.value(0), 0);
        double peak = 0;
        double previous = 0;
        bool monotonic = true;
        for (int ms = 1; ms <= 3000; ++ms) {
            const double v = spring.value(ms / 1000.0);
            peak = std::max(peak, v);
            monotonic = monotonic && v >= previous - 1e-12;
            previous = v;
        }
        EXPECT_EQ(peak > 1 + 1e-6, c.overshoots);
        EXPECT_EQ(monotonic, !c.overshoots);
        // Settled: within the tolerance from the settling time on, and for good.
        const double settled = spring.settlingDuration(0.001);
        EXPECT_GT(settled, 0);
        for (double t = settled; t < settled + 2; t += 0.01)
            EXPECT_NEAR(spring.value(t), 1, 0.001) << t;
    }
}

TEST(Spring, QuickerResponseSettlesSooner)
{
    EXPECT_LT((Spring {0.2, 0.9}.settlingDuration()), (Spring {0.6, 0.9}.settlingDuration()));
}

TEST(SpringAnimation, RunsForTheSettlingTimeAndEndsExactly)
{
    SpringAnimation animation(Spring {0.3, 0.5});
    animation.setStartValue(0.0);
    animation.setEndValue(100.0);
    EXPECT_EQ(animation.duration(), static_cast<int>(std::ceil(Spring {0.3, 0.5}.settlingDuration() * 1000)));

    animation.setCurrentTime(0);
    EXPECT_DOUBLE_EQ(animation.currentValue().toDouble(), 0);
    // Half a period in, an under-damped spring is past its target.
    animation.setCurrentTime(150);
    EXPECT_GT(animation.currentValue().toDouble(), 100);
    EXPECT_NEAR(animation.currentValue().toDouble(), 100 * (Spring {0.3, 0.5}.value(0.15)), 1e-6);
    animation.setCurrentTime(animation.duration());
    EXPECT_DOUBLE_EQ(animation.currentValue().toDouble(), 100);
}

// A motion that follows another starts from the value shown: setting it up shows no other value.
TEST(SpringValue, AFollowingMotionStartsFromTheValueShown)
{
    SpringValue motion(Spring {0.2, 1}, 0);
    motion.setTarget(1, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !motion.isAnimating(); }, patienceMs));
    ASSERT_DOUBLE_EQ(motion.value(), 1);
    QList<double> seen;
    QObject::connect(&motion, &SpringValue::valueChanged, [&] { seen << motion.value(); });
    motion.setTarget(0, true);
    EXPECT_TRUE(motion.isAnimating());
    EXPECT_TRUE(seen.isEmpty()) << seen.size() << " values, the first " << seen.value(0);
    EXPECT_DOUBLE_EQ(motion.value(), 1);
}

} // namespace
} // namespace pelvane
