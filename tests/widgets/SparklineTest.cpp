/*
 * Flattens the path built from a list of samples into its points and compares them with a table of
 * cases. Short cases list their points in full, while the two long histories give just their ends
 * and are also checked for length and spacing.
 */
#include "widgets/kit/Sparkline.h"

#include "support/NonFinite.h"

#include <gtest/gtest.h>

using namespace pelvane;

namespace {

QList<QPointF> points(const QPainterPath& path)
{
    QList<QPointF> result;
    for (int i = 0; i < path.elementCount(); ++i)
        result.append(path.elementAt(i));
    return result;
}

} // namespace

TEST(Sparkline, NewestOnTheRightEdgeCapacityToTheWidth)
{
    // Spans x 10 to 128 and y 20 to 50, so 5 of 10 lies at y 35. Capacity 60 makes steps of 118 /
    // 59 = 2, and 30 samples start 29 steps, 58, before the right edge. Values out of range stay
    // on the top or bottom.
    const QRectF rect(10, 20, 118, 30);
    const struct {
        const char* what;
        QList<double> values;
        double ceiling;
        qsizetype capacity;
        bool closed;
        QList<QPointF> points; // only the first and the last when more than three
    } cases[] = {
        {"one sample", {1}, 10, 60, false, {}},
        {"no ceiling", {1, 2}, 0, 60, false, {}},
        {"negative ceiling", {1, 2}, -1, 60, false, {}},
        {"full history", QList<double>(60, 5), 10, 60, false, {{10, 35}, {128, 35}}},
        {"half the history", QList<double>(30, 5), 10, 60, false, {{128 - 58, 35}, {128, 35}}},
        {"above, below, not a number", {20, -3, notANumber}, 10, 3, false, {{10, 20}, {69, 50}, {128, 50}}},
        {"capacity 1", {0, 10}, 10, 1, false, {{10, 50}, {128, 20}}},
        {"closed", {5, 5, 10}, 10, 3, true, {{10, 35}, {69, 35}, {128, 20}, {128, 50}, {10, 50}, {10, 35}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<QPointF> drawn = points(Sparkline::path(rect, c.values, c.ceiling, c.capacity, c.closed));
        if (c.points.size() == 2 && c.values.size() > 3) {
            ASSERT_EQ(drawn.size(), c.values.size());
            EXPECT_EQ(drawn.first(), c.points.first());
            EXPECT_EQ(drawn.last(), c.points.last());
            EXPECT_DOUBLE_EQ(drawn[1].x() - drawn[0].x(), 2) << "118 points over 59 steps";
        } else {
            EXPECT_EQ(drawn, c.points);
        }
    }
}
