#include "dock/window/DockRootView.h"
#include "dock/window/DockHostingView.h"
#include "support/Patience.h"
#include "support/SizedBar.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelvane;

// The bar hangs centred along its edge, 4 points from it, at the size it asks for; the rest of the
// panel lies on the side away from the edge.
TEST(DockRootView, PlacesTheBarAtItsEdgeAndReportsItsFrame)
{
    const struct {
        DockEdge edge;
        QSize panel;
        QSize bar;
        QRectF frame;
    } cases[] = {
        {DockEdge::bottom, {800, 150}, {400, 60}, {200, 86, 400, 60}},
        {DockEdge::left, {150, 600}, {60, 400}, {4, 100, 60, 400}},
        {DockEdge::right, {150, 600}, {60, 400}, {86, 100, 60, 400}},
        // A bar longer than the panel overflows both ends alike.
        {DockEdge::bottom, {300, 150}, {400, 60}, {-50, 86, 400, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(rawName(c.edge).toStdString()));
        DockRootView root;
        root.setEdge(c.edge);
        QSignalSpy reports(&root, &DockRootView::barFrameChanged);
        root.resize(c.panel);
        root.setBar(new SizedBar(c.bar));
        EXPECT_EQ(root.barFrame(), c.frame);
        ASSERT_FALSE(reports.isEmpty());
        EXPECT_EQ(reports.last().first().toRectF(), c.frame);
        EXPECT_EQ(QRectF(root.bar()->geometry()), c.frame);
        if (c.edge == DockEdge::left) {
            EXPECT_EQ(root.barFrame().left(), 4);
        }
        if (c.edge == DockEdge::bottom) {
            EXPECT_EQ(root.barFrame().bottom(), c.panel.height() - 4);
        }
    }
}

TEST(DockRootView, ReportsEveryChangeOfTheBarOnceAndNothingElse)
{
    DockHostingView hosting(new DockRootView);
    DockRootView& root = *hosting.rootView();
    auto* bar = new SizedBar({400, 60});
    root.setBar(bar);
    hosting.resize(800, 150);
    hosting.show();
    QSignalSpy reports(&root, &DockRootView::barFrameChanged);

    bar->resizeTo({460, 60}); // an item was added
    ASSERT_TRUE(reports.wait(patienceMs));
    EXPECT_EQ(root.barFrame(), QRectF(170, 86, 460, 60));

    root.setEdge(DockEdge::bottom); // no change
    hosting.resize(800, 150);
    QCoreApplication::processEvents();
    EXPECT_EQ(reports.size(), 1);

    hosting.resize(800, 200); // the panel grew: the bar stays 4 from the edge
    EXPECT_EQ(root.barFrame(), QRectF(170, 136, 460, 60));
    root.setEdge(DockEdge::left);
    EXPECT_EQ(root.barFrame(), QRectF(4, 70, 460, 60));
    EXPECT_EQ(reports.size(), 3);
}
