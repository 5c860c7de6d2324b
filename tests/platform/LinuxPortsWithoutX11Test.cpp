#include "platform/Clock.h"
#include "platform/ScreenCoordinates.h"
#include "platform/linux/QtScreens.h"
#include "platform/linux/X11EdgeTrigger.h"
#include "platform/linux/X11EscapeKeyMonitor.h"
#include "platform/linux/X11MouseMonitor.h"
#include "platform/linux/X11NumberHotKeys.h"
#include "platform/linux/X11PanelWindowSystem.h"
#include "platform/linux/X11Pointer.h"
#include "platform/linux/X11TrayColors.h"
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

    SystemClock clock;
    X11PanelWindowSystem panels(clock);
    QWindow window;
    window.create();
    panels.setLevel(window, PanelWindowSystem::Level::desktopWidget);
    panels.setInputRegion(window, QRegion(0, 0, 10, 10));
    panels.setDrawnRegion(window, QRegion());
    panels.setDrawnRegion(window, std::nullopt);
    EXPECT_FALSE(panels.isCompositing());

    X11TrayColors tray;
    EXPECT_EQ(tray.foreground(), std::nullopt);
    tray.refresh();
    EXPECT_EQ(tray.background(), std::nullopt);
}

// A tray's colours: three 16-bit channels per colour, the foreground first.
TEST(X11TrayColorsTest, TheForegroundIsTheFirstColourOfTheProperty)
{
    const struct {
        const char* what;
        QList<quint32> values;
        std::optional<QColor> foreground;
    } cases[] = {
        {"i3bar's white", QList<quint32>(12, 65535), QColor(255, 255, 255)},
        {"a grey of each channel", {0x8000, 0x4000, 0xffff, 0, 0, 0}, QColor(0x80, 0x40, 0xff)},
        {"the foreground alone", {0, 0, 0}, QColor(0, 0, 0)},
        {"channels beyond 16 bits count as full", {0x10000, 0xffffffff, 0x1ff}, QColor(255, 255, 1)},
        {"too short", {65535, 65535}, std::nullopt},
        {"empty", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(X11TrayColors::foregroundOf(c.values), c.foreground);
    }
}

// The tray's colour around the icon: the ring's pixel of middle lightness, whatever a neighbouring
// icon or the icon itself shows; on a gradient, the colour halfway along it.
TEST(X11TrayColorsTest, TheBackgroundIsTheRingsPixelOfMiddleLightness)
{
    const QColor panel(0x2b, 0x2e, 0x33);
    const QRect hole(2, 2, 22, 22);
    const auto ring = [&] {
        // A black icon, which is not read, on the panel.
        QImage image(26, 26, QImage::Format_RGB32);
        image.fill(Qt::black);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!hole.contains(x, y))
                    image.setPixelColor(x, y, panel);
            }
        }
        return image;
    };
    const QImage plain = ring();
    QImage besideAnIcon = ring();
    for (int y = 0; y < besideAnIcon.height(); ++y) {
        besideAnIcon.setPixelColor(0, y, Qt::white);
        besideAnIcon.setPixelColor(1, y, Qt::white);
    }
    QImage overAGradient(26, 26, QImage::Format_RGB32);
    for (int y = 0; y < overAGradient.height(); ++y) {
        for (int x = 0; x < overAGradient.width(); ++x)
            overAGradient.setPixelColor(x, y, QColor(10 * y, 10 * y, 10 * y));
    }
    const struct {
        const char* what;
        QImage image;
        QRect hole;
        std::optional<QColor> background;
    } cases[] = {
        {"a plain panel, the icon black", plain, hole, panel},
        {"another icon on the left", besideAnIcon, hole, panel},
        {"a gradient from top to bottom", overAGradient, hole, QColor(130, 130, 130)},
        {"an icon at the screen's edge", plain.copy(0, 2, 26, 24), hole.translated(0, -2), panel},
        {"nothing but the icon", plain.copy(hole), QRect(QPoint(), hole.size()), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(X11TrayColors::surroundOf(c.image, c.hole), c.background);
    }
}

// Qt's screens exist on every platform, each with a display number; only the number earlier builds
// stored, the RandR output id, needs X11.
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
    EXPECT_EQ(first.displayID,
        QtScreens::displayNumber(
            primary->manufacturer(), primary->model(), primary->serialNumber(), primary->name(), false));
    EXPECT_EQ(first.formerDisplayID, std::nullopt);
}

// A monitor keeps its number through a re-plug, whatever output it comes back on: by its EDID where
// that names one monitor (maker, model and serial number), else by its name. The parts of one
// monitor (RandR monitors the user defined over an output) share its EDID, so they go by their names.
TEST(LinuxPortsWithoutX11, DisplayNumbersFollowTheMonitorNotTheOutput)
{
    const auto number = [](const char* serial, const char* name, bool isOutput) {
        return QtScreens::displayNumber(QStringLiteral("Dell Inc."), QStringLiteral("DELL U2720Q"),
            QString::fromUtf8(serial), QString::fromUtf8(name), isOutput);
    };
    // The same monitor on another output of a docking station.
    EXPECT_EQ(number("7XK2", "DP-1-1", true), number("7XK2", "DP-1-2", true));
    // Two monitors of one model.
    EXPECT_NE(number("7XK2", "DP-1-1", true), number("8AB1", "DP-1-1", true));
    // Without a serial number, the output's name tells them apart.
    EXPECT_NE(number("", "DP-1", true), number("", "DP-2", true));
    EXPECT_EQ(number(" ", "DP-1", true), number("", "DP-1", true));
    // The two halves of a split monitor.
    EXPECT_NE(number("7XK2", "left", false), number("7XK2", "right", false));
    // The same number in every run: it is stored.
    EXPECT_EQ(QtScreens::displayNumber({}, {}, {}, QStringLiteral("DP-1"), true), 360258866u);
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

// A monitor placed by what the server says while Qt's screens may still lie where they were: its frame
// by Qt's rule (the corner kept, the size scaled), and Qt's cut for the desktop's panels wherever Qt's
// screens cover it, the monitor whole beyond them.
TEST(LinuxPortsWithoutX11, MonitorsTakeTheirPlaceFromTheServerAndTheCutFromQt)
{
    // Two monitors side by side, a panel of 30 along the top of the desktop.
    const QList<std::pair<QRect, QRect>> sideBySide {
        {QRect(1920, 0, 1920, 1080), QRect(1920, 30, 1920, 1050)},
        {QRect(0, 0, 1920, 1080), QRect(0, 30, 1920, 1050)},
    };
    const struct {
        const char* name;
        QRect pixels;
        qreal ratio;
        QList<std::pair<QRect, QRect>> qt;
        QtScreens::MonitorArea expected;
    } cases[] = {
        {"where Qt's screen agrees", QRect(1920, 0, 1920, 1080), 1, sideBySide,
            {QRect(1920, 0, 1920, 1080), QRect(1920, 30, 1920, 1050)}},
        {"where Qt knows no screen yet", QRect(0, 0, 1920, 1080), 1,
            {{QRect(1920, 0, 1920, 1080), QRect(1920, 30, 1920, 1050)}},
            {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080)}},
        {"moved onto where the other was", QRect(0, 0, 1920, 1080), 1, sideBySide,
            {QRect(0, 0, 1920, 1080), QRect(0, 30, 1920, 1050)}},
        {"one wide monitor over both", QRect(0, 0, 3840, 1080), 1, sideBySide,
            {QRect(0, 0, 3840, 1080), QRect(0, 30, 3840, 1050)}},
        {"partly beyond Qt's screens", QRect(1920, 0, 1920, 1200), 1, sideBySide,
            {QRect(1920, 0, 1920, 1200), QRect(1920, 30, 1920, 1170)}},
        {"a cut written for former screens", QRect(0, 0, 1920, 1080), 1, {{QRect(0, 0, 1920, 1080), QRect()}},
            {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080)}},
        {"at scale 2", QRect(1920, 0, 1920, 1080), 2, {{QRect(1920, 0, 960, 540), QRect(1920, 15, 960, 525)}},
            {QRect(1920, 0, 960, 540), QRect(1920, 15, 960, 525)}},
        {"no Qt screen at all", QRect(0, 0, 1366, 768), 1.5, {},
            {QRect(0, 0, 911, 512), QRect(0, 0, 911, 512)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto area = QtScreens::monitorArea(c.pixels, c.ratio, c.qt);
        EXPECT_EQ(area.frame, c.expected.frame);
        EXPECT_EQ(area.visible, c.expected.visible);
    }
}
