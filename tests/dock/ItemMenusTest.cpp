/*
 * Checks the context menus of dock entries from three sides: which titles appear for which kind of
 * entry, what triggering a title does, and whether the titles pass through translation. Menus are
 * mostly built through an EntryView and then read or triggered by title path. The outcome is read
 * back from the model's layout or from what the workspace and dialogs of the fixture recorded. A
 * menu is built from a copy of an item, so tests that change settings build a new menu from the
 * stored item before they look at checked entries again.
 */
#include "dock/MenuInspection.h"
#include "dock/bar/EntryView.h"
#include "dock/bar/FolderMenu.h"
#include "dock/bar/IconMenu.h"
#include "dock/bar/ProfileChip.h"
#include "dock/links/LinkEditor.h"
#include "dock/links/LinkEditorWindow.h"
#include "model/DockModelFixture.h"
#include "support/GermanMarkingTranslator.h"
#include "support/UnmarkedTexts.h"
#include "widgets/host/WidgetItemActions.h"

#include <QLineEdit>

namespace pelvane::testing {
namespace {

// Adds to the model fixture a parent widget for views and two helpers. Tests here hold on to menus
// whose view no longer exists, so the entries must work with the model alone.
class ItemMenusTest : public DockModelTest {
protected:
    QWidget bar;

    // The view lives only for this call while the caller owns the returned menu, so no action may
    // depend on the view. The result is null for an entry that has no menu, such as a separator.
    std::unique_ptr<QMenu> menuOf(const DockEntry& entry, DockModel& model)
    {
        // The view is a child of bar but sits on the stack. It is destroyed first and takes itself
        // off its parent's list of children, so bar does not delete it a second time.
        EntryView view(entry, model, &bar);
        return view.makeMenu();
    }
    // Gives one "on" or "off" per real entry and skips dividers, so positions do not match those
    // of menuEntries: the Trash menu has three entries there, divider included, but two states
    // here.
    static QStringList enabledStates(const QMenu& menu)
    {
        QStringList states;
        for (const QAction* action : menu.actions()) {
            if (!action->isSeparator())
                states << (action->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"));
        }
        return states;
    }
};

TEST_F(ItemMenusTest, EachKindOfEntryHasItsEntries)
{
    const DockItem running = appItem(QStringLiteral("/opt/Mail.app"));
    const DockItem stopped = appItem(QStringLiteral("/opt/Notes.app"));
    // Same application as the stopped one, so the "icon" setting alone accounts for the extra
    // "Reset Icon" entry.
    const DockItem withIcon
        = makeItem(stopped.kind, {{QStringLiteral("icon"), QStringLiteral("/tmp/i.png")}});
    // Shares its URL with the running application, which makes the missing "Quit" depend on the
    // kind of item and not on the path.
    const DockItem file = makeItem(DockItem::Kind::file(running.kind.url));
    const DockItem link = makeItem(DockItem::Kind::link(QStringLiteral("https://example.com/")));
    const DockItem spacer = makeItem(DockItem::Kind::spacer());
    const auto model = makeModel({running, stopped, withIcon, file, link, spacer});
    // Running state is set directly, without launching anything. The path goes in its canonical
    // form, the same form in which the next test looks it up.
    model->setRunningPaths({model->canonical(running.kind.url)});

    // The ending shared by application and file rows that have no custom icon. The row with an
    // icon spells out its whole list because "Reset Icon" falls in the middle of this part.
    const QStringList appTail {"-", "Change Icon…", "-", "Add Spacer After", "Remove from Dock"};
    // An empty enabled list means that the states are not compared for that row, not that the menu
    // should have no entries.
    const struct {
        const char* name;
        DockEntry entry;
        bool trashFull;
        QStringList entries;
        QStringList enabled;
    } cases[] = {
        {"running app", DockEntry {running}, false,
            QStringList {"Open", "Show in File Manager", "Quit"} + appTail, {}},
        {"app not running", DockEntry {stopped}, false,
            QStringList {"Open", "Show in File Manager"} + appTail, {}},
        {"app with a custom icon", DockEntry {withIcon}, false,
            {"Open", "Show in File Manager", "-", "Change Icon…", "Reset Icon", "-", "Add Spacer After",
                "Remove from Dock"},
            {}},
        // A file running at the path of an application is still never quit from here.
        {"file", DockEntry {file}, false, QStringList {"Open", "Show in File Manager"} + appTail, {}},
        {"link", DockEntry {link}, false,
            {"Open", "-", "Edit Link…", "Change Icon…", "-", "Add Spacer After", "Remove from Dock"}, {}},
        {"spacer", DockEntry {spacer}, false, {"Size >", "-", "Remove Spacer"}, {}},
        {"running app with a bundle",
            DockEntry {RunningApp {4, QStringLiteral("Mail"), QStringLiteral("file:///opt/Other.app"), {}}},
            false, {"Keep in Dock", "Quit"}, {}},
        {"running app without a bundle", DockEntry {RunningApp {5, QStringLiteral("Tool"), std::nullopt, {}}},
            false, {"Quit"}, {}},
        // "Empty Trash…" is the one entry that is dimmed instead of left out.
        {"Trash empty", DockEntry::trash(), false, {"Open", "-", "Empty Trash…"}, {"on", "off"}},
        {"Trash full", DockEntry::trash(), true, {"Open", "-", "Empty Trash…"}, {"on", "on"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the menu is built, and for every row, because the model is shared and would
        // otherwise carry the value over from the row before.
        model->setTrashFull(c.trashFull);
        const auto menu = menuOf(c.entry, *model);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menuEntries(*menu), c.entries);
        if (!c.enabled.isEmpty()) {
            EXPECT_EQ(enabledStates(*menu), c.enabled);
        }
    }
    // A separator offers no menu at all, which is a null pointer and not an empty menu. It stays
    // out of the table because every row there requires a menu.
    EXPECT_EQ(menuOf(DockEntry::separator(QStringLiteral("others")), *model), nullptr);
}

TEST_F(ItemMenusTest, ItemMenuEntriesCallTheModel)
{
    const DockItem mail = appItem(QStringLiteral("/opt/Mail.app"));
    const DockItem link = makeItem(DockItem::Kind::link(QStringLiteral("https://example.com/")));
    const auto model = makeModel({mail, link});
    // Two processes share one bundle URL, so a single "Quit" has to end both: 31 and then 32.
    workspace.launch({31, QStringLiteral("Mail"), mail.kind.url, {}});
    workspace.launch({32, QStringLiteral("Mail"), mail.kind.url, {}});
    // "Quit" is offered only for a running application. If the launches had not reached the model,
    // menuAction would return null further down and the trigger call would crash, so the test
    // stops here instead.
    ASSERT_TRUE(model->runningPaths().contains(model->canonical(mail.kind.url)));

    // This one menu is used until the item is removed, also after the layout has changed
    // underneath it.
    const auto menu = menuOf(DockEntry {mail}, *model);
    menuAction(*menu, "Show in File Manager")->trigger();
    EXPECT_EQ(workspace.revealedFiles, QStringList {mail.kind.url});
    menuAction(*menu, "Quit")->trigger();
    EXPECT_EQ(workspace.terminated, (QList<qint32> {31, 32}));
    const auto linkMenu = menuOf(DockEntry {link}, *model);
    menuAction(*linkMenu, "Edit Link…")->trigger();
    ASSERT_NE(LinkEditorWindow::window(), nullptr);
    EXPECT_EQ(LinkEditorWindow::window()->findChild<LinkEditor*>()->addressField()->text(), link.kind.url);
    LinkEditorWindow::window()->close();
    // The spacer goes directly behind the item and not at the end: mail, link becomes mail,
    // spacer, link.
    menuAction(*menu, "Add Spacer After")->trigger();
    ASSERT_EQ(model->layout().items().size(), 3);
    EXPECT_EQ(model->layout().items()[1].kind, DockItem::Kind::spacer());
    // Leaves spacer, link. The link is therefore still at index 1, now because the item in front
    // of the spacer is gone.
    menuAction(*menu, "Remove from Dock")->trigger();
    ASSERT_EQ(model->layout().items().size(), 2);
    EXPECT_EQ(model->layout().items()[1].id, link.id);

    // This entry stands for a process that has no item in the layout. "Quit" acts on its own
    // process number, 77, which was never launched in the workspace.
    const auto running = menuOf(
        DockEntry {RunningApp {77, QStringLiteral("Tool"), QStringLiteral("file:///opt/Tool.app"), {}}},
        *model);
    menuAction(*running, "Quit")->trigger();
    EXPECT_EQ(workspace.terminated.last(), 77);
    // Keeping the application appends a new item at the end of the layout, built from the bundle
    // URL.
    menuAction(*running, "Keep in Dock")->trigger();
    EXPECT_EQ(
        model->layout().items().last().kind, DockItem::Kind::app(QStringLiteral("file:///opt/Tool.app")));
}

TEST_F(ItemMenusTest, SpacerSizeChoiceKeepsOrSwitches)
{
    const DockItem spacer = makeItem(DockItem::Kind::spacer());
    const auto model = makeModel({spacer});
    // Reads the layout anew on each call, so it shows the stored size and not that of the local
    // copy.
    const auto sizeOf = [&] { return model->layout().items()[0].spacerSize(); };

    auto menu = menuOf(DockEntry {spacer}, *model);
    EXPECT_EQ(checkedEntries(*menuAction(*menu, "Size")->menu()), QStringList {"Regular"});
    // Choosing the size that is already checked must not write it out: regular is stored as the
    // absence of the "size" key.
    menuAction(*menu, "Size/Regular")->trigger();
    EXPECT_EQ(sizeOf(), SpacerSize::regular);
    EXPECT_FALSE(model->layout().items()[0].settings.contains(QStringLiteral("size")));
    menuAction(*menu, "Size/Small")->trigger();
    EXPECT_EQ(sizeOf(), SpacerSize::small);

    // The local spacer still has its original settings, so the new menu is built from the stored
    // item. Otherwise "Regular" would be checked again.
    menu = menuOf(DockEntry {model->layout().items()[0]}, *model);
    EXPECT_EQ(checkedEntries(*menuAction(*menu, "Size")->menu()), QStringList {"Small"});
    // A second choice of "Small" must keep it and not toggle back to regular.
    menuAction(*menu, "Size/Small")->trigger();
    EXPECT_EQ(sizeOf(), SpacerSize::small);
    menuAction(*menu, "Remove Spacer")->trigger();
    EXPECT_TRUE(model->layout().items().isEmpty());
}

TEST_F(ItemMenusTest, IconMenuResetsOnlyACustomIcon)
{
    const DockItem plain = appItem(QStringLiteral("/opt/A.app"));
    // Differs from the plain item only in its "icon" setting, so the two expected lists show the
    // effect of that key alone.
    const DockItem custom = makeItem(plain.kind, {{QStringLiteral("icon"), dir.filePath("icons/a.png")}});
    const auto model = makeModel({plain, custom});
    for (const auto& [item, expected] : {std::pair {plain, QStringList {"Change Icon…"}},
             std::pair {custom, QStringList {"Change Icon…", "Reset Icon"}}}) {
        QMenu menu;
        IconMenu {item, *model}.addTo(menu);
        EXPECT_EQ(menuEntries(menu), expected);
    }

    // "Change Icon…" asks for an image; a cancelled panel changes nothing.
    QMenu menu;
    IconMenu {custom, *model}.addTo(menu);
    menuAction(menu, "Change Icon…")->trigger();
    EXPECT_EQ(dialogs.openPanels.size(), 1);
    menuAction(menu, "Reset Icon")->trigger();
    // Resetting removes the key altogether; an empty value left behind would fail here.
    EXPECT_FALSE(model->layout().items()[1].settings.contains(QStringLiteral("icon")));
}

TEST_F(ItemMenusTest, WidgetMenuEndsWithDuplicateAndRemove)
{
    const DockItem clock
        = widgetItem(WidgetKind::clock, {{QStringLiteral("style"), QStringLiteral("digital")}});
    const auto model = makeModel({clock});
    const auto menu = menuOf(DockEntry {clock}, *model);
    EXPECT_EQ(menuEntries(*menu), (QStringList {"Style >", "-", "Duplicate", "Remove Widget"}));

    // The copy lands at index 1 with equal settings but an id of its own, which is all that tells
    // the two apart afterwards.
    menuAction(*menu, "Duplicate")->trigger();
    ASSERT_EQ(model->layout().items().size(), 2);
    EXPECT_NE(model->layout().items()[1].id, clock.id);
    EXPECT_EQ(model->layout().items()[1].settings, clock.settings);
    QMenu actions;
    // The shared widget entries are added to a bare menu here, without a view, and still act on
    // the model.
    WidgetItemActions {clock, *model}.addTo(actions);
    menuAction(actions, "Remove Widget")->trigger();
    ASSERT_EQ(model->layout().items().size(), 1);
    // Removal has to go by id. Kind and settings are equal in both items, so only the id proves
    // that the original went and the copy stayed.
    EXPECT_NE(model->layout().items()[0].id, clock.id);
}

TEST_F(ItemMenusTest, FolderMenuShowsAndStoresTheFolderSettings)
{
    const DockItem folder = makeItem(DockItem::Kind::folder(QStringLiteral("file:///tmp/Docs/")));
    const auto model = makeModel({folder});
    // Returns the folder as stored at the time of the call, so that each menu built from it
    // reflects the writes made so far.
    const auto current = [&] { return model->layout().items()[0]; };
    const auto menu = [&] { return menuOf(DockEntry {current()}, *model); };

    auto m = menu();
    EXPECT_EQ(menuEntries(*m),
        (QStringList {"Open in File Manager", "-", "Rename…", "Show Name Below Icon", "Color >",
            "Show Letter", "Display As >", "Sort By >", "Change Icon…", "-", "Add Spacer After",
            "Remove from Dock"}));
    // A folder without settings still has one checked choice in each submenu: a missing key shows
    // as the default.
    EXPECT_EQ(checkedEntries(*menuAction(*m, "Color")->menu()), QStringList {"System"});
    EXPECT_EQ(menuEntries(*menuAction(*m, "Color")->menu()).mid(0, 3), (QStringList {"System", "-", "Blue"}));
    EXPECT_EQ(checkedEntries(*menuAction(*m, "Display As")->menu()), QStringList {"Stack"});
    EXPECT_EQ(checkedEntries(*menuAction(*m, "Sort By")->menu()), QStringList {"Date Added"});
    // Without a tint there is no letter to show or hide.
    EXPECT_FALSE(menuAction(*m, "Show Letter")->isEnabled());

    // The rows form a sequence, each starting from what the one before left stored. The letter
    // rows need the teal tint set above them, and the tint is cleared last. An empty optional
    // means that the key must be missing, while QString() means that it must be present with an
    // empty value.
    const struct {
        const char* path;
        const char* key;
        std::optional<QString> value;
    } writes[] = {
        {"Color/Teal", "color", QStringLiteral("teal")},
        {"Color/Teal", "color", QStringLiteral("teal")}, // the checked colour stays
        {"Show Name Below Icon", "showsName", QStringLiteral("1")},
        {"Show Name Below Icon", "showsName", std::nullopt},
        {"Show Letter", "letter", QString()},
        {"Show Letter", "letter", std::nullopt},
        {"Display As/Open in File Manager", "display", QStringLiteral("finder")},
        {"Display As/Stack", "display", std::nullopt},
        {"Sort By/Name", "sort", QStringLiteral("name")},
        {"Color/System", "color", std::nullopt},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.path);
        // Built again for each row, so the second "Color/Teal" meets an entry that is already
        // checked and the second "Show Letter" switches the first one back.
        m = menu();
        QAction* action = menuAction(*m, QString::fromUtf8(w.path));
        ASSERT_NE(action, nullptr);
        action->trigger();
        const auto stored = current().settings.constFind(QString::fromUtf8(w.key));
        EXPECT_EQ(stored == current().settings.cend() ? std::nullopt : std::optional(*stored), w.value);
    }

    m = menu();
    menuAction(*m, "Rename…")->trigger();
    EXPECT_EQ(dialogs.alerts.size(), 1);
    menuAction(*m, "Open in File Manager")->trigger();
    EXPECT_EQ(workspace.openedURLs, QStringList {folder.kind.url});
}

TEST_F(ItemMenusTest, LinuxNamesGoThroughTheTranslationAndStoredValuesKeepTheirs)
{
    const DockItem app = appItem(QStringLiteral("/opt/Mail.app"));
    const DockItem folder = makeItem(DockItem::Kind::folder(QStringLiteral("file:///tmp/Docs/")));
    const auto model = makeModel({app, folder});
    // Created ahead of the menus, whose titles are expected in brackets from here on. Title paths
    // for menuAction need the brackets as well.
    const MarkingTranslator translator;

    EXPECT_TRUE(menuEntries(*menuOf(DockEntry {app}, *model)).contains("[Show in File Manager]"));
    const auto folderMenu = menuOf(DockEntry {folder}, *model);
    EXPECT_EQ(menuEntries(*folderMenu).first(), "[Open in File Manager]");
    // The title is translated but the stored value is not: settings written in one language must
    // still be understood in another.
    menuAction(*folderMenu, "[Display As]/[Open in File Manager]")->trigger();
    EXPECT_EQ(model->layout().items()[1].settings.value(QStringLiteral("display")), QStringLiteral("finder"));

    model->renameFolder(folder);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(dialogs.alerts.first().informativeText, "[The folder keeps its name in the file manager.]");
    // Qt names the keys in its own words for the platform, translated like any other text.
    EXPECT_EQ(ProfileChip::shortcutHint(2), "[Ctrl][+][Alt][+]2");
}

// Every entry of every kind's menu reads in the application's language; only the items' own names
// (the app's "Mail") stand as they are.
TEST_F(ItemMenusTest, EveryKindsEntriesAreTranslatable)
{
    const DockItem app = appItem(QStringLiteral("/opt/Mail.app"));
    const DockItem folder = makeItem(DockItem::Kind::folder(QStringLiteral("file:///tmp/Docs/")));
    const DockItem file = makeItem(DockItem::Kind::file(QStringLiteral("file:///tmp/notes.txt")));
    const DockItem link = makeItem(DockItem::Kind::link(QStringLiteral("https://example.com/")));
    const DockItem spacer = makeItem(DockItem::Kind::spacer());
    const auto model = makeModel({app, folder, file, link, spacer});
    // Marks the application as running so that its "Quit" entry is among the texts walked.
    model->setRunningPaths({model->canonical(app.kind.url)});
    for (const Marking marking : markings) {
        SCOPED_TRACE(markingName(marking));
        // Lives for one pass of the loop, and every menu of that pass is built while it exists.
        const auto translator = markingTranslator(marking);
        // These two names belong to the running applications listed below and are data, so they
        // may appear unmarked.
        UnmarkedTexts texts({QStringLiteral("Mail"), QStringLiteral("Tool")});
        // The separator is left out because its menu is null and each result is dereferenced here.
        for (const DockEntry& entry : {DockEntry {app}, DockEntry {folder}, DockEntry {file},
                 DockEntry {link}, DockEntry {spacer}, DockEntry::trash(),
                 DockEntry {
                     RunningApp {4, QStringLiteral("Mail"), QStringLiteral("file:///opt/Other.app"), {}}},
                 DockEntry {RunningApp {5, QStringLiteral("Tool"), std::nullopt, {}}}})
            texts.walk(*menuOf(entry, *model));
        EXPECT_TRUE(texts.found().isEmpty()) << texts.found().join(u'\n').toStdString();
    }
}

// Asks FolderMenu directly whether a setting has a given value, which needs no menu to be built.
TEST_F(ItemMenusTest, FolderSettingAbsentValueStandsForAnAbsentKey)
{
    const DockItem item = makeItem(DockItem::Kind::folder(QStringLiteral("file:///tmp/A/")),
        {{QStringLiteral("display"), QStringLiteral("finder")}});
    const auto model = makeModel({item});
    const FolderMenu menu {item, *model};
    // With only "display" stored as "finder", an empty optional matches "color", which is missing,
    // but not "display". "Finder" does not match either, since the comparison heeds case.
    const struct {
        const char* key;
        std::optional<QString> value;
        bool expected;
    } cases[] = {
        {"color", std::nullopt, true},
        {"color", QStringLiteral("teal"), false},
        {"display", std::nullopt, false},
        {"display", QStringLiteral("finder"), true},
        {"display", QStringLiteral("Finder"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(menu.setting(QString::fromUtf8(c.key), c.value), c.expected);
    }
}

} // namespace
} // namespace pelvane::testing
