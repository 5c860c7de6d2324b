/*
 * Installs the desktop entry and icons into temporary folders, once with the script directly and
 * once through CMake's install step, then inspects the files left there. `run` starts each outside
 * program and returns its exit code and output, and the two expect helpers hold the checks both
 * ways of installing must meet.
 */
#include "app/ApplicationIcon.h"
#include "platform/linux/DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelvane;

namespace {

constexpr int runLimit = 60'000;

struct Finished {
    // Stays at -1 when the program did not start, crashed or ran out of time, so a test that
    // expects 0 or 2 fails in those cases too.
    int exitCode = -1;
    QString output;
};

Finished run(const QString& program, const QStringList& arguments,
    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    // Standard error is merged into the output, so a failed check can print what the program
    // complained about.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(runLimit) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

QString script()
{
    return QStringLiteral(PELVANE_SOURCE_DIR "/scripts/install-desktop-entry");
}

// A file that cannot be read gives empty contents, the same as an empty file. That is why the icon
// checks ask for contents first: two missing files would compare as equal.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program's icon is in the hicolor theme of the folder of icon themes `icons`, under the name the
// entry gives, and the tray's symbolic icon beside it.
void expectIconIn(const QString& icons)
{
    const QByteArray icon = contents(icons + QStringLiteral("/hicolor/scalable/apps/pelvane.svg"));
    EXPECT_FALSE(icon.isEmpty());
    EXPECT_EQ(icon, ApplicationIcon::svg());
    const QByteArray symbolic
        = contents(icons + QStringLiteral("/hicolor/scalable/apps/pelvane-symbolic.svg"));
    EXPECT_FALSE(symbolic.isEmpty());
    EXPECT_EQ(symbolic, contents(QStringLiteral(PELVANE_SOURCE_DIR "/src/app/icons/pelvane-symbolic.svg")));
    // Hidden files are counted too, since a leftover whose name starts with a dot would otherwise
    // go unnoticed.
    EXPECT_EQ(
        QDir(icons + QStringLiteral("/hicolor/scalable/apps")).entryList(QDir::Files | QDir::Hidden).size(),
        2)
        << "no partial file left";
}

// The entry is valid, and the command it gives for a link is the program with that link alone.
void expectEntryFor(const QString& entryPath, const QString& program)
{
    const Finished validation = run(QStringLiteral("desktop-file-validate"), {entryPath});
    EXPECT_EQ(validation.exitCode, 0) << validation.output.toStdString();
    EXPECT_FALSE(validation.output.contains(QLatin1String("error"))) << validation.output.toStdString();

    // The entry is read back with the program's own parser, so whatever quoting the script applied
    // must come undone to exactly the path that was passed in.
    const auto entry = DesktopEntry::load(entryPath);
    ASSERT_TRUE(entry) << entry.error().description.toStdString();
    const auto command = entry->command({QStringLiteral("pelvane://profile/2")});
    ASSERT_TRUE(command) << command.error().description.toStdString();
    EXPECT_EQ(command->program, program);
    EXPECT_EQ(command->arguments, QStringList {QStringLiteral("pelvane://profile/2")});
    EXPECT_EQ(entry->icon, ApplicationIcon::name);

    QFile file(entryPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The line breaks on both sides make this match the whole line, with no other type listed
    // beside the link scheme.
    EXPECT_TRUE(file.readAll().contains("\nMimeType=x-scheme-handler/pelvane;\n"));
}

} // namespace

TEST(DesktopEntryInstall, ScriptQuotesTheProgramAndIndexesTheHandler)
{
    // Without the validator each call of `run` would return -1; stopping here names the real
    // cause.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty());
    // The second path mixes a space, quotes, a dollar sign, backticks, a percent sign and a
    // backslash, which have a meaning in a shell or in an Exec line. Its "\\n" is a backslash and
    // an n, not a line break.
    for (const QString& program : {QStringLiteral("/opt/pelvane/bin/pelvane"),
             QStringLiteral("/home/a b/it's \"odd\" $HOME `id` 100% \\n;&|<>*?#()~/pelvane")}) {
        SCOPED_TRACE(program.toStdString());
        QTemporaryDir dataHome;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Sends the installation into the temporary folder, away from the applications of the user
        // who runs the tests.
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path());

        const Finished install = run(script(), {QStringLiteral("--exec"), program}, env);
        ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
        const QString folder = dataHome.filePath(QStringLiteral("applications"));
        expectEntryFor(folder + QStringLiteral("/pelvane.desktop"), program);
        expectIconIn(dataHome.filePath(QStringLiteral("icons")));

        QFile index(folder + QStringLiteral("/mimeinfo.cache"));
        ASSERT_TRUE(index.open(QIODevice::ReadOnly));
        EXPECT_TRUE(index.readAll().contains("x-scheme-handler/pelvane=pelvane.desktop;"));
        // The two files are the entry and mimeinfo.cache.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no partial file left";
    }
}

TEST(DesktopEntryInstall, RelativeProgramPathsAreRefused)
{
    QTemporaryDir folder;
    const Finished install
        = run(script(), {"--exec", "build/pelvane", "--dir", folder.path(), "--no-database"});
    // The status is checked together with the empty folder: the refusal has to come before
    // anything is written.
    EXPECT_EQ(install.exitCode, 2);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST(DesktopEntryInstall, InstallStepWritesTheEntryForTheInstalledProgram)
{
    QTemporaryDir stage;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // DESTDIR is put in front of the prefix for the files' places only. The entry lands under the
    // stage folder, yet must name /usr/local/bin/pelvane, where the program will be once the stage
    // is unpacked.
    env.insert(QStringLiteral("DESTDIR"), stage.path());
    const Finished install = run(QStringLiteral("cmake"),
        {"--install", PELVANE_BUILD_DIR, "--prefix", "/usr/local", "--component", "desktop-entry"}, env);
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
    expectEntryFor(stage.filePath(QStringLiteral("usr/local/share/applications/pelvane.desktop")),
        "/usr/local/bin/pelvane");
    expectIconIn(stage.filePath(QStringLiteral("usr/local/share/icons")));
    EXPECT_FALSE(QFile::exists(stage.filePath(QStringLiteral("usr/local/share/applications/mimeinfo.cache"))))
        << "a staged install leaves the index to the package";
}
