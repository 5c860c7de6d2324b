// The tray icon and the settings window on a real X server with a window manager (run through
// scripts/with-x11): the icon goes into a system tray (trayer) that starts after it, a click on it
// opens the menu, the icon reads on a dark tray and on a light one, and the settings window keeps its
// corner when a tab changes its size.

#include "app/SettingsWindow.h"
#include "app/StatusItem.h"
#include "dock/window/DockWindowController.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Reply.h"
#include "platform/linux/X11TrayColors.h"
#include "support/FakeSettingsServices.h"
#include "support/Patience.h"
#include "support/SizedBar.h"
#include "widgets/kit/SystemColors.h"
#include "x11/DockWindowOnX11.h"
#include "x11/ServerWindows.h"
#include "x11/UserInput.h"
#include "x11/WindowManagerSync.h"

#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

xcb_window_t parentOf(xcb_window_t window)
{
    xcb_connection_t* c = X11Connection::shared()->connection();
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    const xcb_window_t parent = tree ? tree->parent : xcb_window_t {XCB_WINDOW_NONE};
    std::free(tree);
    return parent;
}

bool isViewable(xcb_window_t window)
{
    xcb_connection_t* c = X11Connection::shared()->connection();
    xcb_get_window_attributes_reply_t* attributes
        = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return viewable;
}

// The window Qt shows a tray icon in, once there is a tray to show it in.
xcb_window_t iconWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QSystemTrayIconSys"))
            return static_cast<xcb_window_t>(widget->winId());
    }
    return XCB_WINDOW_NONE;
}

// Whether a tray has taken the icon's window into its own and shows it on the screen.
bool iconIsInATray()
{
    const xcb_window_t icon = iconWindow();
    return icon != XCB_WINDOW_NONE && parentOf(icon) != X11Connection::shared()->root() && isViewable(icon)
        && QGuiApplication::primaryScreen()->geometry().contains(onScreen(icon));
}

// The window that owns the screen's system tray, none without a tray.
xcb_window_t trayOwner()
{
    X11Connection* x11 = X11Connection::shared();
    const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(x11->screenNumber());
    xcb_connection_t* c = x11->connection();
    X11Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, x11->atom(name.constData())), nullptr));
    return owner ? owner->owner : xcb_window_t {XCB_WINDOW_NONE};
}

// States the tray's colours on its window, as a tray does: foreground, error, warning, success.
void stateTrayColors(xcb_window_t tray, QList<uint32_t> colors)
{
    X11Connection* x11 = X11Connection::shared();
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, tray, x11->atom("_NET_SYSTEM_TRAY_COLORS"),
        XCB_ATOM_CARDINAL, 32, uint32_t(colors.size()), colors.constData());
    xcb_flush(x11->connection());
}

// The icon as the screen shows it: how many of its pixels stand out from the tray around it by at least
// 3 : 1, and the tray's colour around it.
struct ShownIcon {
    int readable = 0;
    std::optional<QColor> background;
};

ShownIcon shownIcon(const QRect& icon)
{
    const int ring = 2;
    const QRect around = icon.adjusted(-ring, -ring, ring, ring);
    const QImage image = QGuiApplication::primaryScreen()
                             ->grabWindow(0, around.x(), around.y(), around.width(), around.height())
                             .toImage();
    const QRect hole = icon.translated(-around.topLeft());
    ShownIcon shown;
    shown.background = X11TrayColors::surroundOf(image, hole);
    if (!shown.background)
        return shown;
    for (int y = hole.top(); y <= hole.bottom(); ++y) {
        for (int x = hole.left(); x <= hole.right(); ++x) {
            if (SystemColors::contrastRatio(image.pixelColor(x, y), *shown.background) >= 3)
                ++shown.readable;
        }
    }
    return shown;
}

} // namespace

class StatusItemOnX11 : public DockWindowOnX11 { };

TEST_F(StatusItemOnX11, SettingsKeepTheirTopLeftCornerWhenATabResizesThem)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    auto model = makeModel();
    FakeSettingsServices fakes {dialogs, foreground};
    SettingsWindow window(*model, foreground, fakes.services());
    window.present(QStringLiteral("Widgets"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto id = static_cast<xcb_window_t>(window.winId());
    waitForWindowManager(id);
    // Near the top of the screen, where both tabs have room below the corner: a window that would
    // reach beyond the screen's bottom moves up instead.
    window.move(window.screen()->availableGeometry().topLeft() + QPoint(40, 20));
    waitForWindowManager(id);
    const QRect before = onScreen(id);
    const QPoint frameCorner = window.frameGeometry().topLeft();
    ASSERT_EQ(window.contentArea()->size(), QSize(640, 560));

    ASSERT_TRUE(window.selectTab(QStringLiteral("Help")));
    waitForWindowManager(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return onScreen(id).height() == before.height() + 40; }, x11TimeoutMs))
        << onScreen(id).height() << " after " << before.height();
    EXPECT_EQ(onScreen(id).topLeft(), before.topLeft());
    EXPECT_EQ(window.frameGeometry().topLeft(), frameCorner);
    EXPECT_EQ(window.contentArea()->size(), QSize(640, 600));
    window.close();
}

TEST_F(StatusItemOnX11, TheIconJoinsATrayStartedLaterAndItsMenuAddsADock)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    auto model = makeModel();
    StatusItem item;
    item.setModel(model.get());
    item.install();
    EXPECT_EQ(log.lines().size(), 1) << "no tray yet";

    QProcess trayer;
    trayer.start(QStringLiteral("trayer"),
        {"--edge", "top", "--align", "right", "--widthtype", "request", "--height", "32", "--SetDockType",
            "true", "--SetPartialStrut", "false"});
    ASSERT_TRUE(trayer.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor(iconIsInATray, patienceMs)) << "the icon is not in the tray";

    const QRect icon = onScreen(iconWindow());
    SCOPED_TRACE(QString::number(icon.x()).toStdString() + "," + QString::number(icon.y()).toStdString());
    clickAt(icon.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return item.menu().isVisible(); }, x11TimeoutMs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&item.menu()));
    const QList<QAction*> actions = item.menu().actions();
    const auto newDock = std::ranges::find_if(
        actions, [](QAction* action) { return action->text() == QStringLiteral("New Empty Dock"); });
    ASSERT_NE(newDock, actions.end());
    clickAt(item.menu().mapToGlobal(item.menu().actionGeometry(*newDock).center()));

    ASSERT_TRUE(QTest::qWaitFor([&] { return model->layout().profiles().size() == 2; }, x11TimeoutMs));
    EXPECT_EQ(model->layout().activeProfileID(), model->layout().profiles().at(1).id);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item.menu().isVisible(); }, x11TimeoutMs));

    trayer.terminate();
    EXPECT_TRUE(trayer.waitForFinished());
}

// A tray on a bottom panel, with the Dock sitting on that panel: the work area ends above the Dock's
// band, yet a click on the icon opens the menu right above the icon.
TEST_F(StatusItemOnX11, TheMenuOpensNextToItsIconOnABottomPanel)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    auto model = makeModel();
    StatusItem item;
    item.setModel(model.get());
    QProcess trayer;
    trayer.start(QStringLiteral("trayer"),
        {"--edge", "bottom", "--align", "right", "--widthtype", "request", "--height", "32", "--SetDockType",
            "true", "--SetPartialStrut", "true"});
    ASSERT_TRUE(trayer.waitForStarted());
    item.install();
    const auto dock = showDock(*model, new SizedBar);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return iconIsInATray() && workArea().bottom() < onScreen(iconWindow()).top() - 60; },
        patienceMs))
        << "the icon is not in the tray at the bottom, below the Dock's band";

    const QRect icon = onScreen(iconWindow());
    clickAt(icon.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return item.menu().isVisible(); }, x11TimeoutMs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&item.menu()));
    const QRect menu = onScreen(xcb_window_t(item.menu().winId()));
    EXPECT_EQ(menu.bottom() + 1, icon.top()) << "menu at " << QDebug::toString(menu).toStdString()
                                             << ", icon at " << QDebug::toString(icon).toStdString();
    EXPECT_LE(menu.right(), screen.right());
    EXPECT_GE(menu.right(), icon.left());
    item.menu().hide();

    trayer.terminate();
    EXPECT_TRUE(trayer.waitForFinished());
}

// The colour a tray states for its icons is heard when the tray comes, when it changes the colour, and
// when it goes.
TEST_F(StatusItemOnX11, TheTraysColoursAreFollowed)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    X11TrayColors colors;
    EXPECT_EQ(colors.foreground(), std::nullopt) << "no tray yet";
    QSignalSpy changes(&colors, &TrayColors::changed);

    QProcess trayer;
    trayer.start(QStringLiteral("trayer"), {"--edge", "top", "--SetDockType", "true"});
    ASSERT_TRUE(trayer.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([] { return trayOwner() != XCB_WINDOW_NONE; }, patienceMs));
    const xcb_window_t tray = trayOwner();
    // i3bar states its text colour for all four.
    stateTrayColors(tray, QList<uint32_t>(12, 65535));
    EXPECT_TRUE(QTest::qWaitFor([&] { return colors.foreground() == QColor(Qt::white); }, patienceMs));
    stateTrayColors(tray, {0xffff, 0x8000, 0, 0xffff, 0, 0, 0xffff, 0xffff, 0, 0, 0xffff, 0});
    EXPECT_TRUE(QTest::qWaitFor([&] { return colors.foreground() == QColor(255, 128, 0); }, patienceMs));

    trayer.terminate();
    EXPECT_TRUE(trayer.waitForFinished());
    EXPECT_TRUE(QTest::qWaitFor([&] { return colors.foreground() == std::nullopt; }, patienceMs));
    EXPECT_EQ(changes.count(), 3);
}

// A tray that states no colours (trayer): the icon is light on a black tray and dark on a light one, as
// the screen shows it, after each time a tray takes it in; a colour the tray states wins.
TEST_F(StatusItemOnX11, TheIconReadsOnADarkAndOnALightTray)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    auto model = makeModel();
    X11TrayColors colors;
    StatusItem item;
    item.setModel(model.get());
    item.setTrayColors(&colors);
    item.install();
    // Enough of the symbol to see, not a stray pixel: the symbol covers far more of its 22 x 22.
    const int enough = 40;

    const struct {
        const char* what;
        const char* tint;
        bool dark;
    } cases[]
        = {{"black", "0x000000", true}, {"light grey", "0xeeeeee", false}, {"dark grey", "0x2b2e33", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QProcess trayer;
        trayer.start(QStringLiteral("trayer"),
            {"--edge", "top", "--align", "right", "--widthtype", "request", "--height", "32", "--SetDockType",
                "true", "--SetPartialStrut", "false", "--transparent", "true", "--alpha", "0", "--tint",
                c.tint});
        ASSERT_TRUE(trayer.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor(iconIsInATray, patienceMs)) << "the icon is not in the tray";
        ShownIcon shown;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                shown = shownIcon(onScreen(iconWindow()));
                return shown.readable >= enough;
            },
            patienceMs))
            << shown.readable << " pixels stand out from "
            << shown.background.value_or(Qt::transparent).name().toStdString();
        ASSERT_TRUE(colors.background().has_value());
        EXPECT_EQ(
            SystemColors::appearanceOver(*colors.background()) == SystemColors::Appearance::dark, c.dark);
        EXPECT_EQ(colors.foreground(), std::nullopt) << "trayer states no colours";

        trayer.terminate();
        EXPECT_TRUE(trayer.waitForFinished());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !colors.background().has_value(); }, patienceMs))
            << "no tray, no background";
    }

    // A tray that states a colour, on a black tray: the stated colour shows.
    QProcess trayer;
    trayer.start(QStringLiteral("trayer"),
        {"--edge", "top", "--align", "right", "--widthtype", "request", "--height", "32", "--SetDockType",
            "true", "--SetPartialStrut", "false", "--transparent", "true", "--alpha", "0", "--tint",
            "0x000000"});
    ASSERT_TRUE(trayer.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([] { return trayOwner() != XCB_WINDOW_NONE; }, patienceMs));
    stateTrayColors(trayOwner(), {0xffff, 0xbe00, 0x2800, 0xffff, 0, 0, 0xffff, 0xffff, 0, 0, 0xffff, 0});
    EXPECT_TRUE(QTest::qWaitFor([&] { return item.symbolColor() == QColor(255, 190, 40); }, patienceMs));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const xcb_window_t icon = iconWindow();
            return icon != XCB_WINDOW_NONE && parentOf(icon) != X11Connection::shared()->root()
                && isViewable(icon);
        },
        patienceMs));
    const auto amberShown = [&] {
        const QRect icon = onScreen(iconWindow());
        const QImage image = QGuiApplication::primaryScreen()
                                 ->grabWindow(0, icon.x(), icon.y(), icon.width(), icon.height())
                                 .toImage();
        int amber = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                amber += image.pixelColor(x, y) == QColor(255, 190, 40) ? 1 : 0;
        }
        return amber >= enough;
    };
    EXPECT_TRUE(QTest::qWaitFor(amberShown, patienceMs));
    trayer.terminate();
    EXPECT_TRUE(trayer.waitForFinished());
}
