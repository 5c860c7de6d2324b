#include "platform/linux/LauncherEntryBadges.h"

#include "support/Patience.h"
#include "support/PrivateBus.h"

#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

using Badges = QMap<QString, QString>;

// The port on a private bus, with applications installed in a data folder of its own, and programs
// that announce their badges on connections of their own, as other applications do.
class LauncherEntryBadgesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
        ASSERT_TRUE(programBus.isConnected());
        for (const char* name : {"mail", "chat"}) {
            QDir().mkpath(data.filePath(QStringLiteral("applications")));
            QFile entry(entryPath(QString::fromLatin1(name)));
            ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
            entry.write(
                "[Desktop Entry]\nType=Application\nName=" + QByteArray(name) + "\nExec=" + name + "\n");
        }
    }

    QString entryPath(const QString& name) const
    {
        return data.filePath(QStringLiteral("applications/") + name + QStringLiteral(".desktop"));
    }

    // A program on the bus; it leaves with leave().
    QDBusConnection sender() { return bus.connect(); }
    // The connection closes once nothing holds it any more.
    static void leave(QDBusConnection& connection)
    {
        const QString name = connection.name();
        connection = QDBusConnection(QStringLiteral("pelvane-gone"));
        QDBusConnection::disconnectFromBus(name);
    }

    static void announce(QDBusConnection& from, const QVariantList& arguments,
        const QString& path = QStringLiteral("/com/canonical/unity/launcherentry/1"))
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            path, QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
        signal.setArguments(arguments);
        ASSERT_TRUE(from.send(signal));
    }
    static void announce(QDBusConnection& from, const char* app, const QVariantMap& properties,
        const QString& path = QStringLiteral("/com/canonical/unity/launcherentry/1"))
    {
        announce(from, {QStringLiteral("application://") + QString::fromLatin1(app), properties}, path);
    }

    bool shows(const Badges& expected)
    {
        return QTest::qWaitFor([&] { return badges.badges() == expected; }, patienceMs);
    }

    PrivateBus bus;
    QTemporaryDir data;
    QDBusConnection programBus = bus.connect();
    LauncherEntryBadges badges {programBus, {data.path()}};
    QSignalSpy changes {&badges, &AppBadges::badgesChanged};
};

TEST_F(LauncherEntryBadgesTest, ACountAppearsChangesHidesAndGoesWithItsSender)
{
    QDBusConnection mail = sender();
    const QString mailEntry = entryPath(QStringLiteral("mail"));

    announce(mail, "mail.desktop", {{"count", qint64(3)}, {"count-visible", true}});
    ASSERT_TRUE(shows({{mailEntry, "3"}}));
    // Only what changed comes; from another object of the same program.
    announce(mail, "mail.desktop", {{"count", qint64(5)}}, QStringLiteral("/org/example/Mail"));
    ASSERT_TRUE(shows({{mailEntry, "5"}}));
    announce(mail, "mail.desktop", {{"count-visible", false}});
    ASSERT_TRUE(shows({}));
    announce(mail, "mail.desktop", {{"count-visible", true}});
    ASSERT_TRUE(shows({{mailEntry, "5"}}));
    // Wanting attention changes nothing while the count shows.
    announce(mail, "mail.desktop", {{"urgent", true}, {"progress", 0.5}, {"progress-visible", true}});
    announce(mail, "mail.desktop", {{"count-visible", false}});
    ASSERT_TRUE(shows({{mailEntry, "!"}}));
    announce(mail, "mail.desktop", {{"count-visible", true}});
    ASSERT_TRUE(shows({{mailEntry, "5"}}));
    const auto noticesBefore = changes.size();

    leave(mail);
    ASSERT_TRUE(shows({}));
    EXPECT_EQ(changes.size(), noticesBefore + 1);
}

TEST_F(LauncherEntryBadgesTest, ASenderTakesOnlyItsOwnBadgesAlong)
{
    QDBusConnection mail = sender();
    QDBusConnection chat = sender();
    announce(mail, "mail.desktop", {{"count", qint64(2)}, {"count-visible", true}});
    announce(chat, "chat.desktop", {{"count", qint64(7)}, {"count-visible", true}});
    ASSERT_TRUE(shows({{entryPath("mail"), "2"}, {entryPath("chat"), "7"}}));
    leave(chat);
    ASSERT_TRUE(shows({{entryPath("mail"), "2"}}));

    // A program gone before its announcement is read: what it announced does not stay.
    QDBusConnection brief = sender();
    announce(brief, "chat.desktop", {{"count", qint64(1)}, {"count-visible", true}});
    leave(brief);
    QDBusConnection later = sender();
    announce(later, "mail.desktop", {{"count", qint64(4)}});
    ASSERT_TRUE(shows({{entryPath("mail"), "4"}}));
}

TEST_F(LauncherEntryBadgesTest, MalformedAnnouncementsAreIgnored)
{
    QDBusConnection mail = sender();
    announce(mail, "mail.desktop", {{"count", qint64(2)}, {"count-visible", true}});
    ASSERT_TRUE(shows({{entryPath("mail"), "2"}}));
    ASSERT_EQ(changes.size(), 1);

    QDBusConnection stranger = sender();
    const struct {
        const char* name;
        QVariantList arguments;
    } cases[] = {
        {"no properties", {QStringLiteral("application://mail.desktop")}},
        {"properties as text", {QStringLiteral("application://mail.desktop"), QStringLiteral("count=9")}},
        {"no application", {QVariantMap {{"count", qint64(9)}}}},
        {"count as text",
            {QStringLiteral("application://mail.desktop"), QVariantMap {{"count", QStringLiteral("9")}}}},
        {"negative count",
            {QStringLiteral("application://mail.desktop"), QVariantMap {{"count", qint64(-9)}}}},
        {"absurd count",
            {QStringLiteral("application://mail.desktop"), QVariantMap {{"count", qint64(1) << 40}}}},
        {"visibility as a number",
            {QStringLiteral("application://mail.desktop"), QVariantMap {{"count-visible", 0}}}},
        {"a structure for a count",
            {QStringLiteral("application://mail.desktop"), QVariantMap {{"count", QVariantMap {{"n", 9}}}}}},
        {"a file address",
            {QStringLiteral("file://") + entryPath("chat"),
                QVariantMap {{"count", qint64(9)}, {"count-visible", true}}}},
        {"an application not installed",
            {QStringLiteral("application://unknown.desktop"),
                QVariantMap {{"count", qint64(9)}, {"count-visible", true}}}},
        {"a path for an id",
            {QStringLiteral("application://../applications/chat.desktop"),
                QVariantMap {{"count", qint64(9)}, {"count-visible", true}}}},
    };
    for (int round = 0; round < 50; ++round) {
        for (const auto& c : cases)
            announce(stranger, c.arguments);
    }
    // Announcements of one program arrive in order: once this one shows, all of the above were read.
    announce(stranger, "chat.desktop", {{"count", qint64(1)}, {"count-visible", true}});
    ASSERT_TRUE(shows({{entryPath("mail"), "2"}, {entryPath("chat"), "1"}}));
    EXPECT_EQ(changes.size(), 2);
}

TEST(LauncherEntryBadgesWithoutBus, HasNoBadges)
{
    LauncherEntryBadges badges(QDBusConnection(QStringLiteral("pelvane-no-such-bus")), {});
    EXPECT_TRUE(badges.badges().isEmpty());
}

} // namespace
} // namespace pelvane
