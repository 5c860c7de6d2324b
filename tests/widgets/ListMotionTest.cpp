/*
 * Checks how a list's child widgets move to new places when setPlaces is called again. With motion
 * on, a view in both lists glides, a new one fades in, and one missing from the new list fades out
 * and is deleted. The tests read geometry and opacity right after the call, before the event loop
 * runs, and again once the motion has ended or been finished.
 */
#include "widgets/kit/ListMotion.h"

#include "support/Patience.h"
#include "widgets/kit/PaintedLayer.h"
#include "widgets/kit/WindowConcealment.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace pelvane {
namespace {

double opacity(const QWidget* view)
{
    return PaintedLayer::opacity(*view);
}

class ListMotionTest : public testing::Test {
protected:
    ListMotionTest()
    {
        host.resize(200, 200);
        motion.setPlaces({{a, QRect(0, 0, 50, 20)}, {b, QRect(0, 30, 50, 20)}}, false);
    }

    QWidget host;
    QWidget* a = new QWidget(&host);
    QWidget* b = new QWidget(&host);
    // Declared after host, so it is destroyed before the host and its child widgets.
    ListMotion motion {host};
};

TEST_F(ListMotionTest, StayingViewsGlideNewOnesFadeInGoneOnesFadeOutAndGo)
{
    host.show();
    auto* c = new QWidget(&host);
    // The motion deletes a once it has faded out, so only this guarded pointer may be asked about
    // it after the wait.
    const QPointer<QWidget> gone = a;
    motion.setPlaces({{c, QRect(0, 0, 50, 20)}, {b, QRect(0, 60, 50, 20)}}, true);
    ASSERT_TRUE(motion.isAnimating());
    EXPECT_EQ(b->geometry(), QRect(0, 30, 50, 20)) << "sets out from where it was";
    EXPECT_EQ(c->geometry(), QRect(0, 0, 50, 20)) << "fades in at its place";
    EXPECT_EQ(opacity(c), 0);
    EXPECT_EQ(opacity(a), 1);
    EXPECT_EQ(motion.leaving(), QList<QWidget*> {a});

    ASSERT_TRUE(QTest::qWaitFor([&] { return !motion.isAnimating(); }, patienceMs));
    EXPECT_EQ(b->geometry(), QRect(0, 60, 50, 20)) << "ends exactly at its place";
    EXPECT_EQ(PaintedLayer::of(*c), nullptr) << "no layer at rest";
    EXPECT_EQ(motion.progress(), 1);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(motion.leaving().isEmpty());
}

TEST_F(ListMotionTest, AChangeInMidMotionSetsOutFromWhereTheViewsAreDrawn)
{
    host.show();
    motion.setPlaces({{a, QRect(100, 0, 50, 20)}, {b, QRect(0, 30, 50, 20)}}, true);
    // Well inside the path from 0 to 100, so a jump to either end would show in the check below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return a->x() > 20 && a->x() < 80; }, patienceMs));
    const QRect drawn = a->geometry();
    motion.setPlaces({{a, QRect(0, 0, 50, 20)}, {b, QRect(0, 30, 50, 20)}}, true);
    EXPECT_EQ(a->geometry(), drawn);
    motion.finish();
    EXPECT_EQ(a->geometry(), QRect(0, 0, 50, 20));
}

TEST_F(ListMotionTest, OutOfSightEverythingLandsAtOnce)
{
    const struct {
        const char* name;
        bool shown;
        bool concealed;
        bool animated;
    } cases[] = {
        {"hidden host", false, false, true},
        {"concealed window", true, true, true},
        {"not asked to move", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.setVisible(c.shown);
        WindowConcealment::of(host).setConcealed(c.concealed);
        auto* d = new QWidget(&host);
        const QPointer<QWidget> gone = a;
        motion.setPlaces({{d, QRect(0, 0, 50, 20)}, {b, QRect(10, 90, 50, 20)}}, c.animated);
        EXPECT_FALSE(motion.isAnimating());
        EXPECT_EQ(b->geometry(), QRect(10, 90, 50, 20));
        EXPECT_EQ(PaintedLayer::of(*d), nullptr);
        EXPECT_FALSE(gone);
        // The old a is deleted by now; d takes its role so that the next case starts again with
        // two live views at the usual places.
        a = d;
        motion.setPlaces({{a, QRect(0, 0, 50, 20)}, {b, QRect(0, 30, 50, 20)}}, false);
    }
    // A motion under way lands when the window slides out of sight.
    host.show();
    WindowConcealment::of(host).setConcealed(false);
    // a is left out and starts to leave, while b sets out from y 30 towards 0.
    motion.setPlaces({{b, QRect(0, 0, 50, 20)}}, true);
    ASSERT_TRUE(motion.isAnimating());
    WindowConcealment::of(host).setConcealed(true);
    EXPECT_FALSE(motion.isAnimating());
    EXPECT_EQ(b->geometry(), QRect(0, 0, 50, 20));
}

} // namespace
} // namespace pelvane
