#include "core/files/AtomicFile.h"
#include "support/HeldWrite.h"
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
    EXPECT_FALSE(AtomicFile::copy(elsewhere, kept, 1 << 20, {.keepsExisting = true}).has_value());
    EXPECT_EQ(fileBytes(kept), former);
    ASSERT_TRUE(
        AtomicFile::copy(link, dir.filePath("copy.json"), 1 << 20, {.keepsExisting = true}).has_value());
    EXPECT_EQ(fileBytes(dir.filePath("copy.json")), next);
    EXPECT_FALSE(namesIn(dir.path()).join(' ').contains(QStringLiteral(".kept")));
}

// A named pipe, a device or a folder where the file is, or at the end of the link to it, stays what it
// is: the write fails and says why. The endless device is the case of a layout linked to /dev/zero,
// whose save would otherwise put a file in the system's place of the node.
TEST(AtomicFile, OnlyARegularFileOrNothingIsReplaced)
{
    QTemporaryDir dir;
    const QString device = endlessDevice(dir.path());
    ASSERT_TRUE(makeTestPipe(dir.filePath("pipe")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    ASSERT_TRUE(QFile::link(dir.filePath("pipe"), dir.filePath("to-pipe")));
    ASSERT_TRUE(QFile::link(device, dir.filePath("to-device")));

    const struct {
        const char* name;
        bool followsLink;
        const char* says;
    } cases[] = {
        {"pipe", true, "a named pipe"},
        {"pipe", false, "a named pipe"},
        {"to-pipe", true, "a named pipe"},
        {"to-device", true, "a character device"},
        {"folder", true, "a folder"},
    };
    const QStringList before = namesIn(dir.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(c.followsLink);
        const QString path = dir.filePath(c.name);
        const auto written = AtomicFile::write(path, next, {.followsLink = c.followsLink});
        ASSERT_FALSE(written.has_value());
        EXPECT_EQ(written.error().description,
            QStringLiteral("The file \"%1\" could not be written: it is %2, not a regular file")
                .arg(path, QLatin1String(c.says)));
        EXPECT_EQ(namesIn(dir.path()), before) << "nothing made beside it";
    }
    EXPECT_EQ(fileType(dir.filePath("pipe")), S_IFIFO);
    EXPECT_EQ(fileType(device), S_IFCHR);
    EXPECT_EQ(fileType(dir.filePath("to-device")), S_IFLNK);
    EXPECT_TRUE(QFileInfo(dir.filePath("folder")).isDir());

    // A copy from any of them fails at once and makes nothing.
    const auto copied = AtomicFile::copy(dir.filePath("to-pipe"), dir.filePath("copy"), 1 << 20, {});
    ASSERT_FALSE(copied.has_value());
    EXPECT_TRUE(copied.error().description.endsWith(QStringLiteral("it is a named pipe, not a regular file")))
        << copied.error().description.toStdString();
    EXPECT_EQ(namesIn(dir.path()), before);

    // A link that is not followed is a name of the writer's own: it is replaced, and what it points to
    // stays untouched.
    ASSERT_TRUE(AtomicFile::write(dir.filePath("to-pipe"), next, {.followsLink = false}).has_value());
    EXPECT_EQ(fileBytes(dir.filePath("to-pipe")), next);
    EXPECT_EQ(fileType(dir.filePath("pipe")), S_IFIFO);
}

// A save killed between its write and its rename leaves its whole new file beside the former one;
// clearing the folder removes it then, and never while the save still goes on.
TEST(AtomicFile, WhatAKilledSaveLeftIsRemovedButNotASaveGoingOn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("layout.json");
    writeTestFile(path, former);
    HeldWrite save(path, QString::fromUtf8(next));
    ASSERT_TRUE(save.isHeld());
    const QStringList names = namesIn(dir.path());
    ASSERT_EQ(names.size(), 2);
    const QString leftover = dir.filePath(names.first());
    ASSERT_TRUE(names.first().startsWith(QStringLiteral(".layout.json."))) << names.first().toStdString();
    EXPECT_EQ(fileBytes(leftover), next);

    EXPECT_EQ(AtomicFile::removeLeftovers(dir.path()), QStringList()) << "the save still goes on";
    EXPECT_TRUE(QFileInfo::exists(leftover));

    save.kill();
    EXPECT_EQ(AtomicFile::removeLeftovers(dir.path()), QStringList {leftover});
    EXPECT_EQ(namesIn(dir.path()), QStringList {"layout.json"});
    EXPECT_EQ(fileBytes(path), former);

    // The next save goes through as ever.
    ASSERT_TRUE(AtomicFile::write(path, next).has_value());
    EXPECT_EQ(fileBytes(path), next);
}

// Only a name the writer itself makes is taken for its leftover: a user's backups and secrets beside
// the layout, and names of the shapes earlier writes gave (which a user's file can have as well), stay.
TEST(AtomicFile, OnlyWhatTheWriterLeavesIsTakenForALeftover)
{
    QTemporaryDir dir;
    const QStringList removed = {".layout.json.pelvane-new-k3j9zz", ".layout.json.pelvane-new-000000",
        ".pelvane.conf.pelvane-new-a1b2c3", ".gone.json.pelvane-new-zz9zz0"};
    const QStringList kept = {
        "layout.json", // the file itself
        "pelvane.conf",
        // A user's files
        ".layout.json.bak", ".layout.json.backup", ".layout.json.orig", ".pelvane.conf.old", ".my.secret",
        ".icon.png.orig12",
        // Earlier writes' shapes: a dot and one to six letters or digits
        ".layout.json.k3j9", ".layout.json.00k3j9", ".gone.json.zz9zz0",
        // Near the writer's mark
        "layout.json.pelvane-new-k3j9zz", // not hidden
        ".layout.json.pelvane-new-K3J9ZZ", // not the writer's letters
        ".layout.json.pelvane-new-k3j9z", // too short
        ".layout.json.pelvane-new-k3j9zz0", // too long
        ".layout.json.pelvane-new-k3j9zz.bak", // a user's copy of one
        "..pelvane-new-k3j9zz", // no file's name
    };
    for (const QStringList& names : {removed, kept})
        for (const QString& name : names)
            writeTestFile(dir.filePath(name), "x");
    // What is no regular file is left, and a link is not followed.
    ASSERT_TRUE(makeTestPipe(dir.filePath(".pipe.pelvane-new-abc123")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(".folder.pelvane-new-abc123"));
    ASSERT_TRUE(QFile::link(dir.filePath("layout.json"), dir.filePath(".link.pelvane-new-abc123")));

    QStringList expected;
    for (const QString& name : removed)
        expected << dir.filePath(name);
    // Of one file only: the others stay.
    QStringList ofLayout = AtomicFile::removeLeftovers(dir.path(), QStringLiteral("layout.json"));
    ofLayout.sort();
    EXPECT_EQ(ofLayout,
        QStringList({dir.filePath(".layout.json.pelvane-new-000000"),
            dir.filePath(".layout.json.pelvane-new-k3j9zz")}));
    expected.removeAll(dir.filePath(".layout.json.pelvane-new-000000"));
    expected.removeAll(dir.filePath(".layout.json.pelvane-new-k3j9zz"));
    QStringList all = AtomicFile::removeLeftovers(dir.path());
    all.sort();
    expected.sort();
    EXPECT_EQ(all, expected);

    QStringList left = kept;
    left << ".pipe.pelvane-new-abc123"
         << ".link.pelvane-new-abc123";
    left.sort();
    EXPECT_EQ(namesIn(dir.path()), left);
    EXPECT_EQ(fileType(dir.filePath(".pipe.pelvane-new-abc123")), S_IFIFO);
    EXPECT_TRUE(QFileInfo(dir.filePath(".folder.pelvane-new-abc123")).isDir());
    EXPECT_EQ(fileBytes(dir.filePath("layout.json")), "x");
}

} // namespace
} // namespace pelvane::testing
