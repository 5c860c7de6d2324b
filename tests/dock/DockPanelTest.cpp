#include "dock/window/DockPanel.h"
#include "support/FakePanelWindowSystem.h"
#include "support/Patience.h"

#include <QGuiApplication>
#include <QPainter>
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel.isAnimating(); }, patienceMs));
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

namespace {

// Paints a solid rectangle over part of its area, and nothing elsewhere.
class PartlyPainted final : public QWidget {
public:
    PartlyPainted(QRect painted, QWidget* parent)
        : QWidget(parent)
        , m_painted(painted)
    { }
    void setPainted(QRect painted)
    {
        m_painted = painted;
        update();
    }
    int paints() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++m_paints;
        QPainter(this).fillRect(m_painted, Qt::red);
    }

private:
    QRect m_painted;
    int m_paints = 0;
};

} // namespace

// What the content draws is measured after each repaint: the bar (rounded at its corners) and what
// is drawn beyond it, such as a magnified icon. Without a compositing manager only that is drawn; in
// any case clicks are taken only there, within the interactive rect.
TEST(DockPanel, FollowsWhatItsContentDraws)
{
    FakePanelWindowSystem system;
    system.compositing = false;
    DockPanel panel(system);
    auto* content = new QWidget;
    panel.setContentView(content);
    panel.resize(800, 150);
    const QRect bar(200, 86, 400, 60);
    auto* backdrop = new QWidget(content);
    backdrop->setGeometry(bar);
    backdrop->setAttribute(Qt::WA_StyledBackground);
    backdrop->setStyleSheet(QStringLiteral("background: black; border-radius: 20px"));
    // A magnified icon, 30 points above the bar's top.
    auto* icon = new PartlyPainted(QRect(10, 0, 60, 90), content);
    icon->setGeometry(300, 56, 80, 90);
    panel.setOpaqueRect(bar, 20);
    panel.setInteractiveRect(QRectF(200, 30, 400, 116));
    panel.orderFront();

    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.paintedRegion().has_value(); }, patienceMs));
    const QRegion painted = *panel.paintedRegion();
    const struct {
        QPoint point;
        bool drawn;
    } cases[] = {
        {{400, 120}, true}, // the middle of the bar
        {{201, 87}, false}, // its corner, outside the rounding
        {{220, 88}, true}, // just inside the rounding
        {{340, 60}, true}, // the magnified icon above the bar
        {{305, 60}, false}, // the icon's transparent margin
        {{500, 76}, false}, // 10 points above the bar's top, where nothing is drawn
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y());
        EXPECT_EQ(painted.contains(c.point), c.drawn);
        EXPECT_EQ(system.drawnRegions.last()->contains(c.point), c.drawn);
        EXPECT_EQ(system.inputRegions.last().contains(c.point), c.drawn);
    }
    EXPECT_FALSE(system.inputRegions.last().contains(QPoint(340, 20))); // drawn nowhere, interactive nowhere

    // The icon shrinks back into the bar: after the repaint nothing above the bar is drawn.
    icon->setPainted(QRect(10, 40, 60, 50));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !panel.paintedRegion()->contains(QPoint(340, 60)); }, patienceMs));
    EXPECT_FALSE(system.drawnRegions.last()->contains(QPoint(340, 60)));

    // With a compositing manager the whole window is drawn, and clicks still go only where it draws.
    system.setCompositing(true);
    EXPECT_TRUE(panel.isCompositing());
    EXPECT_EQ(system.drawnRegions.last(), std::nullopt);
    EXPECT_FALSE(system.inputRegions.last().contains(QPoint(340, 60)));
    EXPECT_TRUE(system.inputRegions.last().contains(QPoint(400, 120)));

    // The window manager composites and casts its shadow around the window's shape: the window is cut
    // to what it draws, a pixel wider for the soft rims, while clicks go where they went.
    const QRegion input = system.inputRegions.last();
    system.setCompositing(true, true);
    ASSERT_TRUE(system.drawnRegions.last());
    const struct {
        QPoint point;
        bool drawn;
    } cut[] = {
        {{400, 120}, true}, // the middle of the bar
        {{400, 85}, true}, // the pixel row above the bar's top
        {{400, 84}, false}, // the one above it
        {{500, 76}, false}, // 10 points above the bar
        {{340, 60}, false}, // where the icon no longer draws
        {{199, 120}, true}, // the pixel column beside the bar
    };
    for (const auto& c : cut) {
        SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y());
        EXPECT_EQ(system.drawnRegions.last()->contains(c.point), c.drawn);
    }
    EXPECT_EQ(system.inputRegions.last(), input);
    // Faded out the window stays cut as it was: the window manager fades it.
    panel.setAlphaValue(0);
    EXPECT_TRUE(system.drawnRegions.last() && system.drawnRegions.last()->contains(QPoint(400, 120)));
    panel.setAlphaValue(1);

    // A compositing manager of its own shades the window's whole rectangle, cut or not: left whole.
    system.setCompositing(true, false);
    EXPECT_EQ(system.drawnRegions.last(), std::nullopt);
}

// A repaint is looked at only where it drew beyond the solid part of the bar, and only there: a figure
// changing inside a tile reads nothing back, with or without a compositing manager.
TEST(DockPanel, ReadsBackOnlyWhatARepaintDrewBeyondTheSolidBar)
{
    const QRect bar(200, 86, 400, 60);
    const struct {
        const char* what;
        QRect place; // of the repainted view, in the panel
        bool compositing;
        bool read;
    } cases[] = {
        {"a figure inside a tile", QRect(300, 100, 40, 20), false, false},
        {"a figure inside a tile, composited", QRect(300, 100, 40, 20), true, false},
        {"a view over the bar's rounded corner", QRect(195, 80, 30, 30), false, true},
        {"a magnified icon above the bar", QRect(300, 56, 80, 90), false, true},
        {"a magnified icon above the bar, composited", QRect(300, 56, 80, 90), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakePanelWindowSystem system;
        system.compositing = c.compositing;
        DockPanel panel(system);
        auto* content = new QWidget;
        panel.setContentView(content);
        panel.resize(800, 150);
        auto* backdrop = new QWidget(content);
        backdrop->setGeometry(bar);
        backdrop->setAttribute(Qt::WA_StyledBackground);
        backdrop->setStyleSheet(QStringLiteral("background: black; border-radius: 20px"));
        auto* view = new PartlyPainted(QRect(QPoint(), c.place.size()), content);
        view->setGeometry(c.place);
        panel.setOpaqueRect(bar, 20);
        panel.orderFront();
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel.paintedRegion().has_value(); }, patienceMs));

        const qint64 before = panel.measuredPixels();
        const int paints = view->paints();
        view->setPainted(QRect(QPoint(2, 2), c.place.size() - QSize(4, 4)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->paints() > paints; }, patienceMs));
        const qint64 read = panel.measuredPixels() - before;
        if (c.read) {
            EXPECT_GT(read, 0);
            EXPECT_LE(read, qint64(c.place.width()) * c.place.height()); // nothing beyond the view
        } else {
            EXPECT_EQ(read, 0);
        }
    }
}

// A repaint of one place leaves what was measured elsewhere as it was, and what it drew there is
// measured anew.
TEST(DockPanel, KeepsTheMeasureOutsideARepaintAndRenewsItInside)
{
    FakePanelWindowSystem system;
    system.compositing = false;
    DockPanel panel(system);
    auto* content = new QWidget;
    panel.setContentView(content);
    panel.resize(800, 150);
    const QRect bar(200, 86, 400, 60);
    auto* backdrop = new QWidget(content);
    backdrop->setGeometry(bar);
    backdrop->setAttribute(Qt::WA_StyledBackground);
    backdrop->setStyleSheet(QStringLiteral("background: black"));
    auto* left = new PartlyPainted(QRect(0, 0, 40, 40), content);
    left->setGeometry(250, 40, 40, 46);
    auto* right = new PartlyPainted(QRect(0, 0, 40, 40), content);
    right->setGeometry(500, 40, 40, 46);
    panel.setOpaqueRect(bar);
    panel.orderFront();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.paintedRegion().has_value(); }, patienceMs));
    EXPECT_TRUE(panel.paintedRegion()->contains(QPoint(260, 50)));
    EXPECT_TRUE(panel.paintedRegion()->contains(QPoint(510, 50)));

    right->setPainted(QRect(0, 30, 40, 16)); // shrinks towards the bar
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !panel.paintedRegion()->contains(QPoint(510, 50)); }, patienceMs));
    EXPECT_TRUE(panel.paintedRegion()->contains(QPoint(510, 80)));
    EXPECT_TRUE(panel.paintedRegion()->contains(QPoint(260, 50))); // not repainted, still drawn
    EXPECT_TRUE(panel.paintedRegion()->contains(QPoint(400, 120))); // the bar
    EXPECT_EQ(system.drawnRegions.last(), panel.paintedRegion());
}
