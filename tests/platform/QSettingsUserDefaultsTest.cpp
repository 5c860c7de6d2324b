/*
 * Checks how stored settings are read as flags and how a settings store backed by a file keeps its
 * values. The flag test runs on an in-memory fake, the others on real files in temporary folders
 * of their own. Persistence is proved by letting one store go and opening another on the same
 * path, so what the second returns must have come from the file. The remaining tests put something
 * unreadable in the file's place, spoil the temporary folder, or switch quickly between two files.
 * One of them changes TMPDIR for the whole process and puts it back as it ends.
 */
#include "platform/linux/QSettingsUserDefaults.h"

#include "support/CapturingLog.h"
#include "support/FakeUserDefaults.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelvane;

TEST(UserDefaults, FlagsReadLikeTheSystemsDefaults)
{
    // Numbers count as true when they are not zero, so 0.5 is true although it would truncate to
    // 0. Text is true for a few words and in any case of letters, as "TRUE" shows; other text is
    // false, not an error. A list is false even when its one element would be true by itself.
    const struct {
        const char* name;
        std::optional<QVariant> stored;
        bool flag;
    } cases[] = {
        {"absent", std::nullopt, false},
        {"true", true, true},
        {"false", false, false},
        {"one", 1, true},
        {"zero", 0, false},
        {"fraction", 0.5, true},
        {"text true", QStringLiteral("TRUE"), true},
        {"text yes", QStringLiteral("yes"), true},
        {"text 1", QStringLiteral("1"), true},
        {"text false", QStringLiteral("false"), false},
        {"text 0", QStringLiteral("0"), false},
        {"other text", QStringLiteral("welcome"), false},
        {"list", QStringList {QStringLiteral("true")}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeUserDefaults defaults;
        // For "absent" the key is left out of the map altogether, which tests a missing value and
        // not an invalid one stored under the key.
        if (c.stored)
            defaults.values.insert(QStringLiteral("key"), *c.stored);
        EXPECT_EQ(defaults.boolValue(QStringLiteral("key")), c.flag);
    }
}

TEST(QSettingsUserDefaults, ValuesOutliveTheProgramThatWroteThem)
{
    QTemporaryDir dir;
    // The folders config/pelvane do not exist in the fresh temporary folder, so the first write
    // has to create them too.
    const QString path = dir.filePath(QStringLiteral("config/pelvane/pelvane.conf"));
    {
        // The inner block ends this store before the second one opens, so nothing can be passed on
        // in memory.
        QSettingsUserDefaults defaults(path);
        EXPECT_EQ(defaults.value(QStringLiteral("hasSeenWelcome")), std::nullopt);
        defaults.setValue(QStringLiteral("hasSeenWelcome"), true);
        defaults.setValue(QStringLiteral("AppleLanguages"), QStringList {QStringLiteral("de")});
        defaults.setValue(QStringLiteral("nativeDockBeforeReplace"), QByteArray("{\"autoHide\":false}"));
        // Set and then removed: the key must be missing from the file as well, or the second store
        // would bring it back.
        defaults.setValue(QStringLiteral("gone"), 1);
        defaults.removeValue(QStringLiteral("gone"));
        // Written through at once, not when the program ends.
        EXPECT_TRUE(QFileInfo::exists(path));
    }
    QSettingsUserDefaults defaults(path);
    EXPECT_TRUE(defaults.boolValue(QStringLiteral("hasSeenWelcome")));
    // Compared through toStringList, because a list of one element and plain text look the same in
    // the file; QVariant turns either into the list {"de"}.
    EXPECT_EQ(
        defaults.value(QStringLiteral("AppleLanguages"))->toStringList(), QStringList {QStringLiteral("de")});
    EXPECT_EQ(
        defaults.value(QStringLiteral("nativeDockBeforeReplace"))->toByteArray(), "{\"autoHide\":false}");
    EXPECT_EQ(defaults.value(QStringLiteral("gone")), std::nullopt);
}

// A settings file that cannot be read (a named pipe in its place, or a file far too large for one) is
// said once, and never written over: what it holds would be lost. The values live in memory.
TEST(QSettingsUserDefaults, AFileThatCannotBeReadIsNeverWrittenOver)
{
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "a named pipe" : "a file too large");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pelvane.conf"));
        if (pipe) {
            ASSERT_TRUE(pelvane::testing::makeTestPipe(path));
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // One byte past the limit, here 16777217 bytes. Resizing sets the length without
            // writing that much content.
            ASSERT_TRUE(file.resize(QSettingsUserDefaults::maximumFileSize + 1));
        }
        // Made before the store, so that a complaint logged as early as its construction is
        // caught.
        const pelvane::CapturingLog log;
        QSettingsUserDefaults defaults(path);
        // Two changes follow each other, yet the log below expects a single line about saving: the
        // second failure is not reported again.
        defaults.setValue(QStringLiteral("hasSeenWelcome"), true);
        defaults.setValue(QStringLiteral("AppleLanguages"), QStringList {QStringLiteral("de")});

        EXPECT_TRUE(defaults.boolValue(QStringLiteral("hasSeenWelcome")));
        // Saving through a new file renamed over the old one would leave a regular file where the
        // pipe was; the type shows that this did not happen.
        EXPECT_EQ(pelvane::testing::fileType(path), pipe ? S_IFIFO : S_IFREG);
        EXPECT_EQ(QFileInfo(path).size(), pipe ? 0 : QSettingsUserDefaults::maximumFileSize + 1);
        // No lock file or half-written temporary file may stay beside the settings. QDir::System
        // is needed for the pipe to be listed at all.
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList {"pelvane.conf"});
        const QString reason = pipe ? QStringLiteral("it is a named pipe, not a regular file")
                                    : QStringLiteral("it is larger than 16777216 bytes");
        const QString unreadable = QStringLiteral("The file \"%1\" could not be read: %2").arg(path, reason);
        EXPECT_EQ(log.lines(),
            QStringList({QStringLiteral("pelvane: could not read the settings file: ") + unreadable,
                QStringLiteral("pelvane: could not save the settings file: ") + unreadable}));
    }
}

// The file is parsed from the bytes read, never from a copy in the temporary folder: with that folder
// missing or no folder at all, every setting is read, and a change keeps every other one.
TEST(QSettingsUserDefaults, EverySettingSurvivesATemporaryFolderThatCannotBeWritten)
{
    // Created while TMPDIR still has its former value, since QTemporaryDir makes its folder below
    // the temporary one.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pelvane.conf"));
    {
        QSettingsUserDefaults defaults(path);
        defaults.setValue(QStringLiteral("AppleLanguages"), QStringList {QStringLiteral("de")});
        defaults.setValue(QStringLiteral("nativeDockBeforeReplace"), QByteArray("{\"autoHide\":false}"));
    }
    const QByteArray formerTemporary = qgetenv("TMPDIR");
    // Runs however the test is left, because later tests in this process need a usable temporary
    // folder. A null array means the variable was not set, which differs from set but empty, so
    // the two are restored differently.
    const auto restore = qScopeGuard([&] {
        if (formerTemporary.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", formerTemporary);
    });
    // A regular file where a folder is expected: creating anything below it fails, even for a user
    // whom permissions would not stop.
    pelvane::testing::writeTestFile(dir.filePath(QStringLiteral("a-file")), "x");
    for (const QString& temporary :
        {dir.filePath(QStringLiteral("missing")), dir.filePath(QStringLiteral("a-file"))}) {
        SCOPED_TRACE(temporary.toStdString());
        qputenv("TMPDIR", QFile::encodeName(temporary));
        {
            QSettingsUserDefaults defaults(path);
            EXPECT_EQ(defaults.value(QStringLiteral("AppleLanguages"))->toStringList(),
                QStringList {QStringLiteral("de")});
            // The change makes the store write the file again; the two settings it did not touch
            // must still be there afterwards. The second round starts from the file the first one
            // left.
            defaults.setValue(QStringLiteral("hasSeenWelcome"), true);
        }
        const QSettingsUserDefaults defaults(path);
        EXPECT_TRUE(defaults.boolValue(QStringLiteral("hasSeenWelcome")));
        EXPECT_EQ(defaults.value(QStringLiteral("AppleLanguages"))->toStringList(),
            QStringList {QStringLiteral("de")});
        EXPECT_EQ(
            defaults.value(QStringLiteral("nativeDockBeforeReplace"))->toByteArray(), "{\"autoHide\":false}");
    }
}

// Each reader in one program reads its own file, also files of one size read in the same instant: the
// parse of one is never taken for the other's.
TEST(QSettingsUserDefaults, FilesOfOneSizeReadOneAfterTheOtherEachGiveTheirOwnValues)
{
    QTemporaryDir dir;
    const struct {
        QString path;
        const char* language;
    } files[] = {{dir.filePath(QStringLiteral("first.conf")), "de"},
        {dir.filePath(QStringLiteral("second.conf")), "fr"}};
    // "de" and "fr" are equally long, so both files have 27 bytes and their size cannot tell them
    // apart.
    for (const auto& file : files)
        pelvane::testing::writeTestFile(file.path, QByteArray("[General]\nAppleLanguages=") + file.language);
    // One round in two went wrong when the parse of the one was taken for the other.
    for (int round = 0; round < 100; ++round) {
        for (const auto& file : files) {
            // A new store for each read, so the value is taken from the file again and not from an
            // object that already holds it.
            const QSettingsUserDefaults defaults(file.path);
            // Read from a bare line, the value is plain text, hence the comparison with a string
            // and not with a list.
            ASSERT_EQ(defaults.value(QStringLiteral("AppleLanguages")),
                QVariant(QString::fromLatin1(file.language)))
                << file.path.toStdString() << " in round " << round;
        }
    }
}
