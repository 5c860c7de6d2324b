/*
 * Clicks a network tile to open and close its popout and to replace another tile's, counting the
 * service's clients along the way.
 */
#include "widgets/system/NetworkActivityWidget.h"

#include "widgets/system/SystemTileClicksTest.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

using NetworkActivityClicksTest = SystemTileClicksTest<WidgetKind::networkActivity>;

TEST_F(NetworkActivityClicksTest, AClickTogglesItsOwnPopoutAndReplacesAnother)
{
    NetworkActivityWidget tile(WidgetContext::make(first, *model));
    tile.resize(tile.context().size.toSize());
    tile.show();
    click(tile);
    EXPECT_TRUE(controller.isShowing(first.id));
    EXPECT_EQ(stats.clients(), 2) << "the tile's and the popout's";
    click(tile);
    EXPECT_FALSE(controller.isShowing(first.id));
    // The popout's client is gone only once its deferred deletion has run. No event loop turns
    // here, so the deletion is delivered by hand before counting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(stats.clients(), 1);

    controller.show(WidgetContext::make(second, *model));
    ASSERT_TRUE(controller.isShowing(second.id));
    click(tile);
    EXPECT_TRUE(controller.isShowing(first.id));
}
