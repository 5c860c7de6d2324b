#include "core/ai/ClaudeUsageScanner.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace pelvane;

namespace {

class ClaudeUsageScannerTest : public ::testing::Test {
protected:
    // Files get their real modification times, so "now" is the real time, taken once.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QTemporaryDir dir;
    QString root = dir.path() + "/projects";
    ClaudeUsageScanner scanner {root};

    void SetUp() override { ASSERT_TRUE(QDir().mkpath(root)); }

    QByteArray line(
        const char* message, const char* request, qint64 input, qint64 output, qint64 age = 3600) const
    {
        const QString timestamp = now.addSecs(-age).toString(Qt::ISODateWithMs);
        return QStringLiteral(
                   R"({"type":"assistant","timestamp":"%1","sessionId":"s","requestId":"%2",)"
                   R"("message":{"id":"%3","model":"opus","usage":{"input_tokens":%4,"output_tokens":%5}}})")
                   .arg(timestamp, QLatin1StringView(request), QLatin1StringView(message))
                   .arg(input)
                   .arg(output)
                   .toUtf8()
            + '\n';
    }

    QString write(
        const QString& relative, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::Append)
    {
        const QString path = root + '/' + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | mode));
        file.write(bytes);
        return path;
    }

    static void setAge(const QString& path, qint64 seconds)
    {
        const timespec time {::time(nullptr) - seconds, 0};
        const timespec times[2] = {time, time};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    }

    static qint64 changeTime(const QString& path)
    {
        struct stat status { };
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
        return qint64(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
    }

    // A change made within one tick of the file system's clock keeps the change time: stamps the
    // folder again until its time moved on from `before`.
    static void waitForNewChangeTime(const QString& path, qint64 before)
    {
        while (changeTime(path) == before) {
            struct stat status { };
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), status.st_mode & 07777), 0);
        }
    }

    ClaudeUsageSummary scan() { return scanner.scan(now, QTimeZone::utc()); }
    const ClaudeUsageScanner::ScanStats& stats() const { return scanner.lastScanStats(); }

    static qint64 messages(const ClaudeUsageSummary& summary)
    {
        qint64 sum = 0;
        for (const auto& day : summary.days)
            sum += day.messages;
        return sum;
    }
    static qint64 tokens(const ClaudeUsageSummary& summary)
    {
        qint64 sum = 0;
        for (const auto& day : summary.days)
            sum += day.tokens;
        return sum;
    }
};

TEST_F(ClaudeUsageScannerTest, MissingRootGivesTheEmptySummary)
{
    ClaudeUsageScanner missing(dir.path() + "/nothing");
    const auto summary = missing.scan(now, QTimeZone::utc());
    EXPECT_EQ(summary.days.size(), 7);
    EXPECT_EQ(tokens(summary), 0);
    EXPECT_EQ(summary.blockResetDate, std::nullopt);
}

TEST_F(ClaudeUsageScannerTest, ReadsOnlyWhatWasAppended)
{
    write("p/a.jsonl", line("m1", "r", 10, 0) + line("m2", "r", 20, 0));
    EXPECT_EQ(tokens(scan()), 30);

    const QByteArray added = line("m3", "r", 100, 0) + line("m4", "r", 200, 0) + line("m5", "r", 300, 0);
    write("p/a.jsonl", added);
    const auto grown = scan();
    EXPECT_EQ(tokens(grown), 630);
    EXPECT_EQ(stats().opened, 1);
    EXPECT_EQ(stats().bytesRead, added.size());

    const auto again = scan();
    EXPECT_EQ(stats().listed, 1);
    EXPECT_EQ(stats().opened, 0);
    EXPECT_EQ(again, grown);
}

TEST_F(ClaudeUsageScannerTest, HalfALineWaitsForItsEnd)
{
    const QByteArray first = line("m1", "r", 1, 0);
    const QByteArray second = line("m2", "r", 2, 0);
    write("p/a.jsonl", first + second.left(30));
    EXPECT_EQ(tokens(scan()), 1);

    write("p/a.jsonl", second.mid(30));
    EXPECT_EQ(tokens(scan()), 3);
    EXPECT_EQ(stats().bytesRead, second.size()); // from the start of the unfinished line
    scan();
    EXPECT_EQ(stats().opened, 0);
}

TEST_F(ClaudeUsageScannerTest, ShrunkFileIsReadFromTheStartAndOldRecordsStay)
{
    const QString path
        = write("p/a.jsonl", line("m1", "r", 1, 0) + line("m2", "r", 2, 0) + line("m3", "r", 4, 0));
    EXPECT_EQ(tokens(scan()), 7);
    const QByteArray shorter = line("m9", "r", 8, 0);
    write("p/a.jsonl", shorter, QIODevice::Truncate);
    EXPECT_EQ(tokens(scan()), 15);
    EXPECT_EQ(stats().bytesRead, shorter.size());
}

// Claude Code writes one response as several lines with one message and request id: a streaming
// snapshot first, then a line per content block carrying the final usage.
TEST_F(ClaudeUsageScannerTest, TheLastLineOfAResponseCountsOnce)
{
    const QByteArray snapshot = line("msg", "req", 1000000, 1);
    const QByteArray block = line("msg", "req", 1000000, 4000000);

    write("p/whole.jsonl", snapshot + block + block);
    auto summary = scan();
    EXPECT_EQ(tokens(summary), 5000000);
    EXPECT_EQ(messages(summary), 1);

    ClaudeUsageScanner later(root + "/q");
    write("q/later.jsonl", snapshot);
    EXPECT_EQ(tokens(later.scan(now, QTimeZone::utc())), 1000001);
    write("q/later.jsonl", block + block);
    summary = later.scan(now, QTimeZone::utc());
    EXPECT_EQ(tokens(summary), 5000000);
    EXPECT_EQ(messages(summary), 1);

    write("p/other.jsonl", block);
    summary = scan();
    EXPECT_EQ(tokens(summary), 5000000);
    EXPECT_EQ(messages(summary), 1);
}

TEST_F(ClaudeUsageScannerTest, ReadsOnlyRegularTranscriptFilesAndFollowsNoLinks)
{
    const QByteArray record = line("m", "r", 1, 0);
    write("p/session.jsonl", line("a", "r", 1, 0));
    write("p/session/subagents/agent-1.jsonl", line("b", "r", 2, 0));
    write("p/deep/er/x.y.jsonl", line("c", "r", 4, 0));
    write("p/upper.JSONL", line("d", "r", 8, 0));
    write("p/.hidden.jsonl", line("e", "r", 16, 0));
    write(".hidden/x.jsonl", line("f", "r", 32, 0));
    write("p/notes.jsonl.bak", line("g", "r", 64, 0));
    write("p/jsonl", line("h", "r", 128, 0));

    // A file outside the root, linked in; a link back to the root; a FIFO that would block a read.
    QFile outside(dir.path() + "/outside.jsonl");
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write(line("i", "r", 256, 0));
    outside.close();
    ASSERT_EQ(::symlink(QFile::encodeName(outside.fileName()).constData(),
                  QFile::encodeName(root + "/p/linked.jsonl").constData()),
        0);
    ASSERT_EQ(
        ::symlink(QFile::encodeName(root).constData(), QFile::encodeName(root + "/p/loop").constData()), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(root + "/p/pipe.jsonl").constData(), 0600), 0);

    EXPECT_EQ(tokens(scan()), 7);
    EXPECT_EQ(stats().listed, 3);
}

TEST_F(ClaudeUsageScannerTest, TheRootMayBeALink)
{
    write("p/a.jsonl", line("m", "r", 5, 0));
    const QString link = dir.path() + "/link";
    ASSERT_EQ(::symlink(QFile::encodeName(root).constData(), QFile::encodeName(link).constData()), 0);
    ClaudeUsageScanner linked(link);
    EXPECT_EQ(tokens(linked.scan(now, QTimeZone::utc())), 5);
}

TEST_F(ClaudeUsageScannerTest, KeepsEightDays)
{
    const QString old = write("p/old.jsonl", line("old", "r", 1, 0));
    setAge(old, 9 * 86400);
    write("p/new.jsonl", line("aged", "r", 2, 0, 8 * 86400 + 60) + line("fresh", "r", 4, 0));
    EXPECT_EQ(tokens(scan()), 4);
    EXPECT_EQ(stats().listed, 1);

    // Touched again, the old file is read from its start.
    setAge(old, 0);
    EXPECT_EQ(tokens(scan()), 5);
    EXPECT_EQ(stats().bytesRead, QFileInfo(old).size());
}

// A record replaced by a later line of its id ages out by the later line's time.
TEST_F(ClaudeUsageScannerTest, RecordsAgeOutByTheirLatestTime)
{
    const qint64 age = 6 * 86400 - 3600;
    write("p/a.jsonl", line("old", "r", 1, 0, age) + line("moved", "r", 2, 0, age) + line("new", "r", 4, 0));
    EXPECT_EQ(tokens(scan()), 7);
    write("p/a.jsonl", line("moved", "r", 16, 0));
    EXPECT_EQ(tokens(scan()), 21);

    // Two hours after the first two lines left the window of 8 days.
    const auto later = scanner.scan(now.addSecs(2 * 86400 + 2 * 3600), QTimeZone::utc());
    EXPECT_EQ(tokens(later), 20);
    EXPECT_EQ(messages(later), 2);
}

TEST_F(ClaudeUsageScannerTest, AnEndlessLineIsDroppedAndNotReadAgain)
{
    const qint64 size = 100 * 1024 * 1024;
    {
        QFile file(root + "/endless.jsonl");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray block(1024 * 1024, 'x');
        for (qint64 written = 0; written < size; written += block.size())
            file.write(block);
    }
    EXPECT_EQ(tokens(scan()), 0);
    EXPECT_EQ(stats().bytesRead, size);
    scan();
    EXPECT_EQ(stats().opened, 0);

    const QByteArray added = "end of the long line\n" + line("m", "r", 3, 0);
    write("endless.jsonl", added);
    EXPECT_EQ(tokens(scan()), 3);
    EXPECT_EQ(stats().bytesRead, added.size());
}

// Listings are dated by a wall clock of the test's own; "long after" every change here, folders are
// read again only when they change.
TEST_F(ClaudeUsageScannerTest, AFolderIsListedAgainOnlyWhenItChanged)
{
    write("p/a.jsonl", line("a", "r", 1, 0));
    write("p/s/subagents/b.jsonl", line("b", "r", 2, 0));
    const qint64 wall = changeTime(root + "/p") + 3600LL * 1000000000;
    std::atomic<bool> stop {true};
    ClaudeUsageScanner cached(root, [wall] { return wall; });
    cached.setStopFlag(&stop);
    const auto scanCached = [&] { return tokens(cached.scan(now, QTimeZone::utc())); };
    const auto& stats = cached.lastScanStats();

    // A listing cut short is not kept.
    EXPECT_EQ(scanCached(), 0);
    stop = false;
    EXPECT_EQ(scanCached(), 3);
    EXPECT_EQ(stats.foldersListed, 4);
    EXPECT_EQ(scanCached(), 3);
    EXPECT_EQ(stats.foldersListed, 0);
    EXPECT_EQ(stats.listed, 2);

    // A grown file is seen without its folder listed again.
    write("p/a.jsonl", line("a2", "r", 4, 0));
    EXPECT_EQ(scanCached(), 7);
    EXPECT_EQ(stats.foldersListed, 0);

    const QString subagents = root + "/p/s/subagents";
    qint64 before = changeTime(subagents);
    write("p/s/subagents/c.jsonl", line("c", "r", 8, 0));
    waitForNewChangeTime(subagents, before);
    EXPECT_EQ(scanCached(), 15);
    EXPECT_EQ(stats.foldersListed, 1);
    EXPECT_EQ(stats.listed, 3);

    // Hidden now, the folder's transcripts are no longer listed; their records stay.
    before = changeTime(root + "/p");
    ASSERT_TRUE(QDir(root + "/p").rename("s", ".s"));
    waitForNewChangeTime(root + "/p", before);
    EXPECT_EQ(scanCached(), 15);
    EXPECT_EQ(stats.foldersListed, 1);
    EXPECT_EQ(stats.listed, 1);

    // A link in its place is not followed.
    before = changeTime(root + "/p");
    ASSERT_EQ(::symlink(".s", QFile::encodeName(root + "/p/s").constData()), 0);
    waitForNewChangeTime(root + "/p", before);
    EXPECT_EQ(scanCached(), 15);
    EXPECT_EQ(stats.listed, 1);
}

TEST_F(ClaudeUsageScannerTest, AListingReadSoonAfterItsFolderChangedIsNotKept)
{
    write("p/a.jsonl", line("a", "r", 1, 0));
    qint64 wall = std::max(changeTime(root), changeTime(root + "/p")) + ClaudeUsageScanner::listingSettle / 2;
    ClaudeUsageScanner cached(root, [&wall] { return wall; });
    for (const auto& [forward, listed] :
        {std::pair {0LL, 2}, {0LL, 2}, {ClaudeUsageScanner::listingSettle, 2}, {0LL, 0}}) {
        wall += forward;
        EXPECT_EQ(tokens(cached.scan(now, QTimeZone::utc())), 1);
        EXPECT_EQ(cached.lastScanStats().foldersListed, listed) << "wall " << wall;
    }
}

} // namespace

namespace {

// Sets an environment variable for the life of the value, or unsets it for none.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<QString>& value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_before(qgetenv(name))
    {
        if (value)
            qputenv(name, value->toUtf8());
        else
            qunsetenv(name);
    }
    ~ScopedVariable()
    {
        if (m_had)
            qputenv(m_name, m_before);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_before;
};

} // namespace

TEST_F(ClaudeUsageScannerTest, ReadsEachOfClaudeCodesFoldersOnceWithOneRecordPerId)
{
    const QString home = dir.path() + "/home";
    const QString config = dir.path() + "/claude-config";
    const struct {
        const char* name;
        std::optional<QString> configDir;
        std::optional<QString> configHome;
        QStringList roots;
    } cases[] = {
        {"defaults", std::nullopt, std::nullopt,
            {home + "/.claude/projects", home + "/.config/claude/projects"}},
        {"all three", config, dir.path() + "/xdg",
            {home + "/.claude/projects", config + "/projects", dir.path() + "/xdg/claude/projects"}},
        {"a relative config home is ignored", std::nullopt, QString("xdg"),
            {home + "/.claude/projects", home + "/.config/claude/projects"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedVariable homeVariable("HOME", home);
        const ScopedVariable configDir("CLAUDE_CONFIG_DIR", c.configDir);
        const ScopedVariable configHome("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(ClaudeUsageScanner::defaultRoots(), c.roots);
    }

    // The same session under ~/.claude and ~/.config/claude counts once; a second folder of
    // ~/.config/claude counts too.
    const QString dotClaude = home + "/.claude/projects";
    const QString dotConfig = home + "/.config/claude/projects";
    const auto put = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    put(dotClaude + "/p/session.jsonl", line("a", "r", 1, 0) + line("b", "r", 2, 0));
    put(dotConfig + "/p/session.jsonl", line("a", "r", 1, 0) + line("b", "r", 2, 0));
    put(dotConfig + "/q/other.jsonl", line("c", "r", 4, 0));
    ClaudeUsageScanner both({dotClaude, config + "/projects", dotConfig});
    EXPECT_EQ(tokens(both.scan(now, QTimeZone::utc())), 7);

    // ~/.config/claude a link to ~/.claude: one folder, read once.
    QDir(home + "/.config/claude").removeRecursively();
    ASSERT_EQ(::symlink(QFile::encodeName(home + "/.claude").constData(),
                  QFile::encodeName(home + "/.config/claude").constData()),
        0);
    ClaudeUsageScanner linked({dotClaude, dotConfig});
    EXPECT_EQ(tokens(linked.scan(now, QTimeZone::utc())), 3);
    EXPECT_EQ(linked.lastScanStats().opened, 1);

    // CLAUDE_CONFIG_DIR alone.
    put(config + "/projects/p/s.jsonl", line("d", "r", 8, 0));
    ClaudeUsageScanner configOnly({home + "/none/projects", config + "/projects"});
    EXPECT_EQ(tokens(configOnly.scan(now, QTimeZone::utc())), 8);
}

TEST_F(ClaudeUsageScannerTest, AFolderSwappedForALinkDuringAScanIsNotEntered)
{
    write("p/inner/a.jsonl", line("a", "r", 1, 0));
    const QString outside = dir.path() + "/outside";
    ASSERT_TRUE(QDir().mkpath(outside + "/inner"));
    QFile secret(outside + "/inner/secret.jsonl");
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write(line("s", "r", 100, 0));
    secret.close();

    // Listings taken long after the folders changed are kept, so the second scan walks "p" from its
    // kept listing, where a walk by path would go on through whatever "p" has become.
    qint64 wall = ClaudeUsageScanner::systemWallClock() + 3600 * qint64(1000000000);
    ClaudeUsageScanner racing(root, [&wall] { return wall; });
    EXPECT_EQ(tokens(racing.scan(now, QTimeZone::utc())), 1);

    write("p/inner/a.jsonl", line("b", "r", 2, 0));
    std::vector<std::string> opened;
    racing.setBeforeOpen([&](const std::string& path) {
        opened.push_back(path);
        const std::string folder = QFile::encodeName(root + "/p").toStdString();
        if (path != folder)
            return;
        ASSERT_EQ(::rename(folder.c_str(), (folder + ".old").c_str()), 0);
        ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), folder.c_str()), 0);
    });
    EXPECT_EQ(tokens(racing.scan(now, QTimeZone::utc())), 1) << "nothing from outside the root";
    for (const std::string& path : opened)
        EXPECT_EQ(path.find("secret"), std::string::npos) << path;

    // A transcript swapped for a link to a file outside is not read either.
    ASSERT_EQ(::unlink(QFile::encodeName(root + "/p").constData()), 0);
    ASSERT_TRUE(QDir(root + "/p.old").removeRecursively());
    write("p/inner/a.jsonl", line("c", "r", 4, 0));
    ClaudeUsageScanner fresh(root);
    fresh.setBeforeOpen([&](const std::string& path) {
        if (!path.ends_with("/a.jsonl"))
            return;
        ASSERT_EQ(::unlink(path.c_str()), 0);
        ASSERT_EQ(::symlink(QFile::encodeName(secret.fileName()).constData(), path.c_str()), 0);
    });
    EXPECT_EQ(tokens(fresh.scan(now, QTimeZone::utc())), 0);
}
