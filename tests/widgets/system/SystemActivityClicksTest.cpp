#include "widgets/system/SystemActivityMenu.h"
#include "widgets/system/SystemActivityWidget.h"

#include "dock/DockModelFixture.h"
#include "support/FakePopoutServices.h"
#include "support/FakeSystemProbe.h"
#include "widgets/popout/WidgetPopoutController.h"
#include "widgets/system/SystemStatsService.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

class SystemActivityClicksTest : public DockModelTest {
protected:
    FakePopoutServices doubles;
    WidgetPopoutController controller {doubles.services()};
    FakeSystemProbe probe;
    SystemStatsService stats {clock, scheduler, probe, {}};
    const DockItem first = widgetItem(WidgetKind::systemActivity);
    const DockItem second = widgetItem(WidgetKind::systemActivity);
    std::unique_ptr<DockModel> model;

    SystemActivityClicksTest()
    {
        doubles.screens.setScreens({ScreenInfo {1, QRectF(0, 0, 1200, 800), QRectF(0, 0, 1200, 770)}});
        controller.setVisibleBar([] { return VisibleBar {QRectF(300, 0, 600, 70), DockEdge::bottom}; });
        WidgetPopoutController::setShared(&controller);
        SystemStatsService::setShared(&stats);
        model = makeModel({first, second});
    }
    ~SystemActivityClicksTest() override
    {
        controller.close();
        WidgetPopoutController::setShared(nullptr);
        SystemStatsService::setShared(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void click(QWidget& tile)
    {
        const QPointF at(5, 5);
        QMouseEvent press(
            QEvent::MouseButtonPress, at, tile.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&tile, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, tile.mapToGlobal(at), Qt::LeftButton, {}, {});
        QCoreApplication::sendEvent(&tile, &release);
    }
};

} // namespace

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
