/*
 * Runs real shell scripts through a ShortcutsCatalog and checks which arguments reach them, which
 * names run nothing, how runs overlap and when signals fire. A script reports by leaving a file in
 * a temporary folder, and the tests wait for that file. The catalogue's record of what is running
 * clears separately, so a test waits for that too before it starts the same name again. The
 * listing test needs no processes and uses a fake tool.
 */
#include "widgets/actions/ShortcutsCatalog.h"

#include "platform/linux/ShortcutsFolder.h"
#include "support/FakeShortcutsTool.h"
#include "support/Patience.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelvane;

namespace {

// A folder of shortcuts that write the arguments they were given, NUL-separated, to
// "<name>.args" beside the folder. "hold" first waits for a file "release" there.
class ShortcutRuns : public ::testing::Test {
protected:
    // Declaration order matters: the folder path is built from dir, and the tool from the folder
    // path.
    QTemporaryDir dir;
    QString folder = dir.filePath("shortcuts");
    ShortcutsFolder tool {folder};

    ShortcutRuns()
    {
        QDir().mkpath(folder);
        script("echo");
        script("other");
        script("hold", "while [ ! -e \"$out/release\" ]; do sleep 0.02; done\n");
    }

    // The text in "before" goes after the line that sets $out, so it can use that variable, as the
    // waiting loop of "hold" does.
    void script(const QString& name, const QByteArray& before = {})
    {
        const QString path = folder + '/' + name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The arguments go to a .tmp file that is renamed at the end, so a reader that sees
        // "<name>.args" finds it complete. With no arguments the file is still made, but empty.
        file.write("#!/bin/sh\nout='" + QFile::encodeName(dir.path()) + "'\n" + before
            + "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$out/" + name.toUtf8() + ".tmp\"\n"
            + "mv \"$out/" + name.toUtf8() + ".tmp\" \"$out/" + name.toUtf8() + ".args\"\n");
        // Closed before any run: the text must be flushed, and Linux refuses to execute a file
        // that is open for writing.
        file.close();
        ASSERT_TRUE(QFile::setPermissions(
            path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }

    // The arguments the shortcut was run with, once it has written them.
    std::optional<QStringList> arguments(const QString& name)
    {
        const QString path = dir.filePath(name + ".args");
        if (!QTest::qWaitFor([&] { return QFile::exists(path); }, patienceMs))
            return std::nullopt;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        QStringList list;
        for (const QByteArray& part : file.readAll().split('\0'))
            list << QString::fromUtf8(part);
        // Each argument ends in NUL, so the split leaves one empty part at the end: "a\0b\0" gives
        // "a", "b", "". An empty file gives a single empty part, and so an empty list.
        list.removeLast();
        return list;
    }

    void release() { QFile(dir.filePath("release")).open(QIODevice::WriteOnly); }
    bool waitUntilIdle(const ShortcutsCatalog& catalog)
    {
        return QTest::qWaitFor([&] { return catalog.running().isEmpty(); }, patienceMs);
    }
};

} // namespace

TEST_F(ShortcutRuns, AClickPassesNothingAndADroppedFileItsPathAlone)
{
    ShortcutsCatalog catalog(tool);
    catalog.run("echo");
    EXPECT_TRUE(catalog.isRunning("echo"));
    EXPECT_EQ(arguments("echo"), QStringList());
    ASSERT_TRUE(waitUntilIdle(catalog));

    // Without this the next wait would be met at once by the first run's file.
    QFile::remove(dir.filePath("echo.args"));
    // Spaces, quotes and a command substitution: a shell that expanded this path would create the
    // file "ran".
    const QString path = dir.filePath("a folder/it's \"quoted\" $(touch " + dir.filePath("ran") + ") é.txt");
    catalog.run("echo", {QUrl::fromLocalFile(path)});
    EXPECT_EQ(arguments("echo"), QStringList {path});
    ASSERT_TRUE(waitUntilIdle(catalog));
    EXPECT_FALSE(QFile::exists(dir.filePath("ran")));

    // A relative file is handed over by its absolute path, never as an option.
    QFile::remove(dir.filePath("echo.args"));
    catalog.run("echo", {QUrl::fromLocalFile("-rf")});
    EXPECT_EQ(arguments("echo"), QStringList {QDir::current().absoluteFilePath("-rf")});
    ASSERT_TRUE(waitUntilIdle(catalog));
}

TEST_F(ShortcutRuns, NamesThatLeaveTheFolderRunNothing)
{
    script("../escaped");
    ShortcutsCatalog catalog(tool);
    // "missing" is a plain name with no file behind it; like the others, it must not stay listed
    // as running.
    for (const QString name : {"../escaped", "a/b", "", ".", "..", "missing"}) {
        SCOPED_TRACE(name.toStdString());
        catalog.run(name);
        EXPECT_TRUE(waitUntilIdle(catalog));
    }
    catalog.run("echo");
    ASSERT_TRUE(arguments("echo").has_value());
    EXPECT_FALSE(QFile::exists(dir.filePath("escaped.args")));
}

TEST_F(ShortcutRuns, OneRunPerNameAtATimeAndRunsOutliveTheCatalogue)
{
    auto catalog = std::make_unique<ShortcutsCatalog>(tool);
    QSignalSpy changes(catalog.get(), &ShortcutsCatalog::runningChanged);
    catalog->run("hold", {QUrl::fromLocalFile("/first")});
    catalog->run("hold", {QUrl::fromLocalFile("/second")});
    catalog->run("other");
    EXPECT_EQ(catalog->running(), (QSet<QString> {"hold", "other"}));
    EXPECT_EQ(arguments("other"), QStringList());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !catalog->isRunning("other"); }, patienceMs));
    EXPECT_TRUE(catalog->isRunning("hold"));
    // "hold" starts, "other" starts, "other" ends. The second request for "hold" adds no signal.
    EXPECT_EQ(changes.size(), 3);

    release();
    EXPECT_EQ(arguments("hold"), QStringList {"/first"});
    ASSERT_TRUE(waitUntilIdle(*catalog));

    // A shortcut still running when its catalogue goes (as when the program quits) runs to its end.
    QFile::remove(dir.filePath("release"));
    QFile::remove(dir.filePath("hold.args"));
    catalog->run("hold");
    // The script is still waiting here, so its arguments can be written only after the catalogue
    // is gone.
    catalog.reset();
    release();
    EXPECT_EQ(arguments("hold"), QStringList());
}

TEST(ShortcutsCatalog, ListingNotifiesOnlyAChange)
{
    FakeShortcutsTool tool;
    ShortcutsCatalog catalog(tool);
    QSignalSpy changes(&catalog, &ShortcutsCatalog::namesChanged);
    catalog.reload();
    EXPECT_EQ(changes.size(), 0);
    tool.names = {"Backup 2", "Backup 10"};
    catalog.reload();
    catalog.reload();
    // The tool's order is kept; sorting as plain text would put "Backup 10" first.
    EXPECT_EQ(catalog.names(), tool.names);
    EXPECT_EQ(changes.size(), 1);
    tool.names.clear();
    catalog.reload();
    EXPECT_TRUE(catalog.names().isEmpty());
    EXPECT_EQ(changes.size(), 2);
}
