// The real program on a private X server and a private session bus: an application announces its
// unread count with the launcher-entry signal, and the red badge shows on that application's tile
// and goes again when the count is hidden or the application leaves the bus.

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Reply.h"
#include "support/Patience.h"
#include "support/PrivateBus.h"
#include "support/QtWarnings.h"
#include "x11/ServerWindows.h"

#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <xcb/xcb_ewmh.h>

#include <functional>
#include <iostream>
#include <optional>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

// The sanitizer build on a busy machine starts slowly.
constexpr int startTimeoutMs = 60'000;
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
    QTemporaryDir home;
    QProcess pelvane;
    std::optional<ProgramMessages> messages;

    void TearDown() override
    {
        if (pelvane.state() != QProcess::NotRunning) {
            pelvane.terminate();
            if (!pelvane.waitForFinished(startTimeoutMs))
                pelvane.kill();
            pelvane.waitForFinished();
        }
        if (messages) {
            EXPECT_EQ(messages->warnings(), QStringList());
        }
    }

    QString entryPath() const
    {
        return home.filePath(QStringLiteral(".local/share/applications/mail.desktop"));
    }

    void write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Starts the program in a home folder of its own, on the private bus, and waits for its Dock.
    void start()
    {
        ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
        write(entryPath(), "[Desktop Entry]\nType=Application\nName=Mail\nExec=true\n");
        write(home.filePath(QStringLiteral(".local/share/pelvane/layout.json")), layoutWith(entryPath()));
        const QString runtime = home.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                 "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        env.insert(QStringLiteral("PELVANE_LAYOUT"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        messages.emplace(pelvane, env);
        pelvane.start(QStringLiteral(PELVANE_EXECUTABLE), {});
        ASSERT_TRUE(pelvane.waitForStarted(startTimeoutMs));
        ASSERT_TRUE(waitFor([&] { return dockWindow().has_value(); })) << "no Dock window";
        // The bar has come out at its place and drawn its tile.
        ASSERT_TRUE(waitFor([&] {
            return onScreen(*dockWindow()).bottom() == QGuiApplication::primaryScreen()->geometry().bottom();
        }));
    }

    bool waitFor(const std::function<bool()>& condition) const
    {
        return QTest::qWaitFor(
                   [&] { return pelvane.state() == QProcess::NotRunning || condition(); }, startTimeoutMs)
            && pelvane.state() != QProcess::NotRunning;
    }

    std::optional<xcb_window_t> dockWindow() const
    {
        const auto pid = uint32_t(pelvane.processId());
        X11Connection* x11 = X11Connection::shared();
        xcb_connection_t* c = x11->connection();
        std::function<std::optional<xcb_window_t>(xcb_window_t)> search
            = [&](xcb_window_t parent) -> std::optional<xcb_window_t> {
            X11Reply<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr));
            if (!tree)
                return std::nullopt;
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
                const xcb_window_t child = children[i];
                X11Reply<xcb_get_window_attributes_reply_t> attributes(
                    xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, child), nullptr));
                if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
                    continue;
                if (cardinal(child, x11->ewmh()->_NET_WM_PID) == pid && netWmName(child) == "Dock")
                    return child;
                if (const auto found = search(child))
                    return found;
            }
            return std::nullopt;
        };
        return search(x11->root());
    }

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
