/*
 * Exercises the system activity tile in its three layouts and the popout with its rows and core
 * bars. Figures reach the views through the service: some tests set them directly with its
 * setters, one lets the fake probe and the hand-driven scheduler produce them. The views then
 * animate to a new figure or jump to it, depending on whether they are in sight. Service time
 * moves by hand, but animations need real time, so tests wait for those with a patience limit.
 * Snapshots are saved along the way, while the checks rest on geometry, texts, pixels and running
 * animations.
 */
#include "widgets/system/SystemActivityPopout.h"
#include "widgets/system/SystemActivityWidget.h"

#include "support/FakeDesktopTools.h"
#include "support/FakeSystemProbe.h"
#include "support/GermanCatalogue.h"
#include "support/ManualScheduler.h"
#include "support/Patience.h"
#include "support/RunningAnimations.h"
#include "support/ScopedLocale.h"
#include "support/Snapshot.h"
#include "support/WidgetContexts.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/GlyphRing.h"
#include "widgets/kit/MeterBar.h"
#include "widgets/kit/RollingText.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/WindowConcealment.h"
#include "widgets/popout/PopoutMeterRow.h"
#include "widgets/popout/PopoutValueRow.h"
#include "widgets/system/CoreBars.h"
#include "widgets/system/SystemStatsService.h"

#include <QFileInfo>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace pelvane;
using namespace std::chrono_literals;

namespace {

class SystemActivityViewsTest : public testing::Test {
protected:
    FakeDesktopTools tools; // every tool installed
    // The unit scales the tile: 32, for example, gives the reference height of 40 that the ring
    // test starts from.
    WidgetContext context(DockEdge edge, const char* style, double unit = 48)
    {
        return widgetContext(WidgetKind::systemActivity, edge, unit,
            pelvane::style(WidgetKind::systemActivity, QString::fromLatin1(style)));
    }

    ManualClock clock;
    ManualScheduler scheduler {clock};
    FakeSystemProbe probe;
    // Built from the clock, scheduler and probe, so it has to stay below them: members are
    // destroyed in reverse order and the service goes before what it uses.
    SystemStatsService service {clock, scheduler, probe, {}};
};

// The colour at `clock` o'clock on a ring of diameter `size` centred at `center`, on its stroke.
QColor onRing(const QImage& image, QPointF center, qreal size, double hours)
{
    // The stroke lies inside the diameter, so its middle is half a line width in from the edge.
    // Sampling there keeps clear of the blended pixels on both rims.
    const qreal radius = size / 2 - size * GlyphRing::lineShare / 2;
    // Twelve hours make a full turn, clockwise from the top: 3 gives an angle of pi/2, sine 1 and
    // cosine 0, the rightmost point. The cosine is subtracted because y grows downwards in an
    // image.
    const double angle = hours / 12 * 2 * std::numbers::pi;
    return image.pixelColor(
        QPointF(center.x() + radius * std::sin(angle), center.y() - radius * std::cos(angle)).toPoint());
}

// The CPU meter as drawn now: the ring's arc or the bar's fill; the number layout has none.
std::optional<double> shownCpu(const SystemActivityWidget& tile)
{
    // Index 0 is the CPU and index 1 the memory, in rings and bars as in the titles and
    // percentages.
    if (!tile.rings().isEmpty())
        return tile.rings()[0]->displayedProgress();
    if (!tile.bars().isEmpty())
        return tile.bars()[0]->motion().value();
    return std::nullopt;
}

// Whether the digits of a percentage are rolling.
bool cpuDigitsRoll(const SystemActivityWidget& tile)
{
    // A rolling memory percentage would also answer true, so this speaks for the CPU only where a
    // test changes the CPU load alone.
    for (const RollingText* roll : tile.findChildren<RollingText*>())
        if (roll->text().endsWith(u'%') && roll->isRolling())
            return true;
    return false;
}

bool near(const QColor& a, const QColor& b)
{
    // Each channel may be off by up to 39, which absorbs blending. The alpha test applies to the
    // first colour alone, so the sampled pixel has to be passed first; a transparent one then
    // never matches.
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40
        && std::abs(a.blue() - b.blue()) < 40 && a.alpha() > 200;
}

} // namespace

TEST_F(SystemActivityViewsTest, StyleByExactIdAndPercentagesThatRound)
{
    EXPECT_EQ(SystemActivityWidget::layout(QStringLiteral("rings")), SystemActivityWidget::Layout::rings);
    EXPECT_EQ(SystemActivityWidget::layout(QStringLiteral("bars")), SystemActivityWidget::Layout::bars);
    // Case matters, and an empty or unknown id falls back to the numbers layout instead of
    // failing.
    for (const char* other : {"numbers", "Rings", "", "chart"})
        EXPECT_EQ(
            SystemActivityWidget::layout(QString::fromLatin1(other)), SystemActivityWidget::Layout::numbers);

    // 99.6% rounds up to 100% and 0.4% down to 0%, so the texts below stand at both ends of the
    // scale.
    service.setCpuLoad(0.996);
    service.setMemoryUsage(0.004);
    const struct {
        DockEdge edge;
        const char* style;
        SystemActivityWidget::Layout layout;
    } cases[] = {
        {DockEdge::bottom, "numbers", SystemActivityWidget::Layout::numbers},
        {DockEdge::left, "rings", SystemActivityWidget::Layout::rings},
        {DockEdge::right, "bars", SystemActivityWidget::Layout::bars},
        {DockEdge::bottom, "bars", SystemActivityWidget::Layout::bars},
        {DockEdge::left, "numbers", SystemActivityWidget::Layout::numbers},
        {DockEdge::bottom, "rings", SystemActivityWidget::Layout::rings},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        SystemActivityWidget tile(context(c.edge, c.style), &service);
        tile.resize(tile.context().size.toSize());
        tile.show(); // lays it out
        saveSnapshot(
            renderWidget(tile), QStringLiteral("sysact-%1-%2").arg(QLatin1String(c.style), rawName(c.edge)));
        EXPECT_EQ(tile.shownLayout(), c.layout);
        EXPECT_EQ(tile.percentTexts(), (QStringList {"100%", "0%"}));
        EXPECT_EQ(tile.titles()[0]->text(), u"CPU");
        EXPECT_EQ(tile.titles()[1]->text(), u"Memory");
        // Each title lies inside the tile.
        for (ElidedLabel* title : tile.titles())
            EXPECT_TRUE(tile.rect().contains(title->geometry()))
                << title->text().toStdString() << " " << title->geometry().x() << "," << title->geometry().y()
                << " " << title->geometry().width() << "x" << title->geometry().height() << " in "
                << tile.width() << "x" << tile.height();
    }
}

TEST_F(SystemActivityViewsTest, RingsOnABottomDockFortyHigh)
{
    service.setCpuLoad(0.25);
    service.setMemoryUsage(0.5);
    SystemActivityWidget tile(context(DockEdge::bottom, "rings", 32), &service);
    ASSERT_DOUBLE_EQ(tile.context().referenceHeight(), 40);
    tile.resize(tile.context().size.toSize());
    tile.show(); // lays it out
    ASSERT_EQ(tile.rings().size(), 2);
    const QRect first = tile.rings()[0]->geometry();
    const QRect second = tile.rings()[1]->geometry();
    EXPECT_DOUBLE_EQ(tile.rings()[0]->ringSize(), 20.8);
    // Stack insets of 4 above and below; halves 5.6 apart, each ring in the middle of its half.
    const qreal half = (tile.width() - 2 * tile.context().padding().left() - 5.6) / 2;
    // QRect centres are whole pixels while the halves are fractional, hence the tolerance of 1.
    EXPECT_NEAR(first.center().x(), tile.context().padding().left() + half / 2, 1);
    EXPECT_NEAR(second.center().x(), tile.width() - tile.context().padding().right() - half / 2, 1);
    EXPECT_GE(first.top(), 4);

    const QImage image = renderWidget(tile);
    saveSnapshot(image, QStringLiteral("sysact-rings-bottom"));
    const QPointF a = QRectF(tile.rings()[0]->geometry()).center();
    const QPointF b = QRectF(tile.rings()[1]->geometry()).center();
    // With the CPU at 0.25 the arc covers 12 to 3 o'clock, so half past one is coloured and half
    // past seven is not. Memory at 0.5 reaches 6 o'clock, so half past four is coloured there.
    EXPECT_TRUE(near(onRing(image, a, 20.8, 1.5), SystemColors::meterPurple()));
    EXPECT_FALSE(near(onRing(image, a, 20.8, 7.5), SystemColors::meterPurple()));
    EXPECT_TRUE(near(onRing(image, b, 20.8, 4.5), SystemColors::meterBlue()));
    EXPECT_FALSE(near(onRing(image, b, 20.8, 7.5), SystemColors::meterBlue()));

    // A change smaller than the percentage shown does not move the ring (each move is frames).
    service.setCpuLoad(0.2549);
    // 25.49% still reads 25%, so the progress stays. 25.6% reads 26%, and the ring goes to the
    // rounded 0.26, not to 0.256.
    EXPECT_DOUBLE_EQ(tile.rings()[0]->progress(), 0.25);
    service.setCpuLoad(0.256);
    EXPECT_DOUBLE_EQ(tile.rings()[0]->progress(), 0.26);
}

TEST_F(SystemActivityViewsTest, BarsDownALeftDockStackTitleAboveBar)
{
    service.setCpuLoad(0.4);
    service.setMemoryUsage(0.8);
    SystemActivityWidget tile(context(DockEdge::left, "bars"), &service);
    tile.resize(tile.context().size.toSize());
    tile.show(); // lays it out
    saveSnapshot(renderWidget(tile), QStringLiteral("sysact-bars-left"));
    ASSERT_EQ(tile.bars().size(), 2);
    // QRect's bottom is the last row inside the rectangle, so the strict comparison means that
    // title and bar share no row.
    EXPECT_LT(tile.titles()[0]->geometry().bottom(), tile.bars()[0]->geometry().top());
    EXPECT_LT(tile.bars()[0]->geometry().bottom(), tile.titles()[1]->geometry().top());
    EXPECT_TRUE(tile.rect().contains(tile.bars()[1]->geometry()));
}

TEST_F(SystemActivityViewsTest, TileSamplesWhileShown)
{
    {
        SystemActivityWidget tile(context(DockEdge::bottom, "numbers"), &service);
        tile.resize(tile.context().size.toSize());
        tile.show();
        EXPECT_EQ(service.clients(), 1);
        EXPECT_TRUE(tile.isSampling());
    }
    EXPECT_EQ(service.clients(), 0) << "a tile destroyed while shown gives its client back";
}

TEST_F(SystemActivityViewsTest, PopoutTextsAndRows)
{
    // A load average needs its three values; two give no text at all rather than a partial one.
    // The locale decides the decimal sign, and two decimals are kept, so 1.2 reads 1.20.
    EXPECT_EQ(SystemActivityPopout::loadAverageText({1.52, 1.38}), std::nullopt);
    EXPECT_EQ(SystemActivityPopout::loadAverageText({1.52, 1.38, 1.2}, QLocale(QLocale::English)),
        u"1.52  1.38  1.20");
    EXPECT_EQ(SystemActivityPopout::loadAverageText({1.52, 1.38, 1.2}, QLocale(QLocale::German)),
        u"1,52  1,38  1,20");
    // 76 hours and 5 minutes are 3 days and 4 hours; the minutes are dropped.
    EXPECT_EQ(SystemActivityPopout::uptimeText(72h + 4h + 5min), u"3 d, 4 hr");

    const struct {
        LoadLevel level;
        const char* name;
        QColor color;
    } pressures[] = {{LoadLevel::normal, "Normal", SystemColors::green()},
        {LoadLevel::elevated, "Elevated", SystemColors::orange()},
        {LoadLevel::critical, "Critical", SystemColors::red()}};
    for (const auto& c : pressures) {
        EXPECT_EQ(SystemActivityPopout::pressureName(c.level), QString::fromLatin1(c.name));
        EXPECT_EQ(SystemActivityPopout::pressureColor(c.level), c.color);
    }
    // Nominal and fair share the quiet label colour; a warning colour starts at serious.
    const struct {
        ThermalState state;
        const char* name;
        QColor color;
    } thermals[] = {{ThermalState::nominal, "Normal", SystemColors::secondaryLabel()},
        {ThermalState::fair, "Fair", SystemColors::secondaryLabel()},
        {ThermalState::serious, "Serious", SystemColors::orange()},
        {ThermalState::critical, "Critical", SystemColors::red()}};
    for (const auto& c : thermals) {
        EXPECT_EQ(SystemActivityPopout::thermalName(c.state), QString::fromLatin1(c.name));
        EXPECT_EQ(SystemActivityPopout::thermalColor(c.state), c.color);
    }

    // An idle core keeps a stub of 3, half load takes 17 of 34, and a load above 1 is held at the
    // full 34.
    EXPECT_EQ(CoreBars::levelHeight(0), 3);
    EXPECT_EQ(CoreBars::levelHeight(0.5), 17);
    EXPECT_EQ(CoreBars::levelHeight(1.5), 34);
}

TEST_F(SystemActivityViewsTest, PopoutTakesDetailsWhileOpenAndShowsOldBarsUntilAFreshPair)
{
    const ScopedLocale english("en_US");
    probe.averages = QList<double> {1.52, 1.38, 1.2};
    // Two cores with zero counters: the first half of the pair of readings that a load is worked
    // out from.
    probe.cores = QList<CPUTicks> {{0, 0, 0, 0}, {0, 0, 0, 0}};
    // One and a half times 1024 * 1024 bytes. The expected "1.5 MB" therefore counts in binary
    // multiples; in decimal ones it would read 1.6.
    probe.swap = 3 * 1024 * 1024 / 2;
    clock.advance(72h + 4h + 5min - 1h); // the clock starts an hour after boot
    service.acquire(); // the tile's client: the loop runs when the popout opens
    // Runs the tile's first pass before the popout exists, so the details shown later come from
    // opening the popout and not from this pass.
    scheduler.runDue();
    {
        SystemActivityPopout popout(context(DockEdge::bottom, "numbers"), &service, &clock);
        // isVisibleTo asks whether the row would show if the popout did, so it gives an answer
        // before show(). Without a load average the row is hidden.
        EXPECT_FALSE(popout.loadAverageRow()->isVisibleTo(&popout));
        popout.show();
        EXPECT_EQ(service.detailClients(), 1);
        EXPECT_TRUE(popout.loadAverageRow()->isVisibleTo(&popout));
        EXPECT_EQ(popout.loadAverageRow()->valueView()->text(), u"1.52  1.38  1.20");
        EXPECT_EQ(popout.swapRow()->valueView()->text(), u"1.5 MB");
        EXPECT_EQ(popout.compressedRow()->valueView()->text(), u"0 KB");
        EXPECT_EQ(popout.uptimeRow()->valueView()->text(), u"3 d, 4 hr");
        // One reading of the core counters gives no load yet, so the bars are held back until the
        // second.
        EXPECT_FALSE(popout.coreBars()->isVisibleTo(&popout));
        // The third field counts idle ticks. Against the zeros, core 0 gained 1 busy and 1 idle
        // tick, a load of 0.5; core 1 gained 2 idle ticks, a load of 0.
        probe.cores = QList<CPUTicks> {{1, 0, 1, 0}, {0, 0, 2, 0}};
        scheduler.advance(300ms);
        saveSnapshot(renderWidget(popout, Qt::white), QStringLiteral("sysact-popout"));
        EXPECT_TRUE(popout.coreBars()->isVisibleTo(&popout));
        EXPECT_EQ(popout.coreBars()->loads(), (QList<double> {0.5, 0}));
    }
    EXPECT_EQ(service.detailClients(), 0);
    // The popout gave back its own client and no more; the one taken for the tile remains.
    EXPECT_EQ(service.clients(), 1);

    SystemActivityPopout reopened(context(DockEdge::bottom, "numbers"), &service, &clock);
    reopened.show();
    EXPECT_EQ(reopened.coreBars()->loads(), (QList<double> {0.5, 0})) << "the last bars until a fresh pair";
    // Reopening took the unchanged counters as a new baseline. Each core has since gained one busy
    // tick and no idle one, so both loads are 1.
    probe.cores = QList<CPUTicks> {{2, 0, 1, 0}, {1, 0, 2, 0}};
    scheduler.advance(300ms);
    EXPECT_EQ(reopened.coreBars()->loads(), (QList<double> {1, 1}));
}

TEST_F(SystemActivityViewsTest, FiguresMoveOnlyWhileInSightAndRestWhereTheyGo)
{
    for (const char* style : {"numbers", "rings", "bars"}) {
        SCOPED_TRACE(style);
        // Comparing through a string_view compares the characters and not the pointers. The
        // numbers layout draws no meter, so checks of the drawn value are skipped for it.
        const bool meter = std::string_view(style) != "numbers";
        service.setCpuLoad(0.2);
        SystemActivityWidget tile(context(DockEdge::bottom, style), &service);
        const auto expectShown = [&](double cpu) {
            if (meter) {
                // A missing meter turns into -1, which equals no load used here, so a lost ring or
                // bar fails instead of passing unnoticed.
                EXPECT_DOUBLE_EQ(shownCpu(tile).value_or(-1), cpu);
            }
        };
        tile.resize(tile.context().size.toSize());
        tile.show();
        expectShown(0.2);
        EXPECT_FALSE(tile.isMoving()) << "the first figure is shown at once";

        service.setCpuLoad(0.6);
        EXPECT_TRUE(cpuDigitsRoll(tile));
        if (meter) {
            // Right after the change the meter must still be short of its goal; the fallback of 1
            // makes a missing meter fail.
            EXPECT_LT(shownCpu(tile).value_or(1), 0.6);
        }
        // value(0) gives a null pointer when there is no rolling text, and the assertion stops the
        // test before it is used.
        const RollingText* roll = tile.findChildren<RollingText*>().value(0);
        ASSERT_TRUE(roll);
        // Waiting until the motion is past 0.4 makes the snapshot catch the digits under way.
        EXPECT_TRUE(QTest::qWaitFor([&] { return roll->motion().value() > 0.4; }, patienceMs));
        saveSnapshot(renderWidget(tile), QStringLiteral("mid-roll-%1").arg(QLatin1String(style)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tile.isMoving(); }, patienceMs));
        expectShown(0.6);
        EXPECT_EQ(runningAnimations(tile), 0) << "nothing runs at rest";

        // Concealed in the middle of a move: it ends there at once.
        service.setCpuLoad(0.3);
        // The move has to be running here, or concealing the window would prove nothing about
        // cutting it short.
        ASSERT_TRUE(tile.isMoving());
        WindowConcealment::of(tile).setConcealed(true);
        EXPECT_FALSE(tile.isMoving());
        expectShown(0.3);
        // A new figure behind a concealed Dock or on a hidden tile jumps.
        service.setCpuLoad(0.9);
        EXPECT_EQ(runningAnimations(tile), 0);
        expectShown(0.9);
        // Concealment ends before the tile is hidden, so the jump to 0.1 tests hiding by itself.
        WindowConcealment::of(tile).setConcealed(false);
        tile.hide();
        service.setCpuLoad(0.1);
        EXPECT_EQ(runningAnimations(tile), 0);
        expectShown(0.1);
        const auto rolls = tile.findChildren<RollingText*>();
        EXPECT_TRUE(
            std::ranges::any_of(rolls, [](const RollingText* roll) { return roll->text() == u"10%"; }));
    }
}

TEST_F(SystemActivityViewsTest, PopoutMetersAndCoresMoveWhileOpenAndRestAtTheFigures)
{
    // Set before the popout exists, so these are its starting figures and showing it animates
    // nothing.
    service.setCpuLoad(0.2);
    service.setCoreLoads({0.2, 0.4});
    SystemActivityPopout popout(context(DockEdge::bottom, "numbers"), &service, &clock);
    popout.show();
    EXPECT_EQ(runningAnimations(popout), 0);

    service.setCoreLoads({0.9, 0.1});
    service.setCpuLoad(0.5);
    // shownLoads and the meter's motion give what is drawn at this moment, which still trails the
    // figures just set.
    EXPECT_NE(popout.coreBars()->shownLoads(), (QList<double> {0.9, 0.1}));
    EXPECT_LT(popout.cpuRow()->meter()->motion().value(), 0.5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runningAnimations(popout) == 0; }, patienceMs));
    EXPECT_EQ(popout.coreBars()->shownLoads(), (QList<double> {0.9, 0.1}));
    EXPECT_DOUBLE_EQ(popout.cpuRow()->meter()->motion().value(), 0.5);

    // Out of sight, the bars and the meter must take new figures within the setter call, with no
    // wait before the checks.
    popout.hide();
    service.setCoreLoads({0.3, 0.3});
    service.setCpuLoad(0.7);
    EXPECT_EQ(runningAnimations(popout), 0);
    EXPECT_EQ(popout.coreBars()->shownLoads(), (QList<double> {0.3, 0.3}));
    EXPECT_DOUBLE_EQ(popout.cpuRow()->meter()->motion().value(), 0.7);
}

// Full meters in every layout, on every edge and at small and normal sizes, in English and German:
// each name and each percentage reads whole (shrunk as far as texts may be).
TEST_F(SystemActivityViewsTest, NamesAndFullPercentagesReadWhole)
{
    QTranslator german;
    ASSERT_TRUE(loadGermanCatalogue(german));
    for (const bool inGerman : {false, true}) {
        if (inGerman)
            QCoreApplication::installTranslator(&german);
        // Gathers the cut labels of one language instead of stopping at the first, so a failure
        // lists each combination concerned.
        QStringList cut;
        // Three styles, three edges, three units and two starting loads make 54 tiles per
        // language.
        for (const char* style : {"bars", "numbers", "rings"})
            for (const DockEdge edge : {DockEdge::bottom, DockEdge::left, DockEdge::right})
                for (const double unit : {32.0, 48.0, 64.0}) {
                    // Full from the start, and filling up while shown (the figures move to it).
                    for (const double from : {1.0, 0.05}) {
                        service.setCpuLoad(from);
                        service.setMemoryUsage(from);
                        SystemActivityWidget tile(context(edge, style, unit), &service);
                        tile.resize(tile.context().size.toSize());
                        tile.show();
                        // From 1 this changes nothing; from 0.05 the tile starts to move. The
                        // labels are checked with no wait, so the names have to read whole at the
                        // start of the move too.
                        service.setCpuLoad(1);
                        service.setMemoryUsage(1);
                        // The label reports the text it draws apart from the text it was given,
                        // and a difference means it was cut. Labels that the layout hides are
                        // passed over.
                        for (const ElidedLabel* label : tile.findChildren<ElidedLabel*>())
                            if (label->isVisibleTo(&tile) && label->shownText() != label->text())
                                cut << QStringLiteral("%1 %2 %3 from %4: %5 drawn as %6")
                                           .arg(QString::fromLatin1(style), rawName(edge))
                                           .arg(unit)
                                           .arg(from)
                                           .arg(label->text(), label->shownText());
                        if (unit == 48 && from == 1.0)
                            saveSnapshot(renderWidget(tile, QColor(200, 200, 205)),
                                QStringLiteral("%1-%2-%3").arg(inGerman ? "de" : "en", style, rawName(edge)));
                    }
                }
        // The translator is application-wide, so it is taken out again before later tests compare
        // English texts.
        if (inGerman)
            QCoreApplication::removeTranslator(&german);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
    }
}

TEST_F(SystemActivityViewsTest, BarsMakeRoomForAWiderPercentageAlongTheSpring)
{
    for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
        SCOPED_TRACE(rawName(edge).toStdString());
        service.setCpuLoad(0.05);
        service.setMemoryUsage(0.05);
        SystemActivityWidget tile(context(edge, "bars"), &service);
        tile.resize(tile.context().size.toSize());
        tile.show();
        // Reads the width anew at each call, since the bar's width changes during the move.
        const auto barWidth = [&] { return tile.bars()[0]->width(); };
        const int wide = barWidth();

        service.setCpuLoad(0.5); // "50%" takes a digit more than "5%"
        EXPECT_TRUE(tile.isMoving());
        // The room is given up gradually, so at the start the bar may have lost no more than one
        // pixel.
        EXPECT_GE(barWidth(), wide - 1) << "the bar starts where it was";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tile.isMoving(); }, patienceMs));
        const int narrow = barWidth();
        EXPECT_LT(narrow, wide);
        EXPECT_EQ(runningAnimations(tile), 0);

        tile.hide();
        // "6%" has as many digits as "5%", so the bar gets its first width back, this time without
        // a spring.
        service.setCpuLoad(0.06);
        EXPECT_EQ(runningAnimations(tile), 0);
        EXPECT_EQ(barWidth(), wide) << "hidden, it makes room at once";
    }
}
