/*
 * Exercises the battery tile, its rings, its menu and the motion between device lists, with
 * BatteryWidget taking its devices from the shared SystemStatsService that the fixture installs. A
 * test calls service.setBatteries() and the tile responds within that call: views of devices that
 * stay are kept and rewritten, newcomers fade in, leavers fade out, and the rest move to their new
 * places. Tests then end the motion with finish() or let the event loop run it out, and compare
 * view pointers, resting geometry and remaining layers. Colours and the badge's notch are checked
 * on rendered pixels.
 */
#include "widgets/system/BatteryMenu.h"
#include "widgets/system/BatteryRing.h"
#include "widgets/system/BatteryWidget.h"

#include "support/FakePowerSupplies.h"
#include "support/FakeSystemProbe.h"
#include "support/ManualClock.h"
#include "support/ManualScheduler.h"
#include "support/Patience.h"
#include "support/QtPrinters.h"
#include "support/RoundedCutHost.h"
#include "support/Snapshot.h"
#include "support/WidgetContexts.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/GlyphRing.h"
#include "widgets/kit/PaintedLayer.h"
#include "widgets/kit/RingLabel.h"
#include "widgets/kit/RollingText.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SymbolView.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/WindowConcealment.h"
#include "widgets/system/SystemStatsService.h"

#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace pelvane;

namespace {

// The id doubles as the name, so tests that need a different name build the BatteryDevice in full.
BatteryDevice device(const char* id, double fraction, bool charging = false,
    BatteryDeviceKind kind = BatteryDeviceKind::keyboard)
{
    return {QString::fromLatin1(id), QString::fromLatin1(id), kind, fraction, charging};
}

class BatteryViews : public testing::Test {
protected:
    // The service member is complete before this body runs and still alive when the destructor's
    // body clears the pointer.
    BatteryViews() { SystemStatsService::setShared(&service); }
    ~BatteryViews() override { SystemStatsService::setShared(nullptr); }

    WidgetContext context(DockEdge edge, const char* style, std::optional<qreal> height = std::nullopt)
    {
        // The parameter hides the function of the same name, hence the qualified call to
        // pelvane::style().
        WidgetContext c = widgetContext(
            WidgetKind::battery, edge, 48, pelvane::style(WidgetKind::battery, QString::fromLatin1(style)));
        // Scales the width along with the height so that the tile keeps its proportions: a size of
        // 96 by 48 with a height of 40 becomes 80 by 40.
        if (height)
            c.size = QSizeF(c.size.width() * *height / c.size.height(), *height);
        return c;
    }

    ManualClock clock;
    ManualScheduler scheduler {clock};
    FakeSystemProbe probe;
    // Has to be declared after the three members it takes.
    SystemStatsService service {clock, scheduler, probe, [] { return QList<BatteryDevice> {}; }};
};

TEST_F(BatteryViews, RingTintAndBadgeByLevel)
{
    // The values sit on the edges of the bands: 0.15 is no longer red, 0.2 is still orange and
    // 0.21 is green. Charging outranks the level, so even 0.05 is green then.
    const struct {
        double fraction;
        bool charging;
        QColor tint;
    } cases[] = {
        {0.1, false, SystemColors::red()},
        {0.15, false, SystemColors::orange()},
        {0.2, false, SystemColors::orange()},
        {0.21, false, SystemColors::green()},
        {0.05, true, SystemColors::green()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        BatteryRing ring(device("a", c.fraction, c.charging), 38);
        EXPECT_EQ(ring.ring()->tint(), c.tint);
        EXPECT_EQ(ring.showsBadge(), c.charging);
    }
}

TEST_F(BatteryViews, SymbolByKind)
{
    // All of these are drawn at a level of 0.5, so "battery.100" stands for the kind and does not
    // follow the charge.
    const struct {
        BatteryDeviceKind kind;
        const char* symbol;
    } cases[] = {
        {BatteryDeviceKind::mac, "laptopcomputer"},
        {BatteryDeviceKind::trackpad, "rectangle.and.hand.point.up.left"},
        {BatteryDeviceKind::other, "battery.100"},
    };
    for (const auto& c : cases) {
        BatteryRing ring(device("a", 0.5, false, c.kind), 38);
        EXPECT_EQ(ring.symbol()->symbol(), QString::fromLatin1(c.symbol));
    }
}

TEST_F(BatteryViews, TheNotchShowsTheCardBehindAndKeepsTheRest)
{
    // On a red card: the gap around the badge is the card's red, the ring elsewhere and the badge
    // keep their green.
    QWidget card;
    card.setFixedSize(140, 120);
    // The card owns the ring as its parent and deletes it when the test ends.
    auto* ring = new BatteryRing(device("a", 1.0, true, BatteryDeviceKind::mac), 100, nullptr, &card);
    ring->move(10, 10);
    const QImage image = renderWidget(card, QColor(255, 0, 0));
    saveSnapshot(image, QStringLiteral("battery-charging"));
    // Sample points are given from the ring's top left corner, which in the card is the widget's
    // position plus the ring's offset inside the widget.
    const QPointF origin = QPointF(ring->pos()) + ring->ringRect().topLeft();
    const auto at = [&](qreal x, qreal y) { return image.pixelColor((origin + QPointF(x, y)).toPoint()); };
    // With a ring of 100 the centre is at (50, 50). This point and (5.5, 50) both lie about 44.5
    // from it, on the same circle, so without the notch both would show the ring's colour.
    EXPECT_EQ(at(93.2, 60.6), QColor(255, 0, 0)) << "in the gap";
    EXPECT_EQ(at(5.5, 50).red(), SystemColors::green().red()) << "the ring away from the notch";
    // The badge sits at the lower right. On a card of pure red, high green with low red shows that
    // the badge itself is drawn there.
    EXPECT_GT(at(72, 81).green(), 150) << "the badge";
    EXPECT_LT(at(72, 81).red(), 150);
}

TEST_F(BatteryViews, TheTileDrawsTheFirstFourDevices)
{
    service.setBatteries(
        {device("Mac", 0.5), device("b", 0.5), device("c", 0.5), device("d", 0.5), device("e", 0.5)});
    BatteryWidget tile(context(DockEdge::bottom, "status"));
    ASSERT_EQ(tile.rings().size(), 4);
    // The fifth device is the one dropped: the tile keeps the list's order and cuts it at the end.
    EXPECT_EQ(tile.rings().back()->device().id, "d");
    // The tile is not shown in this test, so isVisible() would be false either way; isVisibleTo()
    // tells whether the label would appear along with the tile.
    EXPECT_FALSE(tile.emptyLabel()->isVisibleTo(&tile));

    service.setBatteries({});
    EXPECT_TRUE(tile.rings().isEmpty());
    EXPECT_TRUE(tile.emptyLabel()->isVisibleTo(&tile));
    EXPECT_EQ(tile.emptyLabel()->text(), "No Batteries");
}

TEST_F(BatteryViews, RingSizesAndInsetsOnABottomDock)
{
    service.setBatteries({device("a", 0.5)});
    BatteryWidget icons(context(DockEdge::bottom, "icons", 40));
    BatteryWidget status(context(DockEdge::bottom, "status", 40));
    icons.resize(icons.context().size.toSize());
    status.resize(status.context().size.toSize());
    // The ring follows the tile's height by a share that depends on the style: 0.62 of 40 is 24.8,
    // and 0.52 of 40 is 20.8. The style with percentages has the smaller ring.
    EXPECT_DOUBLE_EQ(icons.rings().front()->ringSize(), 0.62 * 40);
    EXPECT_DOUBLE_EQ(status.rings().front()->ringSize(), 0.52 * 40);
    EXPECT_TRUE(icons.percents().isEmpty());
    ASSERT_EQ(status.percents().size(), 1);
    EXPECT_EQ(status.percents().front()->text(), "50%");
}

TEST_F(BatteryViews, SidePercentagesKeepOneWidth)
{
    service.setBatteries({device("a", 0.05), device("b", 1.0)});
    BatteryWidget tile(context(DockEdge::left, "status"));
    tile.resize(tile.context().size.toSize());
    ASSERT_EQ(tile.percents().size(), 2);
    EXPECT_EQ(tile.percents()[0]->text(), "5%");
    EXPECT_EQ(tile.percents()[1]->text(), "100%");
    // The width comes from the reference height and not from the text, so "5%" takes as much room
    // as "100%" and the layout does not shift as digits come and go.
    const int width = qRound(0.42 * tile.context().referenceHeight());
    EXPECT_EQ(tile.percents()[0]->width(), width);
    EXPECT_EQ(tile.percents()[1]->width(), width);
}

TEST_F(BatteryViews, DeviceNamesAreTooltipsInPlainText)
{
    service.setBatteries({{"x", "<b>Mouse</b>", BatteryDeviceKind::mouse, 0.5, false}});
    BatteryWidget tile(context(DockEdge::bottom, "status"));
    tile.resize(tile.context().size.toSize());
    // Qt shows a tooltip that looks like HTML as rich text. The device's name therefore has to
    // arrive escaped, or its tags would format the tip instead of being read as part of the name.
    const QString tip = tile.toolTipAt(tile.rect().center());
    EXPECT_FALSE(tip.contains("<b>"));
    EXPECT_TRUE(tip.contains("&lt;b&gt;Mouse&lt;/b&gt;"));
}

TEST_F(BatteryViews, RefreshReplacesTheListAtOnceAndNothingElse)
{
    FakePowerSupplies supplies;
    supplies.supplies["hid-1"] = {{"scope", "Device"}, {"model_name", "Magic Mouse"}, {"capacity", "40"}};
    PowerSupplies::setShared(&supplies);
    QSignalSpy batteries(&service, &SystemStatsService::batteriesChanged);
    QSignalSpy cpu(&service, &SystemStatsService::cpuLoadChanged);
    QSignalSpy network(&service, &SystemStatsService::networkChanged);
    QMenu menu;
    BatteryMenu {context(DockEdge::bottom, "status")}.addTo(menu);
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions()[0]->text(), "Refresh");
    EXPECT_TRUE(menu.actions()[1]->isSeparator());
    // The action does its work before trigger() returns, which is why the shared supplies can be
    // cleared on the next line and the new list is already in place.
    menu.actions()[0]->trigger();
    // The fixture resets only the shared service, so this test has to clear the pointer to its own
    // local supplies.
    PowerSupplies::setShared(nullptr);
    EXPECT_EQ(service.batteries(),
        (QList<BatteryDevice> {{"supply-hid-1", "Magic Mouse", BatteryDeviceKind::mouse, 0.4, false}}));
    EXPECT_EQ(batteries.size(), 1);
    EXPECT_EQ(cpu.size(), 0);
    EXPECT_EQ(network.size(), 0);
    EXPECT_EQ(service.clients(), 0) << "no sampling started";
}

// Where every view of a tile rests, ring by ring: its geometry and whether a fade still covers it.
QList<QRect> restingPlaces(const BatteryWidget& tile)
{
    // Holds geometry alone, rings first, then percentages, then symbols. Tests that care about
    // fades ask PaintedLayer themselves.
    QList<QRect> places;
    for (const BatteryRing* ring : tile.rings())
        places.append(ring->geometry());
    for (const ElidedLabel* percent : tile.percents())
        places.append(percent->geometry());
    for (const SymbolView* symbol : tile.symbols())
        places.append(symbol->geometry());
    return places;
}

TEST_F(BatteryViews, ANewChargeRewritesOnlyItsOwnDevice)
{
    for (const char* style : {"status", "percentRing"}) {
        SCOPED_TRACE(style);
        service.setBatteries({device("a", 0.5), device("b", 0.6), device("c", 0.7)});
        BatteryWidget tile(context(DockEdge::bottom, style));
        tile.resize(tile.context().size.toSize());
        // The tile has to be visible, because one out of sight takes over changes without any
        // motion.
        tile.show();
        // These lists hold pointers, so comparing them later shows that the very same widgets
        // remain in the same order, not just that equal ones exist.
        const QList<BatteryRing*> rings = tile.rings();
        const QList<ElidedLabel*> percents = tile.percents();
        const QList<RingLabel*> ringLabels = tile.ringLabels();
        const QList<QRect> places = restingPlaces(tile);
        // Watches the ring of "a", whose charge does not change; a single step of its spring would
        // be counted.
        QSignalSpy others(&rings[0]->ring()->motion(), &SpringValue::valueChanged);

        service.setBatteries({device("a", 0.5), device("b", 0.9), device("c", 0.7)});
        EXPECT_EQ(tile.rings(), rings) << "no view made again";
        EXPECT_EQ(tile.percents(), percents);
        EXPECT_EQ(tile.ringLabels(), ringLabels);
        EXPECT_EQ(tile.rings()[1]->device().fraction, 0.9);
        EXPECT_TRUE(tile.rings()[1]->ring()->motion().isAnimating()) << "the ring springs";
        // The ring's spring and the tile's motion are separate. The tile's moves and fades whole
        // views and has nothing to do while the devices and their order stay the same.
        EXPECT_FALSE(tile.motion().isAnimating()) << "nothing moved";
        EXPECT_EQ(restingPlaces(tile), places);
        // The figure rolls to its new digits.
        if (!percents.isEmpty()) {
            EXPECT_EQ(percents[1]->text(), "90%");
            EXPECT_TRUE(percents[1]->rolling()->isRolling());
            EXPECT_FALSE(percents[0]->rolling()->isRolling());
        } else {
            EXPECT_EQ(ringLabels[1]->text(), "90%");
            EXPECT_TRUE(ringLabels[1]->rolling()->isRolling());
        }
        // Ends the spring at its target, so the displayed progress can be compared with 0.9
        // without waiting.
        tile.rings()[1]->ring()->motion().finish();
        EXPECT_DOUBLE_EQ(tile.rings()[1]->ring()->displayedProgress(), 0.9);
        EXPECT_EQ(others.size(), 0) << "the other rings stay still";
    }
}

TEST_F(BatteryViews, DevicesComingAndGoingKeepTheOthersViews)
{
    service.setBatteries({device("a", 0.5), device("c", 0.7)});
    BatteryWidget tile(context(DockEdge::bottom, "status"));
    tile.resize(tile.context().size.toSize());
    tile.show();
    const QList<BatteryRing*> before = tile.rings();

    service.setBatteries({device("a", 0.5), device("b", 0.6), device("c", 0.7)});
    ASSERT_EQ(tile.rings().size(), 3);
    EXPECT_EQ(tile.rings()[0], before[0]);
    // "c" was second and is now third, with "b" put in before it; its view moved along with it.
    EXPECT_EQ(tile.rings()[2], before[1]);
    ASSERT_TRUE(tile.motion().isAnimating());
    // The newcomer fades in at its place; the others set out from where they were.
    ASSERT_NE(PaintedLayer::of(*tile.rings()[1]), nullptr);
    // Read before the event loop has run, so no step of the fade has been taken and the opacity is
    // still exactly 0.
    EXPECT_EQ(PaintedLayer::opacity(*tile.rings()[1]), 0);
    tile.motion().finish();
    EXPECT_EQ(PaintedLayer::of(*tile.rings()[1]), nullptr) << "no layer left at rest";

    // Views of a removed device vanish from rings() and percents() at once but live on while they
    // fade. The QPointers, which become null on deletion, are what still tells the two stages
    // apart.
    const QPointer<BatteryRing> leaving = tile.rings()[0];
    const QPointer<ElidedLabel> leavingPercent = tile.percents()[0];
    BatteryRing* const newcomer = tile.rings()[1];
    service.setBatteries({device("b", 0.6), device("c", 0.7)});
    EXPECT_EQ(tile.rings(), (QList<BatteryRing*> {newcomer, before[1]}));
    EXPECT_EQ(tile.motion().leaving().size(), 2) << "ring and percentage fade out";
    EXPECT_TRUE(leaving);
    tile.motion().finish();
    EXPECT_FALSE(leaving) << "deleted once faded";
    EXPECT_FALSE(leavingPercent);
}

// In the bar the tile lies inside the widget's rounded cut. Rings coming and going fade there, a
// charging device's notch is cut there, and every frame, drawn part by part and whole, draws with no
// painter refused and no other Qt message.
TEST_F(BatteryViews, FadesAndNotchesDrawInsideTheRoundedCutWithNoQtMessage)
{
    service.setBatteries({device("a", 0.5, true)});
    BatteryWidget tile(context(DockEdge::bottom, "status"));
    tile.resize(tile.context().size.toSize());
    RoundedCutHost host(tile);
    // Qt paints only exposed windows, so the frames below depend on this.
    ASSERT_TRUE(host.isExposed());
    const struct {
        const char* what;
        QList<BatteryDevice> devices;
        bool moves;
    } steps[] = {
        {"a device comes, charging", {device("a", 0.5, true), device("b", 0.6, true)}, true},
        {"one stops charging", {device("a", 0.5, false), device("b", 0.6, true)}, false},
        {"one goes", {device("b", 0.6, true)}, true},
        {"another comes", {device("b", 0.6, false), device("c", 0.2, false)}, true},
    };
    // Each step starts from the list the one before it left. The tile moves only when a device
    // comes or goes; a change of charging alone gives no motion.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        service.setBatteries(step.devices);
        EXPECT_EQ(tile.motion().isAnimating(), step.moves);
        int frames = 0;
        // The limit of 200 frames with 16 ms between them allows at least 3.2 seconds and keeps a
        // motion that does not end from hanging the test; the check after the loop then fails
        // instead.
        for (; frames < 200 && tile.motion().isAnimating(); ++frames) {
            host.repaintAll();
            QTest::qWait(16);
        }
        EXPECT_FALSE(tile.motion().isAnimating());
        host.repaintAll();
        // Two layers are told apart here: the one on the BatteryRing carries the fade and must be
        // gone at rest, while the one on the ring inside it stays for as long as the device
        // charges.
        for (const BatteryRing* ring : tile.rings()) {
            EXPECT_EQ(PaintedLayer::of(*ring), nullptr) << "no fade left at rest";
            EXPECT_EQ(PaintedLayer::of(*ring->ring()) != nullptr, ring->device().isCharging)
                << "the notch is cut while it charges";
        }
    }
}

TEST_F(BatteryViews, MotionEndsExactlyWhereAStillTileRests)
{
    const QList<BatteryDevice> first {device("a", 0.5), device("b", 0.6)};
    // Newcomers at both ends make "a" and "b" move as well, so fading and moving happen in one
    // motion.
    const QList<BatteryDevice> second {device("c", 0.1), device("a", 0.5), device("b", 0.6), device("d", 1)};
    for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
        SCOPED_TRACE(int(edge));
        service.setBatteries(first);
        BatteryWidget moving(context(edge, "status"));
        moving.resize(moving.context().size.toSize());
        moving.show();
        service.setBatteries(second);
        ASSERT_TRUE(moving.motion().isAnimating());
        // Built after the change, so it has its four devices from the start and no motion behind
        // it. That makes its layout the reference for the tile that moved.
        BatteryWidget still(context(edge, "status"));
        still.resize(still.context().size.toSize());
        still.show();
        // Lets the motion run out by itself, so that its natural end is compared and not the state
        // finish() would produce.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !moving.motion().isAnimating(); }, patienceMs));
        EXPECT_EQ(restingPlaces(moving), restingPlaces(still));
        for (const BatteryRing* ring : moving.rings())
            EXPECT_EQ(PaintedLayer::of(*ring), nullptr);
    }
}

TEST_F(BatteryViews, OutOfSightChangesLandAtOnce)
{
    // Covers two ways of being out of sight: a tile that was not shown at all, and one that is
    // shown inside a window marked as concealed.
    service.setBatteries({device("a", 0.5)});
    BatteryWidget hidden(context(DockEdge::bottom, "status"));
    hidden.resize(hidden.context().size.toSize());
    QWidget dock;
    auto* concealed = new BatteryWidget(context(DockEdge::bottom, "status"), &dock);
    concealed->resize(concealed->context().size.toSize());
    dock.show();
    // Qt still regards the dock and its tile as visible; concealment is a state of its own that
    // the tile has to heed.
    WindowConcealment::of(dock).setConcealed(true);

    service.setBatteries({device("a", 0.2), device("b", 0.6)});
    for (BatteryWidget* tile : {&hidden, concealed}) {
        EXPECT_FALSE(tile->motion().isAnimating());
        // Neither the tile, nor the rolling figures, nor the rings may be left in motion, as each
        // of them animates separately.
        EXPECT_FALSE(tile->percents()[0]->rolling()->isRolling());
        EXPECT_EQ(tile->percents()[0]->text(), "20%");
        for (const BatteryRing* ring : tile->rings()) {
            EXPECT_FALSE(ring->ring()->motion().isAnimating());
            EXPECT_EQ(ring->ring()->displayedProgress(), ring->device().fraction);
            EXPECT_EQ(PaintedLayer::of(*ring), nullptr);
        }
    }
    // A motion under way lands when the Dock slides away.
    WindowConcealment::of(dock).setConcealed(false);
    // "b" goes while the tile is in sight again, so its views begin to fade. Concealing the dock
    // must end that within the call and leave no view waiting to be removed.
    service.setBatteries({device("a", 0.2)});
    EXPECT_TRUE(concealed->motion().isAnimating());
    WindowConcealment::of(dock).setConcealed(true);
    EXPECT_FALSE(concealed->motion().isAnimating());
    EXPECT_TRUE(concealed->motion().leaving().isEmpty());
}

TEST_F(BatteryViews, PercentagesFitWholeInEveryTileSize)
{
    // The widest percentages, three and four of them, in every size the bar gives the tile.
    const QList<BatteryDevice> full {device("a", 1), device("b", 1), device("c", 1), device("d", 1)};
    // Four units, two edges and two counts give sixteen tiles; the trace names the combination
    // that failed.
    for (const double unit : {32.0, 44.0, 48.0, 64.0}) {
        for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
            for (const qsizetype count : {3, 4}) {
                SCOPED_TRACE(testing::Message() << unit << " " << int(edge) << " " << count);
                // Set before the tile is built, so the tile starts out with its devices and the
                // geometry read below is not that of a motion under way.
                service.setBatteries(full.first(count));
                // Calls widgetContext() directly because the fixture's context() fixes the unit at
                // 48.
                BatteryWidget tile(
                    widgetContext(WidgetKind::battery, edge, unit, style(WidgetKind::battery, u"status")));
                tile.resize(tile.context().size.toSize());
                tile.show();
                ASSERT_EQ(tile.percents().size(), count);
                for (const ElidedLabel* percent : tile.percents()) {
                    // Compares the text as shown, not the text that was set, since an elided label
                    // can hold "100%" and still draw less of it.
                    EXPECT_EQ(percent->shownText(), "100%");
                    EXPECT_TRUE(tile.rect().contains(percent->geometry()));
                }
            }
        }
    }
}

} // namespace

namespace {

TEST_F(BatteryViews, EveryStyleWithAChargingLaptopAndTwoDevices)
{
    // Mixes a charging battery, a high level and a low one, so that one picture shows the badge
    // beside the orange tint that 0.15 gets.
    service.setBatteries({{"BAT0", "Mac", BatteryDeviceKind::mac, 0.62, true},
        {"k", "Magic Keyboard", BatteryDeviceKind::keyboard, 0.85, false},
        {"m", "Magic Mouse", BatteryDeviceKind::mouse, 0.15, false}});
    for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
        for (const char* style : {"status", "percentRing", "icons"}) {
            SCOPED_TRACE(style);
            BatteryWidget tile(context(edge, style));
            tile.resize(tile.context().size.toSize());
            ASSERT_EQ(tile.rings().size(), 3);
            EXPECT_TRUE(tile.rings().front()->showsBadge());
            // This style alone writes the figure into a ring label and gives the symbol a view of
            // its own; the other two must have neither.
            const bool percentRing = QLatin1String(style) == "percentRing";
            EXPECT_EQ(tile.ringLabels().size(), percentRing ? 3 : 0);
            EXPECT_EQ(tile.symbols().size(), percentRing ? 3 : 0);
            if (percentRing) {
                EXPECT_EQ(tile.ringLabels()[1]->text(), "85%");
            }
            // Two edges and three styles give six pictures; the suffix keeps those of the left
            // edge from taking the names of the bottom ones.
            saveSnapshot(
                renderWidget(tile), QString::fromLatin1(style) + (edge == DockEdge::left ? "-side" : ""));
        }
    }
}

} // namespace
