#include "app/SystemMonitor.h"

#include "model/DockModelFixture.h"
#include "platform/linux/XdgTrash.h"
#include "support/FakeTrash.h"
#include "support/Patience.h"

#include <QTest>

using namespace pelvane;
using namespace pelvane::testing;
using namespace std::chrono_literals;

class SystemMonitorTest : public DockModelTest {
protected:
    FakeTrash trash;
    QMap<QString, QString> systemBadges;
    int badgeReads = 0;

    std::unique_ptr<SystemMonitor> makeMonitor(DockModel& model, Trash& trashToWatch)
    {
        return std::make_unique<SystemMonitor>(model, trashToWatch, [this] {
            ++badgeReads;
            return systemBadges;
        });
    }
};

TEST_F(SystemMonitorTest, ReadsAtOnceThenFollowsTheTrashWithoutPolling)
{
    auto model = makeModel();
    auto monitor = makeMonitor(*model, trash);
    trash.full = true;
    systemBadges = {{QStringLiteral("/usr/share/applications/mail.desktop"), QStringLiteral("3")}};

    monitor->start();
    EXPECT_EQ(badgeReads, 1);
    EXPECT_TRUE(model->isTrashFull());
    EXPECT_EQ(model->badges(), systemBadges);
    EXPECT_EQ(scheduler.pendingCount(), 0) << "nothing is polled";

    trash.full = false;
    scheduler.advance(10s);
    EXPECT_TRUE(model->isTrashFull()) << "no look without news of a change";
    trash.announceChange();
    EXPECT_FALSE(model->isTrashFull()) << "emptied elsewhere: brought up to date";
    EXPECT_EQ(badgeReads, 1);

    monitor.reset();
    EXPECT_FALSE(trash.watcher) << "the watch ends with the monitor";
}

TEST_F(SystemMonitorTest, UnchangedValuesAreNotAssignedAgain)
{
    auto model = makeModel();
    auto monitor = makeMonitor(*model, trash);
    systemBadges = {{QStringLiteral("/usr/share/applications/mail.desktop"), QStringLiteral("3")}};
    trash.full = true;
    monitor->start();

    SignalCount badgeChanges(model.get(), &DockModel::badgesChanged);
    SignalCount trashChanges(model.get(), &DockModel::isTrashFullChanged);
    SignalCount derivedChanges(model.get(), &DockModel::derivedChanged);
    trash.announceChange();
    monitor->start();

    EXPECT_EQ(badgeReads, 2);
    EXPECT_EQ(badgeChanges.count(), 0);
    EXPECT_EQ(trashChanges.count(), 0);
    EXPECT_EQ(derivedChanges.count(), 0) << "a change that leaves the state as it was redraws nothing";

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
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->isTrashFull() == c.full; }, patienceMs));
        EXPECT_EQ(scheduler.pendingCount(), 0);
    }
}

TEST_F(SystemMonitorTest, LinuxOffersNoBadgesOfOtherApplications)
{
    auto model = makeModel();
    model->setBadges({{QStringLiteral("/usr/share/applications/mail.desktop"), QStringLiteral("3")}});
    SystemMonitor monitor(*model, trash);
    monitor.start();
    EXPECT_TRUE(model->badges().isEmpty());
}
