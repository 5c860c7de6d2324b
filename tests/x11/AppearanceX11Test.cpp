// The real program on a private X server and a private session bus with a stand-in desktop portal:
// the bar follows the colour-scheme preference the portal announces while the Dock runs, and every
// window of the program carries its icon (_NET_WM_ICON), set by the program, not the window manager.

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Reply.h"
#include "support/Patience.h"
#include "support/PrivateBus.h"
#include "support/StandInPortalProcess.h"
#include "x11/RealDock.h"
#include "x11/ServerWindows.h"
#include "x11/UserInput.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <iostream>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

// A bottom Dock that stays shown with one application and a weather widget, whose service has
// nowhere to reach.
QByteArray layout()
{
    return R"({ "activeProfileID" : "6F1C1C55-7D43-4F73-9C47-2A9B1F0F6A01",
  "profiles" : [ { "id" : "6F1C1C55-7D43-4F73-9C47-2A9B1F0F6A01", "name" : "Work", "items" : [
    { "id" : "0B3E1F3A-54A1-4E0C-8D58-5E8F0C2B7A11", "kind" : { "widget" : { "_0" : "weather" } },
      "settings" : { } } ] } ],
  "settings" : { "autoHide" : false, "edge" : "bottom", "isDesktopWidget" : false, "iconSize" : 48,
                 "magnifies" : false, "showsRunningApps" : false, "showsTrash" : false },
  "version" : 2 })";
}

// The sizes and pixels of a window's _NET_WM_ICON, as width, height, then ARGB pixels, per picture.
QList<QSize> iconSizes(xcb_window_t window)
{
    X11Connection* x11 = X11Connection::shared();
    xcb_connection_t* c = x11->connection();
    X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c,
        xcb_get_property(c, 0, window, x11->atom("_NET_WM_ICON"), XCB_ATOM_CARDINAL, 0, 1 << 20), nullptr));
    QList<QSize> sizes;
    if (!reply)
        return sizes;
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    const qsizetype count = xcb_get_property_value_length(reply.get()) / 4;
    for (qsizetype i = 0; i + 2 <= count;) {
        const QSize size(int(values[i]), int(values[i + 1]));
        if (size.isEmpty() || i + 2 + qsizetype(size.width()) * size.height() > count)
            break;
        sizes << size;
        i += 2 + qsizetype(size.width()) * size.height();
    }
    return sizes;
}

QPoint inPoints(const QPoint& pixels)
{
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    return (QPointF(pixels) / ratio).toPoint();
}

// A bottom Dock's window is as wide as the screen and taller than its bar: the bar is the middle of
// its lowest rows.
QRect barMiddle(const QRect& window)
{
    return QRect(window.center().x() - 12, window.bottom() - 40, 24, 30);
}

class AppearanceOnX11 : public ::testing::Test {
protected:
    PrivateBus bus;
    RealDock program;
    QProcess& pelvane = program.process();
    QProcess trayer;
    std::unique_ptr<StandInPortalProcess> portal;

    void TearDown() override
    {
        if (pelvane.state() != QProcess::NotRunning) {
            pelvane.terminate();
            if (!pelvane.waitForFinished(RealDock::startTimeoutMs))
                pelvane.kill();
            pelvane.waitForFinished();
        }
        if (trayer.state() != QProcess::NotRunning) {
            trayer.kill();
            trayer.waitForFinished();
        }
        if (program.messages()) {
            EXPECT_EQ(program.messages()->warnings(), QStringList());
        }
    }

    void start(const QByteArray& preference)
    {
        ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
        portal = std::make_unique<StandInPortalProcess>(QStringLiteral(PELVANE_TEST_PORTAL), bus.address(),
            QStringList {QString::fromLatin1(preference)});
        ASSERT_TRUE(portal->isReady());
        QMap<QString, QString> variables {{QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address()}};
        for (const char* name :
            {"PELVANE_OPEN_METEO_URL", "PELVANE_GEOCODING_URL", "PELVANE_REVERSE_GEOCODING_URL"})
            variables.insert(QString::fromLatin1(name), QStringLiteral("http://127.0.0.1:9/"));
        ASSERT_NO_FATAL_FAILURE(program.start(layout(), variables));
        ASSERT_TRUE(waitFor([&] { return dock().has_value(); })) << "no Dock window";
        ASSERT_TRUE(waitFor([&] {
            return onScreen(*dock()).bottom() == QGuiApplication::primaryScreen()->geometry().bottom();
        }));
    }

    bool waitFor(const std::function<bool()>& condition) const { return program.waitFor(condition); }
    std::optional<xcb_window_t> dock() const { return program.window("Dock"); }

    // The mean lightness of the middle of the bar on screen.
    int meanLightness() const
    {
        const auto window = dock();
        if (!window)
            return -1;
        const QImage image
            = QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(barMiddle(onScreen(*window)));
        qint64 sum = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                sum += image.pixelColor(x, y).lightness();
        }
        return image.isNull() ? -1 : int(sum / (qint64(image.width()) * image.height()));
    }
};

TEST_F(AppearanceOnX11, TheBarFollowsThePortalsAnnouncementsWhileTheDockRuns)
{
    ASSERT_NO_FATAL_FAILURE(start("2"));
    // Drawn light; then darker by far once dark, and as it was once light again.
    int light = -1;
    ASSERT_TRUE(waitFor([&] {
        const int before = std::exchange(light, meanLightness());
        return light > 0 && light == before;
    }));
    for (const auto& [announced, dark] :
        {std::pair {"1", true}, std::pair {"2", false}, std::pair {"1", true}, std::pair {"0", false}}) {
        SCOPED_TRACE(announced);
        QElapsedTimer took;
        took.start();
        portal->announce(announced);
        EXPECT_TRUE(waitFor([&] {
            const int now = meanLightness();
            return dark ? now < light - 40 : std::abs(now - light) <= 2;
        })) << meanLightness()
            << " against " << light;
        std::cout << "[ figures  ] the bar drawn " << (dark ? "dark" : "light") << " " << took.elapsed()
                  << " ms after the announcement\n";
    }
}

TEST_F(AppearanceOnX11, EveryWindowCarriesTheApplicationIcon)
{
    trayer.start(QStringLiteral("trayer"),
        {"--edge", "top", "--align", "right", "--widthtype", "request", "--height", "32", "--SetDockType",
            "true", "--SetPartialStrut", "false"});
    ASSERT_TRUE(trayer.waitForStarted());
    ASSERT_NO_FATAL_FAILURE(start("0"));
    const auto trayIcon = [&] {
        return program.find([](xcb_window_t window) {
            const QRect rect = onScreen(window);
            return rect.width() <= 32 && rect.height() <= 32 && rect.top() < 32;
        });
    };
    ASSERT_TRUE(waitFor([&] { return trayIcon().has_value(); })) << "no icon in the tray";

    // The windows the tray's menu opens (4 up from its end: "Settings…", 2: "About pelvane"), then the
    // popout.
    for (const int fromTheEnd : {4, 2}) {
        moveTo(inPoints(onScreen(*trayIcon()).center()));
        xdotool({"click", "1"});
        ASSERT_TRUE(waitFor([&] {
            return program
                .find([](xcb_window_t window) {
                    return netWmName(window) == "pelvane" && onScreen(window).height() > 32;
                })
                .has_value();
        })) << "no menu";
        QStringList keys {"key", "--delay", "50"};
        for (int i = 0; i < fromTheEnd; ++i)
            keys << "Up";
        keys << "Return";
        xdotool(keys);
    }
    moveTo(inPoints(barMiddle(onScreen(*dock())).center()));
    xdotool({"click", "1"});
    ASSERT_TRUE(waitFor([&] { return program.window("Popout").has_value(); })) << "no popout";
    for (const QByteArray title : {"Dock", "Popout", "About pelvane", "pelvane Settings"}) {
        SCOPED_TRACE(title.toStdString());
        ASSERT_TRUE(waitFor([&] { return program.window(title).has_value(); }));
        const QList<QSize> sizes = iconSizes(*program.window(title));
        // Pictures for the sizes title bars, task bars and window switchers draw.
        EXPECT_TRUE(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(64, 64))) << sizes.size();
    }
}

} // namespace
