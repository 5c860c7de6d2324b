// The whole bar as the Dock panel shows it, on every edge, at rest and magnified. With
// PELVANE_SNAPSHOT_DIR set the pictures are saved there to be looked at.

#include "dock/DockViewFixture.h"

#include "dock/bar/ScrollArrows.h"
#include "support/Snapshot.h"

#include <QImage>

namespace pelvane::testing {
namespace {

class DockViewSnapshotTest : public DockViewTest, public ::testing::WithParamInterface<DockEdge> { };

// A point `distance` points beyond the bar's side away from the screen edge, at `along` along it.
QPoint beyondBar(DockEdge edge, const QRectF& bar, double along, double distance)
{
    switch (edge) {
    case DockEdge::left:
        return QPointF(bar.right() + distance, along).toPoint();
    case DockEdge::bottom:
        return QPointF(along, bar.top() - distance).toPoint();
    case DockEdge::right:
        return QPointF(bar.left() - distance, along).toPoint();
    }
    return {};
}

// How many pixels show the blue of a link's tile.
int linkBluePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.blue() > 200 && c.red() < 60 && c.green() > 80 && c.green() < 180;
        }
    }
    return count;
}

TEST_P(DockViewSnapshotTest, RestingAndMagnified)
{
    const DockEdge edge = GetParam();
    const DockItem link = linkItem(QStringLiteral("https://example.org/"));
    DockSettings settings;
    settings.edge = edge;
    show({appItem(QStringLiteral("/usr/share/applications/vim.desktop")),
             appItem(QStringLiteral("/usr/share/applications/files.desktop")), widgetItem(WidgetKind::clock),
             link},
        settings);
    RunningApplication app;
    app.pid = 77;
    app.name = QStringLiteral("Terminal");
    app.bundleURL = QStringLiteral("file:///usr/share/applications/terminal.desktop");
    workspace.launch(app);
    settle();

    // Pinned items, the running application, the separators and the Trash.
    EXPECT_EQ(view->entryViews().size(), model->derived().entries.size());
    EXPECT_NE(view->entryView(QStringLiteral("running-77")), nullptr);
    EXPECT_NE(view->entryView(QStringLiteral("trash")), nullptr);

    const QString linkID = idOf(link);
    const double linkAlong = along(edge, view->slotRect(linkID).center());
    const QRectF bar = view->barRect();

    const QImage resting = shot();
    saveSnapshot(resting, QStringLiteral("rest"));
    // The backdrop tints the bar; nothing reaches beyond it at rest.
    EXPECT_NE(resting.pixelColor(QPointF(bar.left() + 4, bar.top() + 24).toPoint()), desktop);
    EXPECT_EQ(resting.pixelColor(beyondBar(edge, bar, linkAlong, 10)), desktop);

    model->setPointer(pointerOver(linkID));
    settle();
    ASSERT_EQ(model->magnifiedLayout().hovered, entryIndex(linkID));
    const QImage magnified = shot();
    saveSnapshot(magnified, QStringLiteral("magnified"));
    // The hovered icon is drawn larger (80 points instead of 48), and the bar grows along with it.
    EXPECT_GT(linkBluePixels(magnified), 2 * linkBluePixels(resting));
    EXPECT_GT(linkBluePixels(resting), 0);
    const QRectF grown = view->barRect();
    EXPECT_GT(
        isHorizontal(edge) ? grown.width() : grown.height(), isHorizontal(edge) ? bar.width() : bar.height());
}

TEST_P(DockViewSnapshotTest, ScrollingStrip)
{
    const DockEdge edge = GetParam();
    QList<DockItem> items;
    for (int i = 0; i < 16; ++i)
        items << linkItem(QStringLiteral("https://example.org/%1").arg(i));
    DockSettings settings;
    settings.edge = edge;
    settings.minimumIconSize = settings.iconSize;
    show(items, settings);
    model->setMaxLength(600);
    settle();
    ASSERT_TRUE(view->isScrolling());
    // Half way: some content beyond both ends.
    view->scroll(+1);
    settle();
    view->scroll(-1);
    view->scrollAnimation()->setCurrentTime(view->scrollAnimation()->duration() / 8);
    flush();
    ASSERT_GT(model->scrollOffset(), 0);
    ASSERT_LT(model->scrollOffset(), restLength() - (600 - 58));

    const QImage strip = shot();
    saveSnapshot(strip, QStringLiteral("strip"));
    // Entries scrolled out of the viewport are not drawn over the arrows or beyond the bar.
    const QRectF bar = view->barRect();
    const QRectF arrows = QRectF(view->arrows()->geometry());
    EXPECT_EQ(linkBluePixels(strip.copy(arrows.toAlignedRect())), 0);
    const QRect before = isHorizontal(edge)
        ? QRect(0, qRound(bar.top()), qRound(bar.left()) - 1, qRound(bar.height()))
        : QRect(qRound(bar.left()), 0, qRound(bar.width()), qRound(bar.top()) - 1);
    EXPECT_EQ(linkBluePixels(strip.copy(before)), 0);
    EXPECT_GT(linkBluePixels(strip), 0);
}

INSTANTIATE_TEST_SUITE_P(Edges, DockViewSnapshotTest,
    ::testing::Values(DockEdge::bottom, DockEdge::left, DockEdge::right),
    [](const ::testing::TestParamInfo<DockEdge>& info) { return rawName(info.param).toStdString(); });

} // namespace
} // namespace pelvane::testing
