#include "dock/window/DockWindowController.h"

#include "dock/window/DockPanel.h"
#include "dock/window/DockRootView.h"
#include "model/DockModelFixture.h"
#include "platform/ScreenCoordinates.h"
#include "support/FakeEdgeTrigger.h"
#include "support/FakeMouseMonitor.h"
#include "support/FakePanelWindowSystem.h"
#include "support/FakePointer.h"
#include "support/FakeScreens.h"
#include "support/FakeWindowList.h"
#include "support/Patience.h"
#include "support/SizedBar.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

using namespace pelvane;
using namespace pelvane::testing;
using namespace std::chrono_literals;
using Controller = DockWindowController;
using Scroll = DockWindowController::ScrollEvent;
using Phase = DockWindowController::ScrollEvent::Phase;

namespace {

// A screen of 1440 x 900 points whose top 25 points belong to a menu bar.
const QRectF screenFrame(0, 0, 1440, 900);
const QRectF visibleFrame(0, 0, 1440, 875);
constexpr qint64 otherApp = 77;

// Icons of 48 points magnified to 72: the magnified icons need 24 points beyond the bar.
DockSettings settingsFor(DockEdge edge, bool autoHide = false)
{
    DockSettings settings;
    settings.edge = edge;
    settings.autoHide = autoHide;
    settings.iconSize = 48;
    settings.magnifiedSize = 72;
    return settings;
}

QSize barAlong(DockEdge edge, int length = 400, int thickness = 60)
{
    return edge == DockEdge::bottom ? QSize(length, thickness) : QSize(thickness, length);
}

} // namespace

class DockWindowControllerTest : public DockModelTest {
protected:
    FakeScreens screens;
    FakePointer pointer;
    FakeWindowList windowList;
    FakeMouseMonitor mouse;
    FakeEdgeTrigger edgeTrigger {pointer};
    FakePanelWindowSystem panelSystem;
    std::unique_ptr<DockModel> model;
    std::unique_ptr<Controller> controller;
    int conceals = 0;
    int relayouts = 0;
    bool busy = false;
    // The pointer is over the panel where it takes the mouse, as the window system last told it.
    bool overPanel = false;

    DockWindowControllerTest() { screens.setScreens({{1, screenFrame, visibleFrame}}); }
    ~DockWindowControllerTest() override { QApplication::setActiveWindow(nullptr); }

    // The Dock as the application starts it: laid out and shown, with its hooks installed.
    void start(DockSettings settings, std::optional<QSize> bar, int profiles = 1)
    {
        controller.reset();
        overPanel = false;
        model = makeModel({}, settings);
        if (profiles > 1)
            model->editLayout([&](DockLayout& layout) {
                const QUuid first = layout.activeProfileID();
                for (int i = 1; i < profiles; ++i)
                    layout.addEmpty(QStringLiteral("Dock %1").arg(i + 1));
                layout.activate(first);
            });
        controller
            = std::make_unique<Controller>(Controller::Services {*model, screens, pointer, windowList, mouse,
                                               edgeTrigger, panelSystem, scheduler, clock, 1000},
                bar ? new SizedBar(*bar) : nullptr);
        controller->setIsBusyElsewhere([this] { return busy; });
        controller->setOnConceal([this] { ++conceals; });
        controller->setOnRelayout([this] { ++relayouts; });
        controller->relayout(false);
        controller->panel().orderFront();
        // The test platform activates every window it shows; a window manager never gives the Dock the
        // keyboard by itself.
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(nullptr);
        // A window shown under the pointer hears of it.
        tellWindows();
    }

    void startAt(DockEdge edge, bool autoHide = false) { start(settingsFor(edge, autoHide), barAlong(edge)); }

    // The bar on screen where it is when shown.
    QRectF bar() const { return controller->barFrameOnScreen(); }

    // Whether the panel takes the mouse at `point`, as the window system was last told.
    bool panelTakes(QPointF point) const
    {
        if (panelSystem.inputRegions.isEmpty())
            return false;
        const QPointF content = ScreenCoordinates::screenToContent(point, controller->panel().frame());
        return panelSystem.inputRegions.last().contains(
            QPoint(int(std::floor(content.x())), int(std::floor(content.y()))));
    }

    // Time passes, then the mouse moves the pointer: the move is reported where it is watched, and
    // the Dock's windows hear what the window system tells them of it.
    void moveTo(QPointF point)
    {
        scheduler.advance(Controller::pollInterval);
        pointer.moveTo(point);
        mouse.move();
        tellWindows();
    }

    // What the window system tells the Dock's windows of the pointer where it is now: the pointer
    // going off the edge trigger or onto it, leaving the panel, coming onto it and moving over it.
    void tellWindows()
    {
        edgeTrigger.pointerMoved();
        const QPointF point = pointer.position().value_or(QPointF(-1000, -1000));
        const bool over = panelTakes(point);
        DockPanel& panel = controller->panel();
        const QPointF local = ScreenCoordinates::screenToContent(point, panel.frame());
        const QPointF global = panel.mapToGlobal(local);
        if (overPanel && !over) {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(&panel, &leave);
        }
        if (over && !overPanel) {
            QEnterEvent enter(local, local, global);
            QCoreApplication::sendEvent(&panel, &enter);
        }
        overPanel = over;
        if (over) {
            QMouseEvent move(
                QEvent::MouseMove, local, global, Qt::NoButton, pointer.pressedButtons(), Qt::NoModifier);
            QCoreApplication::sendEvent(&panel, &move);
        }
    }

    void hideNow()
    {
        controller->setRevealed(false);
        controller->relayout(false);
    }

    void changeSettings(const std::function<void(DockSettings&)>& change)
    {
        model->editLayout([&](DockLayout& layout) { change(layout.settings); });
        QCoreApplication::processEvents();
    }

    qsizetype activeIndex() const
    {
        const auto& profiles = model->layout().profiles();
        for (qsizetype i = 0; i < profiles.size(); ++i) {
            if (profiles[i].id == model->layout().activeProfileID())
                return i;
        }
        return -1;
    }

    // A window of the application in front that covers the Dock's screen.
    void showFullscreenWindow(QRectF frame = screenFrame, qint64 owner = otherApp)
    {
        windowList.setFrontmostProcess(owner);
        windowList.setWindows({{7, owner, frame, true, true}});
    }
};

// ---- Frame -----------------------------------------------------------------------------------------

// The panel spans the visible length of its edge and is as thick as the bar (at least 40), the gap
// of 4, the 24 points of magnified icons and 40 more; hidden, it sits 24 points out through the edge.
TEST_F(DockWindowControllerTest, PlacesThePanelAlongItsEdge)
{
    const struct {
        DockEdge edge;
        QSize bar;
        QRectF revealed;
        QRectF hidden;
        double maxLength;
    } cases[] = {
        {DockEdge::bottom, {400, 60}, {0, 0, 1440, 128}, {0, -24, 1440, 128}, 1408},
        {DockEdge::bottom, {400, 30}, {0, 0, 1440, 108}, {0, -24, 1440, 108}, 1408},
        {DockEdge::left, {60, 400}, {0, 0, 128, 875}, {-24, 0, 128, 875}, 843},
        {DockEdge::right, {60, 400}, {1312, 0, 128, 875}, {1336, 0, 128, 875}, 843},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(rawName(c.edge).toStdString() + " " + std::to_string(c.bar.height()));
        start(settingsFor(c.edge), c.bar);
        ASSERT_EQ(model->derived().iconSize, 48);
        ASSERT_EQ(model->derived().maxScale, 1.5);
        EXPECT_EQ(model->maxLength(), c.maxLength);
        EXPECT_EQ(controller->frame(true), c.revealed);
        EXPECT_EQ(controller->frame(false), c.hidden);
        EXPECT_EQ(controller->panel().frame(), c.revealed);
        EXPECT_EQ(controller->panel().alphaValue(), 1);
    }
}

// The bar hangs 4 points from the edge: a left Dock's bar starts at x = 4 of the panel content, a
// bottom Dock's ends 4 points above the content's bottom.
TEST_F(DockWindowControllerTest, ReportsTheBarFourPointsFromTheEdge)
{
    startAt(DockEdge::left);
    EXPECT_EQ(controller->barFrame(), QRectF(4, 237, 60, 400));
    EXPECT_EQ(bar(), QRectF(4, 238, 60, 400));

    startAt(DockEdge::bottom);
    const QWidget* content = controller->panel().contentView();
    EXPECT_EQ(controller->barFrame().bottom(), content->height() - 4);
    EXPECT_EQ(bar(), QRectF(520, 4, 400, 60));
    EXPECT_EQ(controller->interactiveRect(), QRectF(520, 4, 400, 84)); // 24 points for magnified icons
}

// The longest bar is set only when it changes; the panel moves (and says so first) only when its
// frame changes; without a screen both stay as they were.
TEST_F(DockWindowControllerTest, SetsTheLongestBarAndMovesThePanelOnlyOnAChange)
{
    startAt(DockEdge::bottom);
    SignalCount maxLengthChanges(model.get(), &DockModel::maxLengthChanged);
    const int relayoutsBefore = relayouts;
    controller->relayout(false);
    EXPECT_EQ(maxLengthChanges.count(), 0);
    EXPECT_EQ(relayouts, relayoutsBefore);

    screens.setScreens({{1, screenFrame, QRectF(0, 0, 1200, 875)}});
    EXPECT_EQ(model->maxLength(), 1168);
    EXPECT_EQ(maxLengthChanges.count(), 1);
    EXPECT_EQ(relayouts, relayoutsBefore + 1);
    EXPECT_EQ(controller->panel().frame(), QRectF(0, 0, 1200, 128));

    screens.setScreens({});
    EXPECT_EQ(model->maxLength(), 1168);
    EXPECT_EQ(controller->panel().frame(), QRectF(0, 0, 1200, 128));
    EXPECT_EQ(relayouts, relayoutsBefore + 1);
}

TEST_F(DockWindowControllerTest, FindsItsScreenByDisplayNumber)
{
    const QRectF second(1440, 0, 1920, 1080);
    screens.setScreens({{1, screenFrame, visibleFrame}, {2, second, second}});
    DockSettings settings = settingsFor(DockEdge::bottom);
    settings.displayID = 2;
    start(settings, QSize(400, 60));
    EXPECT_EQ(controller->panel().frame(), QRectF(1440, 0, 1920, 128));

    changeSettings([](DockSettings& s) { s.displayID = 9; }); // unplugged: back to the first screen
    EXPECT_EQ(controller->panel().frame(), QRectF(0, 0, 1440, 128));

    // A number stored by an earlier build still finds its screen.
    screens.setScreens({{1, screenFrame, visibleFrame}, {2, second, second, {}, 9}});
    EXPECT_EQ(controller->panel().frame(), QRectF(1440, 0, 1920, 128));
}

// The Dock's screen goes while the pointer rests over the bar, which sends no move: the bar moves to
// the screen left, and what it showed for the pointer (a name, a preview) goes with it.
TEST_F(DockWindowControllerTest, LetsGoOfAPointerAtRestWhenItsScreenGoes)
{
    const QRectF second(1440, 0, 1920, 1080);
    screens.setScreens({{1, screenFrame, visibleFrame}, {2, second, second}});
    startAt(DockEdge::bottom);
    moveTo({720, 30});
    ASSERT_EQ(model->pointer(), 0);

    screens.setScreens({{2, second, second}});
    EXPECT_EQ(controller->panel().frame(), QRectF(1440, 0, 1920, 128));
    EXPECT_EQ(model->pointer(), std::nullopt);
    EXPECT_FALSE(controller->isInteractive());
}

// Where another screen lies beyond the Dock's edge, the pointer does not stop at the edge: the edge
// trigger stays on the Dock's own screen, a pointer on the other screen never brings the bar out, and
// the hidden bar only fades, so that nothing of it shows on the other screen.
TEST_F(DockWindowControllerTest, AtAnEdgeSharedWithAnotherScreenStaysOnItsOwnScreen)
{
    const struct {
        DockEdge edge;
        QRectF beyond; // the other screen, beyond the edge
        QPointF inside; // on the Dock's screen, at the edge, along the bar
        QPointF outside; // on the other screen, just beyond the edge
    } cases[] = {
        {DockEdge::bottom, {0, -1080, 1920, 1080}, {720, 1}, {720, 0}},
        {DockEdge::left, {-1920, 0, 1920, 1080}, {0, 450}, {-1, 450}},
        {DockEdge::right, {1440, -100, 1920, 1080}, {1439, 450}, {1440, 450}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(rawName(c.edge).toStdString());
        screens.setScreens({{1, screenFrame, visibleFrame}, {2, c.beyond, c.beyond}});
        startAt(c.edge, true);
        const QRectF shown = controller->panel().frame();
        hideNow();
        EXPECT_EQ(controller->panel().frame(), shown);
        EXPECT_EQ(controller->panel().alphaValue(), 0);

        const auto area = edgeTrigger.area();
        ASSERT_TRUE(area);
        EXPECT_TRUE(area->contains(c.inside));
        EXPECT_FALSE(area->contains(c.outside));
        // Nothing of the other screen: its pixel nearest to the edge is not under the trigger.
        EXPECT_FALSE(area->intersects(c.beyond.adjusted(0.01, 0.01, -0.01, -0.01)));

        moveTo(c.outside);
        scheduler.advance(1s);
        EXPECT_FALSE(controller->isRevealed());
        moveTo(c.inside);
        EXPECT_TRUE(controller->isRevealed());
    }
    // With the other screen gone the edge is an outer one again: the hidden bar slides out through it.
    screens.setScreens({{1, screenFrame, visibleFrame}});
    startAt(DockEdge::bottom, true);
    hideNow();
    EXPECT_EQ(controller->panel().frame().y(), -Controller::hiddenOffset);
}

// Monitors of 1920 x 1080 device pixels at 1, 1.5 and 2 pixels a point, as Qt gives them: each one's
// top-left corner where the window system has it, only its size scaled, so that monitors that touch
// lie apart in points. The edge between two of them is still an inner one: the hidden bar fades in
// place and the strip stays on the Dock's monitor, right up to its last pixel row or column, which
// brings the bar out.
TEST_F(DockWindowControllerTest, AtAnInnerEdgeOfScaledMonitorsStaysOnItsOwnMonitor)
{
    const struct {
        DockEdge edge;
        QRect dock; // the Dock's monitor, the primary one, in device pixels
        QRect beyond; // the other monitor, beyond the edge
        QPoint last; // the Dock monitor's pixel at the edge, along the bar
    } cases[] = {
        {DockEdge::bottom, {0, 0, 1920, 1080}, {0, 1080, 1920, 1080}, {960, 1079}},
        {DockEdge::left, {1920, 0, 1920, 1080}, {0, 0, 1920, 1080}, {1920, 540}},
        {DockEdge::right, {0, 0, 1920, 1080}, {1920, 0, 1920, 1080}, {1919, 540}},
    };
    for (const double ratio : {1.0, 1.5, 2.0}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(rawName(c.edge).toStdString() + " at " + std::to_string(ratio));
            // Qt's points, then screen coordinates.
            const auto qtFrame = [&](const QRect& pixels) {
                return QRectF(QPointF(pixels.topLeft()), QSizeF(pixels.size()) / ratio);
            };
            const ScreenCoordinates coordinates(qtFrame(c.dock));
            const QRectF dock = coordinates.toScreen(qtFrame(c.dock));
            const QRectF beyond = coordinates.toScreen(qtFrame(c.beyond));
            screens.setScreens({{1, dock, dock, {}, {}, c.dock}, {2, beyond, beyond, {}, {}, c.beyond}});
            startAt(c.edge, true);
            const QRectF shown = controller->panel().frame();
            hideNow();
            EXPECT_EQ(controller->panel().frame(), shown);
            EXPECT_EQ(controller->panel().alphaValue(), 0);

            // Not a point beyond the Dock's monitor, where its own pixels would reach the other one.
            const auto area = edgeTrigger.area();
            ASSERT_TRUE(area);
            EXPECT_TRUE(dock.contains(*area)) << QDebug::toString(*area).toStdString();
            EXPECT_FALSE(area->intersects(beyond));
            // The last pixel reads as the point Qt makes of it on its own monitor.
            const QPointF last = coordinates.toScreen(
                QPointF(c.dock.topLeft()) + QPointF(c.last - c.dock.topLeft()) / ratio);
            EXPECT_TRUE(area->contains(last));
            moveTo(coordinates.toScreen(QPointF(c.beyond.topLeft()) + QPointF(10, 10)));
            EXPECT_FALSE(controller->isRevealed());
            moveTo(last);
            EXPECT_TRUE(controller->isRevealed());
        }
    }
    // Monitors side by side scaled apart in points: a bottom Dock's edge is an outer one, and the
    // hidden bar slides out through it.
    const QRectF left(0, 0, 960, 540);
    const QRectF right(1920, 0, 960, 540);
    screens.setScreens({{1, left, left, {}, {}, QRect(0, 0, 1920, 1080)},
        {2, right, right, {}, {}, QRect(1920, 0, 1920, 1080)}});
    startAt(DockEdge::bottom, true);
    hideNow();
    EXPECT_EQ(controller->panel().frame().y(), -Controller::hiddenOffset);
}

// Any change of the layout moves the panel at once to where the settings want it.
TEST_F(DockWindowControllerTest, FollowsTheSettings)
{
    startAt(DockEdge::bottom, true);
    hideNow();

    changeSettings([](DockSettings& s) { s.edge = DockEdge::left; });
    EXPECT_EQ(model->maxLength(), 843);
    EXPECT_EQ(controller->rootView().edge(), DockEdge::left);
    EXPECT_FALSE(controller->isRevealed()); // still hiding automatically
    EXPECT_FALSE(controller->panel().isAnimating());
    EXPECT_EQ(controller->panel().frame(), controller->frame(false));
    EXPECT_EQ(controller->frame(false).x(), -24);

    changeSettings([](DockSettings& s) { s.autoHide = false; });
    EXPECT_TRUE(controller->isRevealed());
    EXPECT_EQ(controller->panel().frame(), controller->frame(true));
    EXPECT_EQ(controller->panel().alphaValue(), 1);

    changeSettings([](DockSettings& s) { s.isDesktopWidget = true; });
    EXPECT_EQ(controller->panel().level(), DockPanel::Level::desktopWidget);
    changeSettings([](DockSettings& s) { s.isDesktopWidget = false; });
    EXPECT_EQ(controller->panel().level(), DockPanel::Level::dock);
}

// ---- Showing and hiding --------------------------------------------------------------------------

TEST_F(DockWindowControllerTest, HidesWhenThePointerStaysAwayAndNotWhenItComesBack)
{
    startAt(DockEdge::bottom, true);
    moveTo({600, 30});
    EXPECT_TRUE(controller->isInteractive());
    EXPECT_FALSE(controller->panel().ignoresMouseEvents());

    moveTo({600, 300});
    EXPECT_TRUE(controller->isHidePending());
    EXPECT_FALSE(controller->isInteractive());
    // The panel spans the edge, but clicks beside the bar go through it, wherever the pointer is.
    EXPECT_FALSE(panelTakes({100, 30}));
    EXPECT_TRUE(panelTakes({600, 30}));
    for (int i = 1; i <= 8; ++i)
        moveTo({600.0 + 10 * i, 300}); // moving on outside does not put the hide off
    EXPECT_TRUE(controller->isRevealed());
    moveTo({700, 300});
    EXPECT_FALSE(controller->isRevealed());
    EXPECT_EQ(conceals, 1);
    EXPECT_EQ(model->pointer(), std::nullopt);
    EXPECT_TRUE(controller->panel().isAnimating());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controller->panel().isAnimating(); }, patienceMs));
    EXPECT_EQ(controller->panel().frame(), controller->frame(false));
    EXPECT_EQ(controller->panel().alphaValue(), 0);
    EXPECT_TRUE(controller->panel().ignoresMouseEvents());

    // Back at the edge below the bar: it comes out; then the pointer leaves and returns in time.
    moveTo({720, 0});
    EXPECT_TRUE(controller->isRevealed());
    moveTo({720, 300});
    EXPECT_TRUE(controller->isHidePending());
    scheduler.advance(300ms);
    moveTo({720, 40});
    EXPECT_FALSE(controller->isHidePending());
    scheduler.advance(2s);
    EXPECT_TRUE(controller->isRevealed());
    EXPECT_EQ(conceals, 1);
}

// Each reason ends as it does in the program: the button comes up, the popout that kept the bar
// closes, the panel gives the keyboard away.
TEST_F(DockWindowControllerTest, StaysWhileAButtonIsHeldTheKeyboardIsOnItOrItIsBusyElsewhere)
{
    QWidget popout(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    const struct {
        const char* name;
        std::function<void(bool)> hold;
    } cases[] = {
        {"button",
            [this](bool on) {
                pointer.setPressedButtons(on ? Qt::LeftButton : Qt::NoButton);
                if (on)
                    mouse.press(Qt::LeftButton, *pointer.position(), false);
                else
                    mouse.release(Qt::LeftButton, *pointer.position());
            }},
        {"busy",
            [&](bool on) {
                busy = on;
                popout.setVisible(on);
            }},
        {"key", [this](bool on) { QApplication::setActiveWindow(on ? &controller->panel() : nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startAt(DockEdge::bottom, true);
        moveTo({600, 30});
        c.hold(true);
        moveTo({600, 300});
        scheduler.advance(2s);
        EXPECT_TRUE(controller->isRevealed());
        EXPECT_FALSE(controller->isHidePending());

        c.hold(false);
        moveTo({600, 310});
        scheduler.advance(Controller::hideDelay);
        EXPECT_FALSE(controller->isRevealed());
    }
}

// A widget's menu command opens its popout only after the menu closed, and the menu closing with
// the pointer off the bar starts the hide; the pointer then rests on the popout and tells nothing.
// So a hide looks again when it is due, whatever came meanwhile: the popout (opened by the command,
// a key or a screen reader), the keyboard on the panel, another menu. Once that ends, the bar hides.
TEST_F(DockWindowControllerTest, AHideLooksAgainWhenItIsDue)
{
    QWidget popout(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    QMenu other;
    other.addAction(QStringLiteral("Open"));
    const struct {
        const char* name;
        std::function<void(bool)> hold;
    } cases[] = {
        {"popout",
            [&](bool on) {
                busy = on;
                popout.setVisible(on);
            }},
        {"keyboard", [this](bool on) { QApplication::setActiveWindow(on ? &controller->panel() : nullptr); }},
        {"menu",
            [&](bool on) {
                if (on)
                    other.popup({600, 400});
                else
                    other.close();
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startAt(DockEdge::bottom, true);
        const int concealsBefore = conceals;
        moveTo({600, 30});
        QMenu menu;
        menu.addAction(QStringLiteral("Show Details"));
        menu.popup({600, 400});
        moveTo({620, 410});
        menu.close();
        ASSERT_TRUE(controller->isHidePending());
        c.hold(true);
        scheduler.advance(2s);
        EXPECT_TRUE(controller->isRevealed());
        EXPECT_EQ(conceals, concealsBefore);

        c.hold(false);
        scheduler.advance(Controller::hideDelay);
        EXPECT_FALSE(controller->isRevealed());
        EXPECT_EQ(conceals, concealsBefore + 1);
    }
}

// At the program's end the controller is left to the ending process while the services it follows
// and its hooks reach go: once it stopped watching, nothing reaches it any more, not the windows
// that hide as their owners go (a tray icon, a popout), nor the services, nor its own timers.
TEST_F(DockWindowControllerTest, AfterItStopsWatchingNothingReachesItOrItsHooks)
{
    for (const bool movedFirst : {false, true}) {
        SCOPED_TRACE(movedFirst ? "a hide pending" : "waiting for the first move");
        startAt(DockEdge::bottom, true);
        int busyAsked = 0;
        controller->setIsBusyElsewhere([&] {
            ++busyAsked;
            return false;
        });
        if (movedFirst) {
            moveTo({600, 30});
            moveTo({600, 300});
            ASSERT_TRUE(controller->isHidePending());
        } else {
            pointer.moveTo(QPointF(600, 300));
            ASSERT_TRUE(mouse.reportsMoves());
        }
        busyAsked = 0;
        const int concealsBefore = conceals;
        const int relayoutsBefore = relayouts;
        const QRectF frame = controller->panel().frame();

        controller->stopWatching();
        EXPECT_FALSE(mouse.reportsMoves());
        EXPECT_FALSE(controller->isHidePending());
        QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        window.show();
        window.hide();
        mouse.move();
        mouse.press(Qt::LeftButton, QPointF(600, 300));
        screens.setScreens({{1, QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1080)}});
        windowList.setWindows({});
        model->editLayout([](DockLayout& layout) { layout.settings.edge = DockEdge::left; });
        scheduler.advance(5s);
        QCoreApplication::processEvents();

        EXPECT_EQ(busyAsked, 0);
        EXPECT_EQ(conceals, concealsBefore);
        EXPECT_EQ(relayouts, relayoutsBefore);
        EXPECT_TRUE(controller->isRevealed());
        EXPECT_EQ(controller->panel().frame(), frame);
    }
}

// Under XWayland the pointer can leave the Dock's windows for a window of a Wayland program, which
// the X server cannot see: it says the pointer left and keeps reporting its last position, over the
// bar or on the edge strip. The bar hides as for a pointer gone elsewhere, and stays when the pointer
// comes back.
TEST_F(DockWindowControllerTest, HidesWhenThePointerLeavesForWhereTheServerCannotFollowIt)
{
    // The window system says so; the Dock looks at the end of the frame.
    const auto leavePanel = [&] {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&controller->panel(), &leave);
        overPanel = false;
        scheduler.advance(Controller::pointerStepInterval);
    };
    startAt(DockEdge::bottom, true);
    moveTo({600, 30});
    ASSERT_TRUE(controller->isInteractive());
    ASSERT_TRUE(model->pointer().has_value());

    leavePanel();
    EXPECT_FALSE(controller->isInteractive());
    EXPECT_EQ(model->pointer(), std::nullopt);
    EXPECT_TRUE(controller->isHidePending());
    // It comes back before the bar hides.
    tellWindows();
    scheduler.advance(Controller::pointerStepInterval);
    EXPECT_TRUE(controller->isInteractive());
    EXPECT_FALSE(controller->isHidePending());

    leavePanel();
    scheduler.advance(Controller::hideDelay);
    EXPECT_FALSE(controller->isRevealed());
    EXPECT_EQ(scheduler.pendingCount(), 0) << "nothing looks for the pointer meanwhile";

    // Come out at the edge strip, the pointer leaves the strip for a window the server cannot see.
    moveTo({720, 0});
    ASSERT_TRUE(controller->isRevealed());
    emit edgeTrigger.left();
    EXPECT_TRUE(controller->isHidePending());
    scheduler.advance(Controller::hideDelay);
    EXPECT_FALSE(controller->isRevealed());
    // Still seen at the edge, where the strip said it is not, the pointer does not bring it back.
    scheduler.advance(1s);
    EXPECT_FALSE(controller->isRevealed());

    // Without auto-hide the bar stays, but nothing under the pointer stays magnified.
    startAt(DockEdge::bottom);
    moveTo({600, 30});
    leavePanel();
    EXPECT_EQ(model->pointer(), std::nullopt);
    scheduler.advance(1s);
    EXPECT_TRUE(controller->isRevealed());
}

TEST_F(DockWindowControllerTest, NeverHidesWithoutAutoHideOrAsADesktopWidget)
{
    DockSettings widget = settingsFor(DockEdge::bottom, true);
    widget.isDesktopWidget = true;
    for (const DockSettings& settings : {settingsFor(DockEdge::bottom, false), widget}) {
        start(settings, QSize(400, 60));
        if (settings.isDesktopWidget)
            showFullscreenWindow(); // a desktop widget pays no heed to it
        for (QPointF point : {QPointF(600, 30), QPointF(600, 300), QPointF(10, 800)})
            moveTo(point);
        scheduler.advance(2s);
        EXPECT_TRUE(controller->isRevealed());
        EXPECT_FALSE(controller->isInFullscreen());
        EXPECT_EQ(conceals, 0);
    }
}

// Switched on from the settings window, auto-hide hides the bar for a pointer that is away from it,
// without waiting for the pointer to move; a pointer on the bar keeps it until it leaves.
TEST_F(DockWindowControllerTest, TurningAutoHideOnHidesTheBarForAPointerAwayFromIt)
{
    const struct {
        const char* where;
        QPointF point;
        bool hides;
    } cases[] = {{"away", {600, 500}, true}, {"on the bar", {600, 30}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        conceals = 0;
        startAt(DockEdge::bottom, false);
        moveTo(c.point);
        scheduler.advance(2s);

        changeSettings([](DockSettings& s) { s.autoHide = true; });
        EXPECT_EQ(controller->isHidePending(), c.hides);
        scheduler.advance(Controller::hideDelay);
        EXPECT_EQ(controller->isRevealed(), !c.hides);
        EXPECT_EQ(conceals, c.hides ? 1 : 0);
        // Another change of the layout with auto-hide still on changes nothing of that.
        changeSettings([](DockSettings& s) { s.iconSize = 50; });
        scheduler.advance(2s);
        EXPECT_EQ(controller->isRevealed(), !c.hides);
    }
}

// The pointer must reach within 2 points of the screen edge, along a stretch that runs 80 points
// beyond each end of the bar.
TEST_F(DockWindowControllerTest, ComesOutWhenThePointerTouchesTheEdgeAlongTheBar)
{
    const struct {
        double fromEdge;
        double beyondStart; // how far before the bar's start, or (negative) after its end
        bool reveals;
    } cases[] = {
        {0, 80, true}, {0, 81, false}, {0, -80, true}, {0, -81, false}, {2, 0, true}, {3, 0, false},
        {-5, 40, true}, // outside the screen, as a second screen below would allow
    };
    for (DockEdge edge : {DockEdge::bottom, DockEdge::left, DockEdge::right}) {
        startAt(edge, true);
        const QRectF b = bar();
        const bool bottom = edge == DockEdge::bottom;
        const double start = bottom ? b.left() : b.top();
        const double length = bottom ? b.width() : b.height();
        for (const auto& c : cases) {
            SCOPED_TRACE(rawName(edge).toStdString() + " " + std::to_string(c.fromEdge) + " "
                + std::to_string(c.beyondStart));
            hideNow();
            const double along = c.beyondStart >= 0 ? start - c.beyondStart : start + length - c.beyondStart;
            const QPointF point = edge == DockEdge::bottom ? QPointF(along, screenFrame.top() + c.fromEdge)
                : edge == DockEdge::left                   ? QPointF(screenFrame.left() + c.fromEdge, along)
                                                           : QPointF(screenFrame.right() - c.fromEdge, along);
            moveTo(point);
            EXPECT_EQ(controller->isRevealed(), c.reveals);
        }
    }
}

// The program was busy while the pointer touched the edge and went on: the touch, heard of late, still
// brings the bar out where it was made; the bar then stays for a pointer that went onto it and hides
// for one that went far away.
TEST_F(DockWindowControllerTest, ComesOutForATouchOfTheEdgeHeardOfLate)
{
    const struct {
        const char* name;
        QPointF then;
        bool stays;
    } cases[] = {
        {"onto the bar", {720, 40}, true},
        {"far away", {720, 400}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startAt(DockEdge::bottom, true);
        moveTo({720, 400});
        hideNow();
        edgeTrigger.holdsCrossings = true;
        moveTo({720, 0});
        moveTo(c.then);
        edgeTrigger.holdsCrossings = false;
        edgeTrigger.tellHeldCrossings();
        tellWindows();
        EXPECT_TRUE(controller->isRevealed());
        scheduler.advance(2s);
        EXPECT_EQ(controller->isRevealed(), c.stays);
    }
}

// On a panel along the edge that takes the pointer over the edge trigger (Cinnamon's, which the
// compositing window manager draws above every window), the hidden bar follows the mouse's moves
// instead: it comes out at the screen's edge and at its own edge on the panel, along the bar, stays
// while the pointer stays there and hides once it has gone. Moves are watched only while it is hidden
// or out at the edge.
TEST_F(DockWindowControllerTest, OnAPanelThatTakesThePointerComesOutAtEitherEdgeByTheMousesMoves)
{
    const double panel = 40;
    screens.setScreens({{1, screenFrame, QRectF(0, panel, 1440, 875 - panel)}});
    edgeTrigger.covered = true;
    startAt(DockEdge::bottom, true);
    moveTo({720, 400});
    scheduler.advance(Controller::hideDelay);
    ASSERT_FALSE(controller->isRevealed());
    EXPECT_TRUE(mouse.reportsMoves());
    const QRectF b = bar();
    ASSERT_EQ(b.y(), panel + 4);

    const struct {
        QPointF point;
        bool reveals;
    } cases[] = {
        {{720, 0}, true},
        {{720, 2}, true},
        {{720, 3}, false},
        {{720, 20}, false},
        {{720, 37}, false},
        {{720, 38}, true},
        {{720, 40}, true},
        {{720, 42}, true},
        {{720, 43}, false},
        {{b.left() - 80, 40}, true},
        {{b.left() - 81, 40}, false},
        {{b.right() + 80, 0}, true},
        {{b.right() + 81, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QDebug::toString(c.point).toStdString());
        moveTo({720, 400});
        hideNow();
        moveTo(c.point);
        EXPECT_EQ(controller->isRevealed(), c.reveals);
    }

    // Out at its own edge, it stays while the pointer moves along it, and hides once it went away.
    hideNow();
    moveTo({720, 400});
    moveTo({600, 41});
    ASSERT_TRUE(controller->isRevealed());
    const int concealed = conceals;
    moveTo({700, 40});
    scheduler.advance(1s);
    EXPECT_TRUE(controller->isRevealed());
    EXPECT_EQ(conceals, concealed);
    moveTo({700, 300});
    scheduler.advance(Controller::hideDelay + Controller::pointerStepInterval);
    EXPECT_FALSE(controller->isRevealed());
    EXPECT_TRUE(mouse.reportsMoves());

    // Onto the bar from the edge: the bar stays, and no move is watched any longer.
    moveTo({720, 0});
    ASSERT_TRUE(controller->isRevealed());
    moveTo({720, 60});
    scheduler.advance(1s);
    EXPECT_TRUE(controller->isRevealed());
    EXPECT_FALSE(mouse.reportsMoves());
    EXPECT_EQ(scheduler.pendingCount(), 0);

    // Without the panel the trigger tells, and no move is watched while the bar is hidden.
    screens.setScreens({{1, screenFrame, visibleFrame}});
    edgeTrigger.covered = false;
    moveTo({720, 400});
    scheduler.advance(Controller::hideDelay + Controller::pointerStepInterval);
    ASSERT_FALSE(controller->isRevealed());
    EXPECT_FALSE(mouse.reportsMoves());
    moveTo({720, 40});
    EXPECT_FALSE(controller->isRevealed());
}

// ---- Full screen -----------------------------------------------------------------------------------

// Over another application's full-screen window the bar hides; with auto-hide off it comes back only
// for a pointer that rests 0.35 s at the edge, and by itself when the full screen ends.
TEST_F(DockWindowControllerTest, HidesOverAFullScreenWindowAndWaitsAtTheEdgeOnlyWithoutAutoHide)
{
    for (bool autoHide : {false, true}) {
        SCOPED_TRACE(autoHide);
        startAt(DockEdge::bottom, autoHide);
        conceals = 0;
        moveTo({600, 500});
        showFullscreenWindow();
        scheduler.advance(1s);
        EXPECT_TRUE(controller->isInFullscreen());
        EXPECT_FALSE(controller->isRevealed());
        EXPECT_EQ(conceals, 1);
        EXPECT_EQ(controller->windowPlacement(), std::nullopt);

        moveTo({720, 0});
        EXPECT_EQ(controller->isRevealed(), autoHide);
        scheduler.advance(Controller::fullscreenDwell - Controller::pollInterval);
        EXPECT_EQ(controller->isRevealed(), autoHide);
        scheduler.advance(Controller::pollInterval);
        EXPECT_TRUE(controller->isRevealed());

        // Leaving the edge before the dwell is over starts it afresh.
        hideNow();
        moveTo({720, 1});
        scheduler.advance(200ms);
        moveTo({720, 100});
        moveTo({720, 1});
        scheduler.advance(200ms);
        EXPECT_EQ(controller->isRevealed(), autoHide);

        hideNow();
        moveTo({600, 500});
        windowList.setFrontmostProcess(std::nullopt);
        scheduler.advance(Controller::pollInterval * Controller::fullscreenCheckEvery);
        EXPECT_FALSE(controller->isInFullscreen());
        EXPECT_EQ(controller->isRevealed(), !autoHide);
    }
}

// Window managers keep a full-screen window above every dock: the window system is told to show the bar
// above it for as long as the bar is out over it, and no longer.
TEST_F(DockWindowControllerTest, ShowsTheBarAboveAFullScreenWindowOnlyWhileItIsOutOverIt)
{
    for (bool autoHide : {false, true}) {
        SCOPED_TRACE(autoHide);
        windowList.setFrontmostProcess(std::nullopt);
        startAt(DockEdge::bottom, autoHide);
        panelSystem.overFullscreen.clear();
        moveTo({600, 500});
        scheduler.advance(1s);
        showFullscreenWindow();
        scheduler.advance(1s);
        ASSERT_FALSE(controller->isRevealed());
        EXPECT_TRUE(panelSystem.overFullscreen.isEmpty());

        // Out at the edge and back in.
        moveTo({720, 0});
        scheduler.advance(Controller::fullscreenDwell);
        ASSERT_TRUE(controller->isRevealed());
        EXPECT_EQ(panelSystem.overFullscreen, QList<bool>({true}));
        moveTo({720, 30});
        moveTo({600, 500});
        scheduler.advance(Controller::hideDelay);
        ASSERT_FALSE(controller->isRevealed());
        EXPECT_EQ(panelSystem.overFullscreen, QList<bool>({true, false}));

        // Out again as the full screen ends: the bar stays out, at its own level.
        moveTo({720, 0});
        scheduler.advance(Controller::fullscreenDwell);
        moveTo({720, 30});
        windowList.setFrontmostProcess(std::nullopt);
        scheduler.advance(1s);
        EXPECT_FALSE(controller->isInFullscreen());
        EXPECT_TRUE(controller->isRevealed());
        EXPECT_EQ(panelSystem.overFullscreen, QList<bool>({true, false, true, false}));

        // A full screen that begins under a pointer on the bar leaves the bar out, above it.
        showFullscreenWindow();
        scheduler.advance(1s);
        EXPECT_TRUE(controller->isRevealed());
        EXPECT_EQ(panelSystem.overFullscreen.size(), 5);
        EXPECT_TRUE(panelSystem.overFullscreen.last());
    }

    // A desktop widget pays no heed to full-screen windows.
    DockSettings widget = settingsFor(DockEdge::bottom);
    widget.isDesktopWidget = true;
    start(widget, barAlong(DockEdge::bottom));
    panelSystem.overFullscreen.clear();
    showFullscreenWindow();
    for (QPointF point : {QPointF(720, 0), QPointF(720, 30), QPointF(600, 500)}) {
        moveTo(point);
        scheduler.advance(1s);
    }
    EXPECT_TRUE(panelSystem.overFullscreen.isEmpty());
}

TEST_F(DockWindowControllerTest, CountsOnlyAnotherApplicationsWindowThatCoversTheScreen)
{
    const struct {
        const char* name;
        std::optional<qint64> frontmost;
        WindowInfo window;
        bool fullscreen;
    } cases[] = {
        {"covers", otherApp, {1, otherApp, screenFrame, true, false}, true},
        {"0.9 off", otherApp, {1, otherApp, {0.9, -0.9, 1440.9, 899.1}, true, false}, true},
        {"1 off in x", otherApp, {1, otherApp, {1, 0, 1440, 900}, true, false}, false},
        {"1 short", otherApp, {1, otherApp, {0, 0, 1440, 899}, true, false}, false},
        {"visible frame", otherApp, {1, otherApp, visibleFrame, true, true}, false},
        {"own process", 1000, {1, 1000, screenFrame, true, false}, false},
        {"not in front", otherApp, {1, 78, screenFrame, true, false}, false},
        {"above others", otherApp, {1, otherApp, screenFrame, false, false}, false},
        {"no owner", otherApp, {1, std::nullopt, screenFrame, true, false}, false},
        {"nothing in front", std::nullopt, {1, otherApp, screenFrame, true, false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startAt(DockEdge::bottom);
        windowList.setFrontmostProcess(c.frontmost);
        windowList.setWindows({c.window});
        scheduler.advance(Controller::pollInterval * Controller::fullscreenCheckEvery);
        EXPECT_EQ(controller->isInFullscreen(), c.fullscreen);
    }
}

// The window list is read when it reports a change, or, where it reports none, every tenth look at
// the pointer (twice a second). At rest with everything reported, no timer is left.
TEST_F(DockWindowControllerTest, ReadsTheWindowListOnlyWhenItChangesOrEveryTenthLook)
{
    for (bool reported : {true, false}) {
        SCOPED_TRACE(reported);
        windowList.changesReported = reported;
        startAt(DockEdge::bottom, true);
        windowList.setFrontmostProcess(otherApp);
        scheduler.runDue(); // the first look, for a window that filled the screen before the start
        const int before = windowList.reads();
        scheduler.advance(Controller::pollInterval * 9);
        EXPECT_EQ(windowList.reads(), before);
        scheduler.advance(Controller::pollInterval * 21);
        EXPECT_EQ(windowList.reads(), before + (reported ? 0 : 3));
        EXPECT_EQ(scheduler.pendingCount(), reported ? 0 : 1);
    }
}

// ---- The pointer and the buttons ---------------------------------------------------------------------

// What the window system tells the Dock's windows (the pointer coming onto the panel, moving over it
// and leaving it, and coming onto the edge trigger and going off it), with looks at the pointer while
// a rule needs one, comes to the same pointer values and the same showing and hiding as every move
// of the pointer would; so does the regular look where there is no edge trigger, and so do moves that
// no mouse makes (a warp, a remote desktop), except that the first move after the Dock appears is
// seen only from a mouse. The paths enter and leave the bar, touch the edge while the bar is hidden,
// and rest at the edge over a full-screen window. Each state is read a while after the move, away
// from the moments a pending hide or a dwell ends, as the look may see a move up to one interval late.
TEST_F(DockWindowControllerTest, TheDocksWindowsAndTheEdgeTriggerFollowEveryMove)
{
    struct Step {
        QPointF point;
        std::chrono::milliseconds hold;
    };
    const struct {
        const char* name;
        bool autoHide;
        bool fullscreen;
        bool firstMoveAway; // the first move is far from the bar, and may start the hide
        QList<Step> path;
        QString expected; // per step: the pointer and the bar soon after the move; the bar at the end
    } cases[] = {
        {"enter and leave", true, false, false,
            {{{600, 30}, 100ms}, {{700, 80}, 100ms}, {{700, 200}, 500ms}, {{720, 0}, 100ms},
                {{650, 40}, 100ms}},
            "-120 shown | shown; -20 shown | shown; none shown | hidden; none shown | shown; -70 shown | "
            "shown; "},
        {"edge beyond the bar", true, false, true,
            {{{600, 300}, 600ms}, {{430, 0}, 100ms}, {{440, 0}, 100ms}, {{720, 300}, 600ms},
                {{1000, 0}, 100ms}},
            "none shown | hidden; none hidden | hidden; none shown | shown; none shown | hidden; "
            "none shown | shown; "},
        {"dwell in full screen", false, true, false,
            {{{600, 300}, 100ms}, {{720, 0}, 100ms}, {{720, 1}, 300ms}, {{700, 40}, 100ms},
                {{700, 300}, 500ms}, {{700, 0}, 150ms}, {{700, 50}, 100ms}, {{700, 0}, 500ms}},
            "none hidden | hidden; none hidden | hidden; none hidden | shown; -20 shown | shown; "
            "none shown | hidden; none hidden | hidden; none hidden | hidden; none hidden | shown; "},
    };
    enum class Source { mouse, lookedForEdge, withoutMouse };
    for (const auto& c : cases) {
        for (Source source : {Source::mouse, Source::lookedForEdge, Source::withoutMouse}) {
            if (source == Source::withoutMouse && c.firstMoveAway)
                continue;
            SCOPED_TRACE(std::string(c.name)
                + (source == Source::mouse                ? " mouse"
                        : source == Source::lookedForEdge ? " edge looked for"
                                                          : " without a mouse"));
            edgeTrigger.available = source != Source::lookedForEdge;
            windowList.setFrontmostProcess(std::nullopt);
            windowList.setWindows({});
            startAt(DockEdge::bottom, c.autoHide);
            if (c.fullscreen)
                showFullscreenWindow();
            QString trace;
            for (const Step& step : c.path) {
                if (source == Source::withoutMouse) {
                    scheduler.advance(Controller::pollInterval);
                    pointer.moveTo(step.point);
                    tellWindows();
                } else {
                    moveTo(step.point);
                }
                scheduler.advance(Controller::pollInterval + 10ms);
                trace += QStringLiteral("%1 %2 |")
                             .arg(model->pointer() ? QString::number(*model->pointer())
                                                   : QStringLiteral("none"))
                             .arg(controller->isRevealed() ? QStringLiteral("shown")
                                                           : QStringLiteral("hidden"));
                scheduler.advance(step.hold);
                trace += controller->isRevealed() ? QStringLiteral(" shown; ") : QStringLiteral(" hidden; ");
            }
            EXPECT_EQ(trace, c.expected);
        }
    }
    edgeTrigger.available = true;
}

// Away from the bar nothing wakes the Dock: moves far from it are not watched, and no look at the
// pointer is left running once the bar has hidden, the pointer has rested outside it, or it rests on
// the bar.
TEST_F(DockWindowControllerTest, WatchesNothingWhileThePointerIsAwayOrAtRest)
{
    startAt(DockEdge::bottom, true);
    EXPECT_TRUE(mouse.reportsMoves()) << "the first move after the Dock appears may hide it";
    moveTo({600, 300});
    EXPECT_FALSE(mouse.reportsMoves());
    EXPECT_TRUE(controller->isHidePending());
    scheduler.advance(Controller::hideDelay);
    ASSERT_FALSE(controller->isRevealed());
    EXPECT_EQ(scheduler.pendingCount(), 0);
    ASSERT_TRUE(edgeTrigger.area().has_value());
    EXPECT_EQ(*edgeTrigger.area(), QRectF(QPointF(440, -8), QPointF(1000, 2)));

    // Out at the edge; the trigger stays until the pointer leaves it, then the bar waits for it.
    moveTo({720, 0});
    ASSERT_TRUE(controller->isRevealed());
    EXPECT_TRUE(edgeTrigger.area().has_value());
    moveTo({720, 40});
    EXPECT_EQ(edgeTrigger.area(), std::nullopt);
    EXPECT_EQ(model->pointer(), 0);
    scheduler.advance(1s);
    EXPECT_EQ(scheduler.pendingCount(), 0) << "at rest on the bar";

    // In the room of magnified icons, off what the bar draws, the pointer is looked at until it leaves.
    moveTo({720, 80});
    EXPECT_EQ(model->pointer(), 0);
    pointer.moveTo(QPointF(760, 84));
    scheduler.advance(Controller::pointerStepInterval);
    EXPECT_EQ(model->pointer(), 40);
    pointer.moveTo(QPointF(760, 300));
    scheduler.advance(Controller::pointerStepInterval);
    EXPECT_EQ(model->pointer(), std::nullopt);
    EXPECT_TRUE(controller->isHidePending());
    scheduler.advance(Controller::hideDelay);
    EXPECT_FALSE(controller->isRevealed());
    EXPECT_EQ(scheduler.pendingCount(), 0);
    EXPECT_FALSE(mouse.reportsMoves());

    // Without auto-hide nothing is watched from the start, and a pointer that leaves the bar is not
    // followed any further.
    startAt(DockEdge::bottom, false);
    EXPECT_FALSE(mouse.reportsMoves());
    EXPECT_EQ(edgeTrigger.area(), std::nullopt);
    moveTo({720, 30});
    moveTo({720, 300});
    EXPECT_EQ(model->pointer(), std::nullopt);
    scheduler.advance(Controller::pointerStepInterval); // the end of the frame's step
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(DockWindowControllerTest, WritesThePointersOffsetAlongTheBar)
{
    startAt(DockEdge::bottom);
    moveTo({600, 30});
    EXPECT_EQ(model->pointer(), -120); // the bar's centre is at x = 720
    moveTo({700, 4 + 60 + 23}); // in the room of magnified icons
    EXPECT_EQ(model->pointer(), -20);
    // Off what the bar draws the pointer is looked at once a frame.
    moveTo({700, 4 + 60 + 24});
    scheduler.advance(Controller::pointerStepInterval);
    EXPECT_EQ(model->pointer(), std::nullopt);
    EXPECT_FALSE(controller->isInteractive());

    // A drag from the bar: none once the pointer is more than 6 points from where the button went down.
    moveTo({600, 30});
    mouse.press(Qt::LeftButton, {600, 30}, false);
    pointer.setPressedButtons(Qt::LeftButton);
    moveTo({604, 34});
    EXPECT_EQ(model->pointer(), -116);
    moveTo({607, 30});
    EXPECT_EQ(model->pointer(), std::nullopt);
    pointer.setPressedButtons(Qt::NoButton);
    mouse.release(Qt::LeftButton, {607, 30}, false);
    moveTo({608, 30});
    EXPECT_EQ(model->pointer(), -112);

    // On a side Dock the offset grows downward.
    startAt(DockEdge::left);
    moveTo({30, 400}); // the bar's centre is at y = 438
    EXPECT_EQ(model->pointer(), 38);
}

TEST_F(DockWindowControllerTest, AnOpenMenuTakesThePointerUntilItCloses)
{
    startAt(DockEdge::bottom, true);
    moveTo({600, 30});
    ASSERT_EQ(model->pointer(), -120);

    QMenu menu;
    menu.addAction(QStringLiteral("Open"));
    menu.popup({600, 400});
    ASSERT_EQ(QApplication::activePopupWidget(), &menu);
    EXPECT_EQ(model->pointer(), std::nullopt) << "as soon as it opens";
    moveTo({650, 30}); // over the bar, under the menu
    EXPECT_EQ(model->pointer(), std::nullopt);
    moveTo({650, 500}); // off the bar: the bar stays while the menu is open
    scheduler.advance(2s);
    EXPECT_TRUE(controller->isRevealed());

    pointer.moveTo(QPointF(700, 30));
    menu.close();
    EXPECT_EQ(model->pointer(), -20) << "taken up again without another move";
}

// The panel never takes the keyboard, except for a press into a text field of the bar (a note): that
// hands it the keys at the press's time. A press elsewhere in the bar, or the bar hiding, gives them
// back to the window that had them.
TEST_F(DockWindowControllerTest, APressIntoATextFieldTakesTheKeyboardUntilAPressElsewhereOrTheBarHides)
{
    startAt(DockEdge::bottom, true);
    panelSystem.formerFocus = 42;
    auto* field = new QLineEdit(&controller->rootView());
    field->setGeometry(10, 10, 80, 20);
    field->show();
    moveTo({600, 30});
    ulong time = 1000;
    // A press and its release, as the window system sends them: a press left without its release
    // would hold the pointer for the field in every later test of this process.
    const auto press = [&](QWidget* target) {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)),
            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        event.setTimestamp(++time);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(target, &event);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)),
            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        release.setTimestamp(time);
        QSpontaneKeyEvent::setSpontaneous(&release);
        QApplication::instance()->notify(target, &release);
    };

    press(&controller->rootView());
    EXPECT_TRUE(panelSystem.focusTimes.isEmpty()) << "a press on the bar takes no keyboard";
    EXPECT_TRUE(panelSystem.returnedFocus.isEmpty());

    press(field);
    press(field);
    EXPECT_EQ(panelSystem.focusTimes, QList<quint32>({1002}));
    press(&controller->rootView());
    EXPECT_EQ(panelSystem.returnedFocus, QList<std::optional<quint64>>({42}));

    press(field);
    EXPECT_EQ(panelSystem.focusTimes.size(), 2);
    moveTo({600, 300});
    scheduler.advance(Controller::hideDelay);
    ASSERT_FALSE(controller->isRevealed());
    EXPECT_EQ(panelSystem.returnedFocus, QList<std::optional<quint64>>({42, 42}));
}

TEST_F(DockWindowControllerTest, AClickInAnotherApplicationClosesTheOpenStack)
{
    startAt(DockEdge::bottom);
    const QUuid stack = QUuid::createUuid();
    const struct {
        Qt::MouseButton button;
        bool isElsewhere;
        bool closes;
    } cases[] = {
        {Qt::LeftButton, true, true}, {Qt::RightButton, true, true}, {Qt::MiddleButton, true, false},
        {Qt::LeftButton, false, false}, // a click on the Dock itself
    };
    for (const auto& c : cases) {
        model->setOpenStackID(stack);
        mouse.press(c.button, {100, 500}, c.isElsewhere);
        mouse.release(c.button, {100, 500}, c.isElsewhere);
        EXPECT_EQ(model->openStackID() == std::nullopt, c.closes);
    }
}

// ---- Where others attach ----------------------------------------------------------------------------

TEST_F(DockWindowControllerTest, TellsWhereTheBarIsOnlyOnceItIsLaidOutAndShown)
{
    start(settingsFor(DockEdge::bottom), std::nullopt);
    pointer.moveTo(QPointF(700, 30));
    EXPECT_EQ(controller->windowPlacement(), std::nullopt);
    EXPECT_EQ(controller->previewAnchor(), std::nullopt);
    EXPECT_EQ(controller->visibleBar(), std::nullopt);

    controller->setBar(new SizedBar({400, 60}));
    const QRectF b(520, 4, 400, 60);
    EXPECT_EQ(controller->windowPlacement(), (WindowPlacement {b, visibleFrame, DockEdge::bottom}));
    EXPECT_EQ(controller->visibleBar(), (VisibleBar {b, DockEdge::bottom}));
    // 24 points of magnified icons and 34 more above the bar, across from the pointer.
    EXPECT_EQ(controller->previewAnchor(), (PreviewAnchor {{700, 64 + 58}, DockEdge::bottom}));

    hideNow();
    EXPECT_EQ(controller->previewAnchor(), std::nullopt);
    EXPECT_EQ(controller->visibleBar(), std::nullopt);
    EXPECT_EQ(controller->windowPlacement(), std::nullopt);

    changeSettings([](DockSettings& s) { s.autoHide = true; });
    controller->setRevealed(true);
    controller->relayout(false);
    EXPECT_EQ(controller->windowPlacement(), std::nullopt);
    EXPECT_NE(controller->visibleBar(), std::nullopt);

    for (DockEdge edge : {DockEdge::left, DockEdge::right}) {
        startAt(edge);
        const QRectF side = bar();
        pointer.moveTo(QPointF(side.center().x(), 500));
        const QPointF expected
            = edge == DockEdge::left ? QPointF(side.right() + 58, 500) : QPointF(side.left() - 58, 500);
        EXPECT_EQ(controller->previewAnchor(), (PreviewAnchor {expected, edge}));
    }
}

// Whoever places things against the bar (the widget popout) is told each time the bar moves or changes on
// screen, whatever moved it, and only then.
TEST_F(DockWindowControllerTest, TellsWhenTheVisibleBarChanges)
{
    using Desktop = PanelWindowSystem::Desktop;
    start(settingsFor(DockEdge::bottom), std::nullopt);
    QSignalSpy changes(controller.get(), &DockWindowController::visibleBarChanged);
    std::optional<VisibleBar> told = controller->visibleBar();
    QObject::connect(controller.get(), &DockWindowController::visibleBarChanged, controller.get(),
        [&] { told = controller->visibleBar(); });
    const struct {
        const char* what;
        std::function<void()> change;
        int count;
    } steps[] = {
        {"laid out",
            [&] {
                controller->setBar(new SizedBar({400, 60}));
            },
            1},
        {"laid out again, nothing moved", [&] { controller->relayout(false); }, 0},
        {"the screen grew wider",
            [&] {
                screens.setScreens({{1, QRectF(0, 0, 1920, 900), QRectF(0, 0, 1920, 875)}});
            },
            1},
        {"a panel came beneath",
            [&] {
                panelSystem.setDesktop(
                    Desktop {{DesktopRoom::Panel {DesktopRoom::Side::bottom, {0, 0, 1920, 30}}},
                        QRectF(0, 30, 1920, 845), QRectF(0, 0, 1920, 875), QRectF(0, 0, 1920, 900)});
            },
            1},
        {"the bar hid", [&] { hideNow(); }, 1},
        {"the bar came back",
            [&] {
                controller->setRevealed(true);
                controller->relayout(false);
            },
            1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        changes.clear();
        step.change();
        QCoreApplication::processEvents();
        EXPECT_EQ(changes.count(), step.count);
        EXPECT_EQ(told, controller->visibleBar());
    }
}

// ---- Keeping windows clear -----------------------------------------------------------------------------

namespace {

using ReservedSpace = PanelWindowSystem::ReservedSpace;

// The band from the edge to 6 points beyond a bar of 60, which hangs 4 points from the edge, along
// the whole edge of the 1440 x 900 screen.
const ReservedSpace bottomBand {DockEdge::bottom, QRectF(0, 0, 1440, 70)};

} // namespace

// While the setting is on and the bar stays shown, the band of the bar and the gap before it is kept
// clear along the whole edge; it is given back the moment the bar stops staying shown.
TEST_F(DockWindowControllerTest, KeepsTheBarsBandClearOnlyWhileTheBarStaysShown)
{
    const struct {
        DockEdge edge;
        QRectF band;
    } edges[] = {
        {DockEdge::bottom, bottomBand.band},
        {DockEdge::left, QRectF(0, 0, 70, 900)},
        {DockEdge::right, QRectF(1370, 0, 70, 900)},
    };
    for (const auto& e : edges) {
        SCOPED_TRACE(rawName(e.edge).toStdString());
        panelSystem.reservedSpaces.clear();
        startAt(e.edge);
        ASSERT_FALSE(panelSystem.reservedSpaces.isEmpty());
        EXPECT_EQ(panelSystem.reservedSpaces.last(), (ReservedSpace {e.edge, e.band}));
    }

    startAt(DockEdge::bottom);
    const auto reserved = [&] {
        return panelSystem.reservedSpaces.isEmpty() ? std::nullopt : panelSystem.reservedSpaces.last();
    };
    ASSERT_EQ(reserved(), bottomBand);
    const struct {
        const char* name;
        std::function<void(DockSettings&)> change;
    } reasons[] = {
        {"auto-hide", [](DockSettings& s) { s.autoHide = true; }},
        {"desktop widget", [](DockSettings& s) { s.isDesktopWidget = true; }},
        {"setting off", [](DockSettings& s) { s.keepsWindowsClear = false; }},
    };
    for (const auto& reason : reasons) {
        SCOPED_TRACE(reason.name);
        changeSettings(reason.change);
        EXPECT_EQ(reserved(), std::nullopt);
        changeSettings([](DockSettings& s) { s = settingsFor(DockEdge::bottom); });
        EXPECT_EQ(reserved(), bottomBand);
    }

    // A thicker bar keeps a thicker band.
    auto* bar = new SizedBar({400, 60});
    controller->setBar(bar);
    bar->resizeTo({400, 80});
    QCoreApplication::processEvents();
    EXPECT_EQ(reserved(), (ReservedSpace {DockEdge::bottom, QRectF(0, 0, 1440, 90)}));
    bar->resizeTo({400, 60});
    QCoreApplication::processEvents();
    ASSERT_EQ(reserved(), bottomBand);

    // The bar steps aside for a full-screen window, also when it stays out under the pointer.
    moveTo({600, 30});
    showFullscreenWindow();
    scheduler.advance(1s);
    EXPECT_TRUE(controller->isRevealed());
    EXPECT_EQ(reserved(), std::nullopt);
    windowList.setFrontmostProcess(std::nullopt);
    scheduler.advance(1s);
    EXPECT_EQ(reserved(), bottomBand);

    // Asked once per change, not at every relayout.
    const qsizetype asked = panelSystem.reservedSpaces.size();
    controller->relayout(false);
    moveTo({600, 500});
    EXPECT_EQ(panelSystem.reservedSpaces.size(), asked);

    // A band reaches in from the edge of the whole desktop: none on the upper of two stacked screens,
    // where it would cross the lower one.
    const ScreenInfo upper {2, QRectF(0, 900, 1440, 900), QRectF(0, 900, 1440, 900)};
    screens.setScreens({{1, screenFrame, visibleFrame}, upper});
    EXPECT_EQ(reserved(), bottomBand);
    changeSettings([](DockSettings& s) { s.displayID = 2; });
    EXPECT_EQ(reserved(), std::nullopt);
    changeSettings([](DockSettings& s) { s.edge = DockEdge::left; });
    bar->resizeTo({60, 400});
    QCoreApplication::processEvents();
    EXPECT_EQ(reserved(), (ReservedSpace {DockEdge::left, QRectF(0, 900, 70, 900)}));
}

// The window manager takes the band out of the screen's visible frame. The bar stays where it is, at
// the edge or on a panel of the desktop below it, and does not climb band by band; the same holds
// while the window manager still reports a band that has just been replaced.
TEST_F(DockWindowControllerTest, StaysPutWhenTheScreenLeavesOutItsOwnBand)
{
    const struct {
        const char* name;
        double panelBelow; // a task bar of the desktop under the Dock
    } cases[] = {{"at the edge", 0}, {"on a task bar", 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screens.setScreens({{1, screenFrame, QRectF(0, c.panelBelow, 1440, 875 - c.panelBelow)}});
        auto* bar = new SizedBar({400, 60});
        start(settingsFor(DockEdge::bottom), std::nullopt);
        controller->setBar(bar);
        QCoreApplication::processEvents();
        const QRectF panel = controller->panel().frame();
        const QRectF barOnScreen = controller->barFrameOnScreen();
        ASSERT_EQ(barOnScreen.y(), c.panelBelow + 4);
        const double limit = c.panelBelow + 70;
        ASSERT_EQ(
            panelSystem.reservedSpaces.last(), (ReservedSpace {DockEdge::bottom, QRectF(0, 0, 1440, limit)}));

        const auto visibleAbove = [](double y) {
            return QList<ScreenInfo> {{1, screenFrame, QRectF(0, y, 1440, 875 - y)}};
        };
        screens.setScreens(visibleAbove(limit));
        EXPECT_EQ(controller->panel().frame(), panel);
        EXPECT_EQ(controller->barFrameOnScreen(), barOnScreen);
        EXPECT_EQ(controller->windowPlacement()->visible.y(), c.panelBelow);
        EXPECT_EQ(panelSystem.reservedSpaces.last()->band.height(), limit);

        // The bar grows; the window manager reports the old band first, then the new one.
        bar->resizeTo({400, 80});
        QCoreApplication::processEvents();
        screens.setScreens(visibleAbove(limit));
        screens.setScreens(visibleAbove(limit + 20));
        EXPECT_EQ(controller->panel().frame().y(), panel.y());
        EXPECT_EQ(controller->barFrameOnScreen().y(), barOnScreen.y());
        EXPECT_EQ(panelSystem.reservedSpaces.last()->band.height(), limit + 20);

        // Given back, the visible frame comes down to the task bar again.
        changeSettings([](DockSettings& s) { s.autoHide = true; });
        screens.setScreens(visibleAbove(limit + 20));
        screens.setScreens(visibleAbove(c.panelBelow));
        EXPECT_EQ(controller->panel().frame().y(), panel.y());
    }
}

// Other programs' panels come, go and change, and the screen changes under a work area written for the
// former one: in the turn the window system tells of it, the bar sits at the edge or on the panel that
// holds it, and its band reaches from the screen's edge to just above the bar, whatever the work area
// (which holds the Dock's own band) still says.
TEST_F(DockWindowControllerTest, SitsWhereTheOtherPanelsLeaveRoomInTheTurnTheyChange)
{
    using Desktop = PanelWindowSystem::Desktop;
    using Side = DesktopRoom::Side;
    const auto bottomPanel = [](double depth) {
        return DesktopRoom::Panel {Side::bottom, {0, 0, 1440, depth}};
    };
    // The window manager's own menu bar of 25 at the top, and whatever bands it leaves out below.
    const auto workArea
        = [](double bottom, double height = 900) { return QRectF(0, bottom, 1440, height - 25 - bottom); };
    panelSystem.desktopNow = Desktop {{bottomPanel(30)}, workArea(30), workArea(0), screenFrame};
    screens.setScreens({{1, screenFrame, workArea(30)}});
    start(settingsFor(DockEdge::bottom), QSize(400, 60));
    const auto expectOn = [&](double base, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(bar().y(), base + 4);
        EXPECT_EQ(controller->panel().frame().y(), base);
        ASSERT_FALSE(panelSystem.reservedSpaces.isEmpty());
        EXPECT_EQ(panelSystem.reservedSpaces.last(),
            (ReservedSpace {DockEdge::bottom, QRectF(0, 0, 1440, base + 70)}));
        EXPECT_EQ(controller->windowPlacement()->visible, workArea(base));
    };
    expectOn(30, "on the panel started before");

    // The window manager answers with the Dock's band left out: nothing moves.
    relayouts = 0;
    panelSystem.setDesktop(Desktop {{bottomPanel(30)}, workArea(100), workArea(0), screenFrame});
    expectOn(30, "the window manager's answer");
    EXPECT_EQ(relayouts, 0);

    // The panel ends; the work area still ends at the Dock's band.
    panelSystem.setDesktop(Desktop {{}, workArea(100), workArea(0), screenFrame});
    expectOn(0, "the panel ended");
    EXPECT_EQ(relayouts, 1);
    panelSystem.setDesktop(Desktop {{}, workArea(70), workArea(0), screenFrame});
    expectOn(0, "the window manager's answer to the panel's end");

    // A thicker panel starts; the Dock's band of 70 covers it in the work area.
    panelSystem.setDesktop(Desktop {{bottomPanel(50)}, workArea(70), workArea(0), screenFrame});
    expectOn(50, "a panel started after");

    // The screen grows; the work area is not yet written for it, then is, with the Dock's old band.
    const QRectF taller(0, 0, 1440, 1000);
    screens.setScreens({{1, taller, workArea(120)}});
    panelSystem.setDesktop(Desktop {{bottomPanel(50)}, std::nullopt, workArea(0), screenFrame});
    EXPECT_EQ(bar().y(), 54);
    EXPECT_EQ(panelSystem.reservedSpaces.last(), (ReservedSpace {DockEdge::bottom, QRectF(0, 0, 1440, 120)}));
    panelSystem.setDesktop(Desktop {{bottomPanel(50)}, workArea(120, 1000), workArea(0), screenFrame});
    EXPECT_EQ(bar().y(), 54);
    EXPECT_EQ(controller->windowPlacement()->visible, workArea(50, 1000));
}

// A window manager's own panel at the Dock's edge (icewm's task bar) shows in no client's band, and in
// the work area only while nothing covers it: hidden by another program's panel when the Dock started,
// and by the Dock's own band once that panel ends, or unknown for a screen of another size. The Dock
// gives up its band until the window manager has written the work area without it, and then sits on
// the panel; a window manager that never answers gets the band back a while later.
TEST_F(DockWindowControllerTest, GivesUpItsBandToSeeTheWindowManagersOwnPanelBeneathIt)
{
    using Desktop = PanelWindowSystem::Desktop;
    using Side = DesktopRoom::Side;
    const auto workArea
        = [](double bottom, double height = 900) { return QRectF(0, bottom, 1440, height - bottom); };
    const DesktopRoom::Panel other {Side::bottom, {0, 0, 1440, 60}};
    // Read before the Dock started: the other panel explained the bottom.
    panelSystem.desktopNow = Desktop {{other}, workArea(60), workArea(0), screenFrame, true};
    screens.setScreens({{1, screenFrame, workArea(60)}});
    start(settingsFor(DockEdge::bottom), QSize(400, 60));
    const auto band = [](double depth) {
        return ReservedSpace {DockEdge::bottom, QRectF(0, 0, 1440, depth)};
    };
    ASSERT_FALSE(panelSystem.reservedSpaces.isEmpty());
    EXPECT_EQ(panelSystem.reservedSpaces.last(), band(130));
    panelSystem.setDesktop(Desktop {{other}, workArea(130), workArea(0), screenFrame, true});

    // The other panel ends: what it hid is not known, so the band goes meanwhile.
    panelSystem.setDesktop(Desktop {{}, workArea(130), std::nullopt, QRectF(), true});
    EXPECT_EQ(panelSystem.reservedSpaces.last(), std::nullopt);
    // The window manager's answer still holds the band: no reading yet.
    panelSystem.setDesktop(Desktop {{}, workArea(130), workArea(130), screenFrame, true});
    EXPECT_EQ(panelSystem.reservedSpaces.last(), std::nullopt);
    // Then the task bar of 26 shows: the Dock sits on it.
    panelSystem.setDesktop(Desktop {{}, workArea(26), workArea(26), screenFrame, true});
    EXPECT_EQ(panelSystem.reservedSpaces.last(), band(96));
    EXPECT_EQ(bar().y(), 30);
    // Nothing waits any more.
    const qsizetype told = panelSystem.reservedSpaces.size();
    scheduler.advance(Controller::readBeneathPatience);
    EXPECT_EQ(panelSystem.reservedSpaces.size(), told);

    // The screen grows; the window manager never writes the work area for it: the band comes back at
    // the bar as it can be known, once the wait is over.
    const QRectF taller(0, 0, 1440, 1000);
    screens.setScreens({{1, taller, workArea(96, 1000)}});
    panelSystem.setDesktop(Desktop {{}, std::nullopt, workArea(26), screenFrame, true});
    EXPECT_EQ(panelSystem.reservedSpaces.last(), std::nullopt);
    scheduler.advance(Controller::readBeneathPatience);
    EXPECT_EQ(panelSystem.reservedSpaces.last(), band(70));
    EXPECT_EQ(bar().y(), 4);
}

// A window manager started again or replacing another (icewm's task bar moved to the top, hidden, or
// one where there was none), or changing its work area with no band changed, may keep other panels of
// its own beneath the Dock's band, which the window system counts: the Dock reads what lies beneath
// again, as after a screen change, also where its last reading ended without an answer.
TEST_F(DockWindowControllerTest, ReadsWhatLiesBeneathAgainWhenTheWindowManagersOwnPanelsChange)
{
    using Desktop = PanelWindowSystem::Desktop;
    // The window manager's own task bars of 26 at the bottom and at the top, and the Dock's band.
    const auto workArea
        = [](double bottom, double top = 0) { return QRectF(0, bottom, 1440, 900 - top - bottom); };
    const auto desktop = [](QRectF area, std::optional<QRectF> bare, quint64 changes) {
        return Desktop {{}, area, bare, bare ? screenFrame : QRectF(), true, screenFrame, changes};
    };
    const auto band = [](double depth) {
        return ReservedSpace {DockEdge::bottom, QRectF(0, 0, 1440, depth)};
    };
    panelSystem.desktopNow = desktop(workArea(26), workArea(26), 0);
    screens.setScreens({{1, screenFrame, workArea(26)}});
    start(settingsFor(DockEdge::bottom), QSize(400, 60));
    ASSERT_FALSE(panelSystem.reservedSpaces.isEmpty());
    EXPECT_EQ(panelSystem.reservedSpaces.last(), band(96));
    panelSystem.setDesktop(desktop(workArea(96), workArea(26), 0));
    EXPECT_EQ(bar().y(), 30);

    // Started again with its task bar at the top: the band goes, and the bar comes down to the edge.
    // The window manager's work areas come as it sets itself up, the band given up all the while: the
    // bar follows each, and the band comes back once the window manager has written nothing new for a
    // while, well before the whole wait is over.
    const auto almost = Controller::windowManagerSettling - std::chrono::milliseconds(1);
    panelSystem.setDesktop(desktop(workArea(96, 26), std::nullopt, 1));
    EXPECT_EQ(panelSystem.reservedSpaces.last(), std::nullopt);
    EXPECT_EQ(bar().y(), 4);
    scheduler.advance(almost);
    EXPECT_EQ(panelSystem.reservedSpaces.last(), std::nullopt) << "back before any work area came";
    panelSystem.setDesktop(desktop(workArea(0), workArea(0), 1));
    scheduler.advance(almost);
    panelSystem.setDesktop(desktop(workArea(0, 26), workArea(0, 26), 1));
    scheduler.advance(almost);
    EXPECT_EQ(panelSystem.reservedSpaces.last(), std::nullopt) << "back before the work area stood still";
    EXPECT_EQ(bar().y(), 4);
    scheduler.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(panelSystem.reservedSpaces.last(), band(70));
    EXPECT_EQ(bar().y(), 4);
    EXPECT_EQ(controller->windowPlacement()->visible, workArea(0, 26));

    // Replaced by one that leaves the work area as it was: the band comes back after the whole wait.
    panelSystem.setDesktop(desktop(workArea(70, 26), std::nullopt, 2));
    EXPECT_EQ(panelSystem.reservedSpaces.last(), std::nullopt);
    scheduler.advance(Controller::windowManagerSettling);
    EXPECT_EQ(panelSystem.reservedSpaces.last(), std::nullopt);
    scheduler.advance(Controller::readBeneathPatience - Controller::windowManagerSettling);
    EXPECT_EQ(panelSystem.reservedSpaces.last(), band(70));

    // And started again with its task bar at the bottom, which comes up after its first work area:
    // read again, though the last reading came to nothing, and the bar goes onto the task bar.
    panelSystem.setDesktop(desktop(workArea(70, 26), std::nullopt, 3));
    EXPECT_EQ(panelSystem.reservedSpaces.last(), std::nullopt);
    panelSystem.setDesktop(desktop(workArea(0), workArea(0), 3));
    EXPECT_EQ(bar().y(), 4);
    panelSystem.setDesktop(desktop(workArea(26), workArea(26), 3));
    EXPECT_EQ(bar().y(), 30);
    EXPECT_EQ(panelSystem.reservedSpaces.last(), std::nullopt);
    scheduler.advance(Controller::windowManagerSettling);
    EXPECT_EQ(panelSystem.reservedSpaces.last(), band(96));
    EXPECT_EQ(bar().y(), 30);
    const qsizetype told = panelSystem.reservedSpaces.size();
    scheduler.advance(Controller::readBeneathPatience);
    EXPECT_EQ(panelSystem.reservedSpaces.size(), told);
}

// ---- Scrolling ---------------------------------------------------------------------------------------

namespace {

struct ScrollStep {
    Scroll event;
    std::chrono::milliseconds waitBefore {0};
};

Scroll trackpad(QPointF delta, Phase phase, bool withModifier = false)
{
    return {delta, true, phase, withModifier};
}

Scroll wheel(double dy, bool withModifier)
{
    return {{0, dy}, false, Phase::none, withModifier};
}

// A trackpad gesture along a bottom bar in steps of 10 points, the last one ending it.
QList<ScrollStep> swipe(double distance, Phase last = Phase::ended)
{
    QList<ScrollStep> steps;
    const double step = distance < 0 ? -10 : 10;
    const int count = int(std::abs(distance) / 10);
    for (int i = 0; i < count; ++i)
        steps.append({trackpad({step, 0}, i == 0 ? Phase::began : i == count - 1 ? last : Phase::changed)});
    return steps;
}

} // namespace

TEST_F(DockWindowControllerTest, SwitchesTheDockOncePerSwipeAndAtMostEveryQuarterSecondByWheel)
{
    QList<ScrollStep> phaseless;
    for (int gesture = 0; gesture < 2; ++gesture) {
        for (int i = 0; i < 8; ++i)
            phaseless.append({trackpad({-10, 0}, Phase::none), i == 0 ? 400ms : 10ms});
    }
    const struct {
        const char* name;
        QList<ScrollStep> steps;
        bool swallowed;
        int switches; // steps forward through the three Docks
    } cases[] = {
        {"swipe of 200", swipe(-200), true, 1},
        {"swipe of 50", swipe(-50), true, 0},
        {"swipe back", swipe(200), true, -1},
        {"two swipes", swipe(-60) + swipe(-60), true, 2},
        {"cancelled swipe then another", swipe(-60, Phase::cancelled) + swipe(-60), true, 2},
        {"mostly across", {{trackpad({-5, -20}, Phase::began)}, {trackpad({-5, -40}, Phase::changed)}}, false,
            0},
        {"across with modifier",
            {{trackpad({0, -30}, Phase::began, true)}, {trackpad({0, -30}, Phase::changed, true)}}, true, 1},
        {"wheel", {{wheel(-15, false)}, {wheel(-15, false), 300ms}}, false, 0},
        {"wheel with modifier",
            {{wheel(-15, true)}, {wheel(-15, true), 100ms}, {wheel(-15, true), 150ms},
                {wheel(-15, true), 10ms}, {wheel(-15, true), 240ms}, {wheel(15, true), 20ms}},
            true, 1}, // forward at 0 and 260 ms (not at 250 or 500), back at 520 ms
        {"pauses part phaseless swipes", phaseless, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(settingsFor(DockEdge::bottom), QSize(400, 60), 3);
        moveTo({600, 30});
        ASSERT_TRUE(controller->isInteractive());
        const qsizetype before = activeIndex();
        for (const auto& step : c.steps) {
            scheduler.advance(step.waitBefore);
            EXPECT_EQ(controller->handleScroll(step.event), c.swallowed);
        }
        EXPECT_EQ(activeIndex(), (before + c.switches + 3) % 3);
    }
}

TEST_F(DockWindowControllerTest, PassesScrollsOnWhenTheyCannotSwitch)
{
    const auto scrolls
        = {trackpad({-60, 0}, Phase::began), trackpad({-60, 0}, Phase::began, true), wheel(-15, true)};

    // One Dock only.
    start(settingsFor(DockEdge::bottom), QSize(400, 60));
    moveTo({600, 30});
    for (const Scroll& scroll : scrolls)
        EXPECT_FALSE(controller->handleScroll(scroll));

    // The pointer is not over the bar.
    start(settingsFor(DockEdge::bottom), QSize(400, 60), 2);
    moveTo({600, 300});
    for (const Scroll& scroll : scrolls)
        EXPECT_FALSE(controller->handleScroll(scroll));
    EXPECT_EQ(activeIndex(), 0);

    // A bar at its longest scrolls its entries, unless the modifier is held.
    start(settingsFor(DockEdge::bottom), QSize(1407, 60), 2);
    moveTo({600, 30});
    EXPECT_FALSE(controller->handleScroll(trackpad({-60, 0}, Phase::began)));
    EXPECT_TRUE(controller->handleScroll(trackpad({0, -60}, Phase::began, true)));
    EXPECT_EQ(activeIndex(), 1);
}

TEST_F(DockWindowControllerTest, SwitchesByVerticalSwipesOnASideDock)
{
    start(settingsFor(DockEdge::right), QSize(60, 400), 3);
    moveTo({bar().center().x(), 400});
    ASSERT_TRUE(controller->isInteractive());
    EXPECT_FALSE(controller->handleScroll(trackpad({-60, 0}, Phase::began))); // across the bar
    EXPECT_TRUE(controller->handleScroll(trackpad({0, 60}, Phase::began)));
    EXPECT_EQ(activeIndex(), 2);
}

// Wheel events as the window system delivers them: converted, weighed, and swallowed when they
// switch the Dock; copies passed on between the views are not counted again.
TEST_F(DockWindowControllerTest, RealWheelEventsOverThePanelSwitchOnlyOnTheirFirstDelivery)
{
    start(settingsFor(DockEdge::bottom), QSize(400, 60), 3);
    moveTo({600, 30});
    ASSERT_TRUE(controller->isInteractive());
    QWidget* target = &controller->rootView();
    const QPointF inside(target->width() / 2.0, target->height() - 10.0);
    const auto deliver = [&](QPoint pixels, QPoint degrees, Qt::KeyboardModifiers modifiers,
                             Qt::ScrollPhase phase, bool spontaneous) {
        QWheelEvent event(
            inside, target->mapToGlobal(inside), pixels, degrees, Qt::NoButton, modifiers, phase, false);
        event.setAccepted(false);
        if (spontaneous) {
            QSpontaneKeyEvent::setSpontaneous(&event);
            return QApplication::instance()->notify(target, &event);
        }
        return QCoreApplication::sendEvent(target, &event);
    };

    // A notch of the wheel (120 eighths of a degree) with Control: one Dock forward.
    deliver({}, {0, -120}, Qt::ControlModifier, Qt::NoScrollPhase, true);
    EXPECT_EQ(activeIndex(), 1);
    // The same notch again as a copy handed on by a view: not counted.
    scheduler.advance(Controller::wheelSwitchInterval);
    deliver({}, {0, -120}, Qt::ControlModifier, Qt::NoScrollPhase, false);
    EXPECT_EQ(activeIndex(), 1);
    // Without Control a wheel does not switch.
    deliver({}, {0, -120}, Qt::NoModifier, Qt::NoScrollPhase, true);
    EXPECT_EQ(activeIndex(), 1);
    // A trackpad swipe along the bar in pixels, from its first phase to its last: one Dock forward.
    deliver({-30, 0}, {-240, 0}, Qt::NoModifier, Qt::ScrollBegin, true);
    deliver({-30, 0}, {-240, 0}, Qt::NoModifier, Qt::ScrollUpdate, true);
    deliver({0, 0}, {}, Qt::NoModifier, Qt::ScrollEnd, true);
    EXPECT_EQ(activeIndex(), 2);
}
