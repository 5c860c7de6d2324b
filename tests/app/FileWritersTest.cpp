/*
 * Drives the program's file writers into a simulated full disk and checks what is left behind and
 * what is logged. The table's cases go through one sequence: place a former file, set a static
 * fault in AtomicFile, write, clear the fault, compare the bytes and the folder listing, then
 * write again. The later tests count log lines: one feeds results straight into SaveFailureLog,
 * the other sends changes to a settings store whose folder cannot be created.
 */
#include "core/files/AtomicFile.h"
#include "core/layout/LayoutStore.h"
#include "platform/Foreground.h"
#include "platform/ForegroundDialogs.h"
#include "platform/SaveFailureLog.h"
#include "platform/linux/PlistPreferencesDomain.h"
#include "platform/linux/QSettingsUserDefaults.h"
#include "platform/linux/XdgAutostartLoginItem.h"
#include "support/CapturingLog.h"
#include "support/FakeActivationPolicy.h"
#include "support/FakeDialogs.h"
#include "support/TestFiles.h"
#include "widgets/ai/ClaudeStatusLine.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace pelvane::testing {
namespace {

// Hidden entries are asked for because QDir leaves dot files out by default, and a leftover could
// be one. Sorting by name lets two listings be compared with ==.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Every kind of file the program writes, on a disk with no room left: the former file stays as it
// was, nothing is left beside it, and once there is room again the same write goes through.
TEST(FileWriters, EveryKindOfFileKeepsItsFormerContentWhenTheDiskIsFullAndIsWrittenOnceThereIsRoom)
{
    QTemporaryDir dir;
    FakeDialogs dialogs;
    FakeActivationPolicy policy;
    Foreground foreground {policy};
    ForegroundDialogs foregroundDialogs {dialogs, foreground};
    const QString home = dir.filePath("home");
    const QString data = dir.filePath("data/pelvane");
    ClaudeStatusLine statusLine(foregroundDialogs, {home, data, PELVANE_EXECUTABLE});

    const struct {
        const char* kind;
        QString path;
        QByteArray former;
        std::function<bool()> write;
    } cases[] = {
        {"layout and setup file", data + "/layout.json", "{}",
            [&] {
                DockLayout layout;
                layout.settings.iconSize = 50;
                return LayoutStore(QUrl::fromLocalFile(data + "/layout.json")).save(layout).has_value();
            }},
        {"the AI tool's settings, its backup and the status-line script", home + "/.claude/settings.json",
            R"({"statusLine":{"type":"command","command":"mine"}})",
            [&] { return statusLine.connect().has_value(); }},
        {"the plan limits", data + "/claude-limits.json", R"({"five_hour":{}})",
            [&] {
                // Made inside the lambda because reading uses it up: the retry needs the input
                // from its start again.
                QBuffer input;
                input.setData(R"({"rate_limits":{"seven_day":{}}})");
                input.open(QIODevice::ReadOnly);
                return ClaudeStatusLine::storeLimits(input, data + "/claude-limits.json") == 0;
            }},
        {"the autostart entry", dir.filePath("autostart/pelvane.desktop"), "[Desktop Entry]\nHidden=true\n",
            [&] {
                return XdgAutostartLoginItem(dir.filePath("autostart"), "/usr/bin/pelvane")
                    .registerItem()
                    .has_value();
            }},
        {"the system Dock's preferences", dir.filePath("prefs/com.apple.dock.plist"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict/></plist>\n",
            [&] {
                PlistPreferencesDomain dock("com.apple.dock", dir.filePath("prefs"));
                dock.setValue("autohide", PlistValue::boolean(true));
                return dock.synchronize().has_value();
            }},
        {"the settings file", dir.filePath("config/pelvane/pelvane.conf"),
            "[General]\nAppleLanguages=de\nhasSeenWelcome=false\n",
            [&] {
                const QString path = dir.filePath("config/pelvane/pelvane.conf");
                QSettingsUserDefaults(path).setValue("hasSeenWelcome", true);
                // The outcome is judged by reading the file back. The temporary store is already
                // destroyed by then, and comparing the whole text also shows that AppleLanguages
                // survived.
                return fileBytes(path) == "[General]\nAppleLanguages=de\nhasSeenWelcome=true\n";
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        writeTestFile(c.path, c.former);
        // Read from the disk rather than assumed: the layout and the plan limits share a folder,
        // so in the third case layout.json is listed too.
        const QStringList before = filesIn(QFileInfo(c.path).absolutePath());
        // The fault is asked for a step and answers with an errno value; 0 lets the step pass, so
        // only the writing fails.
        AtomicFile::setFault(
            [](AtomicFile::Step step) { return step == AtomicFile::Step::write ? ENOSPC : 0; });
        const bool written = c.write();
        // Cleared before the checks, since the fault is static and would also hit the retry below
        // and the tests that follow.
        AtomicFile::setFault({});
        EXPECT_FALSE(written);
        EXPECT_EQ(fileBytes(c.path), c.former);
        EXPECT_EQ(filesIn(QFileInfo(c.path).absolutePath()), before) << "nothing left beside it";

        ASSERT_TRUE(c.write());
        EXPECT_NE(fileBytes(c.path), c.former);
    }
}

TEST(FileWriters, AFailureRepeatedAtEveryTryIsSaidOnceUntilASaveSucceeds)
{
    CapturingLog log;
    SaveFailureLog failures(QStringLiteral("layout"));
    const std::expected<void, Error> full
        = std::unexpected(Error {QStringLiteral("No space left on device")});
    const std::expected<void, Error> denied = std::unexpected(Error {QStringLiteral("Permission denied")});
    // Seven results, three lines: the three full ones give one, the two denied ones differ in text
    // and give a second, the success gives none but makes the last full one news again.
    for (const auto& result : {full, full, full, denied, denied, std::expected<void, Error>(), full})
        failures.note(result);
    EXPECT_EQ(log.lines(),
        QStringList({"pelvane: could not save layout: No space left on device",
            "pelvane: could not save layout: Permission denied",
            "pelvane: could not save layout: No space left on device"}));
}

// A settings file that cannot be written is said once, however many values follow.
TEST(FileWriters, ASettingsFileThatCannotBeWrittenIsSaidOnce)
{
    QTemporaryDir dir;
    // A plain file in the folder's place makes creating the folder fail for any user, root
    // included, which file permissions would not.
    writeTestFile(dir.filePath("blocked"), "a file where the folder should be");
    CapturingLog log;
    {
        // The store is destroyed before the log is read, so a save made on its way out would be
        // counted too.
        QSettingsUserDefaults defaults(dir.filePath("blocked/pelvane/pelvane.conf"));
        defaults.setValue("hasSeenWelcome", true);
        defaults.setValue("windowGuardLimits", "x");
        defaults.removeValue("windowGuardLimits");
    }
    EXPECT_EQ(log.lines(),
        QStringList {"pelvane: could not save the settings file: The folder \""
            + dir.filePath("blocked/pelvane") + "\" could not be created."});
}

} // namespace
} // namespace pelvane::testing
