// The real program on a private X server and a private session bus: an application announces its
// unread count with the launcher-entry signal, and the red badge shows on that application's tile
// and goes again when the count is hidden or the application leaves the bus.

#include "support/Patience.h"
#include "support/PrivateBus.h"
#include "support/QtWarnings.h"
#include "x11/RealDock.h"
#include "x11/ServerWindows.h"

#include <QDBusMessage>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <optional>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

// The badge's red, as the screen shows it.
const QColor badgeRed(255, 59, 48);
// Fewer red pixels than a badge has, more than the edge of anything else could show.
constexpr int badgePixels = 60;

// One application on a bottom Dock that stays shown, without running applications or the Trash.
QByteArray layoutWith(const QString& entryPath)
{
    return QStringLiteral(R"({ "activeProfileID" : "6F1C1C55-7D43-4F73-9C47-2A9B1F0F6A01",
  "profiles" : [ { "id" : "6F1C1C55-7D43-4F73-9C47-2A9B1F0F6A01", "name" : "Work", "items" : [
    { "id" : "0B3E1F3A-54A1-4E0C-8D58-5E8F0C2B7A11", "kind" : { "app" : { "_0" : "%1" } },
      "settings" : { } } ] } ],
  "settings" : { "autoHide" : false, "edge" : "bottom", "isDesktopWidget" : false, "iconSize" : 48,
                 "magnifies" : false, "showsRunningApps" : false, "showsTrash" : false },
  "version" : 2 })")
        .arg(QUrl::fromLocalFile(entryPath).toString())
        .toUtf8();
}

class BadgesOnX11 : public ::testing::Test {
protected:
    PrivateBus bus;
    RealDock program;
    QProcess& pelvane = program.process();
    std::optional<ProgramMessages>& messages = program.messages();

    void TearDown() override
    {
        if (pelvane.state() != QProcess::NotRunning) {
            pelvane.terminate();
            if (!pelvane.waitForFinished(RealDock::startTimeoutMs))
                pelvane.kill();
            pelvane.waitForFinished();
        }
        if (messages) {
            EXPECT_EQ(messages->warnings(), QStringList());
        }
    }

    QString entryPath() const
    {
        return program.filePath(QStringLiteral(".local/share/applications/mail.desktop"));
    }

    // Starts the program in a home folder of its own, on the private bus, and waits for its Dock.
    void start()
    {
        ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
        RealDock::write(entryPath(), "[Desktop Entry]\nType=Application\nName=Mail\nExec=true\n");
        program.start(layoutWith(entryPath()), {{QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address()}});
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(waitFor([&] { return dockWindow().has_value(); })) << "no Dock window";
        // The bar has come out at its place and drawn its tile.
        ASSERT_TRUE(waitFor([&] {
            return onScreen(*dockWindow()).bottom() == QGuiApplication::primaryScreen()->geometry().bottom();
        }));
    }

    bool waitFor(const std::function<bool()>& condition) const { return program.waitFor(condition); }

    std::optional<xcb_window_t> dockWindow() const { return program.window("Dock"); }

    // The pixels of the Dock's window on screen that show the badge's red.
    int redPixels() const
    {
        const auto window = dockWindow();
        if (!window)
            return -1;
        const QRect rect = onScreen(*window);
        const QImage image = QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(rect);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                count += std::abs(pixel.red() - badgeRed.red()) <= 30
                    && std::abs(pixel.green() - badgeRed.green()) <= 30
                    && std::abs(pixel.blue() - badgeRed.blue()) <= 30;
            }
        }
        return count;
    }

    static void announce(QDBusConnection& from, const QVariantMap& properties)
    {
        QDBusMessage signal
            = QDBusMessage::createSignal(QStringLiteral("/com/canonical/unity/launcherentry/42"),
                QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
        signal << QStringLiteral("application://mail.desktop") << properties;
        ASSERT_TRUE(from.send(signal));
    }
};

TEST_F(BadgesOnX11, AnAnnouncedCountShowsOnTheApplicationsTile)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const int before = redPixels();
    ASSERT_GE(before, 0);
    ASSERT_LT(before, badgePixels) << "red on the Dock before any badge";
    const auto badgeShown = [&] { return redPixels() >= before + badgePixels; };
    const auto badgeGone = [&] { return redPixels() <= before; };

    QDBusConnection mail = bus.connect();
    ASSERT_TRUE(mail.isConnected());
    QElapsedTimer shown;
    shown.start();
    announce(mail, {{QStringLiteral("count"), qint64(3)}, {QStringLiteral("count-visible"), true}});
    ASSERT_TRUE(waitFor(badgeShown)) << "no badge on the tile";
    // How long the signal took to reach the screen, for the record (a busy machine takes longer).
    RecordProperty("badgeShownMs", int(shown.elapsed()));
    std::cout << "badge shown " << shown.elapsed() << " ms after the signal\n";

    announce(mail, {{QStringLiteral("count-visible"), false}});
    ASSERT_TRUE(waitFor(badgeGone)) << "the hidden count stays on the tile";
    announce(mail, {{QStringLiteral("count-visible"), true}});
    ASSERT_TRUE(waitFor(badgeShown));

    QElapsedTimer gone;
    gone.start();
    // The connection closes once nothing holds it any more.
    const QString name = mail.name();
    mail = QDBusConnection(QStringLiteral("pelvane-gone"));
    QDBusConnection::disconnectFromBus(name);
    ASSERT_TRUE(waitFor(badgeGone)) << "the badge of an application that left stays";
    std::cout << "badge gone " << gone.elapsed() << " ms after the application left the bus\n";
}

} // namespace
