/*
 * Drives the system activity tile by clicks and its menu by triggering an entry. Clicks go from
 * the tile to the popout controller, and an open popout shows up as a detail client of the
 * statistics service; the menu's effect is read from the workspace's list of opened applications.
 */
#include "widgets/system/SystemActivityMenu.h"
#include "widgets/system/SystemActivityWidget.h"

#include "widgets/system/SystemTileClicksTest.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

using SystemActivityClicksTest = SystemTileClicksTest<WidgetKind::systemActivity>;

TEST_F(SystemActivityClicksTest, AClickTogglesItsOwnPopoutAndReplacesAnother)
{
    SystemActivityWidget tile(WidgetContext::make(first, *model));
    tile.resize(tile.context().size.toSize());
    tile.show();
    click(tile);
    EXPECT_TRUE(controller.isShowing(first.id));
    EXPECT_EQ(stats.detailClients(), 1);
    click(tile);
    EXPECT_FALSE(controller.isShowing(first.id));
    // Closed content goes through a deferred delete event, and no event loop runs here to deliver
    // it, so the test sends it before counting clients.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(stats.detailClients(), 0) << "the closed popout's content is gone and gave its clients back";

    controller.show(WidgetContext::make(second, *model));
    ASSERT_TRUE(controller.isShowing(second.id));
    click(tile);
    EXPECT_TRUE(controller.isShowing(first.id));
}

TEST_F(SystemActivityClicksTest, MenuOpensTheInstalledMonitorAndOffersNoneWithoutOne)
{
    {
        QMenu menu;
        SystemActivityMenu {WidgetContext::make(first, *model)}.addTo(menu);
        menu.actions().first()->trigger();
        EXPECT_EQ(workspace.openedApplications,
            QStringList {tools.installed.value(DesktopTools::Tool::systemMonitor)});
    }
    // With nothing installed the entry is left out and just the separator remains.
    tools.installed.clear();
    QMenu menu;
    SystemActivityMenu {WidgetContext::make(first, *model)}.addTo(menu);
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_TRUE(menu.actions().first()->isSeparator());
}
