/*
 * Checks how an EntryView turns a DockEntry and the state of a DockModel into what a dock tile
 * shows, how large it is, and what clicks, drags and drops on it do. Most tests pin items in a
 * model, build views through the fixture's helper, then change the model or the entry and read the
 * tile's fields, the slot geometry or the calls recorded by fakes. Drags go through a replaceable
 * runner that is shared by the whole class, so a test can look at the model in the middle of a
 * drag and decide its outcome. The later tests send mouse events to check when a press counts as a
 * click and when it becomes a drag.
 */
#include "dock/bar/EntryView.h"

#include "core/widgets/WidgetStyle.h"
#include "dock/bar/DockSeparator.h"
#include "dock/bar/FolderEntryView.h"
#include "dock/bar/IconTile.h"
#include "dock/drops/DockDropDelegate.h"
#include "dock/drops/ItemDrag.h"
#include "dock/drops/TrashDropDelegate.h"
#include "dock/icons/WorkspaceIcons.h"
#include "model/DockModelFixture.h"
#include "platform/FakeLinuxSystem.h"
#include "platform/FakeManagedWindows.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/PlistPreferencesDomain.h"
#include "support/FixtureFile.h"
#include "support/Snapshot.h"
#include "widgets/calendar/RemindersWidget.h"
#include "widgets/host/WidgetHost.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDrag>
#include <QEvent>
#include <QGraphicsEffect>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace pelvane::testing {
namespace {

// The widget that parents the views lives in the fixture, so it outlives the views a test body
// holds in local variables. A view destroyed first takes itself out of its parent's child list,
// which is why owning it by unique_ptr as well does not delete it twice.
class EntryViewTest : public DockModelTest {
protected:
    QWidget bar; // stands for the bar view

    // The drag runner is static, and the tests install lambdas that capture their own locals by
    // reference. Without this reset, a later test that starts a drag could call into variables
    // that no longer exist.
    ~EntryViewTest() override { EntryView::setDragRunner({}); }

    // The caller owns the returned view and must let go of it before the model and the bar are
    // destroyed. The entry need not be pinned in the model: several tests pass an empty model and
    // still get a complete tile.
    std::unique_ptr<EntryView> view(const DockEntry& entry, DockModel& model)
    {
        auto made = std::make_unique<EntryView>(entry, model, &bar);
        // Fixes the slot's place in the bar but gives it no size; tests that care about size ask
        // slotSize(), and one checks later that (20, 20) still holds after scaling.
        made->setSlot(QRectF(20, 20, 0, 0));
        return made;
    }
    static DockEntry entry(const DockItem& item) { return DockEntry {item}; }

    // A real image file for custom icons.
    QString imageFile(const QString& name)
    {
        const QString path = dir.filePath(name);
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        // EXPECT rather than ASSERT, because ASSERT leaves the function with a bare return and so
        // cannot be used in one that returns a value.
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
};

// ---- What each kind of entry shows ------------------------------------------------------------------

TEST_F(EntryViewTest, TilesShowTheModelsRunningBadgeAndLaunchState)
{
    const DockItem app = appItem(QStringLiteral("/opt/Mail.app"));
    // Same path as the application above but pinned as a file, so any difference between the two
    // tiles comes from the kind alone.
    const DockItem file = makeItem(DockItem::Kind::file(QUrl::fromLocalFile("/opt/Mail.app").toString()));
    const DockItem stopped = appItem(QStringLiteral("/opt/Notes.app"));
    const auto model = makeModel({app, file, stopped});
    // Running paths, launching paths and badges are all given to the model under the canonical
    // form of an item's URL, so the raw URL is converted first.
    const QString mail = model->canonical(app.kind.url);
    model->setRunningPaths({mail});
    model->setLaunchingPaths({mail});
    model->setBadges({{mail, QStringLiteral("3")}});

    const struct {
        const char* name;
        DockItem item;
        bool running;
        bool launching;
        std::optional<QString> badge;
    } cases[] = {
        {"running app", app, true, true, QStringLiteral("3")},
        // A file is never drawn running, yet shows the badge and the bounce of its path.
        {"file at a running path", file, false, true, QStringLiteral("3")},
        {"app not running", stopped, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto v = view(entry(c.item), *model);
        ASSERT_NE(v->tile(), nullptr);
        // A reference into the tile, good for as long as the view of this pass lives.
        const IconTile::Fields& f = v->tile()->fields();
        EXPECT_EQ(f.isRunning, c.running);
        EXPECT_EQ(f.isLaunching, c.launching);
        EXPECT_EQ(f.badge, c.badge);
        EXPECT_EQ(f.title, c.item.title());
        EXPECT_EQ(f.unit, model->derived().iconSize);
    }

    // The views follow the model by themselves.
    const auto v = view(entry(stopped), *model);
    model->setRunningPaths({model->canonical(stopped.kind.url)});
    EXPECT_TRUE(v->tile()->fields().isRunning);
}

TEST_F(EntryViewTest, ArtworkOfApplicationsLinksTheTrashAndRunningApplications)
{
    const QString image = imageFile(QStringLiteral("custom.png"));
    const DockItem calendar = appItem(QStringLiteral("/System/Applications/Calendar.app/"));
    // Keeps the calendar's kind and adds one setting, so the art can differ from the plain
    // calendar's only because of the icon.
    const DockItem customCalendar = makeItem(calendar.kind, {{QStringLiteral("icon"), image}});
    // No file is ever written at this path, which makes loading the icon fail.
    const DockItem lostIcon = makeItem(calendar.kind, {{QStringLiteral("icon"), dir.filePath("gone.png")}});
    const DockItem link = makeItem(DockItem::Kind::link(QStringLiteral("https://example.com/")));
    const DockItem symbolLink
        = makeItem(link.kind, {{QStringLiteral("linkIcon"), QStringLiteral("symbol:newspaper")}});
    // Has both kinds of icon set at once: the image file must win over the symbol, and the symbol
    // field must then stay empty.
    const DockItem customLink = makeItem(link.kind,
        {{QStringLiteral("icon"), image}, {QStringLiteral("linkIcon"), QStringLiteral("symbol:star")}});
    const auto model = makeModel({});

    const struct {
        const char* name;
        DockItem item;
        IconArt::Case art;
        QString symbol;
    } cases[] = {
        {"Calendar.app without an icon: the live date", calendar, IconArt::Case::calendar, {}},
        {"Calendar.app with a custom icon", customCalendar, IconArt::Case::image, {}},
        // An icon that cannot be loaded falls back to the application's own icon, not the live one.
        {"Calendar.app whose icon is gone", lostIcon, IconArt::Case::image, {}},
        {"link", link, IconArt::Case::link, QStringLiteral("globe")},
        {"link with a symbol", symbolLink, IconArt::Case::link, QStringLiteral("newspaper")},
        {"link with a custom icon", customLink, IconArt::Case::image, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto v = view(entry(c.item), *model);
        ASSERT_NE(v->tile(), nullptr);
        EXPECT_EQ(v->tile()->fields().art.tag, c.art);
        EXPECT_EQ(v->tile()->fields().art.symbol, c.symbol);
        EXPECT_FALSE(v->tile()->fields().isRunning);
    }

    const auto trash = view(DockEntry::trash(), *model);
    EXPECT_EQ(trash->tile()->fields().title, QStringLiteral("Trash"));
    EXPECT_EQ(trash->tile()->fields().art.tag, IconArt::Case::image);

    // One running application with a bundle and one without. Badges are looked up by the bundle's
    // canonical path, so the first gets the "7" set below while the second has no path to look up
    // and shows neither badge nor name.
    const RunningApp withBundle {41, QStringLiteral("Mail"), QStringLiteral("file:///opt/Mail.app"), {}};
    const RunningApp bare {42, QString(), std::nullopt, {}};
    model->setBadges({{model->canonical(*withBundle.bundleURL), QStringLiteral("7")}});
    const auto mail = view(DockEntry {withBundle}, *model);
    EXPECT_TRUE(mail->tile()->fields().isRunning);
    EXPECT_EQ(mail->tile()->fields().badge, QStringLiteral("7"));
    EXPECT_EQ(mail->tile()->fields().title, QStringLiteral("Mail"));
    const auto nameless = view(DockEntry {bare}, *model);
    EXPECT_EQ(nameless->tile()->fields().badge, std::nullopt);
    EXPECT_EQ(nameless->tile()->fields().title, QString());
}

// A pinned application goes by the name the workspace knows for it (a desktop entry's Name); the item
// itself keeps its path, and an application the workspace cannot name goes by its file name.
TEST_F(EntryViewTest, ApplicationsGoByTheNameTheWorkspaceKnows)
{
    const DockItem files = appItem(QStringLiteral("/usr/share/applications/org.gnome.Nautilus.desktop"));
    const DockItem bundle = appItem(QStringLiteral("/Applications/Calculator.app"));
    // The fake workspace's names are keyed by the item's URL. Only the first application gets one,
    // so the second has to fall back to its file name without the suffix.
    workspace.applicationNames.insert(files.kind.url, QStringLiteral("Files"));
    const auto model = makeModel({files, bundle});
    // The view is a temporary that lives until the comparison is finished, so reading its tile's
    // fields here is still valid.
    EXPECT_EQ(view(entry(files), *model)->tile()->fields().title, QStringLiteral("Files"));
    EXPECT_EQ(view(entry(bundle), *model)->tile()->fields().title, QStringLiteral("Calculator"));
    // The name is looked up for display and not written back: the stored item still equals the one
    // that was pinned.
    EXPECT_EQ(model->layout().activeProfile().items.first(), files);
}

// A Mac's Dock taken over pins its applications by their macOS paths ("/Applications/Firefox.app/").
// Each tile shows the icon and the name of the desktop entry a click on it starts; one that nothing
// installed answers to stays the missing file it is. The items keep their paths.
TEST_F(EntryViewTest, AMacsDockTakenOverShowsTheApplicationsItsTilesStart)
{
    FakeLinuxSystem system;
    const QString firefoxIcon = imageFile(QStringLiteral("firefox.png"));
    // The icon is an absolute path to a real image, so the lookup does not depend on an installed
    // icon theme. The Exec line carries the field code %u, yet the program launched below must be
    // plain "firefox".
    system.writeEntry(QStringLiteral("firefox.desktop"),
        "Name=Firefox\nName[de]=Feuerfuchs\nExec=firefox %u\nIcon=" + firefoxIcon.toUtf8());
    system.writeEntry(
        QStringLiteral("org.gnome.TextEditor.desktop"), "Name=Text Editor\nExec=gnome-text-editor");
    FakeManagedWindows windows;
    QStringList launched;
    LinuxWorkspace::Environment environment;
    environment.windows = &windows;
    environment.dataFolders = system.dataFolders();
    environment.procRoot = system.proc();
    // Records the program and reports success with a process id of 0, so a click starts no real
    // process.
    environment.launcher
        = [&](const QString& program, const QStringList&, const QString&, const QStringList&) {
              launched << program;
              return std::expected<qint64, Error>(0);
          };
    // The entry is translated for "de" only, so the language "de_DE" has to fall back from
    // language and country to the language alone before "Feuerfuchs" is found.
    environment.language = QStringLiteral("de_DE");
    // Declared before the model that keeps a pointer to it, so it is destroyed after the model.
    LinuxWorkspace desktop(environment);

    QTemporaryDir preferences;
    PlistPreferencesDomain macDock(QStringLiteral("com.apple.dock"), preferences.path());
    QFile file(macDock.filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(fixtureFile("dockprefs", "com.apple.dock.plist"));
    // Closing flushes the buffered bytes to disk; the model reads this file through the
    // preferences domain, so it has to be complete before the takeover.
    file.close();
    // Starts from a layout with no items, so whatever is found after the takeover came from the
    // Mac's preferences.
    writeLayout(DockLayout(DockSettings(), QList<DockItem> {}));
    // Built directly from its services because this test needs its own preferences domain and the
    // Linux workspace in place of the fixture's fake one.
    const auto model = std::make_unique<DockModel>(DockModel::Services {store(), scheduler, clock, macDock,
        dialogs, foreground, std::nullopt, &desktop, &windowSystem, &trash, &sounds});
    model->replaceWithNativeDock();

    // Finds an item by its exact URL, trailing slash included, and returns a copy. An empty result
    // means that the takeover changed the path or did not pin the application.
    const auto pinned = [&](const QString& url) -> std::optional<DockItem> {
        for (const DockItem& item : model->layout().items())
            if (item.kind == DockItem::Kind::app(url))
                return item;
        return std::nullopt;
    };
    // QIcon has no comparison of its own, so two icons count as equal when they render to the same
    // 32 by 32 image.
    const auto picture = [](const QIcon& icon) { return icon.pixmap(32, 32).toImage(); };
    const auto firefox = pinned(QStringLiteral("file:///Applications/Firefox.app/"));
    const auto safari = pinned(QStringLiteral("file:///Applications/Safari.app/"));
    ASSERT_TRUE(firefox && safari) << "the items keep the Mac's paths";

    const auto shownFirefox = view(entry(*firefox), *model);
    const IconTile::Fields& f = shownFirefox->tile()->fields();
    EXPECT_EQ(f.title, QStringLiteral("Feuerfuchs")) << "the entry's name in the user's language";
    ASSERT_EQ(f.art.tag, IconArt::Case::image);
    EXPECT_EQ(picture(f.art.icon), picture(WorkspaceIcons::namedIcon(firefoxIcon)));
    shownFirefox->click();
    EXPECT_EQ(launched, QStringList {QStringLiteral("firefox")}) << "the click starts the entry shown";

    // Nothing here answers to Safari: its tile stays a missing file under its own name.
    const auto shownSafari = view(entry(*safari), *model);
    EXPECT_EQ(shownSafari->tile()->fields().title, QStringLiteral("Safari"));
    // The expected icon is asked for by plain path without the trailing slash, while the item's
    // URL has one; both must lead to the same picture.
    EXPECT_EQ(picture(shownSafari->tile()->fields().art.icon),
        picture(WorkspaceIcons::iconForFile(QStringLiteral("/Applications/Safari.app"))));
    // Guards against both tiles showing one common picture, which would let the comparisons above
    // pass for the wrong reason.
    EXPECT_NE(picture(shownSafari->tile()->fields().art.icon), picture(f.art.icon));
}

// Without any icon theme (a bare session, nothing installed), every kind of tile still shows art:
// the symbols drawn from the icon font stand in.
TEST_F(EntryViewTest, EveryTileDrawsArtWithoutAnyIconTheme)
{
    // Theme paths and names are settings of the whole process, so they are saved here and put back
    // at the end; otherwise later tests would run without icons.
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QStringList fallbackPaths = QIcon::fallbackSearchPaths();
    const QString themeName = QIcon::themeName();
    const QString fallbackTheme = QIcon::fallbackThemeName();
    // An empty folder as the only search path, so that no theme name can be resolved, whatever is
    // installed on the machine running the test.
    QTemporaryDir noThemes;
    QIcon::setThemeSearchPaths({noThemes.path()});
    QIcon::setFallbackSearchPaths({});
    QIcon::setThemeName(QStringLiteral("none"));
    QIcon::setFallbackThemeName(QStringLiteral("none"));

    const QString entryPath = dir.filePath(QStringLiteral("tool.desktop"));
    // The entry itself is valid but names an icon that does not exist. This takes a different
    // route from the next application case, where the desktop file is absent altogether.
    writeBytes(entryPath, "[Desktop Entry]\nType=Application\nName=Tool\nExec=true\nIcon=no-such-icon\n");
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    writeBytes(dir.filePath(QStringLiteral("notes.txt")), "notes");
    const auto model = makeModel({});
    const struct {
        const char* name;
        DockEntry entry;
        bool trashFull;
    } cases[] = {
        {"empty Trash", DockEntry::trash(), false},
        {"full Trash", DockEntry::trash(), true},
        {"application", entry(appItem(entryPath)), false},
        {"missing application", entry(appItem(dir.filePath(QStringLiteral("gone.desktop")))), false},
        {"folder",
            entry(makeItem(DockItem::Kind::folder(QUrl::fromLocalFile(dir.filePath("folder")).toString()))),
            false},
        {"file",
            entry(makeItem(DockItem::Kind::file(QUrl::fromLocalFile(dir.filePath("notes.txt")).toString()))),
            false},
        {"running application without an icon", DockEntry {RunningApp {42, QStringLiteral("Tool"), {}, {}}},
            false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the view is built, so the tile sees the right Trash state from the start.
        model->setTrashFull(c.trashFull);
        const auto v = view(c.entry, *model);
        ASSERT_NE(v->tile(), nullptr);
        const IconArt& art = v->tile()->fields().art;
        if (art.tag != IconArt::Case::image)
            continue; // drawn by the tile itself
        const QImage image = art.icon.pixmap(64).toImage();
        // Counts the pixels that are not fully transparent. More than 64 * 64 / 4 = 1024 must be
        // drawn, so an empty pixmap fails with 0, and so does one of 32 by 32, which has no more
        // than 1024 pixels in total.
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                drawn += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
        EXPECT_GT(drawn, 64 * 64 / 4);
    }

    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setFallbackSearchPaths(fallbackPaths);
    QIcon::setThemeName(themeName);
    QIcon::setFallbackThemeName(fallbackTheme);
}

TEST_F(EntryViewTest, SpacersWidgetsAndSeparatorsTakeTheirLengths)
{
    const DockItem spacer = makeItem(DockItem::Kind::spacer());
    const DockItem small
        = makeItem(DockItem::Kind::spacer(), {{QStringLiteral("size"), QStringLiteral("small")}});
    const DockItem clock
        = widgetItem(WidgetKind::clock, {{QStringLiteral("style"), QStringLiteral("digital")}});

    // Lengths run along the bar and the thickness stays at the icon size of 48. A normal spacer
    // takes half of that, 24, and a small one a quarter, 12. At the bottom the length is the
    // width; at the left and right edges width and height swap.
    const struct {
        DockEdge edge;
        QSizeF spacer;
        QSizeF small;
    } cases[] = {
        {DockEdge::bottom, {24, 48}, {12, 48}},
        {DockEdge::left, {48, 24}, {48, 12}},
        {DockEdge::right, {48, 24}, {48, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(rawName(c.edge).toStdString());
        DockSettings settings;
        settings.edge = c.edge;
        const auto model = makeModel({spacer, small, clock}, settings);
        EXPECT_EQ(view(entry(spacer), *model)->slotSize(), c.spacer);
        EXPECT_EQ(view(entry(small), *model)->slotSize(), c.small);

        // A widget is an empty card of exactly its style's size.
        const auto card = view(entry(clock), *model);
        ASSERT_NE(card->widgetView(), nullptr);
        // The expected size comes from the same layout function for the style and edge, so this
        // checks that the view adds no margin of its own rather than checking fixed numbers.
        const QSizeF expected = size(48, style(WidgetKind::clock, u"digital"), c.edge);
        EXPECT_EQ(card->slotSize(), expected);
        EXPECT_EQ(card->widgetView()->size(), expected.toSize());
        EXPECT_DOUBLE_EQ(card->widgetView()->cornerRadius(), 0.24 * rowHeight(48));

        const auto separator = view(DockEntry::separator(QStringLiteral("others")), *model);
        ASSERT_NE(separator->separator(), nullptr);
        EXPECT_EQ(separator->separator()->edge(), c.edge);
    }

    // A collapsed widget takes no length along the bar and no clicks.
    const auto model = makeModel({clock});
    // The view is built before the widget is collapsed, so this also checks that an existing view
    // follows the change.
    const auto card = view(entry(clock), *model);
    model->setCollapsed(true, clock.id);
    EXPECT_EQ(card->slotSize().width(), 0);
    EXPECT_TRUE(card->widgetView()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(EntryViewTest, AWidgetShowsItsKindsViewKeptAcrossChangesAndPressesOnItDrag)
{
    DockItem widget = widgetItem(WidgetKind::reminders);
    const auto model = makeModel({widget});
    const auto v = view(entry(widget), *model);
    // Kept as a raw pointer to compare later: changing settings or icon size must update this same
    // object, since replacing it would lose whatever state it holds.
    WidgetView* shown = v->widgetView()->view();
    ASSERT_NE(dynamic_cast<RemindersWidget*>(shown), nullptr);
    EXPECT_EQ(shown->context().item, widget);
    EXPECT_EQ(shown->size(), v->widgetView()->size());

    // Changes a setting on the same item, so its id stays the same and the view can treat the new
    // entry as an update.
    widget.settings.insert(QStringLiteral("goal"), QStringLiteral("6"));
    v->setEntry(entry(widget));
    model->setVisibleIconSize(64);
    EXPECT_EQ(v->widgetView()->view(), shown);
    EXPECT_EQ(shown->context().item.settings.value(QStringLiteral("goal")), QStringLiteral("6"));
    EXPECT_EQ(shown->context().unit, model->derived().iconSize);

    // The view takes no press itself: pressing and moving on it drags the entry.
    int drags = 0;
    // Stands in for a real drag, which would run its own event loop and wait for a pointer that
    // never moves in a test.
    EntryView::setDragRunner([&](QDrag&) {
        ++drags;
        return Qt::IgnoreAction;
    });
    // Gives the view and the parts inside it real geometry, without which the search for a child
    // at the centre below could find nothing.
    v->resize(v->sizeHint());
    bar.show();
    // The press goes to the innermost child under the centre, as a real one would. The drag starts
    // only if that child leaves the event unaccepted and Qt passes it up to the entry's view.
    QWidget* target = shown->childAt(shown->rect().center());
    ASSERT_NE(target, nullptr);
    const QPoint at = target->rect().center();
    QMouseEvent press(
        QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(target, &press);
    // Measured from the platform's own drag distance, so the move passes the threshold whatever
    // that is set to.
    const QPoint away = at + QPoint(QApplication::startDragDistance() + 5, 0);
    // In a move event no button changes, so the button is NoButton while the set of held buttons
    // still has the left one.
    QMouseEvent move(QEvent::MouseMove, away, target->mapToGlobal(away), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(target, &move);
    EXPECT_EQ(drags, 1);
}

TEST_F(EntryViewTest, ViewsKeepTheirPartsWhenUpdated)
{
    DockItem app = appItem(QStringLiteral("/opt/Mail.app"));
    const auto model = makeModel({app});
    const auto v = view(entry(app), *model);
    IconTile* tile = v->tile();
    app.settings.insert(QStringLiteral("icon"), imageFile(QStringLiteral("mail.png")));
    v->setEntry(entry(app));
    EXPECT_EQ(v->tile(), tile);
    // The entry's id is the item's UUID in upper case without braces, the same text that a drag of
    // the item carries.
    EXPECT_EQ(v->entryID(), app.id.toString(QUuid::WithoutBraces).toUpper());

    // Scaling stretches the slot along the bar only: 48 * 2 = 96 wide, while the thickness stays
    // 48.
    v->setScale(2);
    EXPECT_EQ(v->slotSize(), QSizeF(96, 48));
    EXPECT_EQ(v->tile()->fields().scale, 2);
    // The view covers the slot and what grows beyond it; the slot keeps its place in the bar.
    EXPECT_EQ(v->slotRect().topLeft() + v->pos(), QPointF(20, 20));
    EXPECT_TRUE(v->rect().contains(v->slotRect().toAlignedRect()));
}

// ---- Clicks ---------------------------------------------------------------------------------------

TEST_F(EntryViewTest, ClicksOpenWhatTheEntryShows)
{
    const DockItem app = appItem(QStringLiteral("/opt/Mail.app"));
    const DockItem link = makeItem(DockItem::Kind::link(QStringLiteral("https://example.com/")));
    const DockItem finderFolder = makeItem(DockItem::Kind::folder(QStringLiteral("file:///tmp/Docs/")),
        {{QStringLiteral("display"), QStringLiteral("finder")}});
    const auto model = makeModel({app, link, finderFolder});

    // The view is gone at the end of this statement, so the click has to do its work before it
    // returns.
    view(entry(app), *model)->click();
    EXPECT_EQ(workspace.openedApplications, QStringList {app.kind.url});
    view(entry(link), *model)->click();
    view(entry(finderFolder), *model)->click();
    // The folder's "finder" display makes a click open its URL like a link; the next line checks
    // that no stack was opened for it.
    EXPECT_EQ(workspace.openedURLs, (QStringList {link.kind.url, finderFolder.kind.url}));
    EXPECT_EQ(model->openStackID(), std::nullopt);

    view(DockEntry::trash(), *model)->click();
    EXPECT_EQ(workspace.openedURLs.last(), QUrl::fromLocalFile(trash.location()).toString());

    // Without a bundle the application is brought forward.
    view(DockEntry {RunningApp {42, QStringLiteral("Tool"), std::nullopt, {}}}, *model)->click();
    EXPECT_EQ(workspace.activated, QList<qint32> {42});
}

TEST_F(EntryViewTest, FolderClicksToggleItsStackAndHideItsLabelMeanwhile)
{
    const DockItem a = makeItem(DockItem::Kind::folder(QStringLiteral("file:///tmp/A/")));
    const DockItem b = makeItem(DockItem::Kind::folder(QStringLiteral("file:///tmp/B/")));
    const auto model = makeModel({a, b});
    const auto viewA = view(entry(a), *model);
    const auto viewB = view(entry(b), *model);
    viewA->setShowsLabel(true);
    ASSERT_NE(viewA->folderView(), nullptr);
    EXPECT_TRUE(viewA->tile()->fields().showsLabel);

    viewA->click();
    EXPECT_EQ(model->openStackID(), a.id);
    EXPECT_FALSE(viewA->tile()->fields().showsLabel);
    // The model holds one open stack id, so opening B replaces A. A's label comes back although
    // nothing is called on its view, which shows that the tile follows the model.
    viewB->click();
    EXPECT_EQ(model->openStackID(), b.id);
    EXPECT_TRUE(viewA->tile()->fields().showsLabel);
    viewB->click();
    EXPECT_EQ(model->openStackID(), std::nullopt);
}

TEST_F(EntryViewTest, FolderTileShowsTintOrIconAndItsCaption)
{
    const QString image = imageFile(QStringLiteral("folder.png"));
    // Has a colour and an icon at the same time: the tint wins, and the letter on it is the first
    // of the folder's name, "D" for "Docs".
    const DockItem tinted = makeItem(DockItem::Kind::folder(QStringLiteral("file:///tmp/Docs/")),
        {{QStringLiteral("color"), QStringLiteral("teal")}, {QStringLiteral("icon"), image},
            {QStringLiteral("showsName"), QStringLiteral("1")}});
    // A copy with the same id and icon. With the colour removed the icon gets its turn, and
    // without "showsName" there is no caption.
    DockItem plain = tinted;
    plain.settings.remove(QStringLiteral("color"));
    plain.settings.remove(QStringLiteral("showsName"));
    const auto model = makeModel({tinted});

    const auto v = view(entry(tinted), *model);
    EXPECT_EQ(v->tile()->fields().art, IconArt::folder(FolderColor::teal, QStringLiteral("D")));
    EXPECT_EQ(v->tile()->fields().caption, QStringLiteral("Docs"));
    v->setEntry(entry(plain));
    EXPECT_EQ(v->tile()->fields().art.tag, IconArt::Case::image);
    EXPECT_EQ(v->tile()->fields().caption, std::nullopt);
}

// ---- Dragging -------------------------------------------------------------------------------------

TEST_F(EntryViewTest, OnlyPinnedItemsAreDragSourcesAndTheTrashTakesDrops)
{
    const auto model = makeModel({});
    // Dragging and dropping are separate abilities: the Trash takes drops but cannot be dragged,
    // while running applications and separators do neither.
    const struct {
        const char* name;
        DockEntry entry;
        bool drags;
        bool takesDrops;
    } cases[] = {
        {"app", entry(appItem(QStringLiteral("/opt/A.app"))), true, true},
        {"spacer", entry(makeItem(DockItem::Kind::spacer())), true, true},
        {"folder", entry(makeItem(DockItem::Kind::folder(QStringLiteral("file:///tmp/F/")))), true, true},
        {"widget", entry(widgetItem(WidgetKind::note)), true, true},
        {"running", DockEntry {RunningApp {7, QStringLiteral("X"), std::nullopt, {}}}, false, false},
        {"separator", DockEntry::separator(QStringLiteral("running")), false, false},
        {"trash", DockEntry::trash(), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto v = view(c.entry, *model);
        EXPECT_EQ(v->isDragSource(), c.drags);
        EXPECT_EQ(v->isDropTarget(), c.takesDrops);
    }
}

TEST_F(EntryViewTest, AnItemDragCarriesItsIdAndEndsClearingIt)
{
    const DockItem app = appItem(QStringLiteral("/opt/A.app"));
    const auto model = makeModel({app});
    // Filled in from inside the runner, because startDrag() clears the model's dragging id before
    // it returns and the mime data belongs to the drag.
    std::optional<QUuid> whileDragging;
    QString text;
    std::optional<QUuid> ownID;
    const QObject* source = nullptr;
    bool carriesURLs = true;
    EntryView::setDragRunner([&](QDrag& drag) {
        whileDragging = model->draggingID();
        text = drag.mimeData()->text();
        carriesURLs = drag.mimeData()->hasUrls();
        ownID = ItemDrag::itemID(*drag.mimeData());
        source = drag.source();
        return Qt::IgnoreAction;
    });
    view(entry(app), *model)->startDrag();

    EXPECT_EQ(whileDragging, app.id);
    EXPECT_EQ(text, app.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(ownID, app.id);
    EXPECT_FALSE(carriesURLs);
    // The drag names the model as its source rather than the view, so the source stays valid even
    // if the view goes away during the drag.
    EXPECT_EQ(source, model.get());
    EXPECT_EQ(model->draggingID(), std::nullopt);
}

// A drag that was cancelled must not make a later drop remove its item or stand in for a widget.
TEST_F(EntryViewTest, ACancelledDragLeavesNoStaleDrag)
{
    const DockItem app = appItem(QStringLiteral("/opt/A.app"));
    const DockItem other = appItem(QStringLiteral("/opt/B.app"));
    const auto model = makeModel({app, other});
    EntryView::setDragRunner([](QDrag&) { return Qt::IgnoreAction; });
    view(entry(app), *model)->startDrag();

    // Carries the same id text as the cancelled drag but has no source. Text alone must not be
    // enough to remove the item, so the drop is refused and both items stay.
    QMimeData text;
    text.setText(app.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(TrashDropDelegate(*model).performDrop({&text, nullptr}), Qt::IgnoreAction);
    EXPECT_EQ(model->layout().items().size(), 2);

    QMimeData gallery;
    gallery.setText(QStringLiteral("pelvane-widget:note:wide"));
    // The text names a widget kind and a style. Dropped on B, the new widget goes in before it,
    // giving A, note, B. If A were still marked as being dragged, the drop could move A instead of
    // adding a third item.
    DockDropDelegate(*model, other.id).performDrop({&gallery, nullptr});
    ASSERT_EQ(model->layout().items().size(), 3);
    EXPECT_EQ(model->layout().items()[0].id, app.id);
    EXPECT_EQ(model->layout().items()[1].kind, DockItem::Kind::widget(WidgetKind::note));
    EXPECT_EQ(model->layout().items()[1].settings.value(QStringLiteral("style")), QStringLiteral("wide"));
}

TEST_F(EntryViewTest, AnItemDroppedOnTheTrashDuringItsDragLeavesTheDock)
{
    const DockItem app = appItem(QStringLiteral("/opt/A.app"));
    const auto model = makeModel({app});
    auto trashView = view(DockEntry::trash(), *model);
    // Not held by a unique_ptr, because the runner below hands it to deleteLater() and a second
    // owner would delete it again. Should that never happen, its parent still cleans it up.
    auto* dragged = new EntryView(entry(app), *model, &bar);
    QPointer<EntryView> watch = dragged;
    EntryView::setDragRunner([&](QDrag& drag) {
        // The drop happens while the drag is still running, so the model knows the dragged id and
        // the source is passed along; this is what sets it apart from the refused drop in the test
        // before.
        const Qt::DropAction action = TrashDropDelegate(*model).performDrop({drag.mimeData(), drag.source()});
        // The bar lets go of the view of a removed item.
        dragged->deleteLater();
        return action;
    });
    // The deletion requested by the runner is only posted, so the view survives until startDrag()
    // has returned through it.
    dragged->startDrag();
    EXPECT_TRUE(model->layout().items().isEmpty());
    EXPECT_EQ(model->draggingID(), std::nullopt);
    // No event loop runs in the test, so the posted deletion has to be delivered by hand before
    // the guarded pointer can become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

// ---- The pointer -------------------------------------------------------------------------------

class EntryViewPointerTest : public EntryViewTest {
protected:
    // Sends the event straight to the given widget and returns once it has been handled. The
    // position is in the target's own coordinates, and the global one is derived from it.
    static void send(
        QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, {});
        QCoreApplication::sendEvent(target, &event);
    }
};

TEST_F(EntryViewPointerTest, APressOnTheIconClicksAndAPressThatMovesDrags)
{
    const DockItem app = appItem(QStringLiteral("/opt/A.app"));
    const auto model = makeModel({app});
    // Large enough to hold the slot at (20, 20), so that the rendered image below contains the
    // tile.
    bar.resize(200, 200);
    const auto v = view(entry(app), *model);
    bar.show();
    // The tile's parent is the widget that handles the mouse, so positions on the icon are mapped
    // into its coordinates before they are sent.
    auto* button = v->tile()->parentWidget();
    const QPointF icon = v->tile()->mapTo(button, v->tile()->contentRect().center().toPoint());

    // The tile draws where its slot is.
    const QImage drawn = renderWidget(bar);
    EXPECT_GT(drawn.pixelColor(v->mapTo(&bar, v->slotRect().center().toPoint())).alpha(), 0);

    send(button, QEvent::MouseButtonPress, icon, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(button->graphicsEffect()->isEnabled()); // darkened while held
    send(button, QEvent::MouseButtonRelease, icon, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(workspace.openedApplications.size(), 1);

    int drags = 0;
    // Installed after the plain click, so the counter covers the second press alone.
    EntryView::setDragRunner([&](QDrag&) {
        ++drags;
        return Qt::IgnoreAction;
    });
    send(button, QEvent::MouseButtonPress, icon, Qt::LeftButton, Qt::LeftButton);
    send(button, QEvent::MouseMove, icon + QPointF(2, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(drags, 0); // not yet past the drag distance
    // A move of 30 pixels is past the drag distance, where the 2 pixels before were not. The
    // release that follows must not count as a click, so the number of opened applications stays
    // at 1.
    send(button, QEvent::MouseMove, icon + QPointF(30, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(drags, 1);
    send(button, QEvent::MouseButtonRelease, icon + QPointF(30, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(workspace.openedApplications.size(), 1); // a drag is no click
}

TEST_F(EntryViewPointerTest, SpacersAreDraggedByTheirWholeArea)
{
    const DockItem spacer = makeItem(DockItem::Kind::spacer());
    const auto model = makeModel({spacer});
    const auto v = view(entry(spacer), *model);
    int drags = 0;
    EntryView::setDragRunner([&](QDrag&) {
        ++drags;
        return Qt::IgnoreAction;
    });
    const QPointF inside = v->slotRect().center();
    // The events go to the entry's view itself, with no button in between, so a press in the
    // middle of the empty slot has to be enough to start the drag.
    send(v.get(), QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
    send(v.get(), QEvent::MouseMove, inside + QPointF(0, 20), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(drags, 1);
}

} // namespace
} // namespace pelvane::testing
