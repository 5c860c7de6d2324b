#include "platform/ScreenCoordinates.h"
#include "platform/linux/QtScreens.h"
#include "platform/linux/X11EdgeTrigger.h"
#include "platform/linux/X11EscapeKeyMonitor.h"
#include "platform/linux/X11MouseMonitor.h"
#include "platform/linux/X11NumberHotKeys.h"
#include "platform/linux/X11PanelWindowSystem.h"
#include "platform/linux/X11Pointer.h"
#include "platform/linux/X11WindowFrames.h"
#include "platform/linux/X11WindowList.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

using namespace pelvane;

// The test programs run on Qt's offscreen platform: there is no X server to ask, whatever DISPLAY
// says, and every X11 service answers "nothing there" without failing.
TEST(LinuxPortsWithoutX11, AnswerNothingAndNeverFail)
{
    ASSERT_NE(QGuiApplication::platformName(), QLatin1String("xcb"));

    const X11Pointer pointer;
    EXPECT_EQ(pointer.position(), std::nullopt);
    EXPECT_EQ(pointer.pressedButtons(), Qt::NoButton);

    const X11WindowList windows;
    EXPECT_TRUE(windows.onScreenWindows().isEmpty());
    EXPECT_EQ(windows.frontmostProcess(), std::nullopt);

    X11WindowFrames frames;
    EXPECT_FALSE(frames.isTrusted());
    EXPECT_TRUE(frames.windows(1).isEmpty());
    EXPECT_EQ(frames.window(1), std::nullopt);
    EXPECT_FALSE(frames.setFrame(1, QRectF(0, 0, 100, 100)));

    X11MouseMonitor monitor;
    EXPECT_FALSE(monitor.isAvailable());
    monitor.setReportsMoves(true);
    EXPECT_FALSE(monitor.reportsMoves());

    X11EdgeTrigger edge;
    EXPECT_FALSE(edge.isAvailable());
    edge.setArea(QRectF(0, 0, 100, 2));
    edge.raise();
    EXPECT_EQ(edge.shownPixels(), std::nullopt);

    // No key is taken, and none counts as held by another program.
    X11NumberHotKeys keys;
    EXPECT_TRUE(keys.grab({1, 2, 3}).isEmpty());
    keys.releaseAll();
    X11EscapeKeyMonitor escape;
    EXPECT_FALSE(escape.start());
    EXPECT_FALSE(escape.isWatching());
    escape.stop();

    X11PanelWindowSystem panels;
    QWindow window;
    window.create();
    panels.setLevel(window, PanelWindowSystem::Level::desktopWidget);
    panels.setInputRegion(window, QRegion(0, 0, 10, 10));
    panels.setDrawnRegion(window, QRegion());
    panels.setDrawnRegion(window, std::nullopt);
    EXPECT_FALSE(panels.isCompositing());
}

// Qt's screens exist on every platform; only the display number needs X11 (RandR).
TEST(LinuxPortsWithoutX11, ScreensAreQtsScreensWithThePrimaryFirst)
{
    const QtScreens screens;
    const auto list = screens.screens();
    ASSERT_EQ(list.size(), QGuiApplication::screens().size());
    ASSERT_FALSE(list.isEmpty());
    const QScreen* primary = QGuiApplication::primaryScreen();
    const auto& first = list.first();
    EXPECT_EQ(first.frame, QRectF(0, 0, primary->geometry().width(), primary->geometry().height()));
    EXPECT_TRUE(first.frame.contains(first.visibleFrame));
    EXPECT_EQ(first.displayID, std::nullopt);
}

TEST(LinuxPortsWithoutX11, ScreenNamesAreMakerAndModelElseTheOutput)
{
    const struct {
        const char* manufacturer;
        const char* model;
        const char* name;
    } cases[] = {
        {"Dell Inc.", "DELL U2720Q", "Dell Inc. DELL U2720Q"},
        {"", "LG HDR 4K", "LG HDR 4K"},
        {" Acer ", "", "Acer"},
        {"", " ", "HDMI-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QtScreens::screenName(QString::fromUtf8(c.manufacturer), QString::fromUtf8(c.model),
                      QStringLiteral("HDMI-1")),
            QString::fromUtf8(c.name));
    }
}
