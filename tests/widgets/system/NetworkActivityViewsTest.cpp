/*
 * Drives the network tile, its chart and its popout with rates and histories set directly on a
 * SystemStatsService, then reads back texts, geometry, pixels and running animations. Most tests
 * follow one path: set the service's values, build the view in a context for a dock edge and
 * style, show it and look. The tests of motion change the rate afterwards, since a move needs an
 * earlier state to start from. Pixel checks render the chart alone on transparency and match
 * colours within a tolerance, because smoothed edges never give exact ones.
 */
#include "widgets/system/NetworkActivityWidget.h"
#include "widgets/system/NetworkChart.h"
#include "widgets/system/NetworkPopout.h"

#include "support/FakeNetworkInterfaceInfo.h"
#include "support/FakeSystemProbe.h"
#include "support/ManualScheduler.h"
#include "support/Patience.h"
#include "support/RunningAnimations.h"
#include "support/Snapshot.h"
#include "support/WidgetContexts.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/RollingText.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/kit/WindowConcealment.h"
#include "widgets/popout/PopoutSection.h"
#include "widgets/popout/PopoutValueRow.h"
#include "widgets/system/SystemStatsService.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace pelvane;

namespace {

// Holds a service fed by fakes, so rates and histories change when a test sets them.
class NetworkActivityViewsTest : public testing::Test {
protected:
    WidgetContext context(DockEdge edge, const char* style, double unit = 48)
    {
        // The catalogue's size of the default style, under any id.
        WidgetStyle shown = defaultStyle(WidgetKind::networkActivity);
        shown.id = QString::fromLatin1(style);
        return widgetContext(WidgetKind::networkActivity, edge, unit, shown);
    }

    // The order of these members matters: the scheduler is built on the clock and the service on
    // all three before it, so the service has to be declared last and is destroyed first.
    ManualClock clock;
    ManualScheduler scheduler {clock};
    FakeSystemProbe probe;
    SystemStatsService service {clock, scheduler, probe, {}};
};

// Each channel may be off by up to 49, which allows for smoothing and blending. The alpha floor
// leaves out faint edge pixels, whose colour says little; a caller looking for tiny marks can
// lower it.
bool near(const QColor& a, const QColor& b, int alpha = 100)
{
    return std::abs(a.red() - b.red()) < 50 && std::abs(a.green() - b.green()) < 50
        && std::abs(a.blue() - b.blue()) < 50 && a.alpha() > alpha;
}

// The widget alone at a device pixel ratio, on transparency.
QImage render(QWidget& widget, qreal ratio)
{
    // The image is sized in device pixels, and the ratio set on the next line lets the widget go
    // on painting in points. A chart 30 points wide gives 60 pixels at ratio 2.
    QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps the widget's background out, so the alpha of
    // a pixel tells whether something was drawn there.
    widget.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

// Counts device pixels, so the same drawing gives a larger number at a higher ratio.
int count(const QImage& image, const QColor& color)
{
    int found = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            found += near(image.pixelColor(x, y), color) ? 1 : 0;
    return found;
}

// The tile's label showing `text`.
const ElidedLabel* label(const QWidget& tile, QStringView text)
{
    // The first match wins, so a text that stands in both rates wouldn't tell them apart. The
    // tests choose rates with different units where they look one up.
    for (const ElidedLabel* found : tile.findChildren<ElidedLabel*>())
        if (found->text() == text)
            return found;
    return nullptr;
}

// Runs evenly from 0 to `to`, both included: rising(60, 100000) ends on 100000 * 59 / 59. It needs
// at least two samples, as it divides by one less than their number.
QList<double> rising(int samples, double to)
{
    QList<double> values;
    for (int i = 0; i < samples; ++i)
        values.append(to * i / (samples - 1));
    return values;
}

} // namespace

TEST_F(NetworkActivityViewsTest, RateSplitsAtTheLastSpace)
{
    // 999.6 is the edge case: it would round to 1000 B/s, so it moves up a unit and reads 1.0
    // KB/s.
    const struct {
        double rate;
        const char* number;
        const char* unit;
    } cases[] = {{0, "0", "B/s"}, {1500, "1.5", "KB/s"}, {999.6, "1.0", "KB/s"}, {2.5e6, "2.5", "MB/s"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(NetworkActivityWidget::rateText(c.rate),
            (NetworkActivityWidget::RateText {QString::fromLatin1(c.number), QString::fromLatin1(c.unit)}));
    }

    // The pair is download first, then upload.
    service.setNetwork({1500, 0});
    NetworkActivityWidget tile(context(DockEdge::bottom, "chart"), &service);
    EXPECT_EQ(tile.rate(NetworkActivityWidget::Direction::download).number, u"1.5");
    EXPECT_EQ(tile.rate(NetworkActivityWidget::Direction::upload).unit, u"B/s");
}

TEST_F(NetworkActivityViewsTest, OneCeilingForBothCurves)
{
    // The ceiling is the highest value of both histories plus a tenth, but at least 64000. A peak
    // of 50000 would give 55000 and so stays at 64000, while 100000 gives 110000. The peak counts
    // wherever it stands, as {100000, 5} shows.
    const struct {
        QList<double> received;
        QList<double> sent;
        double ceiling;
    } cases[] = {
        {{}, {}, 64000},
        {{50000}, {}, 64000},
        {{}, {50000, 10}, 64000},
        {{100000, 5}, {}, 110000},
        {{10}, {100000}, 110000},
        {{100000}, {200000}, 220000},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(NetworkChart::ceiling(c.received, c.sent), c.ceiling);
}

TEST_F(NetworkActivityViewsTest, ChartUnlessTheStyleIsNumbers)
{
    for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
        // The unknown id and the empty one get the chart as well, so a style the widget doesn't
        // know still shows something.
        for (const char* style : {"numbers", "chart", "rates", ""}) {
            SCOPED_TRACE(style);
            NetworkActivityWidget tile(context(edge, style), &service);
            tile.resize(tile.context().size.toSize());
            EXPECT_EQ(tile.chart() != nullptr, std::string_view(style) != "numbers");
        }
    }
    // A tile that already has its chart must drop it when its style changes to numbers.
    NetworkActivityWidget tile(context(DockEdge::bottom, "chart"), &service);
    tile.setContext(context(DockEdge::bottom, "numbers"));
    EXPECT_EQ(tile.chart(), nullptr);
}

TEST_F(NetworkActivityViewsTest, ChartDrawsBlueRisingAndPurpleDotsOnOneScale)
{
    // The two histories share a ceiling of 110000, a tenth above the received peak. The sent one
    // is flat, so its dots lie along one row of pixels that can be scanned.
    service.setReceivedHistory(rising(60, 100000));
    service.setSentHistory(QList<double>(60, 20000));
    NetworkActivityWidget tile(context(DockEdge::bottom, "chart"), &service);
    tile.resize(tile.context().size.toSize());
    tile.show();
    saveSnapshot(renderWidget(tile), QStringLiteral("net-chart-bottom"));
    QWidget& chart = *tile.chart();
    ASSERT_GT(chart.width(), 20);
    // The line width in points, from which the expected spacing of the dots follows below.
    const qreal w = NetworkActivityWidget::lineShare * tile.context().referenceHeight();
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage image = render(chart, ratio);
        const auto pixel
            = [&](qreal x, qreal y) { return image.pixelColor(QPointF(x * ratio, y * ratio).toPoint()); };
        // The newest value, 100000 of 110000, near the top at the right edge.
        const qreal top = chart.height() * (1 - 100000.0 / 110000);
        bool blue = false;
        // Searches two points up and down, since the line has a width and its centre needn't fall
        // on a pixel.
        for (qreal y = top - 2; y <= top + 2; y += 0.5)
            blue = blue || near(pixel(chart.width() - 1.5, y), SystemColors::meterBlue());
        EXPECT_TRUE(blue);
        // Purple dots with gaps between them along the height of 20000.
        const int row = int(std::round(chart.height() * (1 - 20000.0 / 110000) * ratio));
        int dots = 0;
        int gaps = 0;
        bool inDot = false;
        // The rising curve passes 20000 a fifth of the way through its samples. Starting from the
        // middle keeps that crossing out of the scan when the samples span the chart.
        for (int x = int(chart.width() * ratio / 2); x < image.width() - 2; ++x) {
            // The dots are small and mostly edge, so a lower alpha is enough for them.
            const bool purple = near(image.pixelColor(x, row), SystemColors::meterPurple(), 60);
            // A dot counts where purple begins and a gap where it ends, so a dot several pixels
            // wide still counts once.
            dots += purple && !inDot ? 1 : 0;
            gaps += !purple && inDot ? 1 : 0;
            inDot = purple;
        }
        const double spacing = 2.2 * w; // points between dot centres
        // Two fewer are allowed, for dots cut off at the ends of the scan and for rounding.
        EXPECT_GE(dots, int(chart.width() / 2 / spacing) - 2);
        EXPECT_GE(gaps, dots - 1);
    }
}

TEST_F(NetworkActivityViewsTest, ShortHistoriesDrawNoCurve)
{
    NetworkActivityWidget tile(context(DockEdge::left, "chart"), &service);
    tile.resize(tile.context().size.toSize());
    tile.show();
    EXPECT_EQ(count(render(*tile.chart(), 1), SystemColors::meterBlue()), 0) << "the baseline alone";
    EXPECT_EQ(count(render(*tile.chart(), 1), SystemColors::meterPurple()), 0);

    // Three received values make a curve, but the single sent one has nothing to be joined to, so
    // no purple may appear.
    service.setReceivedHistory({1000, 60000, 30000});
    service.setSentHistory({40000});
    const QImage image = render(*tile.chart(), 1);
    saveSnapshot(image, QStringLiteral("net-chart-left"));
    EXPECT_GT(count(image, SystemColors::meterBlue()), 0);
    EXPECT_EQ(count(image, SystemColors::meterPurple()), 0);
}

TEST_F(NetworkActivityViewsTest, SideDockUnitStandsUnderTheNumber)
{
    // The upload reads 20 and B/s, so the texts 1.5 and KB/s searched for below can belong to the
    // download alone.
    service.setNetwork({1500, 20});
    NetworkActivityWidget tile(context(DockEdge::left, "numbers"), &service);
    tile.resize(tile.context().size.toSize());
    tile.show();
    saveSnapshot(renderWidget(tile), QStringLiteral("net-numbers-left"));
    const auto labels = tile.findChildren<ElidedLabel*>();
    const ElidedLabel* number = nullptr;
    const ElidedLabel* unit = nullptr;
    for (const ElidedLabel* label : labels) {
        number = label->text() == u"1.5" ? label : number;
        unit = label->text() == u"KB/s" ? label : unit;
    }
    ASSERT_TRUE(number && unit);
    EXPECT_GT(unit->geometry().top(), number->geometry().top());
    EXPECT_NEAR(unit->x() - tile.rect().marginsRemoved(tile.context().padding().toMargins()).left(),
        NetworkActivityWidget::sideUnitInsetShare * tile.context().referenceHeight(), 40);
    EXPECT_TRUE(tile.isSampling());
}

TEST_F(NetworkActivityViewsTest, PopoutChoosesTheHistoryByTheLongCount)
{
    // The short and long histories hold different values, so the peak text tells which one is in
    // use.
    service.setReceivedHistory({1000, 5000});
    service.setSentHistory({300});
    // Going by the titles and capacities, a long sample stands for 10 seconds (30 minutes over
    // 180) and a short one for 2 (2 minutes over 60). Twelve long samples thus cover no more than
    // the short history does, and the thirteenth is the first to add anything.
    service.setReceivedLongHistory(QList<double>(12, 900));
    service.setSentLongHistory(QList<double>(12, 70));
    FakeNetworkInterfaceInfo interfaces;
    NetworkPopout popout(context(DockEdge::bottom, "chart"), &service, interfaces);
    EXPECT_EQ(popout.historyTitle(), u"Last 2 Minutes");
    EXPECT_EQ(popout.chart()->capacity(), 60);
    EXPECT_EQ(popout.peakRow()->valueView()->text(), QStringLiteral("↓ 5.0 KB/s   ↑ 300 B/s"));

    // Only the received history grows to 13 and the sent one stays at 12, yet both switch: the
    // peak below takes 70 from the long sent history, not 300 from the short one.
    service.setReceivedLongHistory(QList<double>(13, 900));
    EXPECT_EQ(popout.historyTitle(), u"Last 30 Minutes");
    EXPECT_EQ(popout.chart()->capacity(), 180);
    EXPECT_EQ(popout.chart()->received(), QList<double>(13, 900));
    EXPECT_EQ(popout.peakRow()->valueView()->text(), QStringLiteral("↓ 900 B/s   ↑ 70 B/s"));

    // An empty history has a peak of zero, not a missing text.
    EXPECT_EQ(NetworkPopout::peakText({}, {}), QStringLiteral("↓ 0 B/s   ↑ 0 B/s"));
    EXPECT_EQ(NetworkPopout::peakText({1500}, {}), QString::fromUtf8("\u2193 1.5 KB/s   \u2191 0 B/s"));
}

TEST_F(NetworkActivityViewsTest, ConnectionLookedUpOncePerOpeningAndShownAsPlainText)
{
    FakeNetworkInterfaceInfo interfaces;
    // The names look like markup: read as rich text they would lose their tag and show a bare x.
    // The value left empty should come out as a dash in the third row.
    interfaces.primaryInterface = NetworkInterfaceInfo::Primary {"<i>x", "<i>x", std::nullopt};
    service.setNetwork({2500, 40});
    {
        NetworkPopout popout(context(DockEdge::bottom, "chart"), &service, interfaces);
        popout.show();
        EXPECT_EQ(interfaces.primaryCalls, 0) << "on the turn after showing";
        EXPECT_EQ(popout.connectionSection(), nullptr);
        EXPECT_TRUE(popout.isSampling());
        // Runs the lookup that showing the popout had put off to the next turn of the event loop.
        QCoreApplication::processEvents();
        EXPECT_EQ(interfaces.primaryCalls, 1);
        ASSERT_NE(popout.connectionSection(), nullptr);
        EXPECT_TRUE(popout.connectionSection()->isVisibleTo(&popout));
        const auto rows = popout.connectionSection()->findChildren<PopoutValueRow*>();
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(rows[0]->valueView()->shownText(), u"<i>x");
        EXPECT_EQ(rows[1]->valueView()->shownText(), u"<i>x");
        EXPECT_EQ(rows[2]->valueView()->text(), QStringLiteral("–"));
        EXPECT_EQ(popout.downloadText(), u"2.5 KB/s");
        EXPECT_EQ(popout.uploadText(), u"40 B/s");
        popout.adjustSize();
        saveSnapshot(renderWidget(popout, Qt::white), QStringLiteral("net-popout"));

        QCoreApplication::processEvents();
        EXPECT_EQ(interfaces.primaryCalls, 1) << "not refreshed while open";
        popout.hide();
        EXPECT_FALSE(popout.isSampling());
        // With the primary interface gone, the second opening must both ask again and drop the
        // section built by the first.
        interfaces.primaryInterface.reset();
        popout.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(interfaces.primaryCalls, 2);
        EXPECT_EQ(popout.connectionSection(), nullptr) << "no default route, no connection";
    }
    // The popout was still showing when its block ended, so destroying it has to release the
    // service just as hiding does.
    EXPECT_EQ(service.clients(), 0);
}

TEST_F(NetworkActivityViewsTest, TextsAfterANewRateMoveOnlyWhileInSight)
{
    service.setNetwork({1500, 20});
    NetworkActivityWidget tile(context(DockEdge::bottom, "chart"), &service);
    tile.resize(tile.context().size.toSize());
    tile.show();
    // Looks the label up again on each call. The upload stays in B/s throughout, so KB/s names the
    // download's unit.
    const auto unitX = [&] { return label(tile, u"KB/s")->x(); };
    const auto chartX = [&] { return tile.chart()->x(); };
    const int narrowUnit = unitX();
    const int narrowChart = chartX();

    service.setNetwork({150000, 20}); // "150" is wider than "1.5"
    EXPECT_TRUE(tile.isMoving());
    EXPECT_LE(unitX(), narrowUnit + 1) << "starts where it was";
    // Waits in real time, as the animation doesn't follow the fixture's manual clock. Past 0.4 the
    // snapshot catches the digits in mid-roll.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return tile.numbers()[0]->rolling()->motion().value() > 0.4; }, patienceMs));
    saveSnapshot(renderWidget(tile), QStringLiteral("mid-roll"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tile.isMoving(); }, patienceMs));
    const int wideUnit = unitX();
    // The wider number pushes both the unit and the chart along, and these resting places are what
    // the later jumps are compared with.
    EXPECT_GT(wideUnit, narrowUnit);
    EXPECT_GT(chartX(), narrowChart);
    EXPECT_EQ(runningAnimations(tile), 0) << "nothing runs at rest";
    // At rest the number label is exactly as wide as its text needs.
    const ElidedLabel* number = tile.numbers()[0];
    EXPECT_EQ(number->shownText(), u"150");

    // Concealed in the middle of a move: the texts are at once where they go.
    service.setNetwork({1500, 20});
    ASSERT_TRUE(tile.isMoving());
    WindowConcealment::of(tile).setConcealed(true);
    EXPECT_FALSE(tile.isMoving());
    EXPECT_EQ(unitX(), narrowUnit);
    // A rate that arrives while concealed starts no move at all, where the one before was cut
    // short.
    service.setNetwork({150000, 20});
    EXPECT_EQ(runningAnimations(tile), 0);
    EXPECT_EQ(unitX(), wideUnit);
    // Concealment is lifted before hiding, so the last check rests on the hidden tile alone.
    WindowConcealment::of(tile).setConcealed(false);
    tile.hide();
    service.setNetwork({1500, 20});
    EXPECT_EQ(runningAnimations(tile), 0);
    EXPECT_EQ(unitX(), narrowUnit);
}

TEST_F(NetworkActivityViewsTest, TextsTooWideShrinkTogether)
{
    // A long download rate beside a short upload rate, on tiles too narrow for them.
    service.setNetwork({150e6, 0});
    for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
        SCOPED_TRACE(rawName(edge).toStdString());
        NetworkActivityWidget tile(context(edge, "numbers"), &service);
        // Half the usual size in both directions, too little for the long rate at full font size.
        tile.resize(tile.context().size.toSize() * 0.5);
        tile.show();
        saveSnapshot(renderWidget(tile), QStringLiteral("net-shrunk-%1").arg(rawName(edge)));
        const QFont number = tile.context().headlineFont();
        const QFont unit = tile.context().captionFont();
        // The scale is measured on the long rate and then expected of the other number and both
        // units. It may not go below 0.7; the tiny allowance is for rounding in the division.
        const qreal scale = tile.numbers()[0]->font().pointSizeF() / number.pointSizeF();
        EXPECT_LT(scale, 1);
        EXPECT_GE(scale, 0.7 - 1e-9);
        EXPECT_DOUBLE_EQ(tile.numbers()[1]->font().pointSizeF() / number.pointSizeF(), scale)
            << "the short rate shrinks with the long one";
        // Units are set in the caption font, so their scale is taken against that and not the
        // headline font.
        for (const char* text : {"MB/s", "B/s"})
            EXPECT_DOUBLE_EQ(
                label(tile, QString::fromLatin1(text))->font().pointSizeF() / unit.pointSizeF(), scale)
                << text;
    }
}

TEST_F(NetworkActivityViewsTest, PopoutRatesRollWhileOpenAndRestOnTheNewRate)
{
    service.setNetwork({1500, 20});
    FakeNetworkInterfaceInfo interfaces;
    NetworkPopout popout(context(DockEdge::bottom, "chart"), &service, interfaces);
    popout.show();
    // The pointer is kept for the whole test: new rates must change this label's text, not replace
    // the label.
    const ElidedLabel* download = label(popout, u"1.5 KB/s");
    ASSERT_NE(download, nullptr);
    EXPECT_EQ(download->font(), SystemFont::monospacedDigits(SystemFont::ofSize(20, QFont::DemiBold)));
    // Opening shows the current rate at rest; a roll needs a change.
    EXPECT_EQ(runningAnimations(popout), 0);

    service.setNetwork({2500, 20});
    ASSERT_NE(download->rolling(), nullptr);
    EXPECT_TRUE(download->rolling()->isRolling());
    // The popout reports the new rate at once, while its label is still rolling towards it.
    EXPECT_EQ(popout.downloadText(), u"2.5 KB/s");
    ASSERT_TRUE(QTest::qWaitFor([&] { return runningAnimations(popout) == 0; }, patienceMs));
    EXPECT_EQ(download->shownText(), u"2.5 KB/s");

    popout.hide();
    service.setNetwork({4000, 20});
    EXPECT_EQ(runningAnimations(popout), 0) << "a hidden popout changes at once";
    EXPECT_EQ(download->shownText(), u"4.0 KB/s");
}
