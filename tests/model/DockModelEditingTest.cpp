/*
 * Checks how a DockModel's layout changes while it is edited: where added, inserted, pinned and
 * moved items land, which profiles a change reaches, how icon sizes are limited, and when copied
 * icon files are made and deleted. Orders are compared as letters looked up by item id, with "new"
 * for an item the test did not name. An open panel's answer is queued before the call that shows
 * it, and a panel with no answer left counts as cancelled. The scheduler's pendingCount tells
 * whether an edit asked for a save, without waiting for the file.
 */
#include "model/DockModelFixture.h"

#include "core/bar/DockMetrics.h"

#include <QRegularExpression>

using namespace std::chrono_literals;

namespace pelvane::testing {
namespace {

// Items come out in bar order. An id that is not in the map reads "new", so two added items look
// alike and a test that cares which is which has to check their kinds by index.
QStringList titles(const QList<DockItem>& items, const QMap<QUuid, QString>& names)
{
    QStringList result;
    for (const DockItem& item : items)
        result << names.value(item.id, QStringLiteral("new"));
    return result;
}

// Items [A app, W widget, S spacer, F folder], named for the tables.
class DockModelEditingTest : public DockModelTest {
protected:
    // Not const, so that a test can change an item before giving it to a model. GoogleTest builds
    // the fixture anew for each test, so such a change does not reach the next one.
    DockItem a = appItem(QStringLiteral("/Applications/A.app"));
    DockItem w = widgetItem(WidgetKind::clock);
    DockItem s = makeItem(DockItem::Kind::spacer());
    DockItem f = makeItem(DockItem::Kind::folder(QStringLiteral("file:///tmp/F/")));
    // Must stay below the four items: members are initialized in the order of their declaration,
    // and this map reads their ids.
    QMap<QUuid, QString> names {{a.id, "A"}, {w.id, "W"}, {s.id, "S"}, {f.id, "F"}};

    QStringList order(const DockModel& model) const { return titles(model.layout().items(), names); }
};

// ---- Adding, removing and moving items ------------------------------------------------------------

TEST_F(DockModelEditingTest, NewItemsGoToTheirNaturalPlace)
{
    // An app or a widget goes right behind the apps and widgets there are, here to index 2, after
    // W. Other kinds go to the end.
    const struct {
        const char* name;
        DockItem::Kind kind;
        QStringList expected;
    } cases[] = {
        {"app", DockItem::Kind::app(QStringLiteral("file:///Applications/B.app")),
            {"A", "W", "new", "S", "F"}},
        {"widget", DockItem::Kind::widget(WidgetKind::note), {"A", "W", "new", "S", "F"}},
        {"link", DockItem::Kind::link(QStringLiteral("https://example.com")), {"A", "W", "S", "F", "new"}},
        {"folder", DockItem::Kind::folder(QStringLiteral("file:///tmp/G/")), {"A", "W", "S", "F", "new"}},
        {"spacer", DockItem::Kind::spacer(), {"A", "W", "S", "F", "new"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto model = makeModel({a, w, s, f});
        model->append(c.kind, {{QStringLiteral("k"), QStringLiteral("v")}});
        EXPECT_EQ(order(*model), c.expected);
        const qsizetype added = c.expected.indexOf("new");
        EXPECT_EQ(model->layout().items()[added].kind, c.kind);
        EXPECT_EQ(model->layout().items()[added].settings.value(QStringLiteral("k")), QStringLiteral("v"));
        // The scheduler is shared by the rows, so a count of 1 also means that the save asked for
        // by the previous row's model ended with that model.
        EXPECT_EQ(scheduler.pendingCount(), 1);
    }

    const auto model = makeModel({s, f});
    model->append(DockItem::Kind::app(QStringLiteral("file:///Applications/B.app")));
    EXPECT_EQ(order(*model), (QStringList {"S", "F", "new"})) << "no app or widget: at the end";
}

TEST_F(DockModelEditingTest, InsertingBeforeOrAfterAnItem)
{
    const auto model = makeModel({a, w, s, f});
    model->insertAfter(DockItem::Kind::spacer(), a.id);
    EXPECT_EQ(order(*model), (QStringList {"A", "new", "W", "S", "F"}));
    // insertAfter falls back to the end of the bar.
    model->insertAfter(DockItem::Kind::spacer(), QUuid::createUuid());
    EXPECT_EQ(order(*model).last(), QStringLiteral("new")) << "unknown id: at the end";

    const auto other = makeModel({a, w, s, f});
    other->insertBefore(DockItem::Kind::folder(QStringLiteral("file:///tmp/G/")), s.id, {});
    EXPECT_EQ(order(*other), (QStringList {"A", "W", "new", "S", "F"}));
    // insertBefore falls back to the place append would choose. For an app that is behind W,
    // beside the folder inserted above, and not the end; for the link below, which has no target
    // at all, it is the end.
    other->insertBefore(
        DockItem::Kind::app(QStringLiteral("file:///Applications/C.app")), QUuid::createUuid(), {});
    EXPECT_EQ(order(*other), (QStringList {"A", "W", "new", "new", "S", "F"})) << "unknown id: natural place";
    other->insertBefore(DockItem::Kind::link(QStringLiteral("https://example.com")), std::nullopt, {});
    EXPECT_EQ(order(*other).last(), QStringLiteral("new"));
}

TEST_F(DockModelEditingTest, MovingLandsAfterTheTargetForwardAndBeforeItBackward)
{
    // In both directions the moved item ends at the index its target had. A moved onto S goes to
    // index 2, and S slips forward to 1, so A comes after it. F moved onto W goes to index 1 and
    // pushes W back, so F comes before it. For neighbours such as W and S, both directions give
    // the same order.
    const struct {
        DockItem moved, target;
        QStringList expected;
    } cases[] = {
        {a, s, {"W", "S", "A", "F"}},
        {f, w, {"A", "F", "W", "S"}},
        {w, s, {"A", "S", "W", "F"}},
        {s, w, {"A", "S", "W", "F"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.join(' ').toStdString());
        const auto model = makeModel({a, w, s, f});
        model->move(c.moved.id, c.target.id);
        EXPECT_EQ(order(*model), c.expected);
        EXPECT_EQ(scheduler.pendingCount(), 1);
    }
}

// Both ids have to be in the bar: one unknown id, as the item or as the target, ends the move
// without a signal or a save. An item moved onto itself passes that check, so a save is asked for
// although the order stays.
TEST_F(DockModelEditingTest, MovingWithAnUnknownIdDoesNothingButOntoItselfSaves)
{
    const auto model = makeModel({a, w, s, f});
    SignalCount layoutSpy(model.get(), &DockModel::layoutChanged);
    model->move(a.id, QUuid::createUuid());
    model->move(QUuid::createUuid(), a.id);
    EXPECT_EQ(layoutSpy.count(), 0);
    EXPECT_EQ(scheduler.pendingCount(), 0);
    model->move(a.id, a.id);
    EXPECT_EQ(order(*model), (QStringList {"A", "W", "S", "F"}));
    EXPECT_EQ(scheduler.pendingCount(), 1);
}

TEST_F(DockModelEditingTest, SettingsChangeInEveryProfileButRemovalOnlyInTheActiveOne)
{
    DockLayout layout(DockSettings {}, {a, w, s, f});
    const QUuid first = layout.activeProfileID();
    layout.duplicateActive(QStringLiteral("Copy"));
    // Makes the original the active profile again, so that the removal below hits it and
    // profiles()[1] is the copy.
    layout.activate(first);
    writeLayout(layout);
    const auto model = makeModel();

    model->setSetting(QStringLiteral("analog"), QStringLiteral("style"), w.id);
    for (const DockProfile& profile : model->layout().profiles())
        EXPECT_EQ(profile.items[1].settings.value(QStringLiteral("style")), QStringLiteral("analog"));
    // No value means that the key is removed, not that an empty text is stored.
    model->setSetting(std::nullopt, QStringLiteral("style"), w.id);
    for (const DockProfile& profile : model->layout().profiles())
        EXPECT_FALSE(profile.items[1].settings.contains(QStringLiteral("style")));

    // Unlike a setting, a removal stays within the active profile: that one goes from four items
    // to three.
    model->remove(w.id);
    EXPECT_EQ(order(*model), (QStringList {"A", "S", "F"}));
    EXPECT_EQ(model->layout().profiles()[1].items.size(), 4) << "the copy keeps it";
}

TEST_F(DockModelEditingTest, KeepingARunningAppPinsItAndTakesItOutOfTheRunningSection)
{
    const auto model = makeModel({a, w, s, f});
    RunningApp editor;
    editor.pid = 7;
    editor.bundleURL = QStringLiteral("file:///usr/share/applications/editor.desktop");
    // Has a process but no bundleURL, so there is nothing an item could point to: keeping it must
    // leave the bar alone, and it stays among the unpinned ones.
    RunningApp nameless;
    nameless.pid = 8;
    model->setRunningApps({editor, nameless});

    model->keepInDock(nameless);
    EXPECT_EQ(model->layout().items().size(), 4) << "nothing to pin without a bundle";

    model->keepInDock(editor);
    // A pinned application takes the same place as an appended one, behind the apps and widgets.
    EXPECT_EQ(order(*model), (QStringList {"A", "W", "new", "S", "F"}));
    EXPECT_EQ(model->layout().items()[2].kind, DockItem::Kind::app(*editor.bundleURL));
    // The editor leaves this list because an item now has its bundle URL; it is still running.
    ASSERT_EQ(model->unpinnedRunningApps().size(), 1);
    EXPECT_EQ(model->unpinnedRunningApps().first().pid, 8);
}

TEST_F(DockModelEditingTest, AddingFromTheOpenPanel)
{
    const auto model = makeModel({a, w, s, f});
    const QString folder = dir.filePath(QStringLiteral("Projects"));
    QDir().mkpath(folder);
    const QString file = dir.filePath(QStringLiteral("notes.txt"));
    writeBytes(file, "x");

    // One answer holds both URLs, as from a selection of several files. They are added in the
    // order chosen.
    dialogs.openAnswers << QList<QUrl> {QUrl::fromLocalFile(folder), QUrl::fromLocalFile(file)};
    model->addFromOpenPanel(false);
    ASSERT_EQ(dialogs.openPanels.size(), 1);
    const OpenPanel& panel = dialogs.openPanels.first();
    EXPECT_TRUE(panel.choosesFiles);
    EXPECT_FALSE(panel.choosesDirectories);
    EXPECT_TRUE(panel.allowsMultipleSelection);
    EXPECT_EQ(panel.prompt, QStringLiteral("Add to Dock"));
    EXPECT_EQ(panel.directory, QDir::homePath());
    EXPECT_EQ(depthsWhileOpen, QList<qint64> {1});
    EXPECT_EQ(foreground.depth(), 0);

    const QList<DockItem>& items = model->layout().items();
    ASSERT_EQ(items.size(), 6);
    // The kind comes from the same function as for a dropped URL, so adding and dropping agree on
    // what a path becomes.
    EXPECT_EQ(items[4].kind, DockItem::kindForDropped(QUrl::fromLocalFile(folder)));
    EXPECT_EQ(items[5].kind, DockItem::kindForDropped(QUrl::fromLocalFile(file)));

    // The queue is empty by now, so this panel is cancelled. What it was asked to show is recorded
    // all the same.
    model->addFromOpenPanel(true);
    EXPECT_TRUE(dialogs.openPanels.last().choosesDirectories);
    EXPECT_FALSE(dialogs.openPanels.last().choosesFiles);
    EXPECT_TRUE(dialogs.openPanels.last().places.isEmpty());
    EXPECT_EQ(model->layout().items().size(), 6) << "cancelled";
}

// Installed applications lie in the data folders' "applications" folders: the panel for files and
// applications offers those that exist beside its own places.
TEST_F(DockModelEditingTest, TheOpenPanelForFilesOffersTheApplicationsFolders)
{
    const QByteArray formerDataDirs = qgetenv("XDG_DATA_DIRS");
    const QString system = dir.filePath(QStringLiteral("system"));
    const QString missing = dir.filePath(QStringLiteral("missing"));
    // Creates the "applications" folder under the first data folder alone. The second data folder
    // does not exist, so its "applications" must not be offered.
    QDir().mkpath(system + QStringLiteral("/applications"));
    qputenv("XDG_DATA_DIRS", (system + u':' + missing).toLocal8Bit());
    const auto model = makeModel({a});
    model->addFromOpenPanel(false);
    // Put back before the first ASSERT, which leaves the test at once when it fails: later tests
    // in this process would otherwise run with these folders.
    qputenv("XDG_DATA_DIRS", formerDataDirs);

    ASSERT_EQ(dialogs.openPanels.size(), 1);
    const QStringList places = dialogs.openPanels.first().places;
    EXPECT_TRUE(places.contains(system + QStringLiteral("/applications"))) << places.join(u' ').toStdString();
    EXPECT_FALSE(places.contains(missing + QStringLiteral("/applications")));
    // The list may hold further places of the machine, so the test asks of each that it is a
    // folder, not that the list has a certain length.
    for (const QString& place : places)
        EXPECT_TRUE(QFileInfo(place).isDir()) << place.toStdString();
}

// ---- The icon size ------------------------------------------------------------------------------------

TEST_F(DockModelEditingTest, VisibleIconSizeIsRoundedAndClamped)
{
    // Sizes become whole numbers between 16 and 96: 47.5 goes up to 48 and 52.4 down to 52, while
    // 10 and 200 end at the limits.
    const struct {
        double asked, expected;
    } cases[] = {{10, 16}, {200, 96}, {47.5, 48}, {52.4, 52}, {16, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        const auto model = makeModel({a});
        model->setVisibleIconSize(c.asked);
        EXPECT_EQ(model->layout().settings.iconSize, c.expected);
    }
}

TEST_F(DockModelEditingTest, MinimumIconSizeFollowsWhatFits)
{
    QList<DockItem> apps;
    for (int i = 0; i < 5; ++i)
        apps << appItem(QStringLiteral("/Applications/App%1.app").arg(i));
    DockSettings settings;
    settings.minimumIconSize = 32;
    settings.showsTrash = false;
    const auto model = makeModel(apps, settings);

    // Room for the bar at 64 but not at 80.
    const auto barLength = [&](double unit) {
        // Adds up the model's own entries for a given icon size, so the test needs no fixed
        // lengths that a change of spacing would break.
        QList<double> lengths;
        for (const DockEntry& entry : model->derived().entries)
            lengths << entry.restLength(DockEdge::bottom, unit, {});
        return DockMetrics::length(lengths);
    };
    const double room = (barLength(64) + barLength(80)) / 2;
    // The handle's reserve is added because it is part of the maximum length but not room for the
    // items. What is left lies halfway between the bar's lengths at 64 and at 80.
    model->setMaxLength(room + DockModel::handleReserve);

    // The steps build on one another. At 64 the bar fits and the minimum stays 32. At 80 it does
    // not fit, so the minimum rises to 80 and the chosen size is kept. At 40 it fits again, but a
    // minimum of 80 would be above the size, so it comes down to 40.
    const struct {
        double size, minimum;
    } steps[] = {{64, 32}, {80, 80}, {40, 40}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.size);
        model->setVisibleIconSize(step.size);
        EXPECT_EQ(model->layout().settings.iconSize, step.size);
        EXPECT_EQ(model->layout().settings.minimumIconSize, step.minimum);
    }

    // Lets the save asked for by the steps run, so that a pending one below could come only from
    // the next call.
    scheduler.advance(1s);
    SignalCount layoutSpy(model.get(), &DockModel::layoutChanged);
    // 40.2 is rounded to 40 before it is compared, which is the size already set.
    model->setVisibleIconSize(40.2);
    EXPECT_EQ(layoutSpy.count(), 0) << "the same settings cost no save";
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

// ---- Custom icons -------------------------------------------------------------------------------------

class DockModelIconTest : public DockModelEditingTest {
protected:
    QString iconsFolder() const { return dir.filePath(QStringLiteral("pelvane/icons")); }

    // The file holds its own name and is no real picture. That is enough, because the tests
    // compare bytes: they tell which source a copy was made from.
    QString image(const QString& name)
    {
        const QString path = dir.filePath(QStringLiteral("pictures/") + name);
        writeBytes(path, name.toUtf8());
        return path;
    }

    // Queues the answer and then asks, in this order, since chooseIcon takes the answer while it
    // runs.
    void choose(DockModel& model, const QString& path, const QUuid& id)
    {
        dialogs.openAnswers << QList<QUrl> {QUrl::fromLocalFile(path)};
        model.chooseIcon(id);
    }

    static QString iconOf(const DockItem& item) { return item.settings.value(QStringLiteral("icon")); }
};

TEST_F(DockModelIconTest, ChoosingAgainMakesANewCopyAndDeletesTheOldOne)
{
    DockLayout layout(DockSettings {}, {a, w});
    // A second profile has the same item, so a new icon must reach both: the old file is deleted,
    // and a profile still naming it would point to nothing.
    layout.duplicateActive(QStringLiteral("Copy"));
    writeLayout(layout);
    const auto model = makeModel();

    choose(*model, image(QStringLiteral("first.png")), a.id);
    ASSERT_EQ(dialogs.openPanels.size(), 1);
    EXPECT_EQ(dialogs.openPanels.first().prompt, QStringLiteral("Use as Icon"));
    EXPECT_EQ(
        dialogs.openPanels.first().allowedTypes, (QList<FileType> {FileType::image, FileType::appleIcon}));
    const QString first = iconOf(model->layout().items()[0]);
    const QString uuid = a.id.toString(QUuid::WithoutBraces).toUpper();
    // The name is the item's id in capitals, a dash, eight hexadecimal digits and the source's
    // extension. The digits differ from one choice to the next, so a second picture for the same
    // item gets a new path. The folder is escaped because a path may hold characters that mean
    // something in a pattern.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^")
        + QRegularExpression::escape(iconsFolder() + u'/' + uuid) + QStringLiteral("-[0-9A-F]{8}\\.png$"))
                    .match(first)
                    .hasMatch())
        << first.toStdString();
    EXPECT_EQ(bytes(first), "first.png");

    choose(*model, image(QStringLiteral("second.png")), a.id);
    const QString second = iconOf(model->layout().items()[0]);
    EXPECT_NE(second, first);
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_EQ(bytes(second), "second.png");
    for (const DockProfile& profile : model->layout().profiles())
        EXPECT_EQ(iconOf(profile.items[0]), second);
    EXPECT_EQ(depthsWhileOpen, (QList<qint64> {1, 1}));
    EXPECT_EQ(foreground.depth(), 0);
}

TEST_F(DockModelIconTest, AFileWithoutExtensionGivesANameEndingInADot)
{
    // The dot is written whether or not an extension follows.
    const auto model = makeModel({a});
    choose(*model, image(QStringLiteral("icon")), a.id);
    const QString copy = iconOf(model->layout().items()[0]);
    EXPECT_TRUE(copy.endsWith(u'.')) << copy.toStdString();
    EXPECT_EQ(bytes(copy), "icon");
}

TEST_F(DockModelIconTest, FailedCopyIsLoggedShownAndKeepsTheIcon)
{
    const auto model = makeModel({a});
    // A first icon that works gives the failure something to lose: its file may go only once the
    // new copy exists. This step must also log nothing, since one line is expected in the end.
    choose(*model, image(QStringLiteral("first.png")), a.id);
    const QString first = iconOf(model->layout().items()[0]);

    choose(*model, dir.filePath(QStringLiteral("pictures/missing.png")), a.id);
    EXPECT_EQ(iconOf(model->layout().items()[0]), first);
    EXPECT_TRUE(QFileInfo::exists(first));
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().startsWith(QStringLiteral("pelvane: could not use icon: ")));
    EXPECT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(foreground.depth(), 0);
}

// A file is deleted on reset when three things hold: it lies in the icons folder, it is a plain
// file and not a link, and no other item names it. Items a, c and b each miss one of these, in
// that order, and lose their setting while the file stays.
TEST_F(DockModelIconTest, ResettingDeletesOnlyItsOwnCopyInTheIconsFolder)
{
    const QString outside = image(QStringLiteral("precious.png"));
    const QString inside = iconsFolder() + QStringLiteral("/shared.png");
    // Writing this file also creates the icons folder, which has to be there before the link can
    // be made in it.
    writeBytes(inside, "shared");
    const QString viaLink = iconsFolder() + QStringLiteral("/link.png");
    ASSERT_TRUE(QFile::link(outside, viaLink));
    DockItem b = appItem(QStringLiteral("/Applications/B.app"));
    DockItem c = appItem(QStringLiteral("/Applications/C.app"));
    a.settings.insert(QStringLiteral("icon"), outside);
    b.settings.insert(QStringLiteral("icon"), inside);
    c.settings.insert(QStringLiteral("icon"), viaLink);
    DockItem sharer = appItem(QStringLiteral("/Applications/D.app"));
    sharer.settings.insert(QStringLiteral("icon"), inside);
    const auto model = makeModel({a, b, c, sharer});

    const auto hasIcon = [&](const QUuid& id) {
        for (const DockItem& item : model->layout().items()) {
            if (item.id == id)
                return item.settings.contains(QStringLiteral("icon"));
        }
        return false;
    };
    for (const DockItem& item : {a, b, c}) {
        model->resetIcon(item.id);
        EXPECT_FALSE(hasIcon(item.id));
    }
    EXPECT_EQ(bytes(outside), "precious.png") << "outside the icons folder";
    EXPECT_EQ(bytes(inside), "shared") << "another item still shows it";
    // Asks about the link itself; exists() would follow it and answer for the picture it points
    // to.
    EXPECT_TRUE(QFileInfo(viaLink).isSymLink()) << "not a plain file";

    // b gave up the same file before, so now no item names it and it goes.
    model->resetIcon(sharer.id);
    EXPECT_FALSE(QFileInfo::exists(inside)) << "the last user lets it go";
}

TEST_F(DockModelIconTest, ResettingAnItemWithoutIconDoesNothing)
{
    const auto model = makeModel({a});
    SignalCount layoutSpy(model.get(), &DockModel::layoutChanged);
    // Neither an item without the key nor an unknown id leaves anything to change, so there is no
    // signal and no save.
    model->resetIcon(a.id);
    model->resetIcon(QUuid::createUuid());
    EXPECT_EQ(layoutSpy.count(), 0);
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

} // namespace
} // namespace pelvane::testing
