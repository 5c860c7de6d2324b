// The Dock window's rules on a real X server with a window manager (run through scripts/with-x11):
// the real pointer, buttons and screens drive them.

#include "dock/window/DockPanel.h"
#include "dock/window/DockRootView.h"
#include "dock/window/DockWindowController.h"
#include "model/DockModelFixture.h"
#include "platform/linux/X11Reply.h"
#include "support/Patience.h"
#include "support/SizedBar.h"
#include "x11/DockWindowOnX11.h"
#include "x11/StandInPanel.h"
#include "x11/UserInput.h"

#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

constexpr int timeoutMs = patienceMs;

DockSettings hidingByItself()
{
    DockSettings settings;
    settings.autoHide = true;
    return settings;
}

// A window of another client that lies above every managed window and takes the pointer over
// `geometry` (server pixels), as a panel a compositing window manager draws itself (Cinnamon's) does:
// an input-only window the window manager leaves alone, mapped last.
class PointerCover {
public:
    explicit PointerCover(const QRect& geometry)
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        const uint32_t values[] = {1, XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_POINTER_MOTION};
        xcb_create_window(m_connection, 0, m_window, screen->root, int16_t(geometry.x()),
            int16_t(geometry.y()), uint16_t(geometry.width()), uint16_t(geometry.height()), 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK,
            values);
        xcb_map_window(m_connection, m_window);
        X11Reply<xcb_get_input_focus_reply_t> sync(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }
    ~PointerCover() { xcb_disconnect(m_connection); }

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_window = XCB_WINDOW_NONE;
};

} // namespace

TEST_F(DockWindowOnX11, ComesOutAtTheEdgeHidesAwayFromItAndClosesTheStackOnAClickElsewhere)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint awayFromTheDock(screen.width() / 2, 10);
    moveTo(awayFromTheDock);

    ASSERT_TRUE(ports.mouse.isAvailable());
    auto model = makeModel({}, hidingByItself());
    auto* bar = new SizedBar;
    const auto dock = showDock(*model, bar);
    DockWindowController& controller = *dock;

    // Over the bar it takes the mouse and follows the pointer.
    moveTo(bar->mapToGlobal(bar->rect().center()));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return controller.isInteractive() && model->pointer().has_value(); }, timeoutMs));
    EXPECT_NEAR(*model->pointer(), 0, 1.5);
    EXPECT_FALSE(controller.panel().ignoresMouseEvents());

    // Away from it the bar hides; at the bottom edge below it, it comes out again.
    moveTo(QPoint(screen.width() / 2, screen.height() / 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controller.isRevealed(); }, timeoutMs));
    EXPECT_EQ(model->pointer(), std::nullopt);
    moveTo(QPoint(screen.width() / 2, screen.height() - 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller.isRevealed(); }, timeoutMs));

    // A click on the desktop closes the open stack.
    model->setOpenStackID(QUuid::createUuid());
    moveTo(awayFromTheDock);
    xdotool({"click", "1"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !model->openStackID().has_value(); }, timeoutMs));
}

// A Dock that was busy while the pointer touched the edge below the hidden bar and went on up to where
// the bar comes out hears of the touch only then: the bar comes out all the same, and stays under the
// pointer.
TEST_F(DockWindowOnX11, ComesOutForATouchOfTheEdgeHeardOfLate)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    moveTo(QPoint(screen.width() / 2, screen.height() / 2));
    auto model = makeModel({}, hidingByItself());
    auto* bar = new SizedBar;
    const auto dock = showDock(*model, bar);
    DockWindowController& controller = *dock;
    controller.setRevealed(false);
    controller.relayout(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.isRevealed(); }, timeoutMs));

    // Both moves, absolute ones, reach the server before this program handles any event.
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QPoint edge = QPoint(screen.width() / 2, screen.bottom()) * ratio;
    const QPoint onBar = QPoint(screen.width() / 2, screen.bottom() - 30) * ratio;
    xdotool({"mousemove", QString::number(edge.x()), QString::number(edge.y()), "mousemove",
        QString::number(onBar.x()), QString::number(onBar.y())});
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller.isRevealed(); }, timeoutMs));
    QTest::qWait(DockWindowController::hideDelay.count() * 2);
    EXPECT_TRUE(controller.isRevealed());
}

TEST_F(DockWindowOnX11, AnOpenMenuHoldsThePointerAwayFromTheBarUntilItCloses)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    auto model = makeModel({}, DockSettings {});
    auto* bar = new SizedBar;
    const auto dock = showDock(*model, bar);

    const QPoint centre = bar->mapToGlobal(bar->rect().center());
    moveTo(centre);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->pointer().has_value(); }, timeoutMs));

    // The menu grabs the pointer, as a context menu of the bar does.
    QMenu menu;
    QAction* open = menu.addAction(QStringLiteral("Open"));
    menu.popup(centre - QPoint(0, 120));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    EXPECT_EQ(model->pointer(), std::nullopt);
    const QPoint elsewhere = centre + QPoint(100, 0);
    moveTo(elsewhere);
    moveTo(menu.mapToGlobal(menu.actionGeometry(open).center()));
    // The menu follows the pointer; the bar does not.
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.activeAction() == open; }, timeoutMs));
    moveTo(elsewhere);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() == elsewhere; }, timeoutMs));
    EXPECT_EQ(model->pointer(), std::nullopt);

    menu.close();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return model->pointer().has_value() && std::abs(*model->pointer() - 100) < 1.5; }, timeoutMs));
}

// On a bottom panel that takes the pointer over the whole panel, the edge strip under it included, the
// hidden bar comes out by the mouse's moves: at the screen's edge below it and at its own edge on the
// panel.
TEST_F(DockWindowOnX11, ComesOutOverAPanelThatTakesThePointer)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 1);
    const int panelHeight = 40;
    StandInPanel panel(QRect(0, screen.height() - panelHeight, screen.width(), panelHeight), "bottom");
    ASSERT_TRUE(panel.isShown());
    moveTo(QPoint(screen.width() / 2, screen.height() / 2));
    auto model = makeModel({}, hidingByItself());
    auto* bar = new SizedBar;
    const auto dock = showDock(*model, bar);
    DockWindowController& controller = *dock;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return controller.barFrameOnScreen().y() == panelHeight + DockRootView::dockGap; }, timeoutMs))
        << "the Dock is not on the panel";
    controller.setRevealed(false);
    controller.relayout(false);
    ASSERT_TRUE(controller.edgeTriggerArea().has_value());
    PointerCover cover(QRect(0, screen.height() - panelHeight, screen.width(), panelHeight));

    const int middle = screen.width() / 2;
    const struct {
        const char* name;
        QPoint point;
    } edges[] = {
        {"the screen's edge", {middle, screen.height() - 1}},
        {"the Dock's own edge", {middle + 30, screen.height() - panelHeight - 1}},
    };
    for (const auto& edge : edges) {
        SCOPED_TRACE(edge.name);
        moveTo(QPoint(middle, screen.height() / 2));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.isRevealed(); }, timeoutMs));
        moveTo(edge.point);
        EXPECT_TRUE(QTest::qWaitFor([&] { return controller.isRevealed(); }, timeoutMs));
    }
}
