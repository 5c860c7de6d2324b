/*
 * Exercises how a run's language is picked, stored, applied and changed by a relaunch. A start
 * reads the stored choice first and the system's languages after it, and the resulting object then
 * governs translated texts, the default locale and the region until it is destroyed. These are
 * process-wide, so tests hold the object in an inner block and check after it that the earlier
 * state is back. Stored values must be in place before a start, since the running language is
 * settled there, while the current choice is read from the store afresh. Most tests use fakes for
 * settings and processes; two go to a real settings file and a real shell.
 */
#include "app/AppLanguage.h"

#include "core/Texts.h"
#include "core/time/AlarmSchedule.h"
#include "platform/linux/QProcessLauncher.h"
#include "platform/linux/QSettingsUserDefaults.h"
#include "support/CapturingLog.h"
#include "support/FakeProcessLauncher.h"
#include "support/FakeUserDefaults.h"
#include "support/GermanCatalogue.h"
#include "widgets/kit/TimeFormat.h"
#include "widgets/time/AlarmSettings.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelvane;

namespace {

using Choice = AppLanguage::Choice;

// Passed as the folder by tests that expect real German texts; the other tests leave the folder
// empty.
const QString translations = programTranslations();

// GoogleTest builds a new fixture for each test, so log, settings, launches and the quit count
// begin empty. Within one test they carry over from case to case, which is why loops call store()
// before every check.
class AppLanguageTest : public ::testing::Test {
protected:
    CapturingLog log;
    FakeUserDefaults defaults;
    FakeProcessLauncher launcher;
    // Raised by the quit callback given to the language in start(), so a test can see a quit
    // without ending the test process.
    int quits = 0;

    // Builds the language as a program start would, from whatever store() has left in the
    // settings. The caller must keep the returned pointer for as long as the language should stay
    // in force. The defaults describe an English system with Qt's installed catalogues.
    std::unique_ptr<AppLanguage> start(QStringList systemLanguages = {QStringLiteral("en-US")},
        const QString& folder = {}, const QLocale& system = QLocale::system(),
        const QString& qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath))
    {
        return std::make_unique<AppLanguage>(
            AppLanguage::Services {
                defaults, launcher, std::move(systemLanguages), [this] { ++quits; }, system, qtFolder},
            folder);
    }

    // An absent key and an empty value are separate inputs, so nullopt removes the key where an
    // empty QString is written as a value.
    void store(std::optional<QVariant> value)
    {
        if (value)
            defaults.setValue(AppLanguage::overrideKey, *value);
        else
            defaults.removeValue(AppLanguage::overrideKey);
    }
};

} // namespace

TEST_F(AppLanguageTest, TheStoredChoiceIsTheFirstEntryOfTheStoredList)
{
    // Only an exact, supported code in first place counts. With {"fr", "de"} the first entry
    // matches no choice and the result is system; the German behind it is not consulted. "de-DE"
    // also reads as system, because the region makes it differ from "de".
    const struct {
        const char* name;
        std::optional<QVariant> stored;
        Choice current;
    } cases[] = {
        {"absent", std::nullopt, Choice::system},
        {"empty text", QString(), Choice::system},
        {"lone text", QStringLiteral("en"), Choice::english},
        {"list", QStringList {QStringLiteral("en")}, Choice::english},
        {"variant list", QVariantList {QStringLiteral("de")}, Choice::german},
        {"French first", QStringList {QStringLiteral("fr"), QStringLiteral("de")}, Choice::system},
        {"a region", QStringLiteral("de-DE"), Choice::system},
        {"not text", 5, Choice::system},
        {"empty list", QStringList {}, Choice::system},
    };
    // One object serves all the cases, which also shows that current() follows the store after
    // construction.
    const auto language = start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store(c.stored);
        EXPECT_EQ(language->current(), c.current);
    }
}

TEST_F(AppLanguageTest, ApplyingStoresAOneElementListOrRemovesTheKey)
{
    const auto language = start();
    language->apply(Choice::german);
    // The raw stored value is compared as well as current(), since current() would also accept a
    // lone text and so could not tell the two forms apart.
    EXPECT_EQ(defaults.values.value(AppLanguage::overrideKey), QVariant(QStringList {QStringLiteral("de")}));
    EXPECT_EQ(language->current(), Choice::german);
    language->apply(Choice::english);
    EXPECT_EQ(language->current(), Choice::english);
    language->apply(Choice::system);
    // Choosing the system leaves no key behind, so the next start goes by the system's languages
    // again.
    EXPECT_FALSE(defaults.values.contains(AppLanguage::overrideKey));
    EXPECT_EQ(language->current(), Choice::system);
}

// The settings file keeps a list of one as plain text; the choice survives that.
TEST_F(AppLanguageTest, TheChoiceSurvivesTheSettingsFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pelvane.conf"));
    {
        QSettingsUserDefaults file(path);
        // The temporary language is gone at the end of this statement and the settings object at
        // the end of the block, so the value has reached the file before a second object opens it.
        AppLanguage({file, launcher, {QStringLiteral("en-US")}, {}}).apply(Choice::german);
    }
    QSettingsUserDefaults file(path);
    const AppLanguage language({file, launcher, {QStringLiteral("en-US")}, {}});
    EXPECT_EQ(language.current(), Choice::german);
    EXPECT_EQ(language.running(), AppLanguage::german);
}

TEST_F(AppLanguageTest, ARestartIsNeededWhenTheNextStartWouldPickAnotherLanguage)
{
    // The region suffix is no obstacle in the system's list: "de-DE" selects German here, unlike
    // in a stored value.
    const QStringList german {QStringLiteral("de-DE"), QStringLiteral("en-US")};
    // What counts is the language the next start would yield, not whether the choice changed.
    // German chosen on a German system goes from "de" to "de" and needs no restart. In the last
    // case the stored {"fr"} replaces the system's list, so the run falls back to "en"; applying
    // system removes it, the next start would give "de", and a restart is needed.
    const struct {
        const char* name;
        std::optional<QVariant> storedAtStart;
        QStringList system;
        QString running;
        std::optional<Choice> applied;
        bool needsRestart;
    } cases[] = {
        {"nothing changed", std::nullopt, german, "de", std::nullopt, false},
        {"English on a German system", std::nullopt, german, "de", Choice::english, true},
        {"German chosen on a German system", std::nullopt, german, "de", Choice::german, false},
        {"back to a German system", QStringLiteral("en"), german, "en", Choice::system, true},
        {"back to an English system", QStringLiteral("en"), {QStringLiteral("en_GB")}, "en", Choice::system,
            false},
        {"first known system language", std::nullopt, {QStringLiteral("fr-FR"), QStringLiteral("de-AT")},
            "de", Choice::german, false},
        {"no known system language", std::nullopt, {QStringLiteral("fr-FR")}, "en", Choice::english, false},
        {"French stored", QStringList {QStringLiteral("fr")}, german, "en", Choice::system, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Must precede start(), because running() is fixed at construction and later changes only
        // affect needsRestart().
        store(c.storedAtStart);
        const auto language = start(c.system);
        EXPECT_EQ(language->running(), c.running);
        // A fresh start never asks for a restart, even when the stored value names an unsupported
        // language.
        EXPECT_FALSE(language->needsRestart());
        if (c.applied)
            language->apply(*c.applied);
        EXPECT_EQ(language->needsRestart(), c.needsRestart);
    }
}

TEST_F(AppLanguageTest, GermanTextsComeFromTheCatalogueBesideTheProgram)
{
    const char* quit = "Quit";
    store(QStringList {QStringLiteral("de")});
    {
        // The system says English here, so German texts prove that the stored choice outranks it.
        const auto language = start({QStringLiteral("en-US")}, translations);
        EXPECT_EQ(Text::localized(quit), QStringLiteral("Beenden"));
        EXPECT_EQ(Text::localized("%@ · Session %lld of %lld",
                      {QStringLiteral("Fokus"), QStringLiteral("2"), QStringLiteral("4")}),
            QStringLiteral("Fokus · Sitzung 2 von 4"));
        // Texts the catalogue once lacked, through the compiled catalogue beside the program.
        const struct {
            const char* english;
            const char* german;
        } texts[] = {{"New Empty Dock", "Neues leeres Dock"}, {"pelvane Settings", "pelvane-Einstellungen"},
            {"General", "Allgemein"}, {"Appearance", "Erscheinungsbild"}, {"Docks", "Docks"},
            {"Widgets", "Widgets"}, {"Backup", "Sicherung"}, {"Help", "Hilfe"},
            {"Edit Link", "Link bearbeiten"}, {"No Items", "Keine Objekte"}, {"Minimized", "Minimiert"},
            {"Version %@", "Version %@"}};
        for (const auto& text : texts)
            EXPECT_EQ(Text::localized(text.english), QString::fromUtf8(text.german)) << text.english;
        // Qt's own texts, from its installed catalogue.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    }
    // With no catalogue in force the English source text, which doubles as the lookup key, comes
    // back unchanged.
    EXPECT_EQ(Text::localized(quit), QString::fromLatin1(quit)) << "the catalogue goes with the language";

    // The reverse pairing: a German system and a folder that does hold the catalogue, yet the
    // stored English keeps the texts English.
    store(QStringList {QStringLiteral("en")});
    {
        const auto language = start({QStringLiteral("de-DE")}, translations);
        EXPECT_EQ(Text::localized(quit), QString::fromLatin1(quit));
    }

    store(QStringList {QStringLiteral("de")});
    // A folder without a catalogue makes the start fall back to English and log one line; it does
    // not fail.
    QTemporaryDir empty;
    {
        const auto language = start({}, empty.path());
        EXPECT_EQ(Text::localized(quit), QString::fromLatin1(quit));
    }
    // Comparing the whole log also shows that the two earlier starts reported nothing.
    EXPECT_EQ(log.lines(),
        QStringList {QStringLiteral("pelvane: could not load the German texts from ") + empty.path()});
}

// The default locale speaks the interface's language, so day names follow it; the first day of the
// week and the measurement system stay the region's.
TEST_F(AppLanguageTest, DatesSpeakTheLanguageWhileTheWeekAndUnitsStayTheRegions)
{
    // Weekdays count from Sunday as 1, so a first weekday of 2 is Monday and the schedule's {2, 4,
    // 6} is Monday, Wednesday and Friday. The first case mixes both sources: German day names, but
    // a week starting on Sunday and US units.
    const struct {
        const char* system;
        std::optional<QVariant> stored;
        const char* days;
        int firstWeekday;
        QLocale::MeasurementSystem units;
    } cases[] = {
        {"en_US", QStringList {QStringLiteral("de")}, "Mo., Mi., Fr.", 1, QLocale::ImperialUSSystem},
        {"de_DE", QStringList {QStringLiteral("en")}, "Mon, Wed, Fri", 2, QLocale::MetricSystem},
        {"fr_FR", QStringList {QStringLiteral("en")}, "Mon, Wed, Fri", 2, QLocale::MetricSystem},
        {"en_US", std::nullopt, "Mon, Wed, Fri", 1, QLocale::ImperialUSSystem},
    };
    // Taken while no language object exists, as the reference for the check after each case.
    const QLocale before;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        store(c.stored);
        const QLocale system(QString::fromLatin1(c.system));
        {
            const auto language = start({QStringLiteral("en-US")}, {}, system);
            // Joins two sources: the default locale, now in the interface's language, and the
            // calendar rules of the system's region.
            const Calendar calendar = AlarmSettings::calendar(QLocale(), Calendar::current(system));
            const AlarmSchedule schedule(7, 0, {2, 4, 6}, true);
            EXPECT_EQ(schedule.daysText(calendar), QString::fromUtf8(c.days));
            EXPECT_EQ(calendar.firstWeekday, c.firstWeekday);
            EXPECT_EQ(system.measurementSystem(), c.units);
            if (!c.stored) {
                EXPECT_EQ(QLocale(), system) << "the system's own language keeps its locale whole";
            }
        }
        EXPECT_EQ(QLocale(), before) << "the default locale goes with the language";
    }
    // Qt lacks English for France; what it falls back to counts miles, so units must never be read
    // from the default locale.
    EXPECT_EQ(AppLanguage::runLocale(QLocale(QStringLiteral("fr_FR")), AppLanguage::english).language(),
        QLocale::English);
    // A C locale reads as English, day names and times included.
    const QLocale fromC = AppLanguage::runLocale(QLocale::c(), AppLanguage::english);
    EXPECT_EQ(fromC.language(), QLocale::English);
    EXPECT_EQ(fromC.dayName(Qt::Monday, QLocale::NarrowFormat), QStringLiteral("M"));
    EXPECT_EQ(AppLanguage::runLocale(QLocale::c(), AppLanguage::german).language(), QLocale::German);
}

// A German run translates Qt's own texts too, and without Qt's catalogue keeps its own German.
// LANGUAGE picks the language only: the environment's region (LC_ALL, LC_TIME, LANG) keeps the
// 12 or 24 hours and the first weekday, while every name comes in the interface's language.
TEST_F(AppLanguageTest, TheLanguageNamesTheDaysAndTheEnvironmentsRegionKeepsItsRules)
{
    // The region comes from the first filled variable in the order LC_ALL, LC_TIME, LANG. With
    // LC_TIME de_DE over LANG en_US, four in the afternoon is "16:00" and the week starts on
    // Monday (2), where en_US alone gives "4:00 PM" and Sunday (1). C, C.UTF-8 and nothing at all
    // also give 24 hours and Monday.
    const struct {
        const char* lcAll;
        const char* lcTime;
        const char* lang;
        const char* languages; // as LANGUAGE gives them
        const char* weekday;
        const char* month;
        const char* time;
        int firstWeekday;
    } cases[] = {
        {"", "", "en_US.UTF-8", "de", "Di.", "Dezember", "4:00 PM", 1},
        {"", "", "C", "de", "Di.", "Dezember", "16:00", 2},
        {"", "", "", "de", "Di.", "Dezember", "16:00", 2},
        {"", "", "C.UTF-8", "de", "Di.", "Dezember", "16:00", 2},
        {"", "de_DE.UTF-8", "en_US.UTF-8", "de", "Di.", "Dezember", "16:00", 2},
        {"en_GB.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", "de", "Di.", "Dezember", "16:00", 2},
        {"", "", "en_US.UTF-8", "en", "Tue", "December", "4:00 PM", 1},
        {"", "", "de_DE.UTF-8", "en", "Tue", "December", "16:00", 2},
        {"", "", "de_DE.UTF-8", "de", "Di.", "Dezember", "16:00", 2},
    };
    const QLocale before;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll) + "|" + c.lcTime + "|" + c.lang + "|" + c.languages);
        const QLocale region = Region::fromEnvironment(
            QString::fromLatin1(c.lcAll), QString::fromLatin1(c.lcTime), QString::fromLatin1(c.lang));
        {
            // Nothing is stored in this test, so the language comes from the list passed here.
            const auto language = start({QString::fromLatin1(c.languages)}, {}, region);
            EXPECT_EQ(QLocale().dayName(Qt::Tuesday, QLocale::ShortFormat), QString::fromUtf8(c.weekday));
            EXPECT_EQ(QLocale().monthName(12), QString::fromUtf8(c.month));
            // Neither this pattern nor Calendar::current() is handed a region; both depend on the
            // one put in force by start(), so they must be read while the language lives.
            const TimeFormat clock {TimeFormat::hourMinutePattern(), true};
            EXPECT_EQ(clock.format(QTime(16, 0)), QString::fromUtf8(c.time));
            EXPECT_EQ(Calendar::current().firstWeekday, c.firstWeekday);
        }
        EXPECT_EQ(QLocale(), before);
        EXPECT_FALSE(Region::current().has_value()) << "the region goes with the language";
    }
}

TEST_F(AppLanguageTest, QtsOwnTextsAreGermanInAGermanRun)
{
    store(QStringList {QStringLiteral("de")});
    {
        const auto language = start({QStringLiteral("en-US")}, translations);
        // Widgets are created after the start, so that their texts are looked up with the German
        // catalogue already installed.
        QLineEdit field;
        std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        QStringList entries;
        // Qt may append the shortcut to a menu text after a tab; only the part before it is
        // compared.
        for (const QAction* action : menu->actions())
            entries << action->text().section(u'\t', 0, 0);
        EXPECT_TRUE(entries.contains(QStringLiteral("&Rückgängig"))) << entries.join(u'|').toStdString();
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
        // NativeText is the translated form of a shortcut, hence "Strg"; the portable form would
        // keep "Ctrl".
        EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_1).toString(QKeySequence::NativeText),
            QStringLiteral("Strg+Alt+1"));
        // Pins the log as empty here, so the line checked at the end can only come from the second
        // start.
        EXPECT_TRUE(log.lines().isEmpty());
    }
    // An empty folder in place of Qt's catalogues. The program's own texts remain German while
    // Qt's button falls back to English, so the two catalogues load independently.
    QTemporaryDir noQt;
    {
        const auto language = start({QStringLiteral("en-US")}, translations, QLocale::system(), noQt.path());
        EXPECT_EQ(Text::localized("Quit"), QStringLiteral("Beenden"));
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
    }
    EXPECT_EQ(log.lines(),
        QStringList {QStringLiteral(
            "pelvane: Qt's German texts are not installed; its menus and buttons stay English")});
}

TEST_F(AppLanguageTest, RelaunchStartsTheWaitingShellThenQuits)
{
    const auto language = start();
    language->relaunch();
    // Stops the test before the index below could read past an empty list.
    ASSERT_EQ(launcher.starts.size(), 1);
    // After -c and the script, "relaunch" fills $0, the process id $1 and the program's path $2.
    // The path travels as an argument and is never pasted into the script. kill -0 sends no signal
    // and only asks whether the process exists; exec then replaces the shell with the program.
    EXPECT_EQ(launcher.starts[0],
        (FakeProcessLauncher::Start {QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"),
                QStringLiteral("while kill -0 \"$1\" 2>/dev/null; do sleep 0.2; done; exec \"$2\""),
                QStringLiteral("relaunch"), QString::number(QCoreApplication::applicationPid()),
                QCoreApplication::applicationFilePath()},
            QString()}));
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(AppLanguageTest, ARelaunchThatCannotStartKeepsTheProgramRunning)
{
    // Makes the launcher report an error, whose message ends up in the log line. Quitting depends
    // on a successful start, otherwise the user would be left with no program at all.
    launcher.failure = Error {QStringLiteral("no shell")};
    start()->relaunch();
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(log.lines(), QStringList {QStringLiteral("pelvane: could not relaunch: no shell")});
}

// The real shell with an awkward path: it waits for the old process, then runs the program, and
// nothing of the path is ever read as shell text.
TEST(AppLanguageRelaunchScript, WaitsForTheOldProcessThenRunsTheProgramAtAnyPath)
{
    QTemporaryDir dir;
    const QDir work(dir.path());
    ASSERT_TRUE(work.mkpath(QStringLiteral("a folder")));
    // If a shell evaluated this name, the substitutions would create files called x and y, which
    // the end of the test looks for. The space in the folder would split an unquoted path.
    const QString program = work.filePath(QStringLiteral("a folder/$(touch x) `touch y`"));
    {
        // The block closes the file before it is run: the text must be flushed, and Linux refuses
        // to execute a file still open for writing.
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ntouch \"$PWD/started\"\n");
    }
    // Without the execute permission the script's exec would fail.
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);

    QProcess old;
    // Stands in for the old program; a minute far outlasts the checks made while it should be
    // alive.
    old.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(old.waitForStarted());

    QProcess shell;
    // The program writes its marker to $PWD, which it inherits from the shell, so the marker lands
    // in the temporary folder.
    shell.setWorkingDirectory(dir.path());
    shell.start(AppLanguage::relaunchShell, AppLanguage::relaunchArguments(old.processId(), program));
    ASSERT_TRUE(shell.waitForStarted());
    // While the old process lives the shell keeps waiting.
    EXPECT_FALSE(shell.waitForFinished(500));
    // The half second allowed above spans more than one 0.2 second poll, so a loop that ended
    // early would have left the marker by now.
    EXPECT_FALSE(QFile::exists(work.filePath(QStringLiteral("started"))));

    old.kill();
    // Waiting also reaps the child. A killed but unreaped process still answers kill -0, and the
    // shell would go on waiting for it.
    ASSERT_TRUE(old.waitForFinished());
    ASSERT_TRUE(shell.waitForFinished(10000));
    // Because of exec this is the program's own exit code, so zero means that it ran and
    // succeeded.
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(work.filePath(QStringLiteral("started"))));
    // Both the working folder and the program's own folder are searched for files an evaluated
    // path would have made.
    for (const QString& name : {QStringLiteral("x"), QStringLiteral("y")}) {
        EXPECT_FALSE(QFile::exists(work.filePath(name))) << name.toStdString();
        EXPECT_FALSE(QFile::exists(work.filePath(QStringLiteral("a folder/") + name))) << name.toStdString();
    }
}
