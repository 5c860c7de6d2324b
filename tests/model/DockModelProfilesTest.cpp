/*
 * Checks how the model changes its layout as a whole: switching, stepping through and duplicating
 * profiles, exporting and importing setups, and taking over the system Dock. Each test stores a
 * layout file first and then builds the model over it, so the model begins from what was loaded.
 * Answers for panels and preferences are queued in the doubles before the call that uses them.
 * Saves and the profile toast are timers on the manual scheduler, so they happen only when a test
 * advances the time, and a pending count of zero shows that a call scheduled nothing.
 */
#include "model/DockModelFixture.h"

using namespace std::chrono_literals;

namespace pelvane::testing {
namespace {

// A model over three profiles "A", "B", "C" with the first active.
class DockModelProfilesTest : public DockModelTest {
protected:
    // Ids of "A", "B" and "C" in that order, filled by makeModelWithProfiles() and overwritten by
    // the next call to it.
    QList<QUuid> ids;

    // The index must be 0, 1 or 2, as it is used unchecked on ids. Only "A" has an item; "B" and
    // "C" are empty, so tests that need an item must work in "A".
    std::unique_ptr<DockModel> makeModelWithProfiles(qsizetype active = 0)
    {
        DockLayout layout(DockSettings {}, {appItem(QStringLiteral("/Applications/Mail.app"))});
        layout.rename(layout.activeProfileID(), QStringLiteral("A"));
        ids = {layout.activeProfileID(), layout.addEmpty(QStringLiteral("B"))};
        ids << layout.addEmpty(QStringLiteral("C"));
        // Comes after the adds, so that the chosen profile is the active one in the stored file
        // whatever adding does to the selection.
        layout.activate(ids[active]);
        writeLayout(layout);
        return makeModel();
    }
};

// ---- Switching ------------------------------------------------------------------------------------

TEST_F(DockModelProfilesTest, SwitchingToTheActiveProfileDoesNothing)
{
    const auto model = makeModelWithProfiles();
    const QUuid stack = QUuid::createUuid();
    model->setOpenStackID(stack);
    SignalCount layoutSpy(model.get(), &DockModel::layoutChanged);

    // A switch by id to the active profile returns before any side effect: even the open stack
    // stays, which a real switch would close.
    model->switchProfile(ids[0]);
    EXPECT_EQ(model->profileToast(), std::nullopt);
    EXPECT_EQ(model->openStackID(), stack);
    EXPECT_EQ(layoutSpy.count(), 0);
    EXPECT_EQ(scheduler.pendingCount(), 0) << "no save, no toast timer";
}

TEST_F(DockModelProfilesTest, SwitchingClosesTheStackSavesAndShowsTheName)
{
    const auto model = makeModelWithProfiles();
    model->setOpenStackID(QUuid::createUuid());
    // With the earlier file gone, the layout read back at the end can only come from the save that
    // this switch schedules.
    forgetFile();

    model->switchProfile(ids[2]);
    EXPECT_EQ(model->layout().activeProfileID(), ids[2]);
    EXPECT_EQ(model->openStackID(), std::nullopt);
    EXPECT_EQ(model->profileToast(), QStringLiteral("C"));
    // Mail belongs to "A" and must be gone. The bound is not zero because the bar may hold entries
    // that stand for no item, such as the Trash.
    EXPECT_TRUE(model->derived().entries.size() < 3) << "the empty profile's bar";
    scheduler.advance(400ms);
    EXPECT_EQ(storedLayout().activeProfileID(), ids[2]);
}

TEST_F(DockModelProfilesTest, SwitchingToAnUnknownProfileKeepsTheActiveOne)
{
    const auto model = makeModelWithProfiles(1);
    model->setOpenStackID(QUuid::createUuid());
    // The id matches no profile, so the selection stays at "B". The call still runs its other
    // effects: the stack closes and the toast names the profile that remains active.
    model->switchProfile(QUuid::createUuid());
    EXPECT_EQ(model->layout().activeProfileID(), ids[1]);
    EXPECT_EQ(model->openStackID(), std::nullopt);
    EXPECT_EQ(model->profileToast(), QStringLiteral("B"));
}

TEST_F(DockModelProfilesTest, SteppingWrapsAround)
{
    // With three profiles the target is (active + offset) modulo 3, kept non-negative: 2 + 1 gives
    // 0, and 0 - 1 gives 2, where the plain C++ remainder would be -1. An offset of 3 comes back
    // to the start, yet it still closes the stack and shows the toast, unlike a switch by id to
    // the active profile.
    const struct {
        qsizetype active;
        qint64 offset;
        qsizetype expected;
    } cases[] = {{2, +1, 0}, {0, -1, 2}, {1, +1, 2}, {0, +3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        const auto model = makeModelWithProfiles(c.active);
        model->setOpenStackID(QUuid::createUuid());
        model->switchProfile(c.offset);
        EXPECT_EQ(model->layout().activeProfileID(), ids[c.expected]);
        EXPECT_EQ(model->openStackID(), std::nullopt);
        EXPECT_EQ(model->profileToast(), model->layout().activeProfile().name);
    }
}

TEST_F(DockModelProfilesTest, SteppingWithOneProfileDoesNothingAtAll)
{
    const auto model = makeModel({});
    const QUuid stack = QUuid::createUuid();
    model->setOpenStackID(stack);
    SignalCount layoutSpy(model.get(), &DockModel::layoutChanged);
    // The qint64 type selects the overload that steps by an offset, not the one that takes an id.
    // Both directions would wrap back to the single profile, and the model stops before it touches
    // the stack, toast or timers.
    model->switchProfile(qint64(+1));
    model->switchProfile(qint64(-1));
    EXPECT_EQ(layoutSpy.count(), 0);
    EXPECT_EQ(model->openStackID(), stack);
    EXPECT_EQ(model->profileToast(), std::nullopt);
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(DockModelProfilesTest, ToastEndsAfterTheLastSwitch)
{
    const auto model = makeModelWithProfiles();
    SignalCount toastSpy(model.get(), &DockModel::profileToastChanged);
    model->switchProfile(ids[1]);
    scheduler.advance(1s);
    // The second switch restarts the toast's 1.4 s. It comes at 1 s, so the toast must end at 2.4
    // s, not at the 1.4 s that the first switch alone would give.
    model->switchProfile(ids[2]);
    EXPECT_EQ(model->profileToast(), QStringLiteral("C"));
    scheduler.advance(1s); // 1.4 s after the first switch
    EXPECT_EQ(model->profileToast(), QStringLiteral("C"));
    // Brings the time to 1.399 s after the second switch, the last millisecond at which the name
    // still shows.
    scheduler.advance(399ms);
    EXPECT_EQ(model->profileToast(), QStringLiteral("C"));
    scheduler.advance(1ms);
    EXPECT_EQ(model->profileToast(), std::nullopt);
    EXPECT_EQ(toastSpy.count(), 3); // "B", "C", none
}

TEST_F(DockModelProfilesTest, DuplicateIsNumberedAfterTheCountAndFollowsTheActiveProfile)
{
    const auto model = makeModelWithProfiles(0);
    // Takes the name the copy is about to get: with three profiles, the number is the count after
    // duplicating, 3 + 1 = 4. Names need not be unique, because profiles are told apart by id.
    model->editLayout([&](DockLayout& layout) { layout.rename(ids[2], QStringLiteral("Profile 4")); });
    const QUuid stack = QUuid::createUuid();
    model->setOpenStackID(stack);
    const QList<DockItem> items = model->layout().items();

    // The copy goes directly behind the active profile, at index 1, and becomes active with a
    // toast. Unlike a switch, this leaves the open stack as it is.
    model->duplicateProfile();
    const QList<DockProfile>& profiles = model->layout().profiles();
    ASSERT_EQ(profiles.size(), 4);
    EXPECT_EQ(profiles[1].name, QStringLiteral("Profile 4")) << "even though that name is taken";
    EXPECT_EQ(profiles[1].items, items) << "the same items with the same ids";
    EXPECT_EQ(model->layout().activeProfileID(), profiles[1].id);
    EXPECT_EQ(model->profileToast(), QStringLiteral("Profile 4"));
    EXPECT_EQ(model->openStackID(), stack);
}

// ---- Setup files ------------------------------------------------------------------------------------

TEST_F(DockModelProfilesTest, ExportThenImportRestoresTheWholeLayout)
{
    const auto model = makeModelWithProfiles(1);
    // Neither "backups" nor "new folder" exists yet, so the export has to create both levels
    // before it can write.
    const QString setup = dir.filePath(QStringLiteral("backups/new folder/pelvane Setup.json"));
    dialogs.saveAnswers << QUrl::fromLocalFile(setup);
    model->exportSetup();

    ASSERT_EQ(dialogs.savePanels.size(), 1);
    EXPECT_EQ(dialogs.savePanels.first().fileName, QStringLiteral("pelvane Setup.json"));
    EXPECT_EQ(dialogs.savePanels.first().allowedTypes, QList<FileType> {FileType::json});
    ASSERT_TRUE(QFileInfo::exists(setup)) << "the missing folder is made";
    // A copy by value, so the edits below cannot change what the import is compared with.
    const DockLayout exported = model->layout();

    // The edits make the layout differ from the export in its active profile, its number of
    // profiles and an item's setting. The switch comes first because the active profile "B" is
    // empty and items().first() needs an item.
    model->switchProfile(ids[0]);
    model->duplicateProfile();
    model->setSetting(QStringLiteral("1"), QStringLiteral("k"), model->layout().items().first().id);
    // Lets the save of these edits run before the file is removed. Otherwise it could write the
    // file and be mistaken for the import's own save.
    scheduler.advance(1s);
    forgetFile();

    dialogs.openAnswers << QList<QUrl> {QUrl::fromLocalFile(setup)};
    model->importSetup();
    ASSERT_EQ(dialogs.openPanels.size(), 1);
    EXPECT_EQ(dialogs.openPanels.first().allowedTypes, QList<FileType> {FileType::json});
    EXPECT_FALSE(dialogs.openPanels.first().allowsMultipleSelection);
    EXPECT_EQ(model->layout(), exported);
    EXPECT_EQ(model->layout().activeProfileID(), ids[1]);

    // The import takes effect in memory at once, but its save waits 400 ms: at 399 ms there is
    // still no file.
    scheduler.advance(399ms);
    EXPECT_FALSE(fileWritten());
    scheduler.advance(1ms);
    EXPECT_EQ(storedLayout(), exported);
    // One entry for the save panel and one for the open panel, each shown while the foreground was
    // held once.
    EXPECT_EQ(depthsWhileOpen, (QList<qint64> {1, 1}));
    EXPECT_EQ(foreground.depth(), 0);
    EXPECT_TRUE(dialogs.alerts.isEmpty());
}

TEST_F(DockModelProfilesTest, ImportOfSomethingElseIsLoggedShownAndChangesNothing)
{
    const auto model = makeModelWithProfiles();
    const QString notALayout = dir.filePath(QStringLiteral("other.json"));
    // Well-formed JSON in the shape of a layout, so the failure comes from the id that is no UUID
    // and not from the JSON syntax.
    writeBytes(notALayout, R"({"profiles": [{"id": "not a uuid", "name": "X", "items": []}]})");
    const DockLayout before = model->layout();
    SignalCount layoutSpy(model.get(), &DockModel::layoutChanged);

    dialogs.openAnswers << QList<QUrl> {QUrl::fromLocalFile(notALayout)};
    model->importSetup();
    EXPECT_EQ(model->layout(), before);
    EXPECT_EQ(layoutSpy.count(), 0);
    EXPECT_EQ(scheduler.pendingCount(), 0);
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().startsWith(QStringLiteral("pelvane: import failed: ")));
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_FALSE(dialogs.alerts.first().informativeText.isEmpty()) << "says what went wrong";
    // The foreground was held once during the open panel and once during the alert, never nested
    // to 2.
    EXPECT_EQ(depthsWhileOpen, (QList<qint64> {1, 1}));
    EXPECT_EQ(foreground.depth(), 0);
}

TEST_F(DockModelProfilesTest, ImportOfAFileGoneMeanwhileDoesNothing)
{
    const auto model = makeModelWithProfiles();
    const DockLayout before = model->layout();
    // Nothing was written at this path. A file that cannot be found is passed over in silence,
    // while one with unusable content is logged and shown.
    dialogs.openAnswers << QList<QUrl> {QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone.json")))};
    model->importSetup();
    EXPECT_EQ(model->layout(), before);
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_TRUE(dialogs.alerts.isEmpty());
}

TEST_F(DockModelProfilesTest, CancelledPanelsChangeNothingAndReleaseTheForeground)
{
    const auto model = makeModelWithProfiles();
    const DockLayout before = model->layout();
    // No answers are queued, so both panels return as cancelled.
    model->exportSetup();
    model->importSetup();
    EXPECT_EQ(dialogs.askedCount(), 2);
    EXPECT_EQ(model->layout(), before);
    EXPECT_EQ(scheduler.pendingCount(), 0);
    EXPECT_EQ(foreground.depth(), 0);
    // Each panel takes the depth from 0 to 1 and back: the application becomes regular and is
    // activated, then turns accessory again. Two panels give the sequence twice.
    EXPECT_EQ(
        policy.calls, (QStringList {"regular", "activate", "accessory", "regular", "activate", "accessory"}));
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(DockModelProfilesTest, FailedExportIsLoggedAndShown)
{
    const auto model = makeModelWithProfiles();
    // A plain file stands where the export needs a folder, so neither creating the folder nor
    // writing below it can work.
    const QString blocker = dir.filePath(QStringLiteral("plain file"));
    writeBytes(blocker, "x");
    dialogs.saveAnswers << QUrl::fromLocalFile(blocker + QStringLiteral("/pelvane Setup.json"));
    model->exportSetup();
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().startsWith(QStringLiteral("pelvane: export failed: ")));
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(dialogs.alerts.first().style, AlertStyle::warning);
    EXPECT_EQ(foreground.depth(), 0);
}

// ---- The system Dock --------------------------------------------------------------------------------

TEST_F(DockModelProfilesTest, ReplacingWithTheSystemDockKeepsOnlyTheWidgets)
{
    // Hides the fixture's clock inside this test. makeModel() is a member function and still uses
    // the fixture's.
    const DockItem clock
        = widgetItem(WidgetKind::clock, {{QStringLiteral("style"), QStringLiteral("digital")}});
    const DockItem note = widgetItem(WidgetKind::note);
    DockLayout layout(DockSettings {},
        {appItem(QStringLiteral("/Applications/Mail.app")), clock,
            makeItem(DockItem::Kind::link(QStringLiteral("https://example.com"))),
            makeItem(DockItem::Kind::spacer()), note,
            makeItem(DockItem::Kind::folder(QStringLiteral("file:///tmp/")))});
    layout.duplicateActive(QStringLiteral("Copy"));
    // Makes the first profile active before storing, so the replacement works on it and the copy
    // at index 1 serves to show that other profiles stay unchanged.
    layout.activate(layout.profiles().first().id);
    const DockProfile untouched = layout.profiles()[1];
    writeLayout(layout);
    setSystemDock({tile(QStringLiteral("file-tile"), QStringLiteral("file-data"),
                      QStringLiteral("file:///Applications/Calculator.app/"))},
        {tile(QStringLiteral("directory-tile"), QStringLiteral("file-data"),
            QStringLiteral("file:///Users/me/Downloads/"))});
    const auto model = makeModel();
    // Index 3 in the order above: Mail 0, clock 1, link 2, spacer 3, note 4, folder 5.
    const QUuid oldSpacer = layout.items()[3].id;

    // Of the six old items only clock and note survive, unchanged and in their order. The new
    // order is the file manager, which the preferences do not list, then the system Dock's
    // applications, a spacer, the kept widgets, and last the system Dock's folders.
    model->replaceWithNativeDock();
    const QList<DockItem>& items = model->layout().items();
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[0].kind, DockItem::Kind::app(fileManager));
    EXPECT_EQ(items[1].kind, DockItem::Kind::app(QStringLiteral("file:///Applications/Calculator.app/")));
    EXPECT_EQ(items[2].kind, DockItem::Kind::spacer());
    EXPECT_NE(items[2].id, oldSpacer) << "a new spacer";
    EXPECT_EQ(items[3], clock);
    EXPECT_EQ(items[4], note);
    EXPECT_EQ(items[5].kind, DockItem::Kind::folder(QStringLiteral("file:///Users/me/Downloads/")));
    EXPECT_EQ(model->layout().profiles()[1], untouched);
    // Just the save: replacing items is no profile switch and starts no toast timer.
    EXPECT_EQ(scheduler.pendingCount(), 1);
}

TEST_F(DockModelProfilesTest, ReplacingWithoutSystemDockPreferencesChangesNothing)
{
    const auto model = makeModelWithProfiles();
    const DockLayout before = model->layout();
    // The preferences double holds neither list, so there is nothing to take over. The user gets
    // an alert, and the existing items are not cleared first.
    model->replaceWithNativeDock();
    EXPECT_EQ(model->layout(), before);
    EXPECT_EQ(scheduler.pendingCount(), 0);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(depthsWhileOpen, QList<qint64> {1});
    EXPECT_EQ(foreground.depth(), 0);
}

} // namespace
} // namespace pelvane::testing
