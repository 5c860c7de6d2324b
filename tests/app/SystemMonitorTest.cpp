#include "app/SystemMonitor.h"

#include "model/DockModelFixture.h"
#include "platform/linux/XdgTrash.h"
#include "support/FakeTrash.h"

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
        return std::make_unique<SystemMonitor>(model, scheduler, trashToWatch, [this] {
            ++badgeReads;
            return systemBadges;
        });
    }
};

TEST_F(SystemMonitorTest, PollsAtOnceThenEveryTwoSeconds)
{
    auto model = makeModel();
    auto monitor = makeMonitor(*model, trash);
    trash.full = true;
    systemBadges = {{QStringLiteral("/usr/share/applications/mail.desktop"), QStringLiteral("3")}};

    monitor->start();
    EXPECT_EQ(badgeReads, 1);
    EXPECT_TRUE(model->isTrashFull());
    EXPECT_EQ(model->badges(), systemBadges);

    trash.full = false;
    systemBadges.clear();
    scheduler.advance(1999ms);
    EXPECT_TRUE(model->isTrashFull());
    scheduler.advance(1ms);
    EXPECT_EQ(badgeReads, 2);
    EXPECT_FALSE(model->isTrashFull()) << "emptied elsewhere: brought up to date";
    EXPECT_TRUE(model->badges().isEmpty()) << "a badge that went away goes";

    monitor.reset();
    scheduler.advance(10s);
    EXPECT_EQ(badgeReads, 2) << "no poll after the monitor is gone";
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
    scheduler.advance(10s);

    EXPECT_EQ(badgeReads, 6);
    EXPECT_EQ(badgeChanges.count(), 0);
    EXPECT_EQ(trashChanges.count(), 0);
    EXPECT_EQ(derivedChanges.count(), 0) << "an idle poll redraws nothing";

    systemBadges.insert(QStringLiteral("/usr/share/applications/chat.desktop"), QStringLiteral("1"));
    scheduler.advance(2s);
    EXPECT_EQ(badgeChanges.count(), 1);
}

TEST_F(SystemMonitorTest, TrashStateFollowsTheXdgTrashFolder)
{
    auto model = makeModel();
    const QString root = dir.filePath(QStringLiteral("Trash"));
    XdgTrash xdgTrash(root);
    auto monitor = makeMonitor(*model, xdgTrash);
    const QString files = root + QStringLiteral("/files");

    const struct {
        const char* state;
        std::function<void()> arrange;
        bool full;
    } cases[] = {
        {"no folder", [] {}, false},
        {"empty folder", [&] { QDir().mkpath(files); }, false},
        {"only .DS_Store", [&] { writeBytes(files + QStringLiteral("/.DS_Store"), "x"); }, false},
        {"a hidden entry", [&] { writeBytes(files + QStringLiteral("/.hidden"), "x"); }, true},
        {"a folder",
            [&] {
                QFile::remove(files + QStringLiteral("/.hidden"));
                QDir().mkpath(files + QStringLiteral("/Old Photos"));
            },
            true},
    };
    monitor->start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        c.arrange();
        scheduler.advance(SystemMonitor::interval);
        EXPECT_EQ(model->isTrashFull(), c.full);
    }
}

TEST_F(SystemMonitorTest, LinuxOffersNoBadgesOfOtherApplications)
{
    auto model = makeModel();
    model->setBadges({{QStringLiteral("/usr/share/applications/mail.desktop"), QStringLiteral("3")}});
    SystemMonitor monitor(*model, scheduler, trash);
    monitor.start();
    EXPECT_TRUE(model->badges().isEmpty());
}
