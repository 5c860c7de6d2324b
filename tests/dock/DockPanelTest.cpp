#include "dock/window/DockPanel.h"
#include "support/FakePanelWindowSystem.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace std::chrono_literals;

namespace {

// The cubic Bézier timing curve from (0, 0) to (1, 1) with the given control points, solved for y at
// time x by bisection, independently of Qt.
double cubicBezier(double x, double x1, double y1, double x2, double y2)
{
    const auto at = [](double t, double p1, double p2) {
        const double u = 1 - t;
        return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
    };
    double low = 0, high = 1;
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        (at(mid, x1, x2) < x ? low : high) = mid;
    }
    return at((low + high) / 2, y1, y2);
}

QRect qtRectOf(const QRectF& screenRect)
{
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    return QRect(int(screenRect.x()) + primary.x(),
        primary.bottom() + 1 - int(screenRect.y() + screenRect.height()), int(screenRect.width()),
        int(screenRect.height()));
}

} // namespace

TEST(DockPanel, AnimatesAlongTheDocksTimingCurve)
{
    const QEasingCurve curve = DockPanel::timingCurve();
    for (double x : {0.05, 0.1, 0.25, 0.5, 0.75, 0.9}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(curve.valueForProgress(x), cubicBezier(x, 0.2, 0.9, 0.25, 1.0), 0.01);
    }
}

TEST(DockPanel, PlacesItsFrameInScreenCoordinatesAndEndsAnimationsAtTheTarget)
{
    FakePanelWindowSystem system;
    DockPanel panel(system);
    const QRectF revealed(0, 0, 400, 120);
    panel.setFrame(revealed);
    EXPECT_EQ(panel.frame(), revealed);
    EXPECT_EQ(panel.geometry(), qtRectOf(revealed)); // lying on the primary screen's bottom edge

    const QRectF hidden = revealed.translated(0, -24);
    panel.animate(hidden, 0, DockPanel::hideDuration);
    EXPECT_TRUE(panel.isAnimating());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel.isAnimating(); }, 2000));
    EXPECT_EQ(panel.frame(), hidden);
    EXPECT_EQ(panel.alphaValue(), 0);
    EXPECT_EQ(panel.geometry(), qtRectOf(hidden));

    // A frame set while an animation runs ends it where it was set.
    panel.animate(revealed, 1, DockPanel::revealDuration);
    panel.setFrame(hidden);
    EXPECT_FALSE(panel.isAnimating());
    QTest::qWait(0);
    EXPECT_EQ(panel.frame(), hidden);
}

TEST(DockPanel, TakesTheMouseOnlyInsideTheInteractiveRectAndNeverWhileIgnoringIt)
{
    FakePanelWindowSystem system;
    DockPanel panel(system);
    panel.resize(800, 150);
    panel.orderFront();
    EXPECT_EQ(system.inputRegions.last(), QRegion(0, 0, 800, 150)); // all of it until told otherwise

    panel.setIgnoresMouseEvents(true);
    EXPECT_EQ(system.inputRegions.last(), QRegion());
    panel.setInteractiveRect(QRectF(200, 50, 400, 96));
    EXPECT_EQ(system.inputRegions.last(), QRegion());
    panel.setIgnoresMouseEvents(false);
    EXPECT_EQ(system.inputRegions.last(), QRegion(200, 50, 400, 96));

    const auto calls = system.inputRegions.size();
    panel.setIgnoresMouseEvents(false);
    panel.setInteractiveRect(QRectF(200, 50, 400, 96));
    EXPECT_EQ(system.inputRegions.size(), calls); // nothing new to say
}

// Without a compositing manager see-through pixels would show black: only the bar is drawn, and a
// panel faded out is not drawn at all. With one, the alpha fades the whole window.
TEST(DockPanel, DrawsOnlyTheBarWithoutACompositingManager)
{
    FakePanelWindowSystem system;
    system.compositing = false;
    DockPanel panel(system);
    panel.resize(800, 150);
    panel.setOpaqueRect(QRectF(200, 86, 400, 60));
    EXPECT_EQ(system.drawnRegions.last(), QRegion(200, 86, 400, 60));
    panel.setAlphaValue(0);
    EXPECT_EQ(system.drawnRegions.last(), QRegion());
    panel.setAlphaValue(1);
    EXPECT_EQ(system.drawnRegions.last(), QRegion(200, 86, 400, 60));
    EXPECT_EQ(panel.windowOpacity(), 1.0);

    system.compositing = true; // a compositing manager started
    panel.setAlphaValue(0.5);
    EXPECT_TRUE(panel.isCompositing());
    EXPECT_EQ(system.drawnRegions.last(), std::nullopt);
    EXPECT_NEAR(panel.windowOpacity(), 0.5, 0.01);
}

TEST(DockPanel, ChangesItsLevelAndStaysShown)
{
    FakePanelWindowSystem system;
    DockPanel panel(system);
    ASSERT_FALSE(system.levels.isEmpty());
    EXPECT_EQ(system.levels.last(), DockPanel::Level::dock);

    panel.orderFront();
    panel.setLevel(DockPanel::Level::desktopWidget);
    EXPECT_EQ(system.levels.last(), DockPanel::Level::desktopWidget);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_FALSE(panel.isActiveWindow());

    const auto calls = system.levels.size();
    panel.setLevel(DockPanel::Level::desktopWidget);
    EXPECT_EQ(system.levels.size(), calls);
}
