// Workspace switches as this program hears of them on a real X server with a window manager (run
// through scripts/with-x11).

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11CurrentDesktop.h"
#include "support/Patience.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <xcb/xcb_ewmh.h>

using namespace pelvane;

namespace {

// Writes the root's current workspace as a window manager does.
void writeCurrentDesktop(uint32_t desktop)
{
    X11Connection* x11 = X11Connection::shared();
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, x11->root(),
        x11->ewmh()->_NET_CURRENT_DESKTOP, XCB_ATOM_CARDINAL, 32, 1, &desktop);
    xcb_flush(x11->connection());
}

} // namespace

// The window manager writes the same workspace again, as xfwm4 does when the screen's size changes:
// no switch. Then another one: one switch, told after the rewrite was read (the changes come in the
// order they were made).
TEST(CurrentDesktopOnX11, TellsASwitchToAnotherWorkspaceAndNotTheSameOneWrittenAgain)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    ASSERT_TRUE(X11Connection::shared());
    struct Restore {
        ~Restore() { writeCurrentDesktop(0); }
    } restore;
    writeCurrentDesktop(0);
    X11CurrentDesktop desktop;
    QSignalSpy switches(&desktop, &CurrentDesktop::changed);
    desktop.setWatching(true);

    writeCurrentDesktop(0);
    writeCurrentDesktop(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !switches.isEmpty(); }, patienceMs));
    EXPECT_EQ(switches.size(), 1);

    // Back, once more.
    writeCurrentDesktop(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return switches.size() == 2; }, patienceMs));
    desktop.setWatching(false);
}
