/*
 * Drives StorageService with a clock and scheduler moved by hand, a scripted volume source and
 * real files in a temporary folder, so that no test sits through real minutes. A test starts a
 * read or a scan, answers a read by its number where there is one, and then settles: background
 * work is waited for first, and what it posted to the main thread is delivered second. Only after
 * both steps do volumes(), scan() and the change signals show the outcome. Scans can be held open
 * in the middle of a walk, which lets a test cancel or restart one at a known point.
 */
#include "widgets/storage/StorageService.h"

#include "support/FakeVolumeSource.h"
#include "support/FolderSizeLines.h"
#include "support/ManualScheduler.h"
#include "support/Patience.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <QUrl>

#include <condition_variable>
#include <mutex>

#include <sys/stat.h>

namespace pelvane {

namespace {

using namespace std::chrono_literals;

StorageVolume volume(const char* name, qint64 available = 50)
{
    // The total is fixed at 100, so `available` reads as the free percentage. Equal arguments give
    // equal volumes, which is what the list comparisons rely on.
    return StorageVolume {QStringLiteral("file:///media/") + QString::fromUtf8(name), QString::fromUtf8(name),
        100, available, false, false};
}

class StorageServiceTest : public ::testing::Test {
protected:
    // Lets every read and scan finish and what they sent land. Every read must have been answered.
    void settle()
    {
        // The order matters: waiting first makes sure each result has been posted, and the next
        // line delivers it. The other way round, a result posted during the wait would stay
        // undelivered.
        service.waitUntilIdle();
        QCoreApplication::sendPostedEvents();
    }
    void answerAndSettle(int number, QList<StorageVolume> volumes)
    {
        // Reads are numbered from 0 in the order they start, so waitForReads(1) is followed by an
        // answer to number 0.
        source->answer(number, std::move(volumes));
        settle();
    }

    // The order of these members matters: the scheduler needs the clock, and the service needs all
    // three above it. Members are destroyed in reverse, so the service goes first.
    ManualClock clock;
    ManualScheduler scheduler {clock};
    std::shared_ptr<FakeVolumeSource> source = std::make_shared<FakeVolumeSource>();
    StorageService service {clock, scheduler, source, QStringLiteral("/nonexistent")};
};

} // namespace

TEST_F(StorageServiceTest, ReadsAtOnceThenAMinuteAfterEachReadFinishedWhileViewsLook)
{
    QSignalSpy changes(&service, &StorageService::volumesChanged);
    service.acquire();
    ASSERT_TRUE(source->waitForReads(1));
    // The wait starts only when the read is back.
    scheduler.advance(120s);
    EXPECT_EQ(source->started(), 1);
    // No timer is armed while a read is out, so reads cannot pile up behind a slow one.
    EXPECT_EQ(scheduler.pendingCount(), 0);

    answerAndSettle(0, {volume("Data")});
    EXPECT_EQ(service.volumes(), QList<StorageVolume> {volume("Data")});
    // 59 s falls one second short and the next second completes the minute, which pins the
    // interval from both sides.
    scheduler.advance(59s);
    EXPECT_EQ(source->started(), 1);
    scheduler.advance(1s);
    ASSERT_TRUE(source->waitForReads(2));

    // The same list again: no notification.
    answerAndSettle(1, {volume("Data")});
    // The one change is the first answer, which turned the empty list into Data.
    EXPECT_EQ(changes.count(), 1);
    scheduler.advance(60s);
    ASSERT_TRUE(source->waitForReads(3));
    // Only the free space differs, 10 instead of 50; that alone makes it a different list.
    answerAndSettle(2, {volume("Data", 10)});
    EXPECT_EQ(changes.count(), 2);
    // A volume read can block, and on the main thread that would freeze the views.
    EXPECT_FALSE(source->readOnMainThread());
}

TEST_F(StorageServiceTest, TheLastReleaseStopsTheLoopAndTheNextAcquireReadsAtOnce)
{
    service.acquire();
    // The second client joins the running loop: there is still only one read.
    service.acquire();
    ASSERT_TRUE(source->waitForReads(1));
    answerAndSettle(0, {volume("Data")});
    service.release();
    EXPECT_EQ(service.clients(), 1);
    EXPECT_EQ(scheduler.pendingCount(), 1);
    service.release();
    // One release more than there were acquires. The count stops at 0 instead of going to -1, so
    // the next acquire counts as the first again and starts a read.
    service.release();
    EXPECT_EQ(service.clients(), 0);
    EXPECT_EQ(scheduler.pendingCount(), 0);
    scheduler.advance(600s);
    EXPECT_EQ(source->started(), 1);
    // The last list stays.
    EXPECT_EQ(service.volumes(), QList<StorageVolume> {volume("Data")});

    service.acquire();
    ASSERT_TRUE(source->waitForReads(2));
    // An empty answer is taken as a list without volumes, not as a failed read: it replaces Data
    // and the loop goes on.
    answerAndSettle(1, {});
    EXPECT_TRUE(service.volumes().isEmpty());
    EXPECT_EQ(scheduler.pendingCount(), 1);
}

TEST_F(StorageServiceTest, AReadInFlightWhenTheLoopStopsStillLandsButArmsNothing)
{
    service.acquire();
    ASSERT_TRUE(source->waitForReads(1));
    service.release();
    answerAndSettle(0, {volume("Data")});
    EXPECT_EQ(service.volumes(), QList<StorageVolume> {volume("Data")});
    EXPECT_EQ(scheduler.pendingCount(), 0);

    // Stopped and started again while the first read of a run is out: only the new run goes on.
    service.acquire();
    ASSERT_TRUE(source->waitForReads(2));
    service.release();
    service.acquire();
    ASSERT_TRUE(source->waitForReads(3));
    source->answer(1, {volume("Data")});
    // Read 1 belongs to the stopped run and read 2 to the present one. If both armed a timer, two
    // would be pending and the loop would run double from then on.
    answerAndSettle(2, {volume("Data")});
    EXPECT_EQ(scheduler.pendingCount(), 1);
}

TEST_F(StorageServiceTest, AnOlderReadFinishingLateDoesNotReplaceANewerList)
{
    // A refresh needs no client, and the second one starts its own read without waiting for the
    // first.
    service.refresh();
    ASSERT_TRUE(source->waitForReads(1));
    service.refresh();
    ASSERT_TRUE(source->waitForReads(2));
    source->answer(1, {volume("New")});
    // The newer list has to land before read 0 is answered, or the order of arrival would be left
    // to chance. settle() cannot be used for this, since it would wait for read 0 as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.volumes().isEmpty(); }, patienceMs));
    answerAndSettle(0, {volume("Old")});
    EXPECT_EQ(service.volumes(), QList<StorageVolume> {volume("New")});
    // A refresh is no loop: nothing was armed.
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(StorageServiceTest, PublishesVolumesInDisplayOrder)
{
    service.refresh();
    ASSERT_TRUE(source->waitForReads(1));
    // Numbers in names compare by value: 9 comes before 10, while a plain text comparison would
    // put "Data 10" first.
    answerAndSettle(0, {volume("Data 10"), volume("Data 9")});
    EXPECT_EQ(service.volumes(), (QList<StorageVolume> {volume("Data 9"), volume("Data 10")}));
}

TEST(StorageServiceQuit, WaitsOnlyBrieflyForAReadThatDoesNotReturn)
{
    // The fixture is not used here because the service has to be destroyed inside the test while
    // the source lives on.
    ManualClock clock;
    ManualScheduler scheduler {clock};
    auto source = std::make_shared<FakeVolumeSource>();
    QElapsedTimer timer;
    {
        StorageService service {clock, scheduler, source, QStringLiteral("/nonexistent")};
        service.refresh();
        ASSERT_TRUE(source->waitForReads(1));
        // Started as the last step of the scope, so the timer measures the service's destructor
        // and little else.
        timer.start();
    }
    // The read is still unanswered at this point, so a destructor that waited for it without a
    // limit would never get here.
    EXPECT_LT(timer.elapsed(), 5000);
    // The read left behind ends later and reports to nobody.
    source->answer(0, {volume("Data")});
}

namespace {

// A home folder in a temporary folder, a service scanning it, and every scan state it published.
class HomeScanTest : public ::testing::Test {
protected:
    HomeScanTest()
    {
        // Reads the state back at each signal, so `states` holds the published states in the order
        // they were announced.
        QObject::connect(&service, &StorageService::scanChanged, [this] { states << service.scan(); });
    }

    qint64 file(const QString& relative, qint64 length)
    {
        // Opening a file for writing does not create missing parent folders.
        QDir().mkpath(QFileInfo(home.filePath(relative)).absolutePath());
        QFile file(home.filePath(relative));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(length, 'x'));
        file.close();
        // Returns the space taken on disk, not `length`, because the scan's totals are compared
        // with it.
        return QFileInfo(home.filePath(relative)).size() == 0 ? 0 : allocated(relative);
    }
    qint64 allocated(const QString& relative)
    {
        struct stat info { };
        // lstat() describes a link itself instead of the file it points to.
        EXPECT_EQ(lstat(QFile::encodeName(home.filePath(relative)).constData(), &info), 0);
        // st_blocks counts units of 512 bytes, whatever the block size of the file system: 8
        // blocks are 4096 bytes.
        return qint64(info.st_blocks) * 512;
    }
    void settle()
    {
        service.waitUntilIdle();
        QCoreApplication::sendPostedEvents();
    }
    QString url(const QString& relative) const
    {
        return QString::fromUtf8(QUrl::fromLocalFile(home.filePath(relative)).toEncoded());
    }

    // Blocks the first folder read of the walk until released.
    void holdTheWalk()
    {
        service.setWalkHook([this] {
            // The first call marks the walk as held and sleeps until it is released. Later calls
            // find `held` set and return at once, so a second scan can pass while the first is
            // stuck. The predicate also covers a release that comes before the wait begins.
            std::unique_lock lock(mutex);
            if (held)
                return;
            held = true;
            changed.notify_all();
            changed.wait(lock, [&] { return released; });
        });
    }
    bool waitUntilHeld()
    {
        std::unique_lock lock(mutex);
        // The limit turns a walk that never starts into a failed test instead of a hang.
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return held; });
    }
    void releaseTheWalk()
    {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }

    QTemporaryDir home;
    ManualClock clock;
    ManualScheduler scheduler {clock};
    StorageService service {clock, scheduler, std::make_shared<FakeVolumeSource>(), home.path()};
    QList<ScanState> states;

    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    bool released = false;
};

} // namespace

TEST_F(HomeScanTest, SizesEachTopLevelFolderAndTheLooseFilesWithProgressPerEntry)
{
    const qint64 documents
        = file(QStringLiteral("Documents/a/report.pdf"), 300000) + file(QStringLiteral("Documents/b"), 5000);
    const qint64 cache = file(QStringLiteral(".cache/x/y/z"), 120000);
    // Only the exact name "Library" is left out. The lower-case folder counts like any other, and
    // the 900000 bytes below would take first place if they were counted.
    const qint64 lower = file(QStringLiteral("library/kept"), 40000);
    file(QStringLiteral("Library/Caches/huge"), 900000);
    const qint64 loose = file(QStringLiteral(".bashrc"), 3000) + file(QStringLiteral("todo.txt"), 9000);
    QDir(home.path()).mkdir(QStringLiteral("Empty"));
    // Links to a folder and to a file: neither gets an entry of its own below, and following them
    // would count the same bytes twice.
    ASSERT_TRUE(
        QFile::link(home.filePath(QStringLiteral("Documents")), home.filePath(QStringLiteral("Docs"))));
    ASSERT_TRUE(
        QFile::link(home.filePath(QStringLiteral("todo.txt")), home.filePath(QStringLiteral("todo"))));

    service.startScan();
    EXPECT_EQ(service.scan(), ScanState::scanning(0, 1, "Home"));
    settle();

    // Nine entries lie in the home folder; without Library and the two links, six remain to be
    // scanned.
    const QStringList names {".bashrc", ".cache", "Documents", "Empty", "library", "todo.txt"};
    // Two more than the names: the opening "Home" state and the finished one.
    ASSERT_EQ(states.size(), names.size() + 2);
    EXPECT_EQ(states.first(), ScanState::scanning(0, 1, "Home"));
    // Each entry is announced before it is counted, so the last of the six shows 5 of 6.
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(states.at(i + 1), ScanState::scanning(i, 6, names.at(i)));
    const ScanResult* result = service.scan().result();
    ASSERT_NE(result, nullptr);
    // Space on disk depends on the file system, so the expected order is worked out from the
    // measured sizes instead of being written down.
    QList<std::pair<qint64, QString>> expected {{documents, "Documents"}, {cache, ".cache"},
        {lower, "library"}, {loose, "Other files"}, {0, "Empty"}};
    std::stable_sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.first > b.first; });
    QStringList expectedLines;
    for (const auto& [bytes, name] : expected)
        expectedLines << name + u' ' + QString::number(bytes);
    EXPECT_EQ(folderSizeLines(result->folders), expectedLines);
    EXPECT_EQ(result->folders.value(0).url, url(QStringLiteral("Documents")));
    EXPECT_EQ(result->skipped.value(0).url, url(QStringLiteral("Library")));
    EXPECT_EQ(result->date, clock.now());
}

TEST_F(HomeScanTest, AnEmptyOrMissingHomeFinishesWithNothingFoundAndNothingLeftOut)
{
    // The same service scans twice, so the second round starts from a finished result that must be
    // replaced.
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing);
        if (missing)
            home.remove();
        service.startScan();
        settle();
        const ScanResult* result = service.scan().result();
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(result->folders.isEmpty());
        EXPECT_TRUE(result->skipped.isEmpty()) << "no Library to leave out";
    }
}

TEST_F(HomeScanTest, CancelMidWalkIsIdleAtOnceAndNothingOfTheScanLandsLater)
{
    for (int i = 0; i < 600; ++i)
        file(QStringLiteral("Big/f%1").arg(i), 10);
    file(QStringLiteral("Small/f"), 10);
    holdTheWalk();
    service.startScan();
    // The walk is under way, and its progress is still on its way to the main thread.
    ASSERT_TRUE(waitUntilHeld());
    service.cancelScan();
    EXPECT_TRUE(service.scan().isIdle());
    // Taken after cancelScan() has made its own announcement, so whatever comes later would raise
    // the count.
    const qsizetype seen = states.size();
    // The walk wakes up only now, after the cancel. Its remaining work and the progress it had
    // already posted must both be dropped.
    releaseTheWalk();
    settle();
    EXPECT_EQ(states.size(), seen);
    EXPECT_TRUE(service.scan().isIdle());
}

TEST_F(HomeScanTest, ANewScanReplacesOneUnderWay)
{
    file(QStringLiteral("A"), 10);
    file(QStringLiteral("B/f"), 10);
    holdTheWalk();
    service.startScan();
    // Held in B with its progress for A and B not yet delivered.
    ASSERT_TRUE(waitUntilHeld());

    // The first walk is still blocked; the hook lets this second one through.
    service.startScan();
    EXPECT_EQ(service.scan(), ScanState::scanning(0, 1, "Home"));
    // The same state as before: nothing to announce.
    ASSERT_EQ(states.size(), 1);
    const qsizetype restart = 0;
    releaseTheWalk();
    settle();
    // One clean run from the restart: the abandoned scan added nothing.
    const QList<ScanState> run = states.mid(restart);
    // Home, A, B and the result. Progress from the abandoned scan for A and B would make it six.
    ASSERT_EQ(run.size(), 4);
    EXPECT_EQ(run.at(1), ScanState::scanning(0, 2, "A"));
    EXPECT_EQ(run.at(2), ScanState::scanning(1, 2, "B"));
    EXPECT_NE(run.at(3).result(), nullptr);
}

} // namespace pelvane
