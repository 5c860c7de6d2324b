/*
 * Builds the bar's context menu from a model, triggers entries by their path, such as
 * "Size/Bigger", and looks at what became of the model. Where a test needs the menu to show a
 * changed state, it makes a new one. File dialogs are recorded by the fixture instead of being
 * opened.
 */
#include "dock/bar/DockMenu.h"

#include "dock/MenuInspection.h"
#include "model/DockModelFixture.h"

namespace pelvane::testing {
namespace {

class DockMenuTest : public DockModelTest {
protected:
    // The DockMenu is gone as soon as this returns, so the entries have to work without it. They
    // act on the model, which has to outlive the menu.
    static std::unique_ptr<QMenu> menuOf(DockModel& model) { return DockMenu {model}.make(); }
};

TEST_F(DockMenuTest, EntriesInOrderAndSwitchDockOnlyWithSeveralDocks)
{
    const auto model = makeModel({});
    EXPECT_EQ(menuEntries(*menuOf(*model)),
        (QStringList {"Widget Gallery…", "Add Widget >", "Add Folder…", "Add File or App…", "Add Spacer",
            "Add Small Spacer", "-", "Size >", "-", "Dock Settings…"}));

    // A single ampersand marks a shortcut key in a Qt menu text, so this name shows whether one in
    // a Dock's name reaches the entry intact.
    model->editLayout(
        [](DockLayout& layout) { layout.rename(layout.activeProfileID(), QStringLiteral("Work & Play")); });
    const QUuid first = model->layout().activeProfileID();
    model->duplicateProfile();
    // Duplicating also makes the copy active, which is why the id read here differs from the first
    // and "Profile 2" carries the check mark.
    const QUuid second = model->layout().activeProfileID();
    // Kept in a variable, because the submenu and its actions are used over several statements.
    const auto menu = menuOf(*model);
    EXPECT_EQ(menuEntries(*menu),
        (QStringList {"Widget Gallery…", "Add Widget >", "Add Folder…", "Add File or App…", "Add Spacer",
            "Add Small Spacer", "-", "Size >", "-", "Switch Dock >", "Dock Settings…"}));
    QMenu* docks = menuAction(*menu, "Switch Dock")->menu();
    EXPECT_EQ(menuEntries(*docks), (QStringList {"Work & Play", "Profile 2"}));
    EXPECT_EQ(checkedEntries(*docks), QStringList {"Profile 2"});

    // The checked Dock stays; the other one is switched to.
    docks->actions().at(1)->trigger();
    EXPECT_EQ(model->layout().activeProfileID(), second);
    docks->actions().at(0)->trigger();
    EXPECT_EQ(model->layout().activeProfileID(), first);
}

TEST_F(DockMenuTest, AddWidgetListsEveryKindUnderItsCategory)
{
    const auto model = makeModel({});
    const auto menu = menuOf(*model);
    QMenu* widgets = menuAction(*menu, "Add Widget")->menu();
    ASSERT_NE(widgets, nullptr);
    const QStringList entries = menuEntries(*widgets);
    EXPECT_EQ(entries.mid(0, 11),
        (QStringList {"[Clocks]", "Clock", "World Clock", "Stopwatch", "Focus Timer", "Timer",
            "Time Progress", "Countdown", "Alarm", "[Calendar]", "Calendar"}));
    // Business owns no kind, so it has no heading; no heading stands over nothing.
    EXPECT_FALSE(entries.contains("[Business]"));
    EXPECT_EQ(entries.mid(entries.indexOf("[Weather]"), 4),
        (QStringList {"[Weather]", "Weather", "[Stocks]", "Stocks"}));
    // A heading, shown in brackets, must have an entry right behind it. Another heading or the end
    // of the list there means an empty category.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries.at(i).startsWith(u'[')) {
            EXPECT_TRUE(i + 1 < entries.size() && !entries.at(i + 1).startsWith(u'['))
                << entries.at(i).toStdString();
        }
    }
    // 22 widget entries and 8 headings. A new kind raises the first number, and the second too if
    // it opens a category that was empty.
    EXPECT_EQ(entries.size(), 22 + 8);
}

TEST_F(DockMenuTest, AddEntriesAppendNewItems)
{
    const DockItem app = appItem(QStringLiteral("/opt/A.app"));
    const DockItem file = makeItem(DockItem::Kind::file(QStringLiteral("file:///tmp/a.txt")));
    const auto model = makeModel({app, file});
    // One menu serves all the clicks below while the model grows, so each entry has to work on the
    // items as they are when it is triggered.
    const auto menu = menuOf(*model);

    menuAction(*menu, "Add Spacer")->trigger();
    menuAction(*menu, "Add Small Spacer")->trigger();
    const QList<DockItem> items = model->layout().items();
    ASSERT_EQ(items.size(), 4);
    // Both spacers are of the same kind; only the "size" setting tells the small one apart, and
    // the normal one stores nothing.
    EXPECT_EQ(items[2].kind, DockItem::Kind::spacer());
    EXPECT_TRUE(items[2].settings.isEmpty());
    EXPECT_EQ(
        items[3].settings, (QMap<QString, QString> {{QStringLiteral("size"), QStringLiteral("small")}}));

    // A widget from the menu starts in its default style, with no "style" setting, after the apps.
    menuAction(*menu, "Add Widget/Note")->trigger();
    ASSERT_EQ(model->layout().items().size(), 5);
    // Index 1 is behind the app and before the file, so the widget is not simply appended as the
    // spacers were.
    EXPECT_EQ(model->layout().items()[1].kind, DockItem::Kind::widget(WidgetKind::note));
    EXPECT_TRUE(model->layout().items()[1].settings.isEmpty());

    menuAction(*menu, "Add Folder…")->trigger();
    menuAction(*menu, "Add File or App…")->trigger();
    ASSERT_EQ(dialogs.openPanels.size(), 2);
    EXPECT_TRUE(dialogs.openPanels[0].choosesDirectories);
    EXPECT_FALSE(dialogs.openPanels[1].choosesDirectories);
}

TEST_F(DockMenuTest, SizeStepsByFourWithinTheLimits)
{
    // A step is 4: 48 becomes 52 or 44. At the ends it is cut off: 96 would become 100 and stays
    // 96, 16 would become 12 and stays 16.
    const struct {
        double size;
        const char* entry;
        double expected;
    } cases[] = {
        {48, "Size/Bigger", 52},
        {48, "Size/Smaller", 44},
        {96, "Size/Bigger", 96},
        {16, "Size/Smaller", 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        DockSettings settings;
        settings.iconSize = c.size;
        settings.minimumIconSize = 16;
        const auto model = makeModel({}, settings);
        // Makes sure the bar starts at the size set, so that a wrong result afterwards is the
        // fault of the step.
        ASSERT_EQ(model->derived().iconSize, c.size);
        const auto menu = menuOf(*model);
        menuAction(*menu, QString::fromUtf8(c.entry))->trigger();
        EXPECT_EQ(model->layout().settings.iconSize, c.expected);
        EXPECT_EQ(model->derived().iconSize, c.expected);
    }
}

TEST_F(DockMenuTest, MagnificationShowsAndSwitchesTheSetting)
{
    const auto model = makeModel({});
    ASSERT_TRUE(model->layout().settings.magnifies);
    const auto menu = menuOf(*model);
    QAction* toggle = menuAction(*menu, "Size/Magnification");
    EXPECT_TRUE(toggle->isChecked());
    toggle->trigger();
    EXPECT_FALSE(model->layout().settings.magnifies);
    EXPECT_EQ(scheduler.pendingCount(), 1); // saved like every change
    // Looks at a new menu, since a checkable action flips its own mark when triggered and the old
    // one would prove nothing about the setting.
    EXPECT_FALSE(menuAction(*menuOf(*model), "Size/Magnification")->isChecked());
}

TEST_F(DockMenuTest, GalleryAndSettingsCallTheShellWhenItListens)
{
    const auto model = makeModel({});
    // With no callbacks set yet, both entries must do nothing and leave the layout equal to this
    // copy.
    const DockLayout before = model->layout();
    menuAction(*menuOf(*model), "Widget Gallery…")->trigger();
    menuAction(*menuOf(*model), "Dock Settings…")->trigger();
    EXPECT_EQ(model->layout(), before);

    QStringList opened;
    model->setOnOpenGallery([&] { opened << "gallery"; });
    model->setOnOpenSettings([&] { opened << "settings"; });
    menuAction(*menuOf(*model), "Widget Gallery…")->trigger();
    menuAction(*menuOf(*model), "Dock Settings…")->trigger();
    EXPECT_EQ(opened, (QStringList {"gallery", "settings"}));
}

} // namespace
} // namespace pelvane::testing
