/*
 * Checks how the model's trash and badge state follow their two sources. Starting the monitor
 * reads both sources into the model; after that an announcement brings the next change. With the
 * fakes, a test can alter a source silently and announce it in a separate step, which shows what
 * the monitor reacts to. The fixture's scheduler moves when a test advances it, so timers, or
 * their absence, can be checked without waiting. The later tests swap in a real folder and a real
 * bus, and there the event loop has to run before news arrives.
 */
#include "app/SystemMonitor.h"

#include "model/DockModelFixture.h"
#include "platform/linux/LauncherEntryBadges.h"
#include "platform/linux/XdgTrash.h"
#include "support/FakeAppBadges.h"
#include "support/FakeTrash.h"
#include "support/Patience.h"
#include "support/PrivateBus.h"

#include <QDBusMessage>

#include <QTest>

using namespace pelvane;
using namespace pelvane::testing;
using namespace std::chrono_literals;

class SystemMonitorTest : public DockModelTest {
protected:
    // Fixture members outlive the locals of a test body, so both sources are still there when a
    // test's monitor is destroyed.
    FakeTrash trash;
    FakeAppBadges appBadges;

    // The trash is a parameter so that a test can watch a real folder, while the badges come from
    // the fake. A test that needs another badge source builds its monitor itself.
    std::unique_ptr<SystemMonitor> makeMonitor(DockModel& model, Trash& trashToWatch)
    {
        return std::make_unique<SystemMonitor>(model, trashToWatch, appBadges);
    }
};

TEST_F(SystemMonitorTest, ReadsAtOnceThenFollowsTheAnnouncementsWithoutPolling)
{
    auto model = makeModel();
    auto monitor = makeMonitor(*model, trash);
    // Set after the monitor is built and before it starts, so the state seen below comes from the
    // reading in start().
    trash.full = true;
    // The application's desktop entry as the source names it, through a link: the model keys the
    // badge by the canonical path, as the bar matches app items.
    const QString entry = dir.filePath(QStringLiteral("applications/mail.desktop"));
    writeBytes(entry, "[Desktop Entry]\n");
    const QString link = dir.filePath(QStringLiteral("mail-link.desktop"));
    ASSERT_TRUE(QFile::link(entry, link));
    appBadges.current = {{link, QStringLiteral("3")}};

    monitor->start();
    EXPECT_TRUE(model->isTrashFull());
    // The key is made from the entry and not from the link, so the next check fails if the link's
    // own path were used.
    const QString key = model->canonical(QUrl::fromLocalFile(entry).toString());
    EXPECT_EQ(model->badges(), (QMap<QString, QString> {{key, QStringLiteral("3")}}));
    EXPECT_EQ(scheduler.pendingCount(), 0) << "nothing is polled";

    // Changed without an announcement: the model has to keep the old value through the ten seconds
    // that follow.
    trash.full = false;
    const int reads = appBadges.reads;
    scheduler.advance(10s);
    EXPECT_TRUE(model->isTrashFull()) << "no look without news of a change";
    EXPECT_EQ(appBadges.reads, reads);
    trash.announceChange();
    EXPECT_FALSE(model->isTrashFull()) << "emptied elsewhere: brought up to date";

    appBadges.announce({{link, QStringLiteral("4")}});
    EXPECT_EQ(model->badges().value(key), QStringLiteral("4"));
    // An announcement carries the whole set of badges, so an empty one takes the last badge away.
    appBadges.announce({});
    EXPECT_TRUE(model->badges().isEmpty());

    monitor.reset();
    EXPECT_FALSE(trash.watcher) << "the watch ends with the monitor";
    // The model has no badges by now, so a "5" appearing would have come through the destroyed
    // monitor.
    appBadges.announce({{link, QStringLiteral("5")}});
    EXPECT_TRUE(model->badges().isEmpty()) << "no announcement reaches a monitor that is gone";
}

TEST_F(SystemMonitorTest, UnchangedValuesAreNotAssignedAgain)
{
    auto model = makeModel();
    auto monitor = makeMonitor(*model, trash);
    appBadges.current = {{QStringLiteral("/usr/share/applications/mail.desktop"), QStringLiteral("3")}};
    trash.full = true;
    monitor->start();

    // Counting begins after the first start, whose own changes would otherwise be included.
    SignalCount badgeChanges(model.get(), &DockModel::badgesChanged);
    SignalCount trashChanges(model.get(), &DockModel::isTrashFullChanged);
    SignalCount derivedChanges(model.get(), &DockModel::derivedChanged);
    // Three repeats of known state: the trash still full, the badge still "3", and a second start
    // that reads both again.
    trash.announceChange();
    appBadges.announce(appBadges.current);
    monitor->start();

    EXPECT_EQ(badgeChanges.count(), 0);
    EXPECT_EQ(trashChanges.count(), 0);
    EXPECT_EQ(derivedChanges.count(), 0) << "a change that leaves the state as it was redraws nothing";

    appBadges.announce({{QStringLiteral("/usr/share/applications/mail.desktop"), QStringLiteral("4")}});
    EXPECT_EQ(badgeChanges.count(), 1) << "one change, one notice, also after a second start";
    trash.full = false;
    trash.announceChange();
    EXPECT_EQ(trashChanges.count(), 1);
}

// The real Trash in a temporary home: the file system tells of every change, no timer looks again,
// and a Trash the user never had is not made by watching it.
TEST_F(SystemMonitorTest, TrashStateFollowsTheXdgTrashFolder)
{
    auto model = makeModel();
    const QString root = dir.filePath(QStringLiteral("share/Trash"));
    XdgTrash xdgTrash(root);
    auto monitor = makeMonitor(*model, xdgTrash);
    const QString files = root + QStringLiteral("/files");

    // The cases run in order on one Trash, each beginning with what the one before left: .DS_Store
    // is still there when .hidden is added.
    const struct {
        const char* state;
        std::function<void()> arrange;
        bool full;
    } cases[] = {
        {"a file put into a new Trash", [&] { writeBytes(files + QStringLiteral("/report.txt"), "x"); },
            true},
        {"the file removed", [&] { QFile::remove(files + QStringLiteral("/report.txt")); }, false},
        {"only .DS_Store", [&] { writeBytes(files + QStringLiteral("/.DS_Store"), "x"); }, false},
        {"a hidden entry", [&] { writeBytes(files + QStringLiteral("/.hidden"), "x"); }, true},
        {"a folder in its place",
            [&] {
                // With the hidden file gone, the new folder is what makes the Trash count as full,
                // although the folder itself is empty.
                QFile::remove(files + QStringLiteral("/.hidden"));
                QDir().mkpath(files + QStringLiteral("/Old Photos"));
            },
            true},
        {"the whole Trash removed", [&] { QDir(root).removeRecursively(); }, false},
        {"made again with a file", [&] { writeBytes(files + QStringLiteral("/again.txt"), "x"); }, true},
    };
    monitor->start();
    EXPECT_FALSE(model->isTrashFull());
    EXPECT_FALSE(QFileInfo::exists(root)) << "watching makes no Trash";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        c.arrange();
        // The wait runs the event loop and ends as soon as the state matches.
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->isTrashFull() == c.full; }, patienceMs));
        EXPECT_EQ(scheduler.pendingCount(), 0);
    }
}

// Programs on a private bus announcing as fast as the bus carries it: the model (and so the bar)
// changes once a frame, however many announcements the frame held.
TEST_F(SystemMonitorTest, AFloodOfAnnouncementsChangesTheModelOnceAFrame)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    constexpr int programs = 8;
    // The wait below compares badges with the text "150", so the two must change together. Eight
    // programs sending 150 signals each make 1200 announcements.
    constexpr qint64 last = 150;
    for (int i = 0; i < programs; ++i)
        writeBytes(dir.filePath(QStringLiteral("applications/app%1.desktop").arg(i)),
            "[Desktop Entry]\nType=Application\nName=App\nExec=app\n");
    // The port the model follows, whose frames the test ends, and one on real time beside it that
    // shows when every announcement has come.
    const QDBusConnection dockBus = bus.connect();
    // Both ports share one connection and so get the same signals. This one's frames end when the
    // test advances the scheduler.
    LauncherEntryBadges port(dockBus, scheduler, {dir.path()});
    TimerScheduler realTime;
    LauncherEntryBadges witness(dockBus, realTime, {dir.path()});
    auto model = makeModel();
    SystemMonitor monitor(*model, trash, port);
    monitor.start();
    SignalCount badgeChanges(model.get(), &DockModel::badgesChanged);

    QList<QDBusConnection> senders;
    for (int i = 0; i < programs; ++i)
        senders << bus.connect();
    // The programs take turns within each count. D-Bus keeps the order of one sender's messages,
    // so every program's last word is 150.
    for (qint64 count = 1; count <= last; ++count) {
        for (int i = 0; i < programs; ++i) {
            QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/app"),
                QString(LauncherEntryBadges::interfaceName), QStringLiteral("Update"));
            signal << QStringLiteral("application://app%1.desktop").arg(i)
                   << QVariantMap {{"count", count}, {"count-visible", true}};
            ASSERT_TRUE(senders[i].send(signal));
        }
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto shown = witness.badges();
            return shown.size() == programs
                && std::ranges::all_of(shown, [&](const QString& badge) { return badge == u"150"; });
        },
        patienceMs));
    EXPECT_EQ(badgeChanges.count(), 0) << "no frame has ended";

    // One gathering period ends the frame: 1200 announcements become one change holding eight
    // badges.
    scheduler.advance(LauncherEntryBadges::gathering);
    EXPECT_EQ(badgeChanges.count(), 1);
    EXPECT_EQ(model->badges().size(), programs);
    scheduler.advance(LauncherEntryBadges::gathering * 10);
    EXPECT_EQ(badgeChanges.count(), 1) << "nothing is left for later frames";
}
