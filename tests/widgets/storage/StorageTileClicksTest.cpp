/*
 * Clicks a storage tile and checks which popout the controller shows and how many clients hold the
 * service. The tile is built without being handed a service, so the fixture installs its own as
 * the shared one first and withdraws it last, once the popouts are gone.
 */
#include "widgets/storage/StorageWidget.h"

#include "support/FakeVolumeSource.h"
#include "widgets/storage/StorageService.h"
#include "widgets/system/SystemTileClicksTest.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

// Two storage tiles in a model, with the application's popout controller and storage service.
class StorageTileClicksTest : public SystemTileClicksTest<WidgetKind::storage> {
protected:
    StorageTileClicksTest() { StorageService::setShared(&service); }
    ~StorageTileClicksTest() override
    {
        controller.close();
        // Popouts awaiting deferred deletion have to go now, while the service they hold still
        // exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StorageService::setShared(nullptr);
    }

    QTemporaryDir home;
    std::shared_ptr<FakeVolumeSource> source = std::make_shared<FakeVolumeSource>();
    StorageService service {clock, scheduler, source, home.path()};
};

} // namespace

TEST_F(StorageTileClicksTest, AClickTogglesItsOwnPopoutAndReplacesAnother)
{
    // Answered in advance, so the first read finds its reply whenever it starts.
    source->answer(0, {});
    StorageWidget tile(WidgetContext::make(first, *model));
    tile.resize(tile.context().size.toSize());
    tile.show();
    click(tile);
    EXPECT_TRUE(controller.isShowing(first.id));
    EXPECT_EQ(service.clients(), 2) << "the tile's and the popout's";
    click(tile);
    EXPECT_FALSE(controller.isShowing(first.id));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(service.clients(), 1);

    // With another tile's popout open, one click must swap the two, not merely close the open one.
    controller.show(WidgetContext::make(second, *model));
    ASSERT_TRUE(controller.isShowing(second.id));
    click(tile);
    EXPECT_TRUE(controller.isShowing(first.id));
    EXPECT_FALSE(controller.isShowing(second.id));
}
