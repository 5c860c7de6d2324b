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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(stats.detailClients(), 0) << "the closed popout's content is gone and gave its clients back";

    controller.show(WidgetContext::make(second, *model));
    ASSERT_TRUE(controller.isShowing(second.id));
    click(tile);
    EXPECT_TRUE(controller.isShowing(first.id));
}

TEST_F(SystemActivityClicksTest, MenuWithoutAMonitorInstalledLaunchesNothing)
{
    QTemporaryDir empty;
    const QByteArray home = qgetenv("XDG_DATA_HOME");
    const QByteArray dirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_HOME", empty.path().toUtf8());
    qputenv("XDG_DATA_DIRS", empty.path().toUtf8());
    QMenu menu;
    SystemActivityMenu {WidgetContext::make(first, *model)}.addTo(menu);
    menu.actions().first()->trigger();
    for (const auto& [name, value] : {std::pair {"XDG_DATA_HOME", home}, std::pair {"XDG_DATA_DIRS", dirs}}) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    EXPECT_TRUE(workspace.openedApplications.isEmpty());
}
