#include "widgets/popout/WidgetPopoutController.h"

#include "core/popout/PopoutPlacement.h"
#include "model/DockModelFixture.h"
#include "platform/ScreenCoordinates.h"
#include "support/FakePopoutServices.h"
#include "support/Patience.h"
#include "widgets/host/PopoutView.h"
#include "widgets/host/WidgetHost.h"
#include "widgets/kit/FocusRing.h"
#include "widgets/kit/PopoutDismiss.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/popout/PopoutNavigation.h"
#include "widgets/popout/PopoutPanel.h"
#include "widgets/popout/PopoutRoot.h"
#include "widgets/popout/WidgetPopoutAnchor.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

#include <cmath>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

// Whether a focus ring is shown around its control, as far from it on every side.
bool ringIsAround(const FocusRing& ring)
{
    const QWidget* control = ring.control();
    const int margin = int(std::ceil(FocusRing::ringWidth));
    return ring.isVisible() && control
        && QRect(ring.mapToGlobal(QPoint(margin, margin)), ring.size() - QSize(2 * margin, 2 * margin))
        == QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
}

// A page whose height a test sets.
class SizedPage final : public PopoutView {
public:
    SizedPage(WidgetContext context, int height)
        : PopoutView(std::move(context), nullptr)
    {
        setFixedSize(200, height);
    }
};

void drainEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class WidgetPopoutControllerTest : public DockModelTest {
protected:
    FakePopoutServices doubles;
    FakeScreens& screens = doubles.screens;
    FakeMouseMonitor& mouse = doubles.mouse;
    FakePanelWindowSystem& panelSystem = doubles.panelSystem;
    FakeCloseKeys& closeKeys = doubles.closeKeys;
    FakeCurrentDesktop& desktop = doubles.desktop;
    WidgetPopoutController controller {doubles.services()};
    const VisibleBar bar {QRectF(300, 0, 600, 70), DockEdge::bottom};
    std::optional<VisibleBar> shownBar = bar;

    const DockItem timer = widgetItem(WidgetKind::focusTimer);
    const DockItem battery = widgetItem(WidgetKind::battery);
    const DockItem clockWidget = widgetItem(WidgetKind::clock);
    const DockItem spacer = makeItem(DockItem::Kind::spacer());
    const DockItem app = appItem(QStringLiteral("/opt/Mail.app"));
    std::unique_ptr<DockModel> model;

    WidgetPopoutControllerTest()
    {
        screens.setScreens({ScreenInfo {1, QRectF(0, 0, 1200, 800), QRectF(0, 0, 1200, 770)}});
        controller.setVisibleBar([this] { return shownBar; });
        WidgetPopoutController::setShared(&controller);
        model = makeModel({timer, battery, clockWidget, spacer, app});
    }
    ~WidgetPopoutControllerTest() override
    {
        controller.close();
        WidgetPopoutController::setShared(nullptr);
        drainEvents();
    }

    WidgetContext context(const DockItem& item) { return WidgetContext::make(item, *model); }

    // The open popout on a page of its own holding a text field; the field.
    QLineEdit* pushPageWithATextField()
    {
        controller.navigation()->push(QStringLiteral("Edit"), [](const WidgetContext& c, QWidget*) {
            auto* page = new SizedPage(c, 80);
            new QLineEdit(page);
            return page;
        });
        drainEvents();
        return controller.root()->findChild<QLineEdit*>();
    }

    // A popout's press in one of the program's windows, as the window system delivers it.
    void pressIn(QWindow* window, QPointF global)
    {
        QMouseEvent press(QEvent::MouseButtonPress, window->mapFromGlobal(global), global, Qt::LeftButton,
            Qt::LeftButton, {});
        QApplication::sendEvent(window, &press);
    }
};

TEST_F(WidgetPopoutControllerTest, OnlyWidgetsWithAPopoutOpenOneAndAnOpenOneStays)
{
    for (const DockItem& item : {spacer, app, clockWidget}) {
        controller.show(context(item));
        EXPECT_FALSE(controller.isPanelVisible());
    }
    controller.show(context(timer));
    ASSERT_TRUE(controller.isShowing(timer.id));
    for (const DockItem& item : {spacer, app, clockWidget}) {
        controller.show(context(item));
        EXPECT_TRUE(controller.isShowing(timer.id));
    }
    EXPECT_TRUE(desktop.watching);
    EXPECT_TRUE(closeKeys.held);

    controller.close();
    controller.close();
    EXPECT_FALSE(controller.isShowing(timer.id));
    EXPECT_FALSE(controller.isPanelVisible());
    EXPECT_FALSE(desktop.watching) << "nothing is watched while closed";
    EXPECT_FALSE(closeKeys.held);
}

TEST_F(WidgetPopoutControllerTest, AnotherWidgetReplacesTheContentWithOneSetOfMonitorsAndAFreshStack)
{
    controller.show(context(timer));
    controller.navigation()->push(
        QStringLiteral("Page"), [](const WidgetContext& c, QWidget*) { return new SizedPage(c, 100); });
    PopoutPanel* panel = &controller.panel();
    controller.show(context(battery));
    EXPECT_EQ(&controller.panel(), panel);
    EXPECT_TRUE(controller.isShowing(battery.id));
    EXPECT_FALSE(controller.isShowing(timer.id));
    EXPECT_TRUE(controller.navigation()->pages().isEmpty());
    EXPECT_EQ(closeKeys.grabs, 2);
    EXPECT_TRUE(closeKeys.held);

    // A single desktop switch closes it once; a second one finds nothing to close.
    int hides = 0;
    QObject::connect(&desktop, &CurrentDesktop::changed, [&] { ++hides; });
    desktop.switchDesktop();
    EXPECT_FALSE(controller.isPanelVisible());
    desktop.switchDesktop();
    EXPECT_EQ(hides, 1) << "the desktop is no longer watched once closed";
}

// A screen reader announces the popout as what it shows: the widget's title, or the page on top.
TEST_F(WidgetPopoutControllerTest, ThePopoutIsNamedByItsTitleOrThePageOnTop)
{
    const auto announced
        = [&] { return QAccessible::queryAccessibleInterface(&controller.panel())->text(QAccessible::Name); };
    controller.show(context(timer));
    EXPECT_EQ(announced(), QStringLiteral("Focus Timer"));
    controller.navigation()->push(
        QStringLiteral("Customize"), [](const WidgetContext& c, QWidget*) { return new SizedPage(c, 100); });
    EXPECT_EQ(announced(), QStringLiteral("Customize"));
    controller.navigation()->pop();
    EXPECT_EQ(announced(), QStringLiteral("Focus Timer"));
    controller.show(context(battery));
    EXPECT_EQ(announced(), QStringLiteral("Batteries"));
}

TEST_F(WidgetPopoutControllerTest, PushAndPopCrossFadeAlongThePageSpring)
{
    controller.show(context(timer));
    auto* root = controller.panel().findChild<PopoutRoot*>();
    ASSERT_NE(root, nullptr);
    const SpringValue& fade = root->pageFade();
    EXPECT_FALSE(fade.isAnimating()) << "the first page shows at once";
    EXPECT_EQ(fade.value(), 1.0);
    const auto leavingPicture = [&] {
        for (const QWidget* child : root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible() && child->testAttribute(Qt::WA_TransparentForMouseEvents))
                return true;
        return false;
    };
    EXPECT_FALSE(leavingPicture());

    for (const bool pushing : {true, false}) {
        SCOPED_TRACE(pushing ? "push" : "pop");
        if (pushing)
            controller.navigation()->push(QStringLiteral("Page"),
                [](const WidgetContext& c, QWidget*) { return new SizedPage(c, 100); });
        else
            controller.navigation()->pop();
        ASSERT_TRUE(fade.isAnimating());
        EXPECT_EQ(fade.spring(), PopoutNavigation::pageSpring);
        EXPECT_EQ(fade.target(), 1.0);
        EXPECT_LT(fade.value(), 0.5);
        EXPECT_TRUE(leavingPicture()) << "the page that left fades out over the new one";
        QWidget* page = dynamic_cast<QWidget*>(root->view());
        ASSERT_NE(page, nullptr);
        while (page->parentWidget() != root) // a pushed page sits in its container
            page = page->parentWidget();
        ASSERT_NE(qobject_cast<QGraphicsOpacityEffect*>(page->graphicsEffect()), nullptr);

        ASSERT_TRUE(QTest::qWaitFor([&] { return !fade.isAnimating(); }, patienceMs));
        EXPECT_EQ(fade.value(), 1.0);
        EXPECT_FALSE(leavingPicture());
        EXPECT_EQ(page->graphicsEffect(), nullptr) << "a page at rest is drawn straight";
    }
}

TEST_F(WidgetPopoutControllerTest, ClicksOutsideCloseAndClicksInsideOrOnItsWidgetDoNot)
{
    QWidget barWindow;
    barWindow.setGeometry(300, 600, 600, 70);
    auto* anchor = new WidgetPopoutAnchor(&barWindow);
    anchor->setGeometry(10, 10, 100, 50);
    anchor->setID(timer.id);
    barWindow.show();
    const QPointF onWidget = anchor->mapToGlobal(QPointF(50, 25));
    const QPointF elsewhereOnBar = barWindow.mapToGlobal(QPointF(400, 25));
    // An alert the popout's content asked a question in (a confirmation with Cancel).
    QWidget alert;
    alert.setWindowModality(Qt::ApplicationModal);
    alert.setGeometry(20, 20, 200, 100);

    // The widget's own toggle runs after the press has been seen, in both orders of events.
    struct Case {
        const char* name;
        std::function<void()> click;
        bool staysOpen;
    } cases[] = {
        {"in the popout",
            [&] { pressIn(controller.panel().windowHandle(), controller.panel().geometry().center()); },
            true},
        {"on its widget", [&] { pressIn(barWindow.windowHandle(), onWidget); }, true},
        {"in an alert it asked",
            [&] {
                alert.show();
                pressIn(alert.windowHandle(), alert.geometry().center());
                alert.hide();
            },
            true},
        {"elsewhere on the bar", [&] { pressIn(barWindow.windowHandle(), elsewhereOnBar); }, false},
        {"in another program",
            [&] {
                mouse.press(Qt::LeftButton, {5, 5}, true);
            },
            false},
        {"a right click in another program",
            [&] {
                mouse.press(Qt::RightButton, {5, 5}, true);
            },
            false},
        {"our own window seen from outside",
            [&] {
                mouse.press(Qt::LeftButton, {5, 5}, false);
            },
            true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller.show(context(timer));
        ASSERT_TRUE(controller.isShowing(timer.id));
        c.click();
        EXPECT_EQ(controller.isShowing(timer.id), c.staysOpen);
    }

    // The widget's press is ignored, its click toggles the popout shut; clicked again it opens.
    controller.show(context(timer));
    pressIn(barWindow.windowHandle(), onWidget);
    controller.toggle(context(timer));
    EXPECT_FALSE(controller.isPanelVisible());
    pressIn(barWindow.windowHandle(), onWidget);
    controller.toggle(context(timer));
    EXPECT_TRUE(controller.isShowing(timer.id));
    // Another widget's press closes this popout first; its toggle then opens its own.
    pressIn(barWindow.windowHandle(), elsewhereOnBar);
    controller.toggle(context(battery));
    EXPECT_TRUE(controller.isShowing(battery.id));
}

TEST_F(WidgetPopoutControllerTest, EscapeAndControlWCloseButNotWithShiftOrCapsLock)
{
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 native;
        bool closes;
    } cases[] = {
        {Qt::Key_Escape, Qt::NoModifier, 0, true},
        {Qt::Key_Escape, Qt::NoModifier, 0x2, true}, // Caps Lock
        {Qt::Key_W, Qt::ControlModifier, 0, true},
        {Qt::Key_W, Qt::ControlModifier, 0x10, true}, // Num Lock
        {Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier, 0, false},
        {Qt::Key_W, Qt::ControlModifier, 0x2, false},
        {Qt::Key_W, Qt::ControlModifier | Qt::AltModifier, 0, false},
        {Qt::Key_W, Qt::NoModifier, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " " << c.modifiers.toInt() << " " << c.native);
        controller.show(context(timer));
        QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers, c.native, c.native, c.native);
        QApplication::sendEvent(&controller.panel(), &key);
        EXPECT_EQ(controller.isPanelVisible(), !c.closes);
    }

    // The held keys close it while the panel does not have the keyboard.
    controller.show(context(timer));
    closeKeys.press();
    EXPECT_FALSE(controller.isPanelVisible());
}

TEST_F(WidgetPopoutControllerTest, AFailedKeyGrabIsLoggedOnce)
{
    closeKeys.grabSucceeds = false;
    controller.show(context(timer));
    controller.show(context(battery));
    EXPECT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(controller.isPanelVisible());
}

TEST_F(WidgetPopoutControllerTest, ConcealmentARemovedItemOrAnotherDockClose)
{
    struct Case {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"the bar hidden at the next size change",
            [&] {
                shownBar.reset();
                controller.navigation()->push(QStringLiteral("Taller"),
                    [](const WidgetContext& c, QWidget*) { return new SizedPage(c, 400); });
            }},
        {"the item removed", [&] { model->remove(timer.id); }},
        {"another Dock", [&] { model->addEmptyProfile(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model = makeModel({timer, battery});
        shownBar = bar;
        controller.show(context(timer));
        ASSERT_TRUE(controller.isPanelVisible());
        QPointer<PopoutRoot> root = controller.root();
        c.act();
        drainEvents();
        drainEvents();
        EXPECT_FALSE(controller.isPanelVisible());
        EXPECT_TRUE(root.isNull()) << "the content is let go of";
    }
}

TEST_F(WidgetPopoutControllerTest, AShowWithoutABarShowsNothingAndWatchesNothing)
{
    shownBar.reset();
    controller.show(context(timer));
    EXPECT_FALSE(controller.isPanelVisible());
    EXPECT_FALSE(controller.itemID());
    EXPECT_FALSE(desktop.watching);
    EXPECT_EQ(closeKeys.grabs, 0);
    mouse.press(Qt::LeftButton, {5, 5}, true); // nothing to close, nothing breaks
}

TEST_F(WidgetPopoutControllerTest, PlacedByThePlacementAtItsAnchorOrTheWholeBar)
{
    controller.show(context(timer));
    const QSizeF size = controller.root()->sizeHint();
    const QRectF area(0, 0, 1200, 770);
    EXPECT_EQ(
        controller.panel().frame(), PopoutPlacement::frame(size, bar.frame, bar.frame, bar.edge, area, 8, 8))
        << "no anchor: centred on the bar";

    // A taller page moves the panel on the next turn, not inside the layout pass.
    const QRectF before = controller.panel().frame();
    controller.navigation()->push(
        QStringLiteral("Taller"), [](const WidgetContext& c, QWidget*) { return new SizedPage(c, 600); });
    EXPECT_EQ(controller.panel().frame(), before);
    drainEvents();
    drainEvents();
    const QSizeF taller = controller.root()->sizeHint();
    EXPECT_GT(taller.height(), size.height());
    EXPECT_EQ(controller.panel().frame(),
        PopoutPlacement::frame(taller, bar.frame, bar.frame, bar.edge, area, 8, 8));

    // An invalidation without a change of size leaves the window alone.
    int moves = 0;
    struct Counter : QObject {
        int* count;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Move || e->type() == QEvent::Resize)
                ++*count;
            return false;
        }
    } counter;
    counter.count = &moves;
    controller.panel().installEventFilter(&counter);
    controller.root()->updateGeometry();
    controller.place();
    drainEvents();
    EXPECT_EQ(moves, 0);

    // With an anchor the popout goes beside the widget.
    QWidget barWindow;
    barWindow.setGeometry(300, 730, 600, 70);
    auto* anchor = new WidgetPopoutAnchor(&barWindow);
    anchor->setGeometry(500, 10, 90, 50);
    anchor->setID(timer.id);
    barWindow.show();
    const auto rect = controller.anchorRect(timer.id);
    ASSERT_TRUE(rect);
    controller.place();
    EXPECT_EQ(
        controller.panel().frame(), PopoutPlacement::frame(taller, *rect, bar.frame, bar.edge, area, 8, 8));
    delete anchor;
    EXPECT_FALSE(controller.anchorRect(timer.id));
}

// A change of the screens that leaves the bar where it was places the popout again in the room it
// has now; one that moves the bar (its monitor gone, the Dock on another one) takes the popout along,
// rather than leaving it where the bar was.
TEST_F(WidgetPopoutControllerTest, FollowsTheBarWhenTheScreensChange)
{
    const ScreenInfo first {1, QRectF(0, 0, 1200, 800), QRectF(0, 0, 1200, 770)};
    const ScreenInfo second {2, QRectF(1200, 0, 1920, 1080), QRectF(1200, 0, 1920, 1080)};
    controller.show(context(timer));
    ASSERT_TRUE(controller.isPanelVisible());
    const QSizeF size = controller.root()->sizeHint();

    // Another monitor comes and the top panel of the Dock's grows: the popout stays below it.
    screens.setScreens({{1, first.frame, QRectF(0, 0, 1200, 700)}, second});
    drainEvents();
    ASSERT_TRUE(controller.isPanelVisible());
    EXPECT_EQ(controller.panel().frame(),
        PopoutPlacement::frame(size, bar.frame, bar.frame, bar.edge, QRectF(0, 0, 1200, 700), 8, 8));

    // The Dock's monitor goes: the Dock moves to the other one, and the popout goes with it.
    shownBar = VisibleBar {QRectF(1860, 0, 600, 70), DockEdge::bottom};
    screens.setScreens({second});
    drainEvents();
    ASSERT_TRUE(controller.isShowing(timer.id));
    EXPECT_EQ(controller.panel().frame(),
        PopoutPlacement::frame(size, shownBar->frame, shownBar->frame, bar.edge, second.frame, 8, 8));

    // Closed, it follows the screens no more.
    controller.close();
    screens.setScreens({first});
    drainEvents();
    EXPECT_FALSE(controller.isPanelVisible());
}

// The bar moves while the screens stay as they are (a panel comes or goes beneath the Dock, the window
// manager's room changes): told so, the popout is placed beside the bar where it is now, once however
// often it is told in one turn, and closes when the bar is no longer shown.
TEST_F(WidgetPopoutControllerTest, FollowsTheBarWhereverItMoves)
{
    const QRectF area(0, 0, 1200, 770);
    controller.show(context(timer));
    ASSERT_TRUE(controller.isPanelVisible());
    const QSizeF size = controller.root()->sizeHint();

    int moves = 0;
    struct MoveCounter final : QObject {
        int* count = nullptr;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Move)
                ++*count;
            return false;
        }
    } counter;
    counter.count = &moves;
    controller.panel().installEventFilter(&counter);

    const struct {
        const char* what;
        QRectF bar;
    } steps[] = {
        {"a panel came beneath", QRectF(300, 40, 600, 70)},
        {"the bar grew longer", QRectF(200, 40, 800, 70)},
        {"the panel went", QRectF(200, 0, 800, 70)},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        shownBar = VisibleBar {step.bar, DockEdge::bottom};
        const QRectF before = controller.panel().frame();
        moves = 0;
        controller.followBar();
        controller.followBar();
        EXPECT_EQ(controller.panel().frame(), before) << "not before a later turn";
        drainEvents();
        ASSERT_TRUE(controller.isShowing(timer.id));
        EXPECT_EQ(controller.panel().frame(),
            PopoutPlacement::frame(size, step.bar, step.bar, bar.edge, area, 8, 8));
        EXPECT_LE(moves, 1);
    }

    // The bar hides: the popout closes with it.
    shownBar.reset();
    controller.followBar();
    drainEvents();
    EXPECT_FALSE(controller.isPanelVisible());
    EXPECT_FALSE(controller.itemID());
    // Closed, it is not placed again.
    shownBar = bar;
    controller.followBar();
    drainEvents();
    EXPECT_FALSE(controller.isPanelVisible());
}

// After a change of the screens the window manager may push the popout into the work area it made of
// them (a wrong one, where the framebuffer is larger than the monitor): it goes back beside the bar,
// once per change of the screens or of the work area. Pushed again it stays while it is on the bar's
// screen, and closes off it.
TEST_F(WidgetPopoutControllerTest, GoesBackBesideTheBarWhenTheWindowManagerPushesItAfterAScreenChange)
{
    controller.show(context(timer));
    ASSERT_TRUE(controller.isPanelVisible());
    const QRect beside = controller.panel().geometry();
    screens.setScreens({{1, QRectF(0, 0, 1200, 800), QRectF(0, 400, 1200, 400)}});
    drainEvents();
    ASSERT_EQ(controller.panel().geometry(), beside);

    controller.panel().move(beside.topLeft() - QPoint(0, 300)); // what the window manager does
    drainEvents();
    EXPECT_EQ(controller.panel().geometry(), beside);

    controller.panel().move(beside.topLeft() - QPoint(0, 300));
    drainEvents();
    EXPECT_TRUE(controller.isShowing(timer.id));
    EXPECT_EQ(controller.panel().geometry().topLeft(), beside.topLeft() - QPoint(0, 300));
    // The window manager writes its work area anew: the popout goes back beside the bar.
    panelSystem.setDesktop(PanelWindowSystem::Desktop {});
    drainEvents();
    EXPECT_EQ(controller.panel().geometry(), beside);

    controller.panel().move(QPoint(3000, 100));
    drainEvents();
    EXPECT_FALSE(controller.isPanelVisible());
}

TEST_F(WidgetPopoutControllerTest, ContentClosingThePopoutOutlivesItsOwnEvent)
{
    controller.show(context(timer));
    PopoutView* view = controller.root()->view();
    ASSERT_NE(view, nullptr);
    QPointer<PopoutView> weak(view);
    // What a closing button inside does: the dismiss action, from the view's own handler.
    ViewEnvironment::value(view, dismissPopout)();
    EXPECT_FALSE(controller.isPanelVisible());
    ASSERT_FALSE(weak.isNull()) << "still handling its event";
    view->setContext(view->context()); // touching it is safe
    drainEvents();
    EXPECT_TRUE(weak.isNull());
}

TEST_F(WidgetPopoutControllerTest, ATextFieldTakesTheKeyboardAndClosingGivesItBack)
{
    panelSystem.formerFocus = 0x4200001;
    controller.show(context(timer));
    auto* field = pushPageWithATextField();
    ASSERT_NE(field, nullptr);

    // A button-like press does nothing to the keyboard.
    QMouseEvent plain(
        QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, {});
    plain.setTimestamp(77);
    QApplication::sendEvent(controller.root(), &plain);
    EXPECT_TRUE(panelSystem.focusTimes.isEmpty());

    QMouseEvent press(
        QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, {});
    press.setTimestamp(1234);
    QApplication::sendEvent(field, &press);
    EXPECT_EQ(panelSystem.focusTimes, QList<quint32> {1234});
    EXPECT_FALSE(closeKeys.held) << "the panel's own key handler takes over";

    controller.close();
    EXPECT_EQ(panelSystem.returnedFocus, (QList<std::optional<quint64>> {0x4200001}));
}

// The keyboard the popout took goes to another program (a click into its window that only the focus
// change tells of): the popout closes. Without the keyboard, focus changes elsewhere are not its
// business.
TEST_F(WidgetPopoutControllerTest, ClosesWhenTheKeyboardItTookGoesToAnotherProgram)
{
    // As the window system tells it: the keyboard went to that window of the program, or to none of
    // its windows.
    const auto focusTo = [](QWindow* window) { emit qGuiApp->focusWindowChanged(window); };
    controller.show(context(timer));
    drainEvents();
    focusTo(nullptr);
    EXPECT_TRUE(controller.isShowing(timer.id)) << "closed though it never had the keyboard";

    auto* field = pushPageWithATextField();
    ASSERT_NE(field, nullptr);
    QMouseEvent press(
        QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(field, &press);
    ASSERT_TRUE(controller.hasKeyboard());
    focusTo(controller.panel().windowHandle());
    EXPECT_TRUE(controller.isShowing(timer.id));

    focusTo(nullptr);
    EXPECT_FALSE(controller.isShowing(timer.id));
    EXPECT_EQ(panelSystem.returnedFocus.size(), 1);
}

// A popout opened by a screen reader's "Press" on its tile takes the keyboard with the focus on its
// first control: Tab goes round its controls with the ring, Space presses the one in focus, Escape
// closes it and gives the keyboard back to the window that had it.
TEST_F(WidgetPopoutControllerTest, OpenedByAScreenReaderItIsWorkedWithKeys)
{
    panelSystem.formerFocus = 0x4200001;
    WidgetHost tile(battery, *model);
    tile.resize(tile.sizeHint());
    tile.show();
    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(&tile)->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::pressAction());
    drainEvents();
    ASSERT_TRUE(controller.isShowing(battery.id));
    EXPECT_TRUE(controller.hasKeyboard());
    EXPECT_EQ(panelSystem.focusTimes, QList<quint32> {0}) << "at the server's current time";
    EXPECT_FALSE(closeKeys.held) << "the panel's own key handler takes over";

    // The window system activates the panel.
    PopoutPanel& panel = controller.panel();
    QApplication::setActiveWindow(&panel);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &panel; }, patienceMs));
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(panel.isAncestorOf(first));
    ASSERT_NE(FocusRing::of(first), nullptr);
    EXPECT_TRUE(FocusRing::of(first)->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ringIsAround(*FocusRing::of(first)); }, patienceMs))
        << "the ring sits around the control";

    QList<QWidget*> walked {first};
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            break;
        walked << QApplication::focusWidget();
    }
    EXPECT_EQ(QApplication::focusWidget(), first) << "Tab comes round to the first control";
    EXPECT_GE(walked.size(), 2);
    for (QWidget* control : walked) {
        SCOPED_TRACE(control->metaObject()->className());
        EXPECT_TRUE(panel.isAncestorOf(control));
        EXPECT_TRUE(control->isVisible());
    }

    auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    ASSERT_NE(button, nullptr);
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks.size(), 1);
    if (QApplication::focusWidget() == button) {
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_EQ(clicks.size(), 2);
    }

    if (controller.isShowing(battery.id))
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &panel, Qt::Key_Escape);
    EXPECT_FALSE(controller.isPanelVisible());
    EXPECT_EQ(panelSystem.returnedFocus, (QList<std::optional<quint64>> {0x4200001}));
}
