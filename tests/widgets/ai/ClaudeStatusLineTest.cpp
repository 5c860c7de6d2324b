/*
 * Checks how Claude Code's status line is connected to this program and given back, using real
 * files in a temporary folder. Connecting puts a hook command into the settings, writes the script
 * it runs, and keeps a backup and any former command; disconnecting restores the settings and
 * removes the script, the former command and the stored limits. Objects made over the same folders
 * see each other's work through the files, so a test can connect with one and check with another.
 * Alerts take their answers from a queue, which has to be filled before the call that asks. The
 * script itself is also run under a real shell, with status input on its standard input.
 */
#include "widgets/ai/ClaudeStatusLine.h"

#include "platform/Foreground.h"
#include "platform/ForegroundDialogs.h"
#include "support/FakeActivationPolicy.h"
#include "support/FakeDialogs.h"
#include "support/QtPrinters.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace pelvane;

namespace {

// Claude Code's settings as it writes them: two-space JSON, with an integer past double precision.
const QByteArray settingsWithCommand = R"({
  "env": {
    "MAX_THINKING_TOKENS": 9007199254740993
  },
  "statusLine": {
    "type": "command",
    "command": "cat >/dev/null; echo former-output"
  },
  "hooks": {
    "Stop": [
      {
        "hooks": [
          {
            "type": "command",
            "command": "notify-send done"
          }
        ]
      }
    ]
  }
})";

// The number is 2^53 + 1, which a double would turn into 9007199254740992, so comparing bytes
// catches a rewrite that goes through doubles. Unlike the settings above, these end in a newline,
// which has to survive too.
const QByteArray settingsWithoutStatusLine = R"({
  "env": {
    "MAX_THINKING_TOKENS": 9007199254740993
  },
  "model": "opus"
}
)";

// Carries a model beside the limits, so that a test can tell whether the limits alone were stored.
const QByteArray statusInput
    = R"({"model":{"id":"claude-opus-4-1"},"rate_limits":{"five_hour":{"used_percentage":42,"resets_at":1765000000},"seven_day":{"used_percentage":10,"resets_at":1765500000}}})";

// Returns the permission bits without the file type. A link is followed, so the result is its
// target's mode. If the file is missing, the check fails and the zeroed struct gives 0.
mode_t modeOf(const QString& path)
{
    struct stat info { };
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

} // namespace

// A home folder and a data folder in a temporary folder, this build's program as the helper, and
// alerts answered from a script.
class ClaudeStatusLineTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The order matters here: the foreground is built on the policy, and the dialogs' wrapper on
    // both the fake dialogs and the foreground.
    FakeDialogs dialogs;
    FakeActivationPolicy policy;
    Foreground foreground {policy};
    ForegroundDialogs foregroundDialogs {dialogs, foreground};
    // The foreground's depth, noted each time an alert is open.
    QList<qint64> depthsWhileOpen;

    ClaudeStatusLineTest()
    {
        dialogs.whileOpen = [this] { depthsWhileOpen << foreground.depth(); };
    }

    QString home() const { return dir.filePath("home"); }
    // Makes a new object each time, over the same home and, unless another is given, the same data
    // folder. The cast is needed because this method is const while the constructor takes the
    // dialogs by plain reference.
    ClaudeStatusLine statusLine(const QString& dataFolder = {}) const
    {
        return ClaudeStatusLine(const_cast<ForegroundDialogs&>(foregroundDialogs),
            {home(), dataFolder.isEmpty() ? dir.filePath("data/pelvane") : dataFolder, PELVANE_EXECUTABLE});
    }
    // Creates the parent folders as needed. The mode is set after writing, so the umask has no say
    // in it. A failed ASSERT here leaves this helper but not the calling test.
    void write(const QString& path, const QByteArray& bytes, mode_t mode = 0644)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        ::chmod(QFile::encodeName(path).constData(), mode);
    }
    // A missing file reads as a marker text, so that it can't be mistaken for an empty one.
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    // The numbers are positions in the alert's buttons: 0 is Connect and 1 is Cancel.
    void answer(bool connect) { dialogs.alertAnswers << AlertAnswer {connect ? 0 : 1, {}}; }
};

TEST_F(ClaudeStatusLineTest, ConnectThenDisconnectGivesBackTheUsersBytes)
{
    const struct {
        const char* name;
        QByteArray settings;
        std::optional<QByteArray> former;
    } cases[] = {
        {"former command", settingsWithCommand, "cat >/dev/null; echo former-output"},
        {"no status line", settingsWithoutStatusLine, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ClaudeStatusLine line = statusLine();
        // A mode of 0640 differs from the 0600 and 0755 used for the other files, so the later
        // check shows that the user's own mode was kept.
        write(line.settingsPath(), c.settings, 0640);
        answer(true);
        ClaudeStatusLine connecting = statusLine();
        ASSERT_TRUE(connecting.confirmAndConnect());
        EXPECT_TRUE(line.isConnected());

        EXPECT_EQ(*line.hook(), "sh \"" + line.scriptPath() + "\"");
        EXPECT_EQ(read(line.scriptPath()), *line.script());
        EXPECT_EQ(modeOf(line.scriptPath()), 0755u);
        EXPECT_EQ(read(line.backupPath()), c.settings);
        // The backup is private to the user even though the settings it copies can be read by the
        // group.
        EXPECT_EQ(modeOf(line.backupPath()), 0600u);
        EXPECT_EQ(modeOf(line.settingsPath()), 0640u);
        // Inside JSON the quotes around the script's path are escaped, so the hook is searched for
        // in that form.
        EXPECT_TRUE(read(line.settingsPath()).contains(line.hook()->toUtf8().replace("\"", "\\\"")));
        if (c.former) {
            EXPECT_EQ(read(line.previousPath()), *c.former);
            EXPECT_EQ(modeOf(line.previousPath()), 0600u);
        } else {
            // With no former command there is nothing to remember, and the file's absence says so.
            EXPECT_FALSE(QFile::exists(line.previousPath()));
        }

        // A second connect rewrites the script only.
        write(line.backupPath(), "older", 0600);
        ASSERT_TRUE(connecting.connect());
        EXPECT_EQ(read(line.backupPath()), "older");

        // No script has run here, so the limits are put in place by hand to give disconnect()
        // something to remove.
        write(line.limitsPath(), "{}");
        ASSERT_TRUE(connecting.disconnect());
        // The backup holds "older" by now, so the user's bytes can't have come from there:
        // disconnecting undoes the change in the settings themselves.
        EXPECT_EQ(read(line.settingsPath()), c.settings);
        EXPECT_FALSE(line.isConnected());
        for (const QString& path : {line.previousPath(), line.scriptPath(), line.limitsPath()})
            EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
        QDir(home()).removeRecursively();
    }
    // One alert for each of the two cases, both opened at depth 1. The depth is back at 0 once
    // they are closed.
    EXPECT_EQ(depthsWhileOpen, QList<qint64>({1, 1}));
    EXPECT_EQ(foreground.depth(), 0);
}

TEST_F(ClaudeStatusLineTest, TheConfirmationAsksAndCancelWritesNothing)
{
    ClaudeStatusLine line = statusLine();
    answer(false);
    EXPECT_FALSE(line.confirmAndConnect());
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(dialogs.alerts[0].message, "Show Claude’s exact plan limits?");
    EXPECT_EQ(dialogs.alerts[0].buttons, QStringList({"Connect", "Cancel"}));
    // Neither folder may even be created before the user agrees.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("data")));
    EXPECT_FALSE(QFileInfo::exists(home()));
}

TEST_F(ClaudeStatusLineTest, WithoutSettingsConnectMakesAPrivateFileAndNoBackup)
{
    ClaudeStatusLine line = statusLine();
    ASSERT_TRUE(line.connect());
    EXPECT_TRUE(line.isConnected());
    // A file that connecting creates itself gets 0600, since there is no user's mode to keep.
    EXPECT_EQ(modeOf(line.settingsPath()), 0600u);
    EXPECT_FALSE(QFile::exists(line.backupPath()));
    EXPECT_FALSE(QFile::exists(line.previousPath()));
}

TEST_F(ClaudeStatusLineTest, ALinkIsFollowedOnlyToAFileOfTheUser)
{
    ClaudeStatusLine line = statusLine();
    const QString target = dir.filePath("dotfiles/claude-settings.json");
    // The settings are kept elsewhere and linked to, as in a dotfiles folder. Connecting has to
    // change the target and leave the link a link.
    write(target, settingsWithoutStatusLine, 0640);
    QDir().mkpath(QFileInfo(line.settingsPath()).absolutePath());
    ASSERT_TRUE(QFile::link(target, line.settingsPath()));
    ASSERT_TRUE(line.connect());
    EXPECT_TRUE(QFileInfo(line.settingsPath()).isSymLink());
    EXPECT_TRUE(line.isConnected());
    EXPECT_EQ(modeOf(target), 0640u);

    const struct {
        const char* name;
        QString points;
    } refused[] = {
        {"dangling", dir.filePath("nowhere.json")},
        {"folder", dir.filePath("dotfiles")},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        // Removes what the earlier connect or case left behind, so that the checks for missing
        // files speak about this attempt alone.
        QDir(dir.filePath("data")).removeRecursively();
        QFile::remove(line.settingsPath());
        QFile::remove(line.backupPath());
        ASSERT_TRUE(QFile::link(c.points, line.settingsPath()));
        answer(true);
        EXPECT_FALSE(line.confirmAndConnect());
        EXPECT_EQ(dialogs.alerts.last().message, "Couldn’t change Claude Code’s settings");
        EXPECT_FALSE(QFile::exists(line.scriptPath()));
        EXPECT_FALSE(QFile::exists(line.backupPath()));
        // For the folder case, this would show a file that was written into the folder the link
        // points to.
        EXPECT_FALSE(QFile::exists(c.points + "/settings.json"));
        EXPECT_TRUE(QFileInfo(line.settingsPath()).isSymLink());
    }
    // Writing through the dangling link would have created its target.
    EXPECT_FALSE(QFile::exists(dir.filePath("nowhere.json")));
}

TEST_F(ClaudeStatusLineTest, AReadOnlyFolderKeepsTheSettingsAndAlerts)
{
    // Root may write to the folder whatever its mode, so the failure this test needs would not
    // happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    ClaudeStatusLine line = statusLine();
    write(line.settingsPath(), settingsWithCommand);
    const QByteArray folder = QFile::encodeName(QFileInfo(line.settingsPath()).absolutePath());
    ::chmod(folder.constData(), 0555);
    // The folder allows no new files while it is 0555, though the settings in it can still be
    // read. Its mode is restored right after the attempt, so that the temporary folder can be
    // removed.
    answer(true);
    EXPECT_FALSE(line.confirmAndConnect());
    ::chmod(folder.constData(), 0755);
    EXPECT_EQ(read(line.settingsPath()), settingsWithCommand);
    // The first alert is the confirmation, the second reports the failure.
    ASSERT_EQ(dialogs.alerts.size(), 2);
    EXPECT_EQ(dialogs.alerts[1].message, "Couldn’t change Claude Code’s settings");
    EXPECT_FALSE(dialogs.alerts[1].informativeText.isEmpty());
}

TEST_F(ClaudeStatusLineTest, AnUnreadableFormerCommandIsNotDropped)
{
    ClaudeStatusLine line = statusLine();
    write(line.settingsPath(), settingsWithCommand);
    ASSERT_TRUE(line.connect());
    const QByteArray connected = read(line.settingsPath());
    QFile::remove(line.previousPath());
    QDir().mkpath(line.previousPath()); // there, but no file to read
    // Going on would lose the user's command for good, so disconnect() fails and leaves both the
    // settings and the script as they were, still working together.
    EXPECT_FALSE(line.disconnect());
    EXPECT_EQ(read(line.settingsPath()), connected);
    EXPECT_TRUE(QFile::exists(line.scriptPath()));
}

TEST_F(ClaudeStatusLineTest, UnusualSettingsShowTheFixedText)
{
    ClaudeStatusLine line = statusLine();
    // A comment makes this invalid as plain JSON, so the settings are refused and not rewritten
    // without it.
    const QByteArray commented = "{\n  // mine\n  \"model\": \"opus\"\n}\n";
    write(line.settingsPath(), commented);
    answer(true);
    EXPECT_FALSE(line.confirmAndConnect());
    EXPECT_EQ(read(line.settingsPath()), commented);
    ASSERT_EQ(dialogs.alerts.size(), 2);
    EXPECT_EQ(dialogs.alerts[1].informativeText,
        "~/.claude/settings.json isn’t plain JSON or has an unusual status line. Nothing was changed.");
}

TEST_F(ClaudeStatusLineTest, AControlCharacterInThePathIsRefused)
{
    // The line break would end up in the hook command. No hook is made for such a folder, and
    // connect() fails before it creates anything in the home folder.
    ClaudeStatusLine line = statusLine(dir.filePath("data/new\nline"));
    EXPECT_FALSE(line.hook());
    EXPECT_FALSE(line.connect());
    EXPECT_FALSE(QFileInfo::exists(home()));
    EXPECT_FALSE(line.isConnected());
}

TEST_F(ClaudeStatusLineTest, TheScriptRunsUnderTheShellWithAnAwkwardFolder)
{
    // Holds both kinds of quotes, two forms of command substitution and a backslash. Inside double
    // quotes a shell still acts on all but the single quote, so the path has to be escaped in the
    // hook and in the script.
    const QString data = dir.filePath("data/it's \"mine\" $(touch pwned) `touch pwned2` \\ end");
    ClaudeStatusLine line = statusLine(data);
    write(line.settingsPath(), settingsWithCommand);
    ASSERT_TRUE(line.connect());

    const auto run = [&](const QByteArray& input) {
        QProcess shell;
        // A substitution that ran would create its file relative to this folder, which is one of
        // those searched below.
        shell.setWorkingDirectory(dir.path());
        shell.start("/bin/sh", {"-c", *line.hook()});
        shell.write(input);
        // Closes standard input, as the former command's cat reads until its end and would
        // otherwise wait.
        shell.closeWriteChannel();
        EXPECT_TRUE(shell.waitForFinished(30000));
        return shell.readAllStandardOutput();
    };
    // The former command still runs and its output is what the status line shows, so connecting
    // takes nothing away from the user.
    EXPECT_EQ(run(statusInput), "former-output\n");
    const QByteArray limits = read(line.limitsPath());
    EXPECT_TRUE(limits.contains("\"five_hour\"")) << limits.toStdString();
    EXPECT_FALSE(limits.contains("model"));
    EXPECT_EQ(modeOf(line.limitsPath()), 0600u);
    for (const QString& folder : {dir.path(), data, QFileInfo(data).absolutePath()}) {
        EXPECT_FALSE(QFile::exists(folder + "/pwned"));
        EXPECT_FALSE(QFile::exists(folder + "/pwned2"));
    }

    // Input without limits keeps the old file.
    EXPECT_EQ(run(R"({"model":{"id":"x"}})"), "former-output\n");
    EXPECT_EQ(read(line.limitsPath()), limits);
}

TEST(ClaudeStatusLineStore, OnlyAnObjectOfLimitsIsStored)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("claude-limits.json");
    // Status 0 goes with a stored file and 1 with none. The oversized input is valid JSON with an
    // object of limits; its padding alone is as long as the maximum, so the size is the one thing
    // to refuse it for.
    const struct {
        const char* name;
        QByteArray input;
        int status;
    } cases[] = {
        {"limits", statusInput, 0},
        {"no limits", R"({"model":{}})", 1},
        {"limits not an object", R"({"rate_limits":3})", 1},
        {"not JSON", "rate_limits", 1},
        {"trailing words", QByteArray(statusInput) + " x", 1},
        {"too large",
            QByteArray(R"({"rate_limits":{},"pad":")") + QByteArray(ClaudeStatusLine::maxStatusInputSize, 'x')
                + "\"}",
            1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a file stored by an earlier case would make a refused one look stored.
        QFile::remove(path);
        QBuffer input;
        input.setData(c.input);
        input.open(QIODevice::ReadOnly);
        EXPECT_EQ(ClaudeStatusLine::storeLimits(input, path), c.status);
        EXPECT_EQ(QFile::exists(path), c.status == 0);
    }
}

TEST_F(ClaudeStatusLineTest, SettingsComeBackByteForByteOrAreLeftAlone)
{
    // The first five keep some detail that parsing and writing anew could lose. The last two are
    // refused: a lone Latin-1 byte is not valid UTF-8, and with two statusLine members it is
    // unclear which one counts.
    const struct {
        const char* name;
        QByteArray settings;
        bool connects;
    } cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF{\n  \"model\": \"opus\"\n}\n", true},
        {"escaped slashes",
            R"({"statusLine":{"type":"command","command":"\/usr\/bin\/status"},"url":"https:\/\/x"})", true},
        {"CRLF line ends",
            "{\r\n  \"statusLine\": {\r\n    \"type\": \"command\",\r\n    \"command\": \"x\"\r\n  "
            "},\r\n  \"model\": \"opus\"\r\n}\r\n",
            true},
        {"no final newline", R"({"model":"opus"})", true},
        {"an empty object", "{}", true},
        {"a Latin-1 byte", "{\n  \"name\": \"Jos\xE9\"\n}\n", false},
        {"two statusLine members",
            R"({"statusLine":{"type":"command","command":"a"},"statusLine":{"type":"command","command":"b"}})",
            false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClaudeStatusLine line = statusLine();
        write(line.settingsPath(), c.settings, 0600);
        const auto connected = line.connect();
        ASSERT_EQ(connected.has_value(), c.connects);
        if (!c.connects) {
            // A refusal carries a description and comes before any backup is made.
            EXPECT_FALSE(connected.error().description.isEmpty());
            EXPECT_EQ(read(line.settingsPath()), c.settings) << "left untouched";
            EXPECT_FALSE(QFile::exists(line.backupPath()));
            EXPECT_FALSE(line.isConnected());
        } else {
            EXPECT_TRUE(line.isConnected());
            EXPECT_EQ(read(line.backupPath()), c.settings);
            // A byte-order mark stays at the very front while connected, and none is added to
            // settings that had none.
            EXPECT_EQ(
                read(line.settingsPath()).startsWith("\xEF\xBB\xBF"), c.settings.startsWith("\xEF\xBB\xBF"));
            ASSERT_TRUE(line.disconnect());
            EXPECT_EQ(read(line.settingsPath()), c.settings);
        }
        QDir(home()).removeRecursively();
    }
}

TEST_F(ClaudeStatusLineTest, EachStartPointsTheScriptAtWhereTheProgramIsNowWhileConnected)
{
    // Only the helper's path differs between these objects. They share the home and data folders,
    // and so the same script file.
    const auto at = [this](const QString& helper) {
        return ClaudeStatusLine(foregroundDialogs, {home(), dir.filePath("data/pelvane"), helper});
    };
    write(statusLine().settingsPath(), settingsWithoutStatusLine);
    ClaudeStatusLine built = at(QStringLiteral("/home/me/build/pelvane"));
    ASSERT_TRUE(built.connect());
    const QByteArray before = read(built.scriptPath());

    ClaudeStatusLine same = at(QStringLiteral("/home/me/build/pelvane"));
    // With the program where it was, the update succeeds and the script keeps its bytes.
    ASSERT_TRUE(same.updateScript());
    EXPECT_EQ(read(same.scriptPath()), before);

    ClaudeStatusLine installed = at(QStringLiteral("/usr/bin/pelvane"));
    ASSERT_TRUE(installed.updateScript());
    // The script now names the new place and is still executable, and no new connect was needed.
    EXPECT_EQ(read(installed.scriptPath()), *installed.script());
    EXPECT_TRUE(read(installed.scriptPath()).contains("\"/usr/bin/pelvane\""));
    EXPECT_EQ(modeOf(installed.scriptPath()), 0755u);

    // Not connected: nothing is written.
    ASSERT_TRUE(installed.disconnect());
    // Returns success although it does nothing, so a start without a connection is no error and
    // the script does not come back.
    ASSERT_TRUE(built.updateScript());
    EXPECT_FALSE(QFile::exists(built.scriptPath()));
}
