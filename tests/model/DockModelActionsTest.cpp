/*
 * Drives a DockModel through what a user does with it and checks both the layout it ends with and
 * what the services around it recorded: profiles, clicks on running applications, copies of items,
 * spacer sizes, folder names and the Trash. A dialog's answer has to be queued in
 * dialogs.alertAnswers before the call that asks, since the call returns with the answer already
 * applied. Saving is delayed through the fixture's scheduler, so time is advanced before the
 * stored layout is read. Tables run their rows on one fixture, so what an earlier row recorded has
 * to be reset wherever a row checks it.
 */
#include "model/DockModelFixture.h"

#include "core/items/FolderSettings.h"

using namespace std::chrono_literals;

namespace pelvane::testing {
namespace {

using Window = WindowSystem::Window;

class DockModelActionsTest : public DockModelTest {
protected:
    const QString mailURL = QStringLiteral("file:///usr/share/applications/mail.desktop");

    // Process 10 is the owner that the click tests give their windows and focus, and its bundleURL
    // is the same string as in the item made from mailURL, so item and process match. Tests that
    // need an application without a bundle reset that field afterwards.
    RunningApplication mail(bool frontmost) const
    {
        RunningApplication app;
        app.pid = 10;
        app.name = QStringLiteral("Mail");
        app.bundleURL = mailURL;
        app.isFrontmost = frontmost;
        return app;
    }

    static QStringList profileNames(const DockModel& model)
    {
        QStringList names;
        for (const DockProfile& profile : model.layout().profiles())
            names << profile.name;
        return names;
    }

    // Looks in the active profile and gives -1 for an id that is not there. The spacer test uses
    // the result as an index without a check, so it may ask only for ids it has put in.
    static qsizetype indexOf(const DockModel& model, const QUuid& id)
    {
        const QList<DockItem>& items = model.layout().items();
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items[i].id == id)
                return i;
        }
        return -1;
    }
};

// ---- Profiles ---------------------------------------------------------------------------------------

TEST_F(DockModelActionsTest, EmptyProfileIsNumberedAfterTheCountAndFollowsTheActiveOne)
{
    // The stored profiles become A, "Profile 4" and C, with the middle one active. Three profiles
    // make the next name "Profile 4" although it is taken, and an active profile that is not the
    // last tells "next to the active one" from "at the end".
    DockLayout layout(DockSettings {}, {appItem(QStringLiteral("/usr/share/applications/mail.desktop"))});
    layout.rename(layout.activeProfileID(), QStringLiteral("A"));
    const QUuid b = layout.addEmpty(QStringLiteral("Profile 4"));
    layout.addEmpty(QStringLiteral("C"));
    // Settles which profile is active before storing, whatever the calls to addEmpty left.
    layout.activate(b);
    writeLayout(layout);
    const auto model = makeModel();
    forgetFile();

    model->addEmptyProfile();
    EXPECT_EQ(profileNames(*model), (QStringList {"A", "Profile 4", "Profile 4", "C"}))
        << "named after the count alone, next to the active profile";
    // Picked by position, because two profiles now share the name: the active one was at index 1,
    // so the new one is at 2.
    const DockProfile& added = model->layout().profiles()[2];
    EXPECT_EQ(model->layout().activeProfileID(), added.id);
    EXPECT_TRUE(added.items.isEmpty());
    EXPECT_EQ(added.color, std::nullopt);
    EXPECT_EQ(model->profileToast(), QStringLiteral("Profile 4"));
    // The save waits on the scheduler; after 400 ms it has run and the file names the new profile
    // as active.
    scheduler.advance(400ms);
    EXPECT_EQ(storedLayout().activeProfileID(), added.id);
}

// ---- A click on the application in front ------------------------------------------------------------

TEST_F(DockModelActionsTest, ClickOnTheApplicationInFrontMinimizesWhatTheSettingsSay)
{
    // Windows of the application, front-most first.
    const Window document {1, 10, false, true};
    // The fields are the window's id, its process, whether it is minimized and whether it is a
    // standard window. The dialog is visible but not standard, so a click must pass it over.
    const Window dialog {2, 10, false, false};
    const Window second {3, 10, false, true};
    const Window minimized {4, 10, true, true};
    // Expected ids keep the front-to-back order of the row's windows. In the second row the focus
    // is on 2, a dialog, so the list is searched: 2 is not standard, 4 is minimized already, and 3
    // is taken. With raisesAll and the windows 1, 2, 4, 3, the same two are passed over and both 1
    // and 3 are minimized.
    const struct {
        const char* name;
        bool clickMinimizes;
        bool raisesAll;
        bool permitted;
        bool frontmost;
        QList<Window> windows;
        std::optional<quint64> focused;
        QList<quint64> minimizedWindows; // empty: the click opens the application
    } cases[] = {
        {"focused window only", true, false, true, true, {document, second}, 3, {3}},
        {"a focused dialog gives way to the first standard window", true, false, true, true,
            {dialog, minimized, second, document}, 2, {3}},
        {"no focus: the first standard window", true, false, true, true, {minimized, second, document},
            std::nullopt, {3}},
        {"all visible standard windows", true, true, true, true, {document, dialog, minimized, second}, 1,
            {1, 3}},
        {"all minimized: opens", true, false, true, true, {minimized}, 4, {}},
        {"only panels: opens", true, true, true, true, {dialog}, 2, {}},
        {"not in front: opens", true, false, true, false, {document}, 1, {}},
        {"without permission: opens", true, false, false, true, {document}, 1, {}},
        {"setting off: opens", false, true, true, true, {document}, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DockSettings settings;
        settings.clickMinimizes = c.clickMinimizes;
        settings.raisesAllWindows = c.raisesAll;
        const DockItem item = makeItem(DockItem::Kind::app(mailURL));
        // A second process with the opposite front-most flag. In the "not in front" row this one
        // is in front, so a model that asked whether just any application is in front would
        // minimize wrongly.
        RunningApplication other = mail(!c.frontmost);
        other.pid = 99;
        other.bundleURL.reset();
        workspace.applications = {mail(c.frontmost), other};
        workspace.openedApplications.clear();
        windowSystem.permitted = c.permitted;
        windowSystem.windowsByPid = {{10, c.windows}};
        windowSystem.focusedByPid.clear();
        // Without a focused window the process gets no entry at all, which is how the "no focus"
        // row differs from one with an id.
        if (c.focused)
            windowSystem.focusedByPid.insert(10, *c.focused);
        windowSystem.minimized
            = {}; // not clear(): Qt compares an emptied list of numbers with a null pointer
        // Settings are handed over when the model is made, so each row needs its own.
        const auto model = makeModel({item}, settings);

        model->open(item);
        EXPECT_EQ(windowSystem.minimized, c.minimizedWindows);
        // A click does one or the other: expected ids mean that no application was opened, an
        // empty list means that one was.
        EXPECT_EQ(workspace.openedApplications.isEmpty(), !c.minimizedWindows.isEmpty());
    }
}

// With no bundle there is no item to click, so the click goes through openRunning. It has to
// follow the same clickMinimizes rule as open.
TEST_F(DockModelActionsTest, ClickOnARunningApplicationWithoutItemMinimizesToo)
{
    DockSettings settings;
    settings.clickMinimizes = true;
    RunningApplication tool = mail(true);
    tool.bundleURL.reset();
    workspace.applications = {tool};
    windowSystem.addWindow({1, 10, false, true});
    const auto model = makeModel({}, settings);

    model->openRunning(model->runningApps().first());
    EXPECT_EQ(windowSystem.minimized, (QList<quint64> {1}));
    EXPECT_TRUE(workspace.activated.isEmpty());

    // Window 1 is minimized since the first click, so the same click now finds no visible standard
    // window and activates process 10 instead.
    model->openRunning(model->runningApps().first());
    EXPECT_EQ(workspace.activated, (QList<qint32> {10})) << "nothing left to minimize: it comes back";
}

// ---- Items ------------------------------------------------------------------------------------------

TEST_F(DockModelActionsTest, DuplicateFollowsItsItemWithoutTheRunTimeState)
{
    // The goal is a choice of the user and goes into the copy. The count, the day and the history
    // belong to the original's own use and are left out.
    const DockItem water = widgetItem(
        WidgetKind::hydration, {{"goal", "8"}, {"count", "3"}, {"day", "2024-05-01"}, {"history", "1,2"}});
    const DockItem clock = widgetItem(WidgetKind::clock, {{"style", "digital"}});
    const auto model = makeModel({water, clock});

    model->duplicate(water.id);
    ASSERT_EQ(model->layout().items().size(), 3);
    const DockItem copy = model->layout().items()[1];
    EXPECT_NE(copy.id, water.id);
    EXPECT_EQ(copy.kind, water.kind);
    EXPECT_EQ(copy.settings, (QMap<QString, QString> {{"goal", "8"}}));

    // The bar is now water, its copy, clock. The clock is at index 2, so its copy lands at 3,
    // where there is no item left to go before.
    model->duplicate(clock.id);
    ASSERT_EQ(model->layout().items().size(), 4);
    EXPECT_EQ(model->layout().items()[3].settings, clock.settings) << "the last item's copy ends the bar";
    scheduler.advance(400ms);
    EXPECT_EQ(storedLayout().items().size(), 4);
}

TEST_F(DockModelActionsTest, DuplicateOfAnUnknownIdChangesNothing)
{
    const auto model = makeModel({widgetItem(WidgetKind::clock)});
    // Counting starts once the model exists, so signals from building it do not matter.
    SignalCount layoutSpy(model.get(), &DockModel::layoutChanged);
    model->duplicate(QUuid::createUuid());
    EXPECT_EQ(model->layout().items().size(), 1);
    EXPECT_EQ(layoutSpy.count(), 0);
    EXPECT_EQ(scheduler.pendingCount(), 0) << "no save";
}

// Regular is the size of a spacer without a "size" entry, so choosing it takes the entry away and
// leaves others, such as "icon", alone. A call by id changes the item in both profiles.
TEST_F(DockModelActionsTest, SpacerSizeIsStoredOnlyWhenSmall)
{
    const DockItem plain = makeItem(DockItem::Kind::spacer());
    const DockItem narrow = makeItem(DockItem::Kind::spacer(), {{"size", "small"}, {"icon", "x"}});
    DockLayout layout(DockSettings {}, {plain, narrow});
    layout.duplicateActive(QStringLiteral("Copy"));
    writeLayout(layout);
    const auto model = makeModel();

    // The item has no size yet: this must not write one for the regular size.
    model->setSpacerSize(SpacerSize::regular, plain.id);
    EXPECT_TRUE(model->layout().items()[indexOf(*model, plain.id)].settings.isEmpty());

    model->setSpacerSize(SpacerSize::small, plain.id);
    model->setSpacerSize(SpacerSize::regular, narrow.id);
    for (const DockProfile& profile : model->layout().profiles()) {
        SCOPED_TRACE(profile.name.toStdString());
        EXPECT_EQ(profile.items[0].settings, (QMap<QString, QString> {{"size", "small"}}));
        EXPECT_EQ(profile.items[0].spacerSize(), SpacerSize::small);
        EXPECT_EQ(profile.items[1].settings, (QMap<QString, QString> {{"icon", "x"}}));
    }
}

// ---- Renaming a folder ------------------------------------------------------------------------------

TEST_F(DockModelActionsTest, RenamingAFolderAsksWithItsNamesAndStoresTheTrimmedText)
{
    const QString path = dir.filePath(QStringLiteral("Projects"));
    QDir().mkpath(path);
    const DockItem folder = makeItem(
        DockItem::Kind::folder(QUrl::fromLocalFile(path).toString()), {{"name", "Old"}, {"color", "blue"}});
    const auto model = makeModel({folder});
    // The number is the index of the pressed button, 0 for "Rename" and 1 for "Cancel"; the text
    // is what the field holds at that moment.
    dialogs.alertAnswers = {AlertAnswer {0, QStringLiteral("  Work  ")}};

    model->renameFolder(folder);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    const Alert& alert = dialogs.alerts.first();
    EXPECT_EQ(alert.message, QStringLiteral("Rename Folder in Dock"));
    EXPECT_EQ(alert.informativeText, QStringLiteral("The folder keeps its name in the file manager."));
    EXPECT_EQ(alert.buttons, (QStringList {"Rename", "Cancel"}));
    ASSERT_TRUE(alert.textField);
    EXPECT_EQ(alert.textField->text, QStringLiteral("Old"));
    EXPECT_EQ(alert.textField->placeholder, QStringLiteral("Projects")) << "the folder's own name";
    // The foreground depth is 1 while the dialog is open and back at 0 afterwards, so entering and
    // leaving are balanced.
    EXPECT_EQ(depthsWhileOpen, (QList<qint64> {1}));
    EXPECT_EQ(foreground.depth(), 0);

    const DockItem renamed = model->layout().items().first();
    EXPECT_EQ(folderName(renamed), QStringLiteral("Work"));
    EXPECT_EQ(renamed.settings.value("color"), QStringLiteral("blue"));
    EXPECT_TRUE(QFileInfo::exists(path)) << "the folder on disk keeps its name";
}

TEST_F(DockModelActionsTest, RenamingTrimsBlanksButKeepsLineBreaks)
{
    const DockItem folder
        = makeItem(DockItem::Kind::folder(QStringLiteral("file:///srv/Projects")), {{"name", "Old"}});
    // Tabs and the space separators count as blanks, line breaks do not. From "\t\n x \n\t" the
    // outer tabs go, then trimming stops at the line breaks, and the spaces around x stay.
    // QString::trimmed() would take the line breaks too.
    const struct {
        const char* name;
        AlertAnswer answer;
        std::optional<QString> stored;
    } cases[] = {
        {"spaces around", {0, QStringLiteral("  Work  ")}, QStringLiteral("Work")},
        {"line break kept", {0, QStringLiteral("a\nb ")}, QStringLiteral("a\nb")},
        {"line breaks at the ends kept", {0, QStringLiteral("\t\n x \n\t")}, QStringLiteral("\n x \n")},
        {"other space separators", {0, QStringLiteral("\u00A0Work\u2003")}, QStringLiteral("Work")},
        {"only blanks remove the name", {0, QStringLiteral(" \t\u00A0 ")}, std::nullopt},
        {"empty removes the name", {0, QString()}, std::nullopt},
        {"cancel keeps the old name", {1, QStringLiteral("New")}, QStringLiteral("Old")},
        {"closed otherwise keeps it too", {std::nullopt, QStringLiteral("New")}, QStringLiteral("Old")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto model = makeModel({folder});
        dialogs.alertAnswers = {c.answer};
        model->renameFolder(folder);
        const QMap<QString, QString>& settings = model->layout().items().first().settings;
        // A missing key and an empty value both read as an empty string, so contains() is asked
        // first: a name stored as empty must not pass for a removed one.
        EXPECT_EQ(settings.contains("name") ? std::optional(settings.value("name")) : std::nullopt, c.stored);
    }
}

TEST_F(DockModelActionsTest, OnlyFoldersCanBeRenamed)
{
    const DockItem app = appItem(QStringLiteral("/usr/share/applications/mail.desktop"));
    const auto model = makeModel({app});
    // An accepting answer is ready, so a dialog opened by mistake would also rename the item and
    // show up in the settings.
    dialogs.alertAnswers = {AlertAnswer {0, QStringLiteral("Post")}};
    model->renameFolder(app);
    EXPECT_EQ(dialogs.askedCount(), 0);
    EXPECT_TRUE(model->layout().items().first().settings.isEmpty());
}

// ---- Emptying the Trash -----------------------------------------------------------------------------

TEST_F(DockModelActionsTest, TheTrashIsEmptiedOnlyWhenConfirmed)
{
    // One model serves the three rows, so the alerts and depths add up to three, while the count
    // of requests starts again in each row.
    const auto model = makeModel();
    const struct {
        const char* name;
        AlertAnswer answer;
        int requests;
    } cases[] = {
        {"Empty Trash", {0, {}}, 1},
        {"Cancel", {1, {}}, 0},
        {"closed", {std::nullopt, {}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        trash.emptyRequests = 0;
        dialogs.alertAnswers = {c.answer};
        model->confirmEmptyTrash();
        EXPECT_EQ(trash.emptyRequests, c.requests);
        EXPECT_EQ(foreground.depth(), 0);
    }

    const Alert& alert = dialogs.alerts.first();
    EXPECT_EQ(alert.style, AlertStyle::warning);
    EXPECT_EQ(
        alert.message, QStringLiteral("Are you sure you want to permanently erase the items in the Trash?"));
    EXPECT_EQ(alert.informativeText, QStringLiteral("You can’t undo this action."));
    EXPECT_EQ(alert.buttons, (QStringList {"Empty Trash", "Cancel"}));
    EXPECT_EQ(alert.textField, std::nullopt);
    EXPECT_EQ(depthsWhileOpen, (QList<qint64> {1, 1, 1}));
}

} // namespace
} // namespace pelvane::testing
