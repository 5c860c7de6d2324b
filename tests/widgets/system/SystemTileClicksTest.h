/*
 * Puts two tiles of one widget kind into a model and clicks them, with a popout controller and a
 * sampler that run on test doubles. Both are registered as the shared instances before the model
 * is made and unregistered on teardown, so whatever looks them up in between finds these. The
 * static click helper delivers a press and a release straight to a tile.
 */
#pragma once

#include "model/DockModelFixture.h"
#include "support/FakePopoutServices.h"
#include "support/FakeSystemProbe.h"
#include "widgets/popout/WidgetPopoutController.h"
#include "widgets/system/SystemStatsService.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace pelvane::testing {

// Two tiles of `kind` in a model, with the application's popout controller and sampler.
template <WidgetKind kind> class SystemTileClicksTest : public DockModelTest {
protected:
    FakePopoutServices doubles;
    WidgetPopoutController controller {doubles.services()};
    FakeSystemProbe probe;
    SystemStatsService stats {clock, scheduler, probe, {}};
    const DockItem first = widgetItem(kind);
    const DockItem second = widgetItem(kind);
    std::unique_ptr<DockModel> model;

    SystemTileClicksTest()
    {
        doubles.screens.setScreens({ScreenInfo {1, QRectF(0, 0, 1200, 800), QRectF(0, 0, 1200, 770)}});
        controller.setVisibleBar([] { return VisibleBar {QRectF(300, 0, 600, 70), DockEdge::bottom}; });
        WidgetPopoutController::setShared(&controller);
        SystemStatsService::setShared(&stats);
        model = this->makeModel({first, second});
    }
    ~SystemTileClicksTest() override
    {
        // Close while both shared pointers are still set, and flush deferred deletions last,
        // before the members that the deleted objects may refer to are destroyed.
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
        // The set of held buttons is empty here, since the left button is up once it is released.
        QMouseEvent release(QEvent::MouseButtonRelease, at, tile.mapToGlobal(at), Qt::LeftButton, {}, {});
        QCoreApplication::sendEvent(&tile, &release);
    }
};

} // namespace pelvane::testing
