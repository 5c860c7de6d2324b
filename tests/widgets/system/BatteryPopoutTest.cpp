/*
 * Drives the battery popout against a real SystemStatsService whose clock, scheduler, probe and
 * power supplies are test doubles, so polling advances only through scheduler.advance() and
 * readings change only when a test edits the supplies map. The fixture installs the service and
 * the supplies as the shared instances before a popout is built. The tests go from the static text
 * helpers through polling and refreshNow() to the device rows, whose springs run on the real event
 * loop or are ended with finish().
 */
#include "widgets/system/BatteryPopout.h"

#include "support/FakePowerSupplies.h"
#include "support/FakeSystemProbe.h"
#include "support/ManualClock.h"
#include "support/ManualScheduler.h"
#include "support/Patience.h"
#include "support/QtPrinters.h"
#include "support/Snapshot.h"
#include "support/WidgetContexts.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/GlyphRing.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/popout/PopoutButton.h"
#include "widgets/popout/PopoutFooter.h"
#include "widgets/popout/PopoutSection.h"
#include "widgets/system/BatteryRing.h"
#include "widgets/system/SystemStatsService.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace pelvane;
using namespace std::chrono_literals;

namespace {

class BatteryPopoutTest : public testing::Test {
protected:
    BatteryPopoutTest()
    {
        SystemStatsService::setShared(&service);
        PowerSupplies::setShared(&supplies);
    }
    // This body runs before the members are destroyed, so the shared pointers are cleared while
    // the service and the supplies still exist.
    ~BatteryPopoutTest() override
    {
        SystemStatsService::setShared(nullptr);
        PowerSupplies::setShared(nullptr);
    }

    // The adapter is online here, so BAT0 counts as charging whatever status is passed: one test
    // passes "Not charging" and still expects "Charging".
    void laptop(const char* status = "Discharging")
    {
        supplies.supplies["AC"] = {{"type", "Mains"}, {"online", "1"}};
        supplies.supplies["BAT0"] = {{"type", "Battery"}, {"status", status}, {"capacity", "80"},
            {"cycle_count", "112"}, {"time_to_full_now", "1800"}};
        // Gives no type, only the scope "Device", which is enough for the mouse to be listed.
        supplies.supplies["hid-1"] = {{"scope", "Device"}, {"model_name", "Magic Mouse"}, {"capacity", "40"}};
    }

    std::unique_ptr<BatteryPopout> popout()
    {
        return std::make_unique<BatteryPopout>(
            widgetContext(WidgetKind::battery, DockEdge::bottom), &service, &scheduler);
    }

    ManualClock clock;
    ManualScheduler scheduler {clock};
    FakeSystemProbe probe;
    FakePowerSupplies supplies;
    // Takes the clock, the scheduler and the probe, so it has to be declared after them; it is
    // then also destroyed before them. The lambda supplies no devices, which leaves the list empty
    // until a test fills it or a refresh reads the supplies.
    SystemStatsService service {clock, scheduler, probe, [] { return QList<BatteryDevice> {}; }};
};

TEST_F(BatteryPopoutTest, StateOfADevice)
{
    const InternalBatteryDetails onPower {.isOnPower = true};
    const BatteryDevice mac {"BAT0", "Mac", BatteryDeviceKind::mac, 0.5, false};
    const BatteryDevice mouse {"m", "Mouse", BatteryDeviceKind::mouse, 0.5, false};
    EXPECT_EQ(BatteryPopout::state(mouse, onPower), "On Battery") << "a mouse does not charge with the Mac";
    // The adapter matters only for the computer's own battery, and the device's charging flag
    // outranks it: the same battery on power reads "Charging" with the flag set and "Power
    // Adapter" without it. Missing details count as not being on power.
    EXPECT_EQ(BatteryPopout::state(mac, onPower), "Power Adapter");
    EXPECT_EQ(BatteryPopout::state(mac, std::nullopt), "On Battery");
    EXPECT_EQ(BatteryPopout::state({"BAT0", "Mac", BatteryDeviceKind::mac, 0.5, true}, onPower), "Charging");
}

TEST_F(BatteryPopoutTest, TimeRowAndMacRows)
{
    const struct {
        InternalBatteryDetails details;
        BatteryPopout::Row row;
    } cases[] = {
        {{.isOnPower = true}, {"Power Source", "Power Adapter"}},
        {{.minutesToFull = 125, .isOnPower = true}, {"Until Full", "2 hr, 5 min"}},
        {{.minutesToEmpty = 45}, {"Time Remaining", "45 min"}},
        {{.minutesToFull = 30}, {"Time Remaining", "Calculating…"}},
    };
    // The 125 minutes split into 2 hours and 5 minutes. The last case has a time to full but is
    // not on power, so that time is ignored, and with no time to empty the row falls back to
    // "Calculating…".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.value.toStdString());
        EXPECT_EQ(BatteryPopout::timeRow(c.details), c.row);
    }
    using Rows = QList<BatteryPopout::Row>;
    // Values that are unset give no row, which is why the second battery has neither capacity nor
    // cycles. The fraction 0.874 rounds to 87%, and the driver's health word is translated instead
    // of shown.
    EXPECT_EQ(BatteryPopout::macRows({.health = "Good", .cycleCount = 12, .maximumCapacity = 0.874}),
        (Rows {{"Condition", "Normal"}, {"Maximum Capacity", "87%"}, {"Cycle Count", "12"},
            {"Time Remaining", "Calculating…"}}));
    EXPECT_EQ(BatteryPopout::macRows({.health = "Overheat", .isOnPower = true}),
        (Rows {{"Condition", "Service Recommended"}, {"Power Source", "Power Adapter"}}));
}

TEST_F(BatteryPopoutTest, DetailsAtOnceThenEveryThirtySecondsWhileShown)
{
    laptop();
    auto view = popout();
    // Building the popout reads nothing; the details and the section made from them arrive with
    // show().
    EXPECT_EQ(view->details(), std::nullopt);
    EXPECT_EQ(view->macSection(), nullptr);
    view->show();
    ASSERT_TRUE(view->details());
    EXPECT_EQ(view->details()->cycleCount, 112);
    ASSERT_NE(view->macSection(), nullptr);
    EXPECT_EQ(view->macSection()->titleLabel()->text(), "This Mac");

    supplies.supplies["BAT0"]["cycle_count"] = "113";
    scheduler.advance(29s);
    EXPECT_EQ(view->details()->cycleCount, 112);
    // "Refresh" reads at once and leaves the loop's rhythm alone.
    supplies.supplies["BAT0"]["cycle_count"] = "114";
    view->refreshNow();
    EXPECT_EQ(view->details()->cycleCount, 114);
    supplies.supplies["BAT0"]["cycle_count"] = "115";
    // This completes the 30 seconds counted from show(), so the loop reads 115. Had refreshNow()
    // restarted the interval, the value would still be 114 here.
    scheduler.advance(1s);
    EXPECT_EQ(view->details()->cycleCount, 115);

    view->hide();
    supplies.supplies["BAT0"]["cycle_count"] = "116";
    scheduler.advance(60s);
    EXPECT_EQ(view->details()->cycleCount, 115) << "no reads while hidden";
}

TEST_F(BatteryPopoutTest, RefreshFillsTheDevicesAndShowsTheirStates)
{
    laptop("Not charging");
    auto view = popout();
    EXPECT_EQ(view->deviceTexts(), QList<QStringList> {});
    // The service's list is empty until this call reads the shared supplies. The popout takes over
    // the result although it has not been shown yet.
    view->refreshNow();
    EXPECT_EQ(view->deviceTexts(),
        (QList<QStringList> {{"Mac", "Charging", "80%"}, {"Magic Mouse", "On Battery", "40%"}}));
    view->show();
    view->adjustSize();
    saveSnapshot(renderWidget(*view, Qt::white), QStringLiteral("laptop-and-mouse"));
}

TEST_F(BatteryPopoutTest, RowsAreKeptByDeviceAndSpringAsTheListChanges)
{
    const BatteryDevice mouse {"m", "Mouse", BatteryDeviceKind::mouse, 0.5, false};
    const BatteryDevice keyboard {"k", "Keyboard", BatteryDeviceKind::keyboard, 0.8, false};
    service.setBatteries({mouse});
    auto view = popout();
    view->show();
    view->adjustSize();
    // Kept to prove identity later: a change to the same device has to reuse this very widget. Its
    // parent is the list whose height the springs change.
    QWidget* const mouseRow = view->deviceRows().value(0);
    const int oneRow = mouseRow->parentWidget()->height();

    // A new charge rewrites the row in place.
    service.setBatteries({{"m", "Mouse", BatteryDeviceKind::mouse, 0.45, false}});
    EXPECT_EQ(view->deviceRows(), QList<QWidget*> {mouseRow});
    EXPECT_EQ(view->deviceTexts(), (QList<QStringList> {{"Mouse", "On Battery", "45%"}}));
    // The list's motion and the ring's are separate: going from 0.5 to 0.45 leaves the rows where
    // they are and springs only the ring.
    EXPECT_FALSE(view->motion().isAnimating());
    const auto* ring = mouseRow->findChild<BatteryRing*>();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->ring()->motion().isAnimating());

    // A newcomer adds one row; the list grows along the spring to its full height.
    service.setBatteries({keyboard, mouse});
    ASSERT_EQ(view->deviceRows().size(), 2);
    // The new list puts the keyboard first, so the mouse's row moves to index 1 but remains the
    // same widget.
    EXPECT_EQ(view->deviceRows()[1], mouseRow);
    EXPECT_TRUE(view->motion().isAnimating());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->motion().isAnimating(); }, patienceMs));
    // Two rows need one gap between them and none at the ends, so the second row starts one row
    // height plus one gap down.
    const int twoRows = 2 * mouseRow->height() + BatteryPopout::rowSpacing;
    EXPECT_EQ(mouseRow->parentWidget()->height(), twoRows);
    EXPECT_EQ(mouseRow->y(), mouseRow->height() + BatteryPopout::rowSpacing);

    // A device that goes fades out and is deleted; the list shrinks back.
    const QPointer<QWidget> keyboardRow = view->deviceRows()[0];
    service.setBatteries({mouse});
    EXPECT_EQ(view->deviceRows(), QList<QWidget*> {mouseRow});
    EXPECT_TRUE(keyboardRow);
    // Jumps to the end without running the event loop, so the faded row has to be deleted within
    // this call.
    view->motion().finish();
    EXPECT_FALSE(keyboardRow);
    EXPECT_EQ(mouseRow->y(), 0);
    EXPECT_EQ(mouseRow->parentWidget()->height(), oneRow);

    // Hidden, a change lands at once.
    view->hide();
    service.setBatteries({mouse, keyboard});
    EXPECT_FALSE(view->motion().isAnimating());
    // The list has its full height right after the change, with no event loop run in between.
    EXPECT_EQ(mouseRow->parentWidget()->height(), twoRows);
}

TEST_F(BatteryPopoutTest, RefreshSitsAtTheTrailingEnd)
{
    auto view = popout();
    view->show();
    view->adjustSize();
    const PopoutFooter* footer = view->footer();
    const QRect refresh = view->refreshButton()->geometry();
    EXPECT_EQ(refresh.right(), footer->contentsRect().right());
    // The right edge alone would also match a button as wide as the footer; this check requires it
    // to lie wholly in the right half.
    EXPECT_GT(refresh.left(), footer->width() / 2);
}

TEST_F(BatteryPopoutTest, NoBatteriesNoMacSection)
{
    auto view = popout();
    view->show();
    // show() has nothing to read from an empty supplies map, so the details stay unset and no
    // section is built.
    EXPECT_EQ(view->details(), std::nullopt);
    EXPECT_EQ(view->macSection(), nullptr);
    EXPECT_TRUE(view->deviceTexts().isEmpty());
}

} // namespace
