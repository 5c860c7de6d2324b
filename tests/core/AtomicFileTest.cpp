#include "core/files/AtomicFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvane::testing {
namespace {

using Step = AtomicFile::Step;

mode_t modeOf(const QString& path)
{
    struct stat info { };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Fails one step of every write while it lives.
class FailingStep {
public:
    FailingStep(Step step, int error)
    {
        AtomicFile::setFault([step, error](Step now) { return now == step ? error : 0; });
    }
    ~FailingStep() { AtomicFile::setFault({}); }
};

// A small file, as the layout is: a buffered writer keeps it whole in memory until its close, and a
// full disk shows only there.
const QByteArray former = "{\"version\": 2, \"former\": true}\n";
const QByteArray next = QByteArray("{\"version\": 2, \"next\": \"") + QByteArray(3000, 'x') + "\"}\n";

TEST(AtomicFile, AFailureAtAnyStepKeepsTheFormerFileByteForByteAndRemovesTheNewOne)
{
    const struct {
        Step step;
        int error;
        const char* says;
    } cases[] = {
        {Step::open, EACCES, "Permission denied"},
        {Step::write, ENOSPC, "No space left on device"},
        {Step::write, EDQUOT, "Disk quota exceeded"},
        {Step::write, EFBIG, "File too large"},
        {Step::sync, EIO, "Input/output error"},
        {Step::flush, EDQUOT, "Disk quota exceeded"},
        {Step::rename, EXDEV, "Invalid cross-device link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        SCOPED_TRACE(static_cast<int>(c.step));
        QTemporaryDir dir;
        const QString path = dir.filePath("layout.json");
        writeTestFile(path, former);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        {
            const FailingStep failing(c.step, c.error);
            const auto written = AtomicFile::write(path, next);
            ASSERT_FALSE(written.has_value());
            EXPECT_EQ(written.error().description,
                QStringLiteral("The file \"%1\" could not be written: %2").arg(path, c.says));
        }
        EXPECT_EQ(fileBytes(path), former);
        EXPECT_EQ(modeOf(path), 0640u);
        EXPECT_EQ(namesIn(dir.path()), QStringList {"layout.json"}) << "the new file is removed";

        // The fault gone, the next write goes through whole.
        ASSERT_TRUE(AtomicFile::write(path, next).has_value());
        EXPECT_EQ(fileBytes(path), next);
        EXPECT_EQ(modeOf(path), 0640u) << "the former file's permissions stay";
        EXPECT_EQ(namesIn(dir.path()), QStringList {"layout.json"});
    }
}

TEST(AtomicFile, AFolderThatCannotBeSyncedIsToldThoughTheNewFileIsInPlace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("layout.json");
    writeTestFile(path, former);
    const FailingStep failing(Step::syncFolder, EIO);
    EXPECT_FALSE(AtomicFile::write(path, next).has_value());
    EXPECT_EQ(fileBytes(path), next);
    EXPECT_EQ(namesIn(dir.path()), QStringList {"layout.json"});
}

// A real failure from the system: a file-size limit below the new file's size makes the write stop
// short and then fail with EFBIG, for root as well. The limit is lifted again before the checks.
TEST(AtomicFile, AFileSizeLimitFailsTheWriteOfASmallFileAndLeavesTheFormerOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("layout.json");
    writeTestFile(path, former);

    rlimit original {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &original), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = original;
    limited.rlim_cur = static_cast<rlim_t>(former.size() + 100);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const auto written = AtomicFile::write(path, next);
    ::setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_FALSE(written.has_value());
    EXPECT_TRUE(written.error().description.endsWith(QStringLiteral(": File too large")))
        << written.error().description.toStdString();
    EXPECT_EQ(fileBytes(path), former);
    EXPECT_EQ(namesIn(dir.path()), QStringList {"layout.json"});
}

TEST(AtomicFile, PermissionsLinksAndFilesThatMustStay)
{
    QTemporaryDir dir;

    // Given permissions hold whatever the umask, from before the first byte.
    const QString script = dir.filePath("status-line.sh");
    ASSERT_TRUE(AtomicFile::write(script, "#!/bin/sh\n", {.mode = 0755}).has_value());
    EXPECT_EQ(modeOf(script), 0755u);
    const QString secret = dir.filePath("settings.json");
    writeTestFile(secret, "{}");
    ASSERT_TRUE(AtomicFile::write(secret, "{\"token\": 1}", {.mode = 0600}).has_value());
    EXPECT_EQ(modeOf(secret), 0600u);

    // A new file without given permissions gets the usual ones.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(AtomicFile::write(dir.filePath("new.json"), "{}").has_value());
    ::umask(mask);
    EXPECT_EQ(modeOf(dir.filePath("new.json")), 0644u);

    // A link is followed by default: the file it points to is replaced, the link stays.
    const QString elsewhere = dir.filePath("elsewhere.json");
    writeTestFile(elsewhere, former);
    const QString link = dir.filePath("layout.json");
    ASSERT_TRUE(QFile::link(elsewhere, link));
    ASSERT_TRUE(AtomicFile::write(link, next).has_value());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fileBytes(elsewhere), next);

    // ... or replaced itself, and nothing written through it.
    writeTestFile(elsewhere, former);
    ASSERT_TRUE(AtomicFile::write(link, next, {.mode = 0600, .followsLink = false}).has_value());
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fileBytes(link), next);
    EXPECT_EQ(fileBytes(elsewhere), former);

    // A file that must stay is never replaced; where there is none, the copy is made.
    const QString kept = dir.filePath("kept.json");
    writeTestFile(kept, former);
    EXPECT_FALSE(AtomicFile::copy(elsewhere, kept, {.keepsExisting = true}).has_value());
    EXPECT_EQ(fileBytes(kept), former);
    ASSERT_TRUE(AtomicFile::copy(link, dir.filePath("copy.json"), {.keepsExisting = true}).has_value());
    EXPECT_EQ(fileBytes(dir.filePath("copy.json")), next);
    EXPECT_FALSE(namesIn(dir.path()).join(' ').contains(QStringLiteral(".kept")));
}

} // namespace
} // namespace pelvane::testing
