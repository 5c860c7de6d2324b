/*
 * Tests the tab that replaces a Dock's apps, files and folders with those of a macOS Dock
 * preferences file, and that exports and imports the layout. Queued answers in `dialogs` play the
 * user, and `systemDock` plays the preferences file, except in the last test, which puts real
 * files into a temporary folder. Showing the tab starts a reading of that file, and its result
 * sets the note and whether the replace button is offered. The tests that hold a reading back or
 * use real files wait for systemDockShown before they look at the result.
 */
#include "app/BackupSettings.h"

#include "app/SettingsTabFixture.h"
#include "platform/linux/PlistPreferencesDomain.h"
#include "support/CapturingLog.h"
#include "support/FixtureFile.h"
#include "support/PlistBuilder.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

class BackupSettingsTest : public SettingsTabTest {
protected:
    // Declared before the tab, which takes a reference to it: members are built in this order and
    // destroyed in reverse. The second Dock is there to show that replacing leaves the others
    // alone.
    std::unique_ptr<DockModel> model = modelWith({}, {QStringLiteral("Home"), QStringLiteral("Work")});
    BackupSettings tab {*model, fakes.services()};
};

TEST_F(BackupSettingsTest, ReplaceAsksFirstAndOnlyReplaceChangesTheDock)
{
    systemDock.setValue(QStringLiteral("persistent-apps"),
        PlistValue::array({tile(QStringLiteral("file-tile"), QStringLiteral("file-data"),
            QStringLiteral("file:///usr/share/applications/firefox.desktop"))}));
    // The current Dock holds nothing but a clock, so finding it after the replacement shows that
    // widgets were kept.
    model->editLayout([](DockLayout& layout) { layout.setItems({widgetItem(WidgetKind::clock)}); });
    const DockLayout before = model->layout();

    // The answers are indexes into the alert's buttons, used up in order: 1 is Cancel, and no
    // value is Escape.
    dialogs.alertAnswers = {AlertAnswer {1}, AlertAnswer {std::nullopt}};
    tab.replaceButton()->click();
    tab.replaceButton()->click();
    EXPECT_EQ(model->layout(), before) << "Cancel and Escape change nothing";
    // Ends the test if an alert is absent, as at(0) needs one.
    ASSERT_EQ(dialogs.alerts.size(), 2);
    const Alert& alert = dialogs.alerts.at(0);
    EXPECT_EQ(alert.style, AlertStyle::warning);
    EXPECT_EQ(alert.message, QStringLiteral("Replace apps, files and folders with the macOS Dock?"));
    EXPECT_EQ(alert.informativeText, QStringLiteral("Widgets stay where they are."));
    EXPECT_EQ(alert.buttons, (QStringList {QStringLiteral("Replace"), QStringLiteral("Cancel")}));
    EXPECT_EQ(depthsWhileOpen.value(0), 1) << "asked with the application in front";

    // Counted from here, so that the edit above and the two refused clicks stay out of the count.
    SignalCount changes(model.get(), &DockModel::layoutChanged);
    dialogs.alertAnswers = {AlertAnswer {0}};
    tab.replaceButton()->click();
    EXPECT_EQ(changes.count(), 1) << "one change of the model";
    // Index 1 is \"Work\"; the replacement applies to the current Dock alone.
    EXPECT_EQ(model->layout().profiles().at(1), before.profiles().at(1)) << "other Docks stay";
    const QList<DockItem>& items = model->layout().items();
    ASSERT_FALSE(items.isEmpty());
    // Searched for anywhere in the list, so the test does not fix where the clock stands among the
    // new items.
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const DockItem& item) {
        return item.kind == DockItem::Kind::widget(WidgetKind::clock);
    })) << "widgets stay";
}

// Linux has no system Dock: "Replace Apps…" is offered only while a macOS Dock's preferences file is
// there, looked for each time the tab shows; otherwise the tab says that none was found.
TEST_F(BackupSettingsTest, ReplaceIsOfferedOnlyWhileAMacOSDockFileIsThere)
{
    tab.show();
    // isVisibleTo() tells whether the button itself is hidden within the tab, whatever the state
    // of the window.
    EXPECT_FALSE(tab.replaceButton()->isVisibleTo(&tab));
    EXPECT_TRUE(tab.systemDockNote()->text().startsWith(QStringLiteral("No macOS Dock preferences file")))
        << tab.systemDockNote()->text().toStdString();

    // Hidden first, because the file is looked for when the tab shows; a change made while it
    // stays open would go unnoticed here.
    tab.hide();
    // One of the Dock's lists is enough for the offer: persistent-apps is not set in this test.
    systemDock.setValue(QStringLiteral("persistent-others"),
        PlistValue::array({tile(QStringLiteral("directory-tile"), QStringLiteral("file-data"),
            QStringLiteral("file:///home/anna/Downloads/"))}));
    tab.show();
    EXPECT_TRUE(tab.replaceButton()->isVisibleTo(&tab));
    EXPECT_TRUE(tab.systemDockNote()->text().startsWith(QStringLiteral("Replaces the current Dock")));
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << "looking asks nothing";
}

// The macOS Dock's file comes from another machine: it is read on a thread of its own each time the
// tab shows, and only the newest reading is shown.
TEST_F(BackupSettingsTest, ReadsTheMacOSDockFileAwayFromTheMainThreadAndShowsTheNewestReading)
{
    const auto gate = std::make_shared<ReadGate>();
    // Set and closed before the first show(), so that no reading can finish before the test allows
    // it.
    systemDock.copiesPass = gate;
    gate->close();
    SignalCount shown(&tab, &BackupSettings::systemDockShown);
    const QString before = tab.systemDockNote()->text();

    // This first reading starts while the preferences are empty, the second after a folder is
    // added. Their notes would differ, so the text shown at the end tells which of them won.
    tab.show();
    tab.hide();
    systemDock.setValue(QStringLiteral("persistent-others"),
        PlistValue::array({tile(QStringLiteral("directory-tile"), QStringLiteral("file-data"),
            QStringLiteral("file:///home/anna/Downloads/"))}));
    tab.show();
    // Waits until a reading has reached the gate; without that, an unchanged note would only show
    // that nothing had started yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gate->threads().isEmpty(); }, 10'000));
    EXPECT_EQ(tab.systemDockNote()->text(), before) << "unchanged while the file is read";
    EXPECT_EQ(shown.count(), 0);

    gate->open();
    // qWaitFor() keeps the event loop running meanwhile, which the main thread needs to receive a
    // result from another thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() > 0; }, 10'000));
    EXPECT_EQ(shown.count(), 1) << "the earlier reading is not shown";
    EXPECT_TRUE(tab.systemDockNote()->text().startsWith(QStringLiteral("Replaces the current Dock")));
    EXPECT_TRUE(tab.replaceButton()->isVisibleTo(&tab));
    // Checks the threads of all readings that came to the gate, not just the one whose result is
    // shown.
    for (QThread* thread : gate->threads())
        EXPECT_NE(thread, QThread::currentThread());
}

TEST_F(BackupSettingsTest, ExportAndImportGoThroughTheModelsPanels)
{
    const QString file = dir.filePath(QStringLiteral("setup.json"));
    dialogs.saveAnswers = {QUrl::fromLocalFile(file)};
    tab.exportButton()->click();
    ASSERT_EQ(dialogs.savePanels.size(), 1);
    EXPECT_EQ(dialogs.savePanels.at(0).fileName, QStringLiteral("pelvane Setup.json"));
    ASSERT_TRUE(QFile::exists(file));
    // Copied before the edit below. The icon size of 70 then makes the model differ from the file,
    // so that equality at the end can only come from the import.
    const DockLayout exported = model->layout();

    model->editLayout([](DockLayout& layout) { layout.settings.iconSize = 70; });
    dialogs.openAnswers = {{QUrl::fromLocalFile(file)}};
    tab.importButton()->click();
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << "an import asks no question of its own";
    EXPECT_EQ(model->layout(), exported);
}

// Whatever stands where a Mac's Dock preferences file is looked for, the tab says what it found; only
// a file with the Dock's lists offers "Replace Apps…". A file that cannot be read is said with the
// reason, which the log tells once.
TEST_F(BackupSettingsTest, SaysWhatStandsWhereTheMacOSDockFileIsLookedFor)
{
    QTemporaryDir preferences;
    // Looks in the temporary folder, so the preferences of the user who runs the tests are neither
    // read nor changed.
    PlistPreferencesDomain file(QStringLiteral("com.apple.dock"), preferences.path());
    // A second model, with `file` where the fixture's has `systemDock`. The fixture's own tab is
    // not used in this test.
    const auto dockOver = std::make_unique<DockModel>(DockModel::Services {store(), scheduler, clock, file,
        dialogs, foreground, fileManagerURL, &workspace, &windowSystem, &trash, &sounds});
    BackupSettings shown {*dockOver, fakes.services()};
    SignalCount shownCount(&shown, &BackupSettings::systemDockShown);
    CapturingLog log;

    // Overwrites whatever file is there. ASSERT_TRUE in a lambda leaves only the lambda, so a
    // failed open is reported but the case goes on.
    const auto write = [&](const QByteArray& bytes) {
        QFile out(file.filePath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    };
    // "%1" stands for why the file cannot be read, as the log says it.
    const char* const unreadable
        = "The macOS Dock preferences file (com.apple.dock.plist in ~/Library/Preferences) cannot be read "
          "(%1). To take over a Mac’s Dock, copy its com.apple.dock.plist there again.";
    // A case without a reason must log nothing and show its note word for word. With a reason,
    // that text need only be part of the logged problem, and a note that is `unreadable` has the
    // whole problem filled in.
    const struct {
        const char* name;
        std::function<void()> place;
        const char* note;
        bool offersReplace;
        const char* reason = nullptr; // in the log line and the note, when the file cannot be read
    } cases[] = {
        {"nothing", [] {},
            "No macOS Dock preferences file was found. To take over a Mac’s Dock, copy its "
            "com.apple.dock.plist into ~/Library/Preferences.",
            false},
        {"a folder of that name", [&] { QDir().mkpath(file.filePath()); }, unreadable, false,
            "it is a folder, not a regular file"},
        {"a file that is no property list", [&] { write("hello, this is no property list"); }, unreadable,
            false, "is not a property list"},
        {"a file without the Dock's lists", [&] { write(fixtureFile("dockprefs", "no-lists.plist")); },
            "The macOS Dock preferences file (com.apple.dock.plist in ~/Library/Preferences) lists no apps, "
            "files or folders.",
            false},
        {"the text defaults read prints", [&] { write(fixtureFile("dockprefs", "defaults-read.txt")); },
            "The macOS Dock preferences file (com.apple.dock.plist in ~/Library/Preferences) is the text "
            "that "
            "“defaults read” prints, which cannot be read here. On the Mac, export the file with “defaults "
            "export com.apple.dock com.apple.dock.plist” and copy that instead.",
            false, "is the text that defaults read prints"},
        {"a file nested 100,000 deep", [&] { write(deepBinaryPlist(100'000)); }, unreadable, false,
            "is not read: "},
        {"a file larger than a Dock's preferences",
            [&] { write(largeXmlPlist(PlistPreferencesDomain::maximumFileSize + 1)); }, unreadable, false,
            "it is larger than"},
        {"a Mac's file", [&] { write(fixtureFile("dockprefs", "com.apple.dock.plist")); },
            "Replaces the current Dock’s apps, files and folders with the ones in the macOS Dock preferences "
            "file (com.apple.dock.plist in ~/Library/Preferences). Widgets stay.",
            true},
    };
    const QString logged = QStringLiteral("pelvane: could not read the macOS Dock preferences file: ");
    // Shows the tab for one reading and returns whether its result came in time. The count is
    // taken before show(), so an earlier reading cannot end the wait, and hiding afterwards lets
    // the next call start a new one.
    const auto showOnce = [&] {
        const int readings = shownCount.count();
        shown.show();
        const bool read = QTest::qWaitFor([&] { return shownCount.count() > readings; }, 30'000);
        shown.hide();
        return read;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left a folder or a file under this name. removeRecursively()
        // clears the one and remove() the other, and the call that does not apply changes nothing.
        QDir(file.filePath()).removeRecursively();
        QFile::remove(file.filePath());
        c.place();
        // Taken anew for each case, since the log collects the lines of all of them.
        const qsizetype linesBefore = log.lines().size();
        ASSERT_TRUE(showOnce());
        if (!c.reason) {
            EXPECT_EQ(log.lines().size(), linesBefore);
            EXPECT_EQ(shown.systemDockNote()->text(), QString::fromUtf8(c.note));
        } else {
            ASSERT_EQ(log.lines().size(), linesBefore + 1);
            const QString line = log.lines().last();
            ASSERT_TRUE(line.startsWith(logged)) << line.toStdString();
            // What follows the fixed prefix is the problem itself, which the note has to repeat
            // exactly.
            const QString problem = line.mid(logged.size());
            EXPECT_TRUE(problem.contains(QString::fromUtf8(c.reason))) << problem.toStdString();
            // Compares pointers, not text: it holds for the cases that name `unreadable` itself.
            // The \"defaults read\" case has a reason too, but its note has no place for it.
            EXPECT_EQ(shown.systemDockNote()->text(),
                c.note == unreadable ? QString::fromUtf8(c.note).arg(problem) : QString::fromUtf8(c.note));
            // The same file is read a second time, so the count staying at one more than before
            // shows that the repeated reason was held back.
            ASSERT_TRUE(showOnce());
            EXPECT_EQ(log.lines().size(), linesBefore + 1) << "the same reason is logged once";
        }
        // The tab is hidden again by now, so isVisible() would be false in every case;
        // isVisibleTo() still gives the button's own state.
        EXPECT_EQ(shown.replaceButton()->isVisibleTo(&shown), c.offersReplace);
    }
}

} // namespace
