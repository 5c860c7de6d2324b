/*
 * Runs LauncherEntryBadges on a private bus and checks how the Update signals of other connections
 * become badge texts, keyed by the path of the application's desktop entry. The fixture installs
 * entries for mail and chat and starts the port, so each of its tests begins with the port
 * running. A test that needs a program to be there before the port calls quit and then start.
 * Signals arrive asynchronously, so the tests wait for an expected state instead of reading it at
 * once, and compare counts of badgesChanged to catch needless notices.
 */
#include "platform/linux/LauncherEntryBadges.h"

#include "platform/Scheduler.h"
#include "support/ManualScheduler.h"
#include "support/Patience.h"
#include "support/PrivateBus.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

using Badges = QMap<QString, QString>;

const QString unityName = QString(LauncherEntryBadges::busName);

// A program that announces its badge as libunity does: only while the name com.canonical.Unity has an
// owner, and everything it holds again whenever the name gets one.
class LibunityLikeSender : public QObject {
public:
    // The watcher is connected before the present owner is asked for, so a name taken in between
    // is still noticed.
    LibunityLikeSender(QDBusConnection connection, QString app)
        : m_connection(std::move(connection))
        , m_app(std::move(app))
        , m_owners(unityName, m_connection, QDBusServiceWatcher::WatchForOwnerChange)
    {
        connect(&m_owners, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& owner) {
                // An empty new owner means the name was let go. With any other owner the whole
                // state goes out, also when the name passes straight from one owner to the next.
                m_hasOwner = !owner.isEmpty();
                if (m_hasOwner)
                    send(m_state);
            });
        m_hasOwner = m_connection.interface()->isServiceRegistered(unityName);
    }

    void set(const QVariantMap& changes)
    {
        // Changes are kept even while nobody owns the name. With count 3 and count-visible true
        // held, setting count 5 makes the next owner receive both count 5 and count-visible true
        // in one signal.
        m_state.insert(changes);
        if (m_hasOwner)
            send(changes);
    }
    // Counts signals the connection took for sending, which does not tell whether anyone received
    // them.
    int sent = 0;

private:
    void send(const QVariantMap& properties)
    {
        QDBusMessage signal
            = QDBusMessage::createSignal(QStringLiteral("/com/canonical/unity/launcherentry/7"),
                QString(LauncherEntryBadges::interfaceName), QStringLiteral("Update"));
        signal << QStringLiteral("application://") + m_app << properties;
        if (m_connection.send(signal))
            ++sent;
    }

    // Must be declared before m_owners, whose initializer uses it.
    QDBusConnection m_connection;
    QString m_app;
    QDBusServiceWatcher m_owners;
    QVariantMap m_state;
    bool m_hasOwner = false;
};

// The port on a private bus, with applications installed in a data folder of its own, and programs
// that announce their badges on connections of their own, as other applications do.
class LauncherEntryBadgesTest : public ::testing::Test {
protected:
    // The desktop entries are written before the port starts, because an announcement for an
    // application without an entry gives no badge.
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
        start();
    }

    // The port as a Dock starts it.
    void start()
    {
        // A port still held here would be destroyed only after the new one is built, so call quit
        // before starting again. The new spy counts from zero.
        badges = std::make_unique<LauncherEntryBadges>(programBus, scheduler, QStringList {data.path()});
        changes = std::make_unique<QSignalSpy>(badges.get(), &AppBadges::badgesChanged);
    }
    // Ends the port and waits until the bus has let go of its name.
    void quit()
    {
        badges.reset();
        // Without this wait, a test could go on while the name still has its old owner. A failed
        // ASSERT in this helper ends the helper, not the calling test.
        ASSERT_TRUE(nameOwnedBy(QString()));
    }

    // The unique name of the owner of com.canonical.Unity; empty while it has none.
    QString nameOwner() { return observer.interface()->serviceOwner(unityName).value(); }
    // An empty owner stands for a name nobody holds, since the lookup then gives an empty string.
    bool nameOwnedBy(const QString& owner)
    {
        return QTest::qWaitFor([&] { return nameOwner() == owner; }, patienceMs);
    }
    bool waitsInLine(const QDBusConnection& connection)
    {
        return QTest::qWaitFor(
            [&] {
                // QDBusConnectionInterface has no method for this query, so the bus is called
                // directly. An error reply holds no matching name, and the polling simply goes on.
                const QDBusMessage line = observer.call(
                    QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
                        QStringLiteral("ListQueuedOwners"))
                    << unityName);
                return line.arguments().value(0).toStringList().contains(connection.baseService());
            },
            patienceMs);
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
        // The name is read first because the next line replaces the connection with an unconnected
        // one. Qt keeps its own reference under that name, which disconnectFromBus drops; any
        // other copy would keep the connection open.
        const QString name = connection.name();
        connection = QDBusConnection(QStringLiteral("pelvane-gone"));
        QDBusConnection::disconnectFromBus(name);
    }

    // Takes the arguments as they are, so that a test can also send malformed ones.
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

    // Compares the whole map, so an unexpected extra badge fails as much as a missing one.
    bool shows(const Badges& expected)
    {
        return QTest::qWaitFor([&] { return badges->badges() == expected; }, patienceMs);
    }

    // Members are destroyed in reverse order: the spy and the port go first, then the connections,
    // and the bus last.
    PrivateBus bus;
    QTemporaryDir data;
    TimerScheduler scheduler;
    QDBusConnection programBus = bus.connect();
    // A connection apart from the port's, so that questions about the name's owner come from a
    // neutral side.
    QDBusConnection observer = bus.connect();
    std::unique_ptr<LauncherEntryBadges> badges;
    std::unique_ptr<QSignalSpy> changes;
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
    // Hiding does not forget the count: the 5 comes back below without being sent again.
    announce(mail, "mail.desktop", {{"count-visible", false}});
    ASSERT_TRUE(shows({}));
    announce(mail, "mail.desktop", {{"count-visible", true}});
    ASSERT_TRUE(shows({{mailEntry, "5"}}));
    // Wanting attention changes nothing while the count shows.
    announce(mail, "mail.desktop", {{"urgent", true}, {"progress", 0.5}, {"progress-visible", true}});
    // With the count hidden, the urgent flag set before becomes visible as "!"; the progress
    // values never show.
    announce(mail, "mail.desktop", {{"count-visible", false}});
    ASSERT_TRUE(shows({{mailEntry, "!"}}));
    announce(mail, "mail.desktop", {{"count-visible", true}});
    ASSERT_TRUE(shows({{mailEntry, "5"}}));
    // Taken only after the last state has shown, so the sender's leaving accounts for exactly one
    // more notice.
    const auto noticesBefore = changes->size();

    leave(mail);
    ASSERT_TRUE(shows({}));
    EXPECT_EQ(changes->size(), noticesBefore + 1);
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
    // Sends no count-visible, yet "4" shows: the properties of one application are merged across
    // senders, and the visibility set by the first connection still holds.
    announce(later, "mail.desktop", {{"count", qint64(4)}});
    ASSERT_TRUE(shows({{entryPath("mail"), "4"}}));
}

TEST_F(LauncherEntryBadgesTest, MalformedAnnouncementsAreIgnored)
{
    QDBusConnection mail = sender();
    announce(mail, "mail.desktop", {{"count", qint64(2)}, {"count-visible", true}});
    ASSERT_TRUE(shows({{entryPath("mail"), "2"}}));
    ASSERT_EQ(changes->size(), 1);

    // Announces from its own connection, and the mail badge set by the other program must stay at
    // 2 throughout.
    QDBusConnection stranger = sender();
    // Taking any of these as valid would leave a trace. A count-visible of 0 read as false would
    // hide the 2, and the file address and the path both lead to the installed chat entry, so they
    // would raise a 9 there.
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
    // 50 rounds of the 11 cases send 550 malformed announcements.
    for (int round = 0; round < 50; ++round) {
        for (const auto& c : cases)
            announce(stranger, c.arguments);
    }
    // Announcements of one program arrive in order: once this one shows, all of the above were read.
    announce(stranger, "chat.desktop", {{"count", qint64(1)}, {"count-visible", true}});
    ASSERT_TRUE(shows({{entryPath("mail"), "2"}, {entryPath("chat"), "1"}}));
    // One notice for mail's 2 and one for chat's 1. A badge that appeared briefly in between would
    // raise this number even though the final map looks right.
    EXPECT_EQ(changes->size(), 2);
}

TEST_F(LauncherEntryBadgesTest, HoldsTheUnityNameWhileItRunsBehindAnOwnerItHas)
{
    // The port started by SetUp has asked for the name on programBus, and no one else wants it
    // yet.
    EXPECT_TRUE(nameOwnedBy(programBus.baseService()));
    quit();

    // Another dock holds the name: it keeps it, and the announcements reach both.
    QDBusConnection otherDock = sender();
    // Registered with Qt's defaults, which do not allow replacement, so the port can only queue
    // behind it.
    ASSERT_TRUE(otherDock.interface()->registerService(unityName));
    start();
    // Waits until the port's request has reached the bus; otherwise the owner check below could
    // pass before the port had asked at all.
    ASSERT_TRUE(waitsInLine(programBus));
    EXPECT_EQ(nameOwner(), otherDock.baseService());
    QDBusConnection mail = sender();
    announce(mail, "mail.desktop", {{"count", qint64(2)}, {"count-visible", true}});
    EXPECT_TRUE(shows({{entryPath("mail"), "2"}}));
    // When it ends, the name passes to the port.
    leave(otherDock);
    EXPECT_TRUE(nameOwnedBy(programBus.baseService()));

    // A dock that asks to take the name over gets it, and the port waits in line again.
    QDBusConnection newDock = sender();
    // The bus grants a replacement only if the present owner allowed it, so success here shows
    // that the port took the name on those terms. The new owner allows it too, yet the port must
    // wait and not take the name straight back.
    ASSERT_EQ(newDock.interface()
                  ->registerService(unityName, QDBusConnectionInterface::ReplaceExistingService,
                      QDBusConnectionInterface::AllowReplacement)
                  .value(),
        QDBusConnectionInterface::ServiceRegistered);
    EXPECT_TRUE(waitsInLine(programBus));
    leave(newDock);
    EXPECT_TRUE(nameOwnedBy(programBus.baseService()));

    quit();
}

TEST_F(LauncherEntryBadgesTest, AProgramThatAnnouncesOnlyToAnOwnerOfTheNameShowsOnceTheDockRuns)
{
    quit();
    LibunityLikeSender mail(sender(), QStringLiteral("mail.desktop"));
    mail.set({{"count", qint64(3)}, {"count-visible", true}});
    // The state is held back, not lost: the sender has it ready for the first owner.
    EXPECT_EQ(mail.sent, 0) << "nobody holds the name yet";

    start();
    // The badge comes from the sender's answer to the name getting an owner, since nothing was
    // sent before the port ran.
    ASSERT_TRUE(shows({{entryPath("mail"), "3"}}));
    mail.set({{"count", qint64(4)}});
    ASSERT_TRUE(shows({{entryPath("mail"), "4"}}));

    // A Dock started again is told again.
    quit();
    // No port runs at this moment, so the 5 can reach the next one only through the replay of the
    // full state.
    mail.set({{"count", qint64(5)}});
    start();
    EXPECT_TRUE(shows({{entryPath("mail"), "5"}}));
}

// libunity itself, through its Python binding, in a program of its own started before the Dock.
TEST_F(LauncherEntryBadgesTest, ARealLibunityProgram)
{
    quit();
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the program at the private bus, so that it does not announce on the session bus of
    // the desktop.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    program.setProcessEnvironment(environment);
    // Errors of the program go to the test's own output, which leaves its standard output for the
    // answers read below.
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The Debian interpreter, whose modules python3-gi installs (another python3 may come first in PATH).
    program.start(QStringLiteral("/usr/bin/python3"),
        {QStringLiteral(PELVANE_FIXTURES "/badges/libunity-sender.py"), QStringLiteral("mail.desktop")});
    // Ends it on every way out of the test.
    const auto end = qScopeGuard([&] {
        program.kill();
        program.waitForFinished(patienceMs);
    });
    const auto says = [&](const QByteArray& line) {
        // Keeps the test's event loop running while it waits, with short reads of 10 ms, then
        // takes a single line and compares it without its line end.
        return QTest::qWaitFor(
                   [&] {
                       program.waitForReadyRead(10);
                       return program.canReadLine();
                   },
                   patienceMs)
            && program.readLine().trimmed() == line;
    };
    ASSERT_TRUE(says("ready"));
    // Each command waits for its "done", so commands never overlap and a program that stops
    // answering fails the test instead of hanging it.
    const auto command = [&](const char* line) {
        program.write(QByteArray(line) + '\n');
        return says("done");
    };
    // Both values are set while no port runs, so the 7 shown after start comes from libunity
    // announcing to the new owner.
    ASSERT_TRUE(command("count 7"));
    ASSERT_TRUE(command("count-visible 1"));

    start();
    ASSERT_TRUE(shows({{entryPath("mail"), "7"}}));
    const struct {
        const char* command;
        Badges shown;
    } steps[] = {
        {"count 8", {{entryPath("mail"), "8"}}},
        {"count-visible 0", {}},
        {"urgent 1", {{entryPath("mail"), "!"}}},
        {"count-visible 1", {{entryPath("mail"), "8"}}},
    };
    // The steps build on each other: 8 is hidden, the urgent flag then shows "!", and showing the
    // count again brings back 8 without a new count.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command);
        ASSERT_TRUE(command(step.command));
        EXPECT_TRUE(shows(step.shown));
    }

    // The end of its input is what lets the program finish by itself, with exit code 0; its badge
    // must then go as with any other sender.
    program.closeWriteChannel();
    ASSERT_TRUE(program.waitForFinished(patienceMs));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(shows({}));
}

TEST_F(LauncherEntryBadgesTest, EverythingGoesWithTheBus)
{
    QDBusConnection mail = sender();
    announce(mail, "mail.desktop", {{"count", qint64(2)}, {"count-visible", true}});
    // An urgent flag without any count is enough for a "!".
    announce(mail, "chat.desktop", {{"urgent", true}});
    ASSERT_TRUE(shows({{entryPath("mail"), "2"}, {entryPath("chat"), "!"}}));
    const auto before = changes->size();

    bus.end();
    EXPECT_TRUE(shows({}));
    // Two badges vanish at once, and they are told as one change.
    EXPECT_EQ(changes->size(), before + 1);
}

// However fast they come, the announcements of one frame change the badges once.
TEST_F(LauncherEntryBadgesTest, AFloodChangesTheBadgesOnceAFrame)
{
    ManualClock clock;
    // Time moves for this scheduler only through advance, so the second port's frame cannot end by
    // itself, while the fixture's port runs on real timers.
    ManualScheduler frames(clock);
    LauncherEntryBadges flooded(programBus, frames, {data.path()});
    QSignalSpy floodedChanges(&flooded, &AppBadges::badgesChanged);
    QDBusConnection mail = sender();
    QDBusConnection chat = sender();
    constexpr qint64 last = 400;
    // Sends 800 announcements, alternating between two programs, so gathering must work across
    // senders as well.
    for (qint64 count = 1; count <= last; ++count) {
        announce(mail, "mail.desktop", {{"count", count}, {"count-visible", true}});
        announce(chat, "chat.desktop", {{"count", count}, {"count-visible", true}});
    }
    // Both programs' last announcements have come once the port that sees every frame shows them.
    ASSERT_TRUE(shows({{entryPath("mail"), "400"}, {entryPath("chat"), "400"}}));
    EXPECT_TRUE(floodedChanges.isEmpty()) << "no frame has ended";
    // However many announcements are waiting, only one timer is pending; one for each would show
    // here as hundreds.
    EXPECT_EQ(frames.pendingCount(), 1) << "one frame waited for";

    // Stops one millisecond short, so that the two advances together pin the notice to the exact
    // end of the gathering time.
    frames.advance(LauncherEntryBadges::gathering - std::chrono::milliseconds(1));
    EXPECT_TRUE(floodedChanges.isEmpty());
    frames.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(floodedChanges.size(), 1);
    // Gathering may delay the notice but must lose nothing: both ports end with the same badges.
    EXPECT_EQ(flooded.badges(), badges->badges());
    EXPECT_EQ(frames.pendingCount(), 0) << "nothing waits at rest";
}

TEST(LauncherEntryBadgesWithoutBus, HasNoBadges)
{
    TimerScheduler scheduler;
    // No connection was ever opened under this name, so the port gets an unconnected one and must
    // be built and read without a bus.
    LauncherEntryBadges badges(QDBusConnection(QStringLiteral("pelvane-no-such-bus")), scheduler, {});
    EXPECT_TRUE(badges.badges().isEmpty());
}

} // namespace
} // namespace pelvane
