/*
 * Drives the usage service through its polling loop and its limits file. In the fixture tests time
 * moves by hand: start() begins a scan, the scanner parks the callback in a shared list,
 * finishScan() hands back a result, and advance() runs the ticks that follow. Signal spies count
 * what the service announces, so a change without a signal, or a signal without a change, shows up
 * as a wrong count. The last two tests use the threaded scanner on a temporary directory, to cover
 * parsing, delivery of the result and teardown.
 */
#include "widgets/ai/ClaudeUsageService.h"

#include "core/ai/Usage.h"
#include "support/ManualScheduler.h"
#include "support/Patience.h"
#include "support/QtPrinters.h"
#include "widgets/ai/ThreadedUsageScanner.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace pelvane;
using namespace std::chrono_literals;

namespace {

// Scans that the test completes by hand.
class HandScanner final : public UsageScanner {
public:
    struct Call {
        QDateTime now;
        std::function<void(ClaudeUsageSummary)> done;
    };
    // Points at the fixture's list, because the service owns the scanner and the tests still need
    // to reach the recorded calls.
    std::vector<Call>* calls;

    explicit HandScanner(std::vector<Call>* calls)
        : calls(calls)
    { }
    void scan(const QDateTime& now, std::function<void(ClaudeUsageSummary)> done) override
    {
        // The callback is kept and not run, so the service stays in its scanning state until a
        // test calls it.
        calls->push_back({now, std::move(done)});
    }
};

ClaudeUsageSummary summaryWith(qint64 tokens)
{
    ClaudeUsageSummary summary;
    summary.todayTokens = tokens;
    return summary;
}

class ClaudeUsageServiceTest : public ::testing::Test {
protected:
    // Declaration order matters here: the service is built from the members above it, so it has to
    // come last, and it is then destroyed first, while the clock, the scheduler and the scan list
    // still exist.
    ManualClock clock;
    ManualScheduler scheduler {clock};
    QTemporaryDir dir;
    QString limitsPath = dir.path() + "/claude-limits.json";
    std::vector<HandScanner::Call> scans;
    ClaudeUsageService service {clock, scheduler, std::make_unique<HandScanner>(&scans), limitsPath};

    // Finishes the oldest scan not yet finished.
    size_t finished = 0;
    void finishScan(qint64 tokens = 1)
    {
        // A failed ASSERT leaves this helper and not the calling test, but it does keep the index
        // below from running past the list.
        ASSERT_LT(finished, scans.size());
        scans[finished++].done(summaryWith(tokens));
    }

    void writeLimits(const QByteArray& json, qint64 modifiedSecs)
    {
        QFile file(limitsPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
        file.close();
        // The time is set after the file is closed, since writing would replace it with the real
        // time. With chosen seconds a test decides for itself whether the file looks modified.
        const timespec time {modifiedSecs, 0};
        const timespec times[2] = {time, time};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(limitsPath).constData(), times, 0), 0);
    }
};

const QByteArray sessionJson = R"({"five_hour":{"used_percentage":25,"resets_at":1770003600}})";

TEST_F(ClaudeUsageServiceTest, ScansEverySixthTickAndReadsLimitsOnEveryTick)
{
    QSignalSpy limitsChanged(&service, &ClaudeUsageService::limitsChanged);
    writeLimits(sessionJson, 1000);
    service.start();
    ASSERT_EQ(scans.size(), 1u);
    EXPECT_EQ(scans[0].now, clock.now());
    EXPECT_EQ(limitsChanged.count(), 1);

    // The next tick is counted from the end of the scan.
    scheduler.advance(30s);
    EXPECT_EQ(limitsChanged.count(), 1);
    finishScan();
    for (int tick = 1; tick < 6; ++tick) {
        writeLimits(sessionJson, 1000 + tick); // a new modification time: new limits
        scheduler.advance(10s);
        EXPECT_EQ(limitsChanged.count(), 1 + tick);
        EXPECT_EQ(scans.size(), 1u);
    }
    // The sixth tick, 60 seconds after the scan ended, starts the second scan.
    scheduler.advance(10s);
    EXPECT_EQ(scans.size(), 2u);
    finishScan();
    scheduler.advance(60s);
    EXPECT_EQ(scans.size(), 3u);
}

TEST_F(ClaudeUsageServiceTest, ViewersKeepTheLoopRunningAndAStartAfterAStopScansAtOnce)
{
    service.start();
    // A second viewer joins the running loop. One stop() then leaves one viewer, so the loop goes
    // on and the second scan comes after 60 seconds.
    service.start();
    finishScan();
    service.stop();
    EXPECT_TRUE(service.isSampling());
    scheduler.advance(60s);
    EXPECT_EQ(scans.size(), 2u);
    finishScan();

    service.stop();
    EXPECT_FALSE(service.isSampling());
    EXPECT_EQ(scheduler.pendingCount(), 0);
    // A stop too many must leave the count at 0. At -1 the next start() would only bring it back
    // to 0.
    service.stop();
    EXPECT_EQ(service.viewers(), 0);
    scheduler.advance(120s);
    EXPECT_EQ(scans.size(), 2u);

    service.start();
    EXPECT_EQ(scans.size(), 3u);
}

TEST_F(ClaudeUsageServiceTest, OneScanAtATimeAndOnlyChangesAreAnnounced)
{
    QSignalSpy summaryChanged(&service, &ClaudeUsageService::summaryChanged);
    QSignalSpy scanningChanged(&service, &ClaudeUsageService::isScanningChanged);
    service.start();
    bool refreshed = false;
    // The callback runs before refresh() returns, although the scan begun by start() is still
    // open, and no second scan is queued.
    service.refresh([&] { refreshed = true; });
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(scans.size(), 1u);
    EXPECT_TRUE(service.isScanning());

    finishScan(5);
    EXPECT_EQ(summaryChanged.count(), 1);
    // Two signals for one scan: one when it begins, one when it ends.
    EXPECT_EQ(scanningChanged.count(), 2);
    EXPECT_EQ(service.summary(), summaryWith(5));

    // A second scan with the same 5 tokens gives an equal summary, so the count stays at 1.
    service.refresh();
    finishScan(5);
    EXPECT_EQ(summaryChanged.count(), 1);
}

TEST_F(ClaudeUsageServiceTest, AStopDuringAScanStillPublishesItsResult)
{
    service.start();
    service.stop();
    finishScan(7);
    EXPECT_EQ(service.summary(), summaryWith(7));
    // With no viewer left, the end of the scan must not schedule another tick.
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(ClaudeUsageServiceTest, LimitsFollowTheFile)
{
    QSignalSpy limitsChanged(&service, &ClaudeUsageService::limitsChanged);
    // There is no file yet: the limits were empty and stay empty, which is no change.
    service.readLimits();
    EXPECT_EQ(limitsChanged.count(), 0);

    writeLimits(sessionJson, 1000);
    service.readLimits();
    ASSERT_TRUE(service.limits());
    EXPECT_EQ(service.limits()->updatedAt, QDateTime::fromSecsSinceEpoch(1000, Qt::UTC));
    service.readLimits();
    EXPECT_EQ(limitsChanged.count(), 1);

    // The modification time becomes updatedAt, so the limits differ in value (1000 against 1001)
    // even with equal bytes.
    writeLimits(sessionJson, 1001); // touched, same bytes
    service.readLimits();
    EXPECT_EQ(limitsChanged.count(), 2);

    writeLimits("not limits", 1002);
    service.readLimits();
    EXPECT_EQ(service.limits(), std::nullopt);
    EXPECT_EQ(limitsChanged.count(), 3);

    // Valid limits again make the fourth signal and the removal the fifth. The second read after
    // the removal finds nothing new and stays silent.
    writeLimits(sessionJson, 1003);
    service.readLimits();
    QFile::remove(limitsPath);
    service.readLimits();
    service.readLimits();
    EXPECT_EQ(service.limits(), std::nullopt);
    EXPECT_EQ(limitsChanged.count(), 5);
}

TEST_F(ClaudeUsageServiceTest, OnlyASmallRegularFileIsRead)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(limitsPath).constData(), 0600), 0);
    service.readLimits(); // returns at once instead of waiting for a writer
    EXPECT_EQ(service.limits(), std::nullopt);
    // The pipe has to go before writeLimits(), which would otherwise open it for writing and wait
    // for a reader.
    QFile::remove(limitsPath);

    QByteArray padded = sessionJson;
    // Trailing spaces keep the JSON valid while filling the file to exactly the maximum, which is
    // still accepted. One byte more, written below, is refused and clears the limits.
    padded.append(ClaudeUsageService::maxLimitsFileSize - padded.size(), ' ');
    writeLimits(padded, 1000);
    service.readLimits();
    EXPECT_TRUE(service.limits());
    writeLimits(padded + ' ', 1000);
    service.readLimits();
    EXPECT_EQ(service.limits(), std::nullopt);
}

TEST(ClaudeUsageServiceOnDisk, TranscriptsOnAWorkerThreadGiveTheEstimate)
{
    QTemporaryDir dir;
    const QString project = dir.path() + "/projects/p";
    ASSERT_TRUE(QDir().mkpath(project));
    ManualClock clock(QDateTime::currentDateTimeUtc());
    ManualScheduler scheduler(clock);
    const QString timestamp = clock.now().addSecs(-60).toString(Qt::ISODateWithMs);
    QFile transcript(project + "/session.jsonl");
    ASSERT_TRUE(transcript.open(QIODevice::WriteOnly));
    // One response: a streaming snapshot, then two content blocks with the final usage.
    for (const int output : {1, 4000000, 4000000}) {
        transcript.write(
            QStringLiteral(R"({"type":"assistant","timestamp":"%1","requestId":"req",)"
                           R"("message":{"id":"msg","usage":{"input_tokens":1000000,"output_tokens":%2}}})"
                           "\n")
                .arg(timestamp)
                .arg(output)
                .toUtf8());
    }
    transcript.close();

    ClaudeUsageService service(clock, scheduler,
        std::make_unique<ThreadedUsageScanner>(dir.path() + "/projects"), dir.path() + "/claude-limits.json");
    QSignalSpy summaryChanged(&service, &ClaudeUsageService::summaryChanged);
    service.start();
    // wait() runs the event loop, through which the result gets back from the worker thread. The
    // manual scheduler plays no part, as the first scan starts at once.
    ASSERT_TRUE(summaryChanged.wait(patienceMs));
    EXPECT_FALSE(service.isScanning());
    const Usage usage {service.summary(), service.limits(), clock.now(), Usage::defaultBudget};
    EXPECT_EQ(usage.tokens(), 5000000);
    EXPECT_EQ(usage.leftText(), QStringLiteral("75%"));
    service.stop();
}

TEST(ClaudeUsageServiceOnDisk, DestroyedDuringAScanJoinsItsThread)
{
    QTemporaryDir dir;
    ManualClock clock(QDateTime::currentDateTimeUtc());
    ManualScheduler scheduler(clock);
    {
        ClaudeUsageService service(clock, scheduler, std::make_unique<ThreadedUsageScanner>(dir.path()),
            dir.path() + "/claude-limits.json");
        service.start();
    }
    // Getting here is the test: the inner scope has destroyed the service right after its scan
    // began, without a crash or a hang.
    SUCCEED();
}

} // namespace
