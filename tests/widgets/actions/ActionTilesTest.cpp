/*
 * Drives the shortcut and AirDrop tiles with synthetic clicks, drags and menu triggers and checks
 * what reaches the services behind them. Most tests put one item in a bar with `showTile`, send
 * events to its entry, then read the tile's label, highlight and tooltip along with the calls the
 * doubles recorded. The shortcut tests share one catalog over a fake tool, whose runs stay open
 * until a test finishes them, so a tile can be looked at while it is busy. The item count shows
 * that a file dropped on a tile does not become a new item in the Dock.
 */
#include "widgets/actions/ActionLabel.h"
#include "widgets/actions/AirDropWidget.h"
#include "widgets/actions/ShortcutMenu.h"
#include "widgets/actions/ShortcutWidget.h"
#include "widgets/actions/ShortcutsCatalog.h"

#include "dock/DockViewFixture.h"
#include "dock/bar/DockView.h"
#include "dock/bar/EntryView.h"
#include "platform/AirDropService.h"
#include "platform/linux/NoAirDrop.h"
#include "support/DroppedUrls.h"
#include "support/FakeShortcutsTool.h"
#include "support/Snapshot.h"
#include "widgets/host/WidgetHost.h"
#include "widgets/kit/SystemColors.h"

#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QTest>
#include <QToolTip>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

// Gives the first action whose text matches exactly, or null. Several callers use the result
// unchecked, so a renamed menu entry crashes those tests instead of failing an expectation.
QAction* action(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Sends a drag that enters `target` and drops there, as Qt would; gives the drop's event.
struct DropResult {
    // True only if the event was accepted and its action is not `IgnoreAction`; `dropped` follows
    // the same rule.
    bool entered = false;
    // The action the target left on the event, which may differ from the one proposed: a proposed
    // move comes back as `CopyAction` from a shortcut tile.
    Qt::DropAction enterAction = Qt::IgnoreAction;
    bool dropped = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// Both events go to the centre of `target` and are handled before `sendEvent` returns, so the
// result is complete at once. The drop is sent even when the entry was refused, so `dropped` tells
// how the drop itself was handled. `data` has to live until the call returns, as the events hold
// just a pointer to it.
DropResult dragAndDrop(QWidget& target, const QMimeData& data,
    Qt::DropActions possible = Qt::CopyAction | Qt::MoveAction, Qt::DropAction proposed = Qt::MoveAction)
{
    const QPoint at = target.rect().center();
    QDragEnterEvent enter(at, possible, &data, Qt::LeftButton, {});
    enter.setDropAction(proposed);
    QApplication::sendEvent(&target, &enter);
    QDropEvent drop(at, possible, &data, Qt::LeftButton, {});
    drop.setDropAction(proposed);
    QApplication::sendEvent(&target, &drop);
    // Acceptance alone is not enough: an accepted event whose action is `IgnoreAction` counts as
    // refused.
    return {enter.isAccepted() && enter.dropAction() != Qt::IgnoreAction, enter.dropAction(),
        drop.isAccepted() && drop.dropAction() != Qt::IgnoreAction, drop.dropAction()};
}

// An AirDrop that records what is sent, and the foreground depth while it sends.
class RecordingAirDrop final : public AirDropService {
public:
    // Without a foreground, `send` records a depth of -1, which cannot be mistaken for a measured
    // 0.
    explicit RecordingAirDrop(const Foreground* foreground = nullptr)
        : m_foreground(foreground)
    { }
    QList<QUrl> sent;
    // One entry for each entry of `sent`, in the same order.
    QList<qint64> depths;
    int windows = 0;
    bool isAvailable() const override { return true; }
    void send(const QUrl& url) override
    {
        sent << url;
        depths << (m_foreground ? m_foreground->depth() : -1);
    }
    void openWindow() override { ++windows; }

private:
    // Not owned; it must outlive this object.
    const Foreground* m_foreground;
};

} // namespace

// Shortcut and AirDrop tiles in a real bar, with shortcuts played by a double.
class ActionTilesTest : public DockViewTest {
protected:
    // Declared before `catalog`, which is built over it and must be destroyed first.
    FakeShortcutsTool tool;
    ShortcutsCatalog catalog {tool};
    // The item under test. `entry()` and `context()` look it up by its id, so a test sets it
    // before calling either.
    DockItem item;

    // The catalog already exists when the names are set; it sees them because it asks the tool
    // when it loads, not when it is built.
    ActionTilesTest()
    {
        tool.names = {"Resize Images", "Backup 2"};
        ShortcutsCatalog::setShared(&catalog);
    }
    // Runs before the members are destroyed, so the shared pointer never points to a dead catalog.
    ~ActionTilesTest() override { ShortcutsCatalog::setShared(nullptr); }

    // Shows a bar with this one item and gives its view as a `Tile`, or null if the view is of
    // another type, which is why callers assert on the result first.
    template <typename Tile> Tile* showTile(WidgetKind kind, QMap<QString, QString> settings = {})
    {
        item = widgetItem(kind, std::move(settings));
        show({item});
        return dynamic_cast<Tile*>(entry()->widgetView()->view());
    }
    EntryView* entry() const { return view->entryView(idOf(item)); }
    // Built from the model's present state at each call, so a setting changed through a menu shows
    // in the next context. The item must be in the layout.
    WidgetContext context() const { return WidgetContext::make(*model->layout().findItem(item.id), *model); }
    qsizetype itemCount() const { return model->layout().items().size(); }
};

TEST_F(ActionTilesTest, AShortcutWithoutANameSaysSoAndTakesNothing)
{
    auto* tile = showTile<ShortcutWidget>(WidgetKind::shortcut);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->label()->title(), "Choose Shortcut");
    EXPECT_EQ(tile->label()->titleColor(), SystemColors::secondaryLabel());
    EXPECT_EQ(tile->toolTip(), "Right-click to pick a shortcut");
    // The first tile in sight lists the shortcuts.
    EXPECT_TRUE(catalog.isLoaded());
    EXPECT_EQ(catalog.names(), tool.names);
    saveSnapshot(renderWidget(*tile, Qt::black), "unnamed");

    // A click has nothing to run: the tile says, where it was clicked, how to pick one.
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Right-click to pick a shortcut");
    QToolTip::hideText();
    // The same kind of file that a named shortcut accepts; here the missing name is what makes the
    // tile refuse it.
    const DropResult drop = dragAndDrop(*entry(), *urls({QUrl::fromLocalFile("/tmp/a.png")}));
    EXPECT_FALSE(drop.entered);
    EXPECT_FALSE(drop.dropped);
    EXPECT_FALSE(tile->highlight()->isTargeted());
    EXPECT_TRUE(tool.runs.isEmpty());
    EXPECT_EQ(itemCount(), 1);
}

TEST_F(ActionTilesTest, AShortcutRunsOnAClickAndOncePerDroppedFileAsACopy)
{
    auto* tile = showTile<ShortcutWidget>(WidgetKind::shortcut, {{"name", "Resize Images"}});
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->label()->title(), "Resize Images");
    EXPECT_EQ(tile->toolTip(), QStringLiteral("Run “Resize Images”"));
    saveSnapshot(renderWidget(*tile, Qt::black), "named");

    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    ASSERT_EQ(tool.runs.size(), 1);
    // A click runs the shortcut without input; dropped files are what fills this list.
    EXPECT_EQ(tool.runs[0].inputs, QStringList());
    EXPECT_TRUE(tile->label()->isPulsing());
    // A click while it runs starts nothing.
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    EXPECT_EQ(tool.runs.size(), 1);
    // The number is the run's index in `tool.runs`. Until it is finished the tile counts as busy
    // and ignores clicks.
    tool.finish(0);
    EXPECT_FALSE(tile->label()->isPulsing());

    // Two files: the first runs, the second comes while it runs and is dropped. A proposed move is
    // taken as a copy.
    const DropResult drop = dragAndDrop(*entry(),
        *urls({QUrl::fromLocalFile("/tmp/my photo.png"), QUrl::fromLocalFile("/tmp/b.png"),
            QUrl("https://example.org/")}));
    EXPECT_TRUE(drop.entered);
    EXPECT_EQ(drop.enterAction, Qt::CopyAction);
    EXPECT_TRUE(drop.dropped);
    EXPECT_EQ(drop.action, Qt::CopyAction);
    // Three URLs add one run to the earlier one: the first file starts it, the second meets a busy
    // tile, and the web address is no file.
    ASSERT_EQ(tool.runs.size(), 2);
    EXPECT_EQ(tool.runs[1].name, "Resize Images");
    // The input is a plain local path with its space kept, not a percent-encoded URL.
    EXPECT_EQ(tool.runs[1].inputs, QStringList {"/tmp/my photo.png"});
    EXPECT_EQ(itemCount(), 1);
    EXPECT_FALSE(tile->highlight()->isTargeted());
    // Ends the run before the next drag, so that a busy tile cannot be the reason the count stays
    // at 2.
    tool.finish(1);

    // A source that offers only a move is refused: nothing would move the file.
    EXPECT_FALSE(dragAndDrop(*entry(), *urls({QUrl::fromLocalFile("/tmp/c.png")}), Qt::MoveAction).dropped);
    EXPECT_EQ(tool.runs.size(), 2);
    EXPECT_EQ(itemCount(), 1);
}

TEST_F(ActionTilesTest, DragsWithoutFilesAreNotTheShortcutsAndTheHighlightFollowsTheDrag)
{
    auto* tile = showTile<ShortcutWidget>(WidgetKind::shortcut, {{"name", "Resize Images"}});
    ASSERT_NE(tile, nullptr);
    QMimeData text;
    text.setText("hello");
    EXPECT_FALSE(tile->takesDrop(text));
    EXPECT_FALSE(tile->takesDrop(*urls({QUrl("https://example.org/")})));

    // Kept in a variable because the event stores only a pointer to the data.
    const auto files = urls({QUrl::fromLocalFile("/tmp/a.png")});
    // Sent by hand, not through `dragAndDrop`, because the highlight has to be checked between
    // entering and leaving.
    QDragEnterEvent enter(entry()->rect().center(), Qt::CopyAction, files.get(), Qt::LeftButton, {});
    QApplication::sendEvent(entry(), &enter);
    EXPECT_TRUE(tile->highlight()->isTargeted());
    QDragLeaveEvent leave;
    QApplication::sendEvent(entry(), &leave);
    EXPECT_FALSE(tile->highlight()->isTargeted());
}

TEST_F(ActionTilesTest, TheMenuPicksAShortcutAndReloads)
{
    item = widgetItem(WidgetKind::shortcut, {{"name", "Backup 2"}});
    // A model without a bar is enough for the menu, which works on the context alone.
    model = makeModel({item});
    // No tile is shown here to load the list, so the test loads it itself.
    catalog.reload();
    {
        QMenu menu;
        ShortcutMenu {context()}.addTo(menu);
        QMenu* shortcuts = action(menu, "Shortcut")->menu();
        ASSERT_NE(shortcuts, nullptr);
        EXPECT_TRUE(action(*shortcuts, "Backup 2")->isChecked());
        EXPECT_FALSE(action(*shortcuts, "Resize Images")->isChecked());
        action(*shortcuts, "Resize Images")->trigger();
        // Read back from the model: picking an entry writes the item's setting.
        EXPECT_EQ(model->layout().findItem(item.id)->settings.value("name"), "Resize Images");
        ASSERT_NE(action(menu, "Open Shortcuts Folder"), nullptr);
        action(menu, "Open Shortcuts Folder")->trigger();
        EXPECT_EQ(workspace.openedURLs, QStringList {tool.folderURL});
        EXPECT_TRUE(menu.actions().last()->isSeparator());

        // The open menu was built from the old names, so the reload is checked on the catalog here
        // and on a second menu below.
        tool.names.clear();
        action(*shortcuts, "Reload List")->trigger();
        EXPECT_TRUE(catalog.names().isEmpty());
    }
    QMenu menu;
    ShortcutMenu {context()}.addTo(menu);
    const QList<QAction*> entries = action(menu, "Shortcut")->menu()->actions();
    // The item's setting still names "Resize Images", yet the emptied list gives it no entry: just
    // the disabled notice, a separator and the reload.
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0]->text(), "No Shortcuts Found");
    EXPECT_FALSE(entries[0]->isEnabled());
    EXPECT_TRUE(entries[1]->isSeparator());
    EXPECT_EQ(entries[2]->text(), "Reload List");
}

TEST_F(ActionTilesTest, AirDropSendsEachURLByItselfWithTheAppInFront)
{
    item = widgetItem(WidgetKind::airDrop);
    show({item});
    RecordingAirDrop service(&foreground);
    // A second tile placed inside the bar's widget view, so that it can be given the recording
    // service.
    auto* tile = new AirDropWidget(context(), service, entry()->widgetView());
    // Declared after `service`, so the tile goes first. Deleting it also takes it out of its
    // parent, which then does not delete it again.
    const std::unique_ptr<AirDropWidget> owned(tile);
    tile->resize(entry()->widgetView()->size());
    EXPECT_EQ(tile->label()->title(), "AirDrop");
    EXPECT_EQ(tile->toolTip(), "Drop files here to send them with AirDrop");

    const auto data = urls({QUrl::fromLocalFile("/tmp/a.pdf"), QUrl::fromLocalFile("/tmp/b.pdf"),
        QUrl("https://example.org/page")});
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, {});
    // The handlers are called directly, since this tile was added beside the view the bar made for
    // the item.
    tile->dropEntered(&enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(tile->highlight()->isTargeted());
    EXPECT_TRUE(tile->label()->isPulsing());
    QDropEvent drop(QPoint(1, 1), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, {});
    drop.setDropAction(Qt::MoveAction);
    tile->dropped(&drop);
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    // The web address is sent too, in the order given, unlike on a shortcut tile, which takes
    // files only.
    EXPECT_EQ(service.sent, data->urls());
    // The depth is 1 at every send, not 1, 2, 3, so holds on the foreground do not pile up, and it
    // is back at 0 afterwards.
    EXPECT_EQ(service.depths, (QList<qint64> {1, 1, 1}));
    EXPECT_EQ(foreground.depth(), 0);
    EXPECT_FALSE(tile->highlight()->isTargeted());
    EXPECT_FALSE(tile->label()->isPulsing());

    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    EXPECT_EQ(service.windows, 1);
    EXPECT_EQ(foreground.depth(), 0);
}

TEST_F(ActionTilesTest, WithoutAirDropTheTileRefusesEveryDrop)
{
    // This tile comes from the bar itself, with the fixture's own AirDrop service, which is not
    // available.
    auto* tile = showTile<AirDropWidget>(WidgetKind::airDrop);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->toolTip(), "AirDrop is not available on this computer");
    saveSnapshot(renderWidget(*tile, Qt::black));
    const DropResult drop
        = dragAndDrop(*entry(), *urls({QUrl::fromLocalFile("/tmp/a.pdf"), QUrl("https://example.org/")}));
    EXPECT_FALSE(drop.entered);
    EXPECT_FALSE(drop.dropped);
    EXPECT_FALSE(tile->highlight()->isTargeted());
    // A refused drop must not leave the app held in front.
    EXPECT_EQ(foreground.depth(), 0);
    EXPECT_EQ(itemCount(), 1);

    // A click opens nothing and says why, at the tile.
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "AirDrop is not available on this computer");
    QToolTip::hideText();
}

// What a person looks at: both tiles on a bottom and a left Dock (saved when PELVANE_SNAPSHOT_DIR is
// set).
TEST_F(ActionTilesTest, PicturesOnBothEdges)
{
    for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
        DockSettings dock;
        dock.edge = edge;
        const DockItem shortcut = widgetItem(WidgetKind::shortcut, {{"name", "Resize Images for the Web"}});
        const DockItem airDrop = widgetItem(WidgetKind::airDrop);
        const DockItem unnamed = widgetItem(WidgetKind::shortcut);
        show({shortcut, airDrop, unnamed}, dock);
        // Keeps the two rounds' pictures apart, as in "bottom-shortcut" and "left-shortcut".
        const QString side = edge == DockEdge::left ? QStringLiteral("left-") : QStringLiteral("bottom-");
        for (const auto& [tile, name] : {std::pair {shortcut, "shortcut"}, std::pair {airDrop, "airdrop"},
                 std::pair {unnamed, "unnamed"}}) {
            QWidget* shown = view->entryView(idOf(tile))->widgetView();
            saveSnapshot(renderWidget(*shown, Qt::black), side + name);
        }
        saveSnapshot(renderWidget(*view->window(), Qt::black), side + "bar");
    }
}
