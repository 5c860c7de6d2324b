// What the X11 panel window system reads of the desktop on a real X server with a window manager (run
// through scripts/with-x11): another program's panel as it is now after it made its window anew under
// the same id while this program did not look, and the window manager's own panels taken as changed
// when the window manager starts again, or changes the work area while this program's band covers its
// edge with no band changed; and the window manager's own task bar read by the strut it gives it.

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11PanelWindowSystem.h"
#include "support/ManualClock.h"
#include "support/Patience.h"
#include "x11/ForeignWindow.h"
#include "x11/ServerWindows.h"
#include "x11/StandInPanel.h"
#include "x11/WindowManagerRestart.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <xcb/xcb_ewmh.h>

#include <chrono>
#include <functional>

using namespace pelvane;
using namespace pelvane::testing;
using namespace std::chrono_literals;
using Side = DesktopRoom::Side;

namespace {

constexpr int timeoutMs = patienceMs;

// How deep another program's band at the bottom is, as the window system tells it; 0 without one.
qreal bottomBand(const PanelWindowSystem& system)
{
    qreal depth = 0;
    for (const DesktopRoom::Panel& panel : system.desktop().value_or(PanelWindowSystem::Desktop {}).panels) {
        if (panel.side == Side::bottom)
            depth = std::max(depth, panel.band.height());
    }
    return depth;
}

class PanelDesktopOnX11 : public ::testing::Test {
protected:
    ManualClock clock;
    X11PanelWindowSystem system {clock};

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 800));
        ASSERT_TRUE(system.desktop());
    }
};

} // namespace

// A panel reloading its settings destroys its window and makes another under the same id. This program,
// busy meanwhile, looks only once the window manager has listed the new window: it reads the new one's
// band, and follows its changes.
TEST_F(PanelDesktopOnX11, ReadsAPanelMadeAnewUnderTheSameIdAsItIsNow)
{
    // The window manager's own panel, if any (icewm's task bar at the bottom), read by its band.
    const int own = 800 - (workArea().y() + workArea().height());
    ASSERT_LT(own, 40);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bottomBand(system) == own; }, timeoutMs));
    StandInPanel panel(QRect(0, 760, 1280, 40), "bottom", 60);
    ASSERT_TRUE(panel.isShown());
    const quint32 id = panel.id();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bottomBand(system) == 40; }, timeoutMs));
    for (const int thickness : {60, 40, 60}) {
        SCOPED_TRACE(thickness);
        ASSERT_EQ(panel.reload(), id) << "the panel's window made anew under another id";
        ASSERT_TRUE(waitWithoutLooking([&] { return workArea().height() == 800 - thickness; }))
            << "the window manager did not take the new window in";
        EXPECT_TRUE(QTest::qWaitFor([&] { return bottomBand(system) == thickness; }, timeoutMs))
            << "band read: " << bottomBand(system);
    }
    // Its property changes are followed, as the old window's were.
    xcb_connection_t* c = X11Connection::shared()->connection();
    xcb_ewmh_wm_strut_partial_t strut {};
    strut.bottom = 50;
    strut.bottom_end_x = 1279;
    xcb_ewmh_set_wm_strut_partial(X11Connection::shared()->ewmh(), id, strut);
    xcb_flush(c);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bottomBand(system) == 50; }, timeoutMs))
        << "band read: " << bottomBand(system);
    panel.end();
    EXPECT_TRUE(QTest::qWaitFor([&] { return bottomBand(system) == own; }, timeoutMs));
}

// A window manager may write the work area for a new panel before it lists the panel, and
// a busy program reads it in between: the band read once the panel is listed explains the work area all
// the same, so that nothing of it is taken for the window manager's own panel, which would outlast the
// panel. Here the window manager's part is played by hand, with a window it does not manage.
TEST_F(PanelDesktopOnX11, ExplainsAWorkAreaWrittenBeforeThePanelWasListed)
{
    X11Connection* x11 = X11Connection::shared();
    xcb_connection_t* c = x11->connection();
    xcb_ewmh_connection_t* ewmh = x11->ewmh();
    const auto bare = [&] { return system.desktop()->bareWorkArea; };
    // What the window manager keeps for a panel of its own (icewm's task bar) is explained by its band.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bare() == QRectF(0, 0, 1280, 800); }, timeoutMs));
    const QList<xcb_window_t> listed = clientList();
    xcb_ewmh_get_workarea_reply_t reply {};
    ASSERT_TRUE(xcb_ewmh_get_workarea_reply(ewmh, xcb_ewmh_get_workarea(ewmh, 0), &reply, nullptr));
    QList<uint32_t> written;
    for (uint32_t i = 0; i < reply.workarea_len; ++i) {
        const xcb_ewmh_geometry_t& area = reply.workarea[i];
        written << area.x << area.y << area.width << area.height;
    }
    xcb_ewmh_get_workarea_reply_wipe(&reply);
    const auto writeWorkArea = [&](const QList<uint32_t>& areas) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, x11->root(), ewmh->_NET_WORKAREA, XCB_ATOM_CARDINAL, 32,
            uint32_t(areas.size()), areas.constData());
        xcb_flush(c);
    };
    const auto writeClientList = [&](const QList<xcb_window_t>& windows) {
        xcb_ewmh_set_client_list(ewmh, x11->screenNumber(), uint32_t(windows.size()),
            const_cast<xcb_window_t*>(windows.constData()));
        xcb_flush(c);
    };
    // A panel's window with a band of 40 along the bottom, not listed yet.
    const xcb_window_t panel = xcb_generate_id(c);
    const uint32_t unmanaged = 1;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, panel, x11->root(), 0, 760, 1280, 40, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &unmanaged);
    xcb_ewmh_wm_strut_partial_t strut {};
    strut.bottom = 40;
    strut.bottom_end_x = 1279;
    xcb_ewmh_set_wm_strut_partial(ewmh, panel, strut);
    // The next test finds the desktop as the window manager wrote it.
    struct Restore {
        std::function<void()> back;
        ~Restore() { back(); }
    } restore {[&] {
        writeClientList(listed);
        writeWorkArea(written);
        xcb_destroy_window(c, panel);
        xcb_flush(c);
    }};

    QList<uint32_t> withPanel = written;
    for (qsizetype i = 0; i + 3 < withPanel.size(); i += 4)
        withPanel[i + 3] = 760 - withPanel[i + 1];
    writeWorkArea(withPanel);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return system.desktop()->workArea == QRectF(0, 40, 1280, 760 - written.value(1)); },
        timeoutMs));
    writeClientList(QList<xcb_window_t>(listed) << panel);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bottomBand(system) == 40; }, timeoutMs));
    EXPECT_EQ(bare(), QRectF(0, 0, 1280, 800));

    // And once the panel has gone, nothing is left of it.
    writeClientList(listed);
    writeWorkArea(written);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bottomBand(system) < 40; }, timeoutMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bare() == QRectF(0, 0, 1280, 800); }, timeoutMs));
}

// While this program's band covers the bottom, a window manager's own panel there shows nowhere: the
// window manager starting again, and a work area it changes with no band changed in the second before,
// count as changes of its own panels, and the work area read while this program reserved nothing goes.
// A work area answering a band's change does not count.
TEST_F(PanelDesktopOnX11, CountsTheWindowManagersOwnPanelsChangedWhenNoBandExplainsIt)
{
    const auto changes = [&] { return system.desktop()->windowManagerChanges; };
    const auto readWorkArea = [&] { return system.desktop()->workArea; };
    ASSERT_TRUE(QTest::qWaitFor([&] { return system.desktop()->bareWorkArea.has_value(); }, timeoutMs));
    // The window manager's own panel, if any (icewm's task bar at the bottom).
    const int own = 800 - (workArea().y() + workArea().height());
    ASSERT_LT(own, 70);

    // This program's window reserves 70 along the bottom.
    QWindow window;
    window.setGeometry(0, 730, 1280, 70);
    system.setLevel(window, PanelWindowSystem::Level::dock);
    system.setReservedSpace(
        window, PanelWindowSystem::ReservedSpace {DockEdge::bottom, QRectF(0, 0, 1280, 70)});
    window.show();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return readWorkArea() == QRectF(0, 70, 1280, 730) && workArea() == QRect(0, 0, 1280, 730); },
        timeoutMs));
    const quint64 before = changes();

    // Another program's panel comes at the top and goes: each work area answers it.
    {
        StandInPanel top(QRect(0, 0, 1280, 30), "top");
        ASSERT_TRUE(top.isShown());
        ASSERT_TRUE(QTest::qWaitFor([&] { return readWorkArea() == QRectF(0, 70, 1280, 700); }, timeoutMs));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return readWorkArea() == QRectF(0, 70, 1280, 730); }, timeoutMs));
    EXPECT_EQ(changes(), before);
    EXPECT_TRUE(system.desktop()->bareWorkArea);

    // A second later the window manager leaves out 26 at the top, as for a task bar of its own moved
    // there.
    clock.advance(1s);
    xcb_connection_t* c = X11Connection::shared()->connection();
    const auto write = [&](int top) {
        const uint32_t area[] = {0, uint32_t(top), 1280, uint32_t(800 - top - 70)};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, X11Connection::shared()->root(),
            X11Connection::shared()->ewmh()->_NET_WORKAREA, XCB_ATOM_CARDINAL, 32, 4, area);
        xcb_flush(c);
    };
    write(26);
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes() == before + 1; }, timeoutMs));
    EXPECT_FALSE(system.desktop()->bareWorkArea);

    // Written again as it is, as muffin writes it once Cinnamon's panel has come beneath this program's
    // band, it counts as well, unless a window came in the second before (some window managers write it
    // for each window); a change counts all the same.
    {
        ForeignWindow other(QRect(200, 200, 300, 200));
        ASSERT_TRUE(QTest::qWaitFor([&] { return clientList().contains(other.id()); }, timeoutMs));
        write(26);
        write(20);
        EXPECT_TRUE(QTest::qWaitFor([&] { return changes() >= before + 2; }, timeoutMs));
        EXPECT_EQ(changes(), before + 2) << "the work area written again as a window came counted";
        clock.advance(1s);
        write(20);
        EXPECT_TRUE(QTest::qWaitFor([&] { return changes() == before + 3; }, timeoutMs));
    }

    // The window manager starts again.
    const quint64 restarted = changes();
    ASSERT_TRUE(restartWindowManager()) << "no way known to restart " << windowManagerName().constData();
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes() > restarted; }, timeoutMs));
    EXPECT_FALSE(system.desktop()->bareWorkArea);
    // What it writes once this program reserves nothing tells what lies beneath again: nothing but its
    // own panel, whose band explains it.
    system.setReservedSpace(window, std::nullopt);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return system.desktop()->bareWorkArea == QRectF(0, 0, 1280, 800) && bottomBand(system) == own
                && workArea().y() == 0;
        },
        timeoutMs));
}

// icewm's task bar is in no client list, but carries a strut on a window of icewm's own, which icewm sets
// to nothing while the task bar is hidden: it is read as a panel, followed as icewm hides and shows it,
// and found again once icewm has started anew.
TEST_F(PanelDesktopOnX11, ReadsTheWindowManagersOwnTaskBarByItsStrut)
{
    if (!windowManagerName().startsWith("IceWM"))
        GTEST_SKIP() << "a window manager with a task bar of its own (PELVANE_TEST_WM=icewm)";
    const int taskBar = 800 - (workArea().y() + workArea().height());
    ASSERT_GT(taskBar, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bottomBand(system) == taskBar; }, timeoutMs))
        << "band read: " << bottomBand(system);
    // The next test finds the task bar shown.
    struct Shown {
        ~Shown() { showWindowManagersTaskBar(true); }
    } shownAfter;

    ASSERT_TRUE(showWindowManagersTaskBar(false));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bottomBand(system) == 0; }, timeoutMs))
        << "band read: " << bottomBand(system);
    ASSERT_TRUE(showWindowManagersTaskBar(true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bottomBand(system) == taskBar; }, timeoutMs))
        << "band read: " << bottomBand(system);

    // Started again, icewm makes its task bar anew: gone with the old window, read from the new one.
    const quint64 restarted = system.desktop()->windowManagerChanges;
    ASSERT_TRUE(restartWindowManager());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return system.desktop()->windowManagerChanges > restarted; }, timeoutMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bottomBand(system) == taskBar; }, timeoutMs))
        << "band read: " << bottomBand(system);
    ASSERT_TRUE(showWindowManagersTaskBar(false));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bottomBand(system) == 0; }, timeoutMs))
        << "band read after the restart: " << bottomBand(system);
}
