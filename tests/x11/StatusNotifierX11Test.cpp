// The real program on a private X server and a private session bus on which a StatusNotifier watcher
// stands in for a desktop's panel (Plasma's, or the XApp watcher behind Cinnamon's): the tray icon
// goes to it by the name of the symbolic icon, which the panel draws in its own colours, where the icon
// theme has it; without it the icon goes as pixels.

#include "support/Patience.h"
#include "support/PrivateBus.h"
#include "support/QtWarnings.h"
#include "x11/RealDock.h"
#include "x11/StandInStatusNotifierWatcher.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

// A plain symbolic icon, as a theme holds it.
const QByteArray symbolicIcon = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
<rect x="1" y="1" width="14" height="14" rx="2" fill="#bebebe"/></svg>
)";

} // namespace

TEST(StatusNotifierOnX11, TheIconGoesByItsSymbolicNameWhereTheThemeHasIt)
{
    const struct {
        const char* what;
        bool installed;
    } cases[] = {{"the symbolic icon installed", true}, {"no symbolic icon", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrivateBus bus;
        ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
        StandInWatcher watcher(bus.connect());
        RealDock program;
        if (c.installed)
            RealDock::write(program.filePath(QStringLiteral(
                                ".local/share/icons/hicolor/scalable/apps/pelvane-symbolic.svg")),
                symbolicIcon);
        program.start({}, {{QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address()}});
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_TRUE(program.waitFor([&] { return !watcher.items.isEmpty(); })) << "no item registered";

        const auto [service, path] = watcher.items.constFirst();
        QDBusConnection reader = bus.connect();
        QDBusMessage get = QDBusMessage::createMethodCall(
            service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("IconName");
        const QDBusMessage reply = reader.call(get, QDBus::Block, patienceMs);
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        const QString iconName = reply.arguments().value(0).value<QDBusVariant>().variant().toString();
        if (c.installed)
            EXPECT_EQ(iconName, QStringLiteral("pelvane-symbolic"));
        else
            EXPECT_NE(iconName, QStringLiteral("pelvane-symbolic"));

        QProcess& pelvane = program.process();
        pelvane.terminate();
        EXPECT_TRUE(pelvane.waitForFinished(RealDock::startTimeoutMs));
        EXPECT_EQ(pelvane.exitCode(), 0);
        ASSERT_TRUE(program.messages().has_value());
        EXPECT_EQ(program.messages()->warnings(), QStringList());
    }
}
