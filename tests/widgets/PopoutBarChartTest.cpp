/*
 * Builds charts from short lists of values and checks column heights, the goal line, the split of
 * the width, the animation and the painted colours. Columns share an area 60 tall, so expected
 * heights follow from value / scale top * 60. Each chart is resized to the height it asks for
 * before its geometry is read.
 */
#include "widgets/popout/PopoutBarChart.h"

#include "support/Patience.h"
#include "support/Snapshot.h"
#include "widgets/kit/SystemColors.h"

#include <QTest>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

constexpr qreal areaHeight = 60;
constexpr int chartWidth = 240;

// Index 0 gives a bar with the strings "0" and "a" and no last field, index 1 "1" and "b", and so
// on. Two calls with the same values give equal bars, so a test can change just one field.
QList<PopoutBarChart::Bar> bars(const QList<double>& values)
{
    QList<PopoutBarChart::Bar> result;
    for (qsizetype i = 0; i < values.size(); ++i)
        result.append({QString::number(i), QString(QChar(char16_t(u'a' + i))), values[i], std::nullopt});
    return result;
}

TEST(PopoutBarChart, ColumnsAndGoalShareOneScale)
{
    // The scale tops out at the largest of the values, the goal and 1. So 2 under a goal of 8 is 2
    // / 8 * 60 = 15 tall, and 0.5 alone is 30, not 60. The goal line counts down from the top: 4
    // on a scale of 8 lies at 30. A goal of 0 or less has no line and no say in the scale.
    const struct {
        const char* name;
        QList<double> values;
        std::optional<double> goal;
        QList<qreal> heights;
        std::optional<qreal> goalY;
    } cases[] = {
        {"2 4 8", {2, 4, 8}, std::nullopt, {15, 30, 60}, std::nullopt},
        {"goal above the bars", {2, 4}, 8, {15, 30}, 0},
        {"small values never stretch", {0.2, 0.5}, std::nullopt, {12, 30}, std::nullopt},
        {"goal below the largest", {2, 8}, 4, {15, 60}, 30},
        {"goal of 0", {2, 4}, 0, {30, 60}, std::nullopt},
        {"negative goal", {2, 4}, -3, {30, 60}, std::nullopt},
        {"tiny value is 4 tall", {0.001, 8}, std::nullopt, {4, 60}, std::nullopt},
        {"nothing for 0 or less", {0, -2, 8}, std::nullopt, {0, 0, 60}, std::nullopt},
        {"no bars", {}, 0.5, {}, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PopoutBarChart chart(bars(c.values), SystemColors::brand(), c.goal, areaHeight);
        chart.resize(chartWidth, chart.sizeHint().height());
        const QRectF area = chart.columnArea();
        EXPECT_EQ(area.height(), areaHeight);
        for (qsizetype i = 0; i < c.values.size(); ++i) {
            SCOPED_TRACE(i);
            const QRectF bar = chart.barRect(i);
            EXPECT_DOUBLE_EQ(bar.height(), c.heights[i]);
            EXPECT_DOUBLE_EQ(bar.bottom(), area.bottom());
            EXPECT_EQ(chart.trackRect(i).height(), areaHeight);
            // Only the last column is emphasized.
            EXPECT_EQ(chart.barOpacity(i), i == c.values.size() - 1 ? 1 : 0.55);
        }
        // Both sides are optional, so this also checks that no line is given where none is
        // expected.
        EXPECT_EQ(chart.goalLineY(), c.goalY);
    }
}

TEST(PopoutBarChart, ColumnsTakeEqualSharesOfTheWidth)
{
    PopoutBarChart chart(bars({1, 2, 3}), SystemColors::brand(), std::nullopt, areaHeight);
    chart.resize(chartWidth, chart.sizeHint().height());
    // 240 less two gaps of 6, in three.
    EXPECT_EQ(chart.trackRect(0), QRectF(0, chart.columnArea().top(), 76, areaHeight));
    // One column of 76 and one gap of 6. The third column then starts at 164 and ends at 240.
    EXPECT_EQ(chart.trackRect(1).left(), 82);
    EXPECT_EQ(chart.trackRect(2).right(), chartWidth);
}

TEST(PopoutBarChart, OnlyNewValuesMoveAlongTheSpring)
{
    PopoutBarChart chart(bars({2, 4, 8}), SystemColors::brand(), std::nullopt, areaHeight);
    chart.resize(chartWidth, chart.sizeHint().height());
    chart.show();

    QList<PopoutBarChart::Bar> relabelled = bars({2, 4, 8});
    relabelled[0].label = QStringLiteral("Mon");
    relabelled[2].caption = QStringLiteral("8");
    chart.setBars(relabelled);
    // The values are the same and only texts differ, so there is nothing to animate.
    EXPECT_FALSE(chart.isAnimating());

    QList<PopoutBarChart::Bar> grown = relabelled;
    grown[0].value = 8;
    chart.setBars(grown);
    EXPECT_TRUE(chart.isAnimating());
    // It sets off from where it was.
    EXPECT_DOUBLE_EQ(chart.barRect(0).height(), 15);
    // Waiting runs the event loop, which lets the animation advance. The largest value is still 8,
    // so the scale holds and the first column ends at the full 60.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chart.isAnimating(); }, patienceMs));
    EXPECT_DOUBLE_EQ(chart.barRect(0).height(), 60);
}

TEST(PopoutBarChart, Snapshot)
{
    PopoutBarChart chart(bars({2, 4, 8}), SystemColors::brand(), std::nullopt, areaHeight);
    chart.resize(chartWidth, chart.sizeHint().height());
    const QImage image = renderWidget(chart, Qt::white);
    saveSnapshot(image, QStringLiteral("chart-2-4-8"));
    // The last column is the deepest colour.
    const int y = static_cast<int>(chart.columnArea().bottom()) - 2;
    // x 200 lies in the third column (164 to 240) and x 120 in the second (82 to 158). Two pixels
    // above the base both columns are painted, and over white a stronger tint leaves less green.
    EXPECT_LT(image.pixelColor(200, y).green(), image.pixelColor(120, y).green());
}

} // namespace
} // namespace pelvane
