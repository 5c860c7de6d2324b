/*
 * Drives the stack controller through the model and through synthetic mouse and Escape input, then
 * looks at the popover that results. The model's open stack ID is the shared state: setting it
 * opens, swaps or closes the popover, and input is checked by its effect on that ID. Tests of the
 * controller must show the two folders first, since that step builds both the tiles and the
 * controller. The closing test needs no controller and checks the placement arithmetic alone.
 */
#include "dock/folders/FolderStackController.h"
#include "dock/DockViewFixture.h"
#include "dock/bar/FolderEntryView.h"
#include "dock/folders/FolderStackPopover.h"
#include "dock/folders/FolderStackView.h"
#include "dock/folders/StackPlacement.h"
#include "support/FakeEscapeKeyMonitor.h"
#include "support/FakePanelWindowSystem.h"

#include <QTest>
#include <QWindow>

namespace pelvane::testing {
namespace {

// Adds two folder tiles and a controller to the dock fixture. The controller is declared after the
// fakes it is given and so is destroyed before them, and also before the base fixture's model and
// window.
class FolderStackControllerTest : public DockViewTest {
protected:
    FakePanelWindowSystem windowSystem;
    FakeEscapeKeyMonitor escapeKeys;
    std::unique_ptr<FolderStackController> stacks;
    DockItem a;
    DockItem b;

    void showFolders(QMap<QString, QString> settingsOfA = {})
    {
        // A gets two nested levels so that a test can step into it; B stays empty.
        QDir(dir.path()).mkpath(QStringLiteral("A/one/two"));
        QDir(dir.path()).mkpath(QStringLiteral("B"));
        a = makeItem(
            DockItem::Kind::folder(QUrl::fromLocalFile(dir.filePath(QStringLiteral("A"))).toString()),
            std::move(settingsOfA));
        b = makeItem(
            DockItem::Kind::folder(QUrl::fromLocalFile(dir.filePath(QStringLiteral("B"))).toString()));
        show({a, b});
        stacks = std::make_unique<FolderStackController>(
            *model, FolderStackController::Services {windowSystem, &escapeKeys});
        // The window is handed over after the items are shown, so the tiles already exist for the
        // controller to point at.
        stacks->setDockWindow(root.get());
    }

    FolderEntryView* tileOf(const DockItem& item) const
    {
        for (FolderEntryView* v : root->findChildren<FolderEntryView*>())
            if (v->item().id == item.id)
                return v;
        return nullptr;
    }

    QPoint tileCentre(const DockItem& item) const
    {
        // The item must be one of those shown, as the tile is used without a check.
        FolderEntryView* v = tileOf(item);
        return v->mapTo(root.get(), v->hitRect().center().toPoint());
    }

    // Null while no popover exists, so one assertion on the page covers the popover as well.
    FolderStackView* page() const { return stacks->popover() ? stacks->popover()->page() : nullptr; }
};

TEST_F(FolderStackControllerTest, ShownExactlyWhileItsFolderIsTheOpenStack)
{
    showFolders();
    EXPECT_EQ(stacks->popover(), nullptr);
    model->setOpenStackID(a.id);
    // Nothing has been waited for: the popover exists as soon as the ID is set.
    ASSERT_NE(page(), nullptr);
    EXPECT_TRUE(stacks->popover()->isVisible());
    EXPECT_EQ(page()->root(), dir.filePath(QStringLiteral("A")));
    // Above its tile, pointing at its centre.
    const QRect tile(tileOf(a)->mapToGlobal(tileOf(a)->slotRect().topLeft().toPoint()),
        tileOf(a)->slotRect().size().toSize());
    const QRect frame = stacks->popover()->geometry();
    EXPECT_LE(frame.bottom(), tile.top());
    // The arrow tip is relative to the popover's frame, so the frame's left edge is added to get a
    // screen position.
    EXPECT_NEAR(frame.left() + stacks->popover()->placement().arrowTip.x(), tile.center().x(), 1.5);
    // Exactly one popout was registered, with the dock's window as its owner.
    EXPECT_EQ(windowSystem.popoutOwners, QList<QWindow*> {root->windowHandle()});

    // Kept for comparing addresses only; it is not dereferenced after the switch to the other
    // folder.
    FolderStackPopover* first = stacks->popover();
    model->setOpenStackID(b.id);
    ASSERT_NE(page(), nullptr);
    EXPECT_NE(stacks->popover(), first);
    EXPECT_EQ(page()->root(), dir.filePath(QStringLiteral("B")));

    model->setOpenStackID(std::nullopt);
    EXPECT_EQ(stacks->popover(), nullptr);
}

TEST_F(FolderStackControllerTest, EachOpeningStartsAtTheRootALayoutChangeKeepsThePage)
{
    showFolders();
    model->setOpenStackID(a.id);
    ASSERT_NE(page(), nullptr);
    page()->open(dir.filePath(QStringLiteral("A/one")));
    page()->open(dir.filePath(QStringLiteral("A/one/two")));
    FolderStackPopover* open = stacks->popover();

    // Changes a setting of the very folder whose stack is open. The same popover must survive the
    // layout that follows, with both opened levels still on its path.
    model->setSetting(QStringLiteral("red"), QStringLiteral("color"), a.id);
    settle();
    EXPECT_EQ(stacks->popover(), open);
    EXPECT_EQ(page()->path().size(), 2);

    // Closing and opening the same folder again must forget the path, unlike the setting change
    // above.
    model->setOpenStackID(std::nullopt);
    model->setOpenStackID(a.id);
    ASSERT_NE(page(), nullptr);
    EXPECT_TRUE(page()->path().isEmpty());
}

TEST_F(FolderStackControllerTest, PressesOutsideCloseThePressOnItsTileToggles)
{
    showFolders();
    model->setOpenStackID(a.id);
    ASSERT_NE(page(), nullptr);

    // Pressed and released on its own tile: the tile's click closes it (and not the press first,
    // which would make the click open it again).
    QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, tileCentre(a));
    EXPECT_EQ(model->openStackID(), std::nullopt);
    QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, tileCentre(a));
    EXPECT_EQ(model->openStackID(), a.id);

    // Inside the stack: stays.
    QTest::mousePress(stacks->popover()->windowHandle(), Qt::LeftButton, {}, QPoint(30, 20));
    QTest::mouseRelease(stacks->popover()->windowHandle(), Qt::LeftButton, {}, QPoint(30, 20));
    EXPECT_EQ(model->openStackID(), a.id);

    // Elsewhere in the bar, or in another of our windows: closes.
    QTest::mousePress(root->windowHandle(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(model->openStackID(), std::nullopt);
    QTest::mouseRelease(root->windowHandle(), Qt::LeftButton, {}, QPoint(3, 3));

    model->setOpenStackID(a.id);
    QWidget other;
    other.resize(100, 100);
    other.show();
    // Presses go to the window handle, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QTest::mousePress(other.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(model->openStackID(), std::nullopt);
}

TEST_F(FolderStackControllerTest, EscapeAnywhereClosesIt)
{
    showFolders();
    model->setOpenStackID(a.id);
    ASSERT_NE(page(), nullptr);
    EXPECT_TRUE(escapeKeys.isWatching());
    escapeKeys.press();
    EXPECT_EQ(model->openStackID(), std::nullopt);
    // Objects given to deleteLater stay alive until their event is delivered, and no event loop
    // runs here. Delivering these events lets the closed popover go before the check that watching
    // has ended.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Watched only while a stack shows.
    EXPECT_FALSE(escapeKeys.isWatching());
}

TEST_F(FolderStackControllerTest, AFolderThatOpensInTheFileManagerShowsNoStack)
{
    // With this display setting a click hands the folder's URL to the workspace and leaves the
    // open stack ID unset.
    showFolders({{QStringLiteral("display"), QStringLiteral("finder")}});
    QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, tileCentre(a));
    EXPECT_EQ(model->openStackID(), std::nullopt);
    EXPECT_EQ(stacks->popover(), nullptr);
    EXPECT_EQ(workspace.openedURLs, QStringList {a.kind.url});
}

TEST(StackPlacement, OnTheInteriorSideCentredOnTheTileInsideTheArea)
{
    const QRectF area(0, 0, 1000, 800);
    const QSizeF body(300, 200);
    // In the bottom case the tile's centre is x = 505 and its top 740; the tip sits 2 above, at
    // 738. The frame is the body plus 10 on the arrow's side, 300 by 210, so it starts at 505 -
    // 150 = 355 and 738 - 210 = 528. The side cases add the 10 to the width instead.
    const struct {
        const char* name;
        DockEdge edge;
        QRectF tile;
        QPointF tipOnScreen;
        QRectF frame;
    } cases[] = {
        {"bottom", DockEdge::bottom, QRectF(480, 740, 50, 50), QPointF(505, 738), QRectF(355, 528, 300, 210)},
        {"left", DockEdge::left, QRectF(10, 380, 50, 50), QPointF(62, 405), QRectF(62, 305, 310, 200)},
        {"right", DockEdge::right, QRectF(940, 380, 50, 50), QPointF(938, 405), QRectF(628, 305, 310, 200)},
        // Near the screen's end the window stays inside, the arrow still at the tile.
        {"bottom, left end", DockEdge::bottom, QRectF(5, 740, 50, 50), QPointF(30, 738),
            QRectF(4, 528, 300, 210)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StackPlacement p = StackPlacement::place(body, c.tile, c.edge, area);
        EXPECT_EQ(p.frame, c.frame);
        // In the left-end case centring would put the frame at 30 - 150 = -120. It is held at 4,
        // and the tip moves to 26 inside the frame so that it still lands on 30.
        EXPECT_EQ(p.arrowTip + p.frame.topLeft(), c.tipOnScreen);
        EXPECT_EQ(p.body.size(), body);
    }
}

} // namespace
} // namespace pelvane::testing
