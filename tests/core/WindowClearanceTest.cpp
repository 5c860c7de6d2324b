/*
 * Checks where a window must stop so that it keeps clear of the dock bar, and when its frame is
 * changed at all. The limit is a coordinate on the bar's axis, and the adjusted frame moves the
 * window's near side to it while the far side stays in place. Coordinates grow upward here, so the
 * y of a rectangle is its lower side.
 */
#include "core/guard/WindowClearance.h"

#include <QDebug>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

// Comparing text instead of optionals makes a failure print both rectangles, and "none" cannot be
// mistaken for a frame. Numbers are printed with six significant digits, so smaller differences go
// unnoticed.
std::string text(const std::optional<QRectF>& rect)
{
    if (!rect)
        return "none";
    QString out;
    QDebug(&out).nospace() << *rect;
    return out.toStdString();
}

TEST(WindowClearance, LimitIsTheGapBeforeTheBarsInnerSide)
{
    // The bar's far end plus the gap: 4 + 64 + 6 = 74 at the bottom and 0 + 72 + 6 = 78 at the
    // left. On the right the gap is subtracted from the bar's start: 1368 - 6 = 1362.
    EXPECT_EQ(WindowClearance::limit(QRectF(320, 4, 800, 64), DockEdge::bottom, 6), 74);
    EXPECT_EQ(WindowClearance::limit(QRectF(0, 100, 72, 700), DockEdge::left, 6), 78);
    EXPECT_EQ(WindowClearance::limit(QRectF(1368, 100, 72, 700), DockEdge::right, 6), 1362);
}

TEST(WindowClearance, AdjustedFrame)
{
    const QRectF bottomVisible(0, 4, 1440, 871);
    const QRectF bottomBar(320, 4, 800, 64);
    const QRectF sideVisible(0, 0, 1440, 875);
    const QRectF leftBar(0, 100, 72, 700);
    const QRectF rightBar(1368, 100, 72, 700);
    // A window is moved if its near side lies within 3 pt of the visible edge and it overlaps the
    // bar's span, or if it sits on a former limit, even beside the bar. It is left alone when
    // already within 3 pt of the new limit or when less than 160 pt would remain. In the first
    // case the far side is 4 + 800 = 804, which leaves 804 - 74 = 730.
    const struct {
        const char* name;
        QRectF window;
        QRectF bar;
        QRectF visible;
        DockEdge edge;
        QList<qreal> formerLimits;
        std::optional<QRectF> expected;
    } cases[] = {
        {"on the visible bottom, over the bar", {100, 4, 1200, 800}, bottomBar, bottomVisible,
            DockEdge::bottom, {}, QRectF(100, 74, 1200, 730)},
        {"2.5 pt off the visible bottom", {100, 6.5, 1200, 800}, bottomBar, bottomVisible, DockEdge::bottom,
            {}, QRectF(100, 74, 1200, 732.5)},
        {"3 pt off the visible bottom counts as on it", {100, 7, 1200, 800}, bottomBar, bottomVisible,
            DockEdge::bottom, {}, QRectF(100, 74, 1200, 733)},
        {"3.5 pt off the visible bottom", {100, 7.5, 1200, 800}, bottomBar, bottomVisible, DockEdge::bottom,
            {}, std::nullopt},
        {"floating above the bar", {100, 300, 1200, 400}, bottomBar, bottomVisible, DockEdge::bottom, {},
            std::nullopt},
        {"on a former limit", {100, 90, 1200, 714}, bottomBar, bottomVisible, DockEdge::bottom, {90},
            QRectF(100, 74, 1200, 730)},
        {"on the older of two former limits", {100, 90, 1200, 714}, bottomBar, bottomVisible,
            DockEdge::bottom, {90, 120}, QRectF(100, 74, 1200, 730)},
        {"within 3 pt of the limit", {100, 76, 1200, 700}, bottomBar, bottomVisible, DockEdge::bottom, {76},
            std::nullopt},
        {"159 pt left over", {100, 4, 1200, 229}, bottomBar, bottomVisible, DockEdge::bottom, {},
            std::nullopt},
        {"160 pt left over", {100, 4, 1200, 230}, bottomBar, bottomVisible, DockEdge::bottom, {},
            QRectF(100, 74, 1200, 160)},
        {"beside the bar", {1300, 4, 500, 800}, bottomBar, bottomVisible, DockEdge::bottom, {}, std::nullopt},
        {"beside the bar on a former limit", {1300, 4, 500, 800}, bottomBar, bottomVisible, DockEdge::bottom,
            {4}, QRectF(1300, 74, 500, 730)},
        {"touching the bar's end only", {1120, 4, 300, 800}, bottomBar, bottomVisible, DockEdge::bottom, {},
            std::nullopt},
        {"left bar", {2, 50, 900, 600}, leftBar, sideVisible, DockEdge::left, {}, QRectF(78, 50, 824, 600)},
        {"right bar", {600, 50, 840, 600}, rightBar, sideVisible, DockEdge::right, {},
            QRectF(600, 50, 762, 600)},
        {"right bar, 159 pt left over", {1203, 50, 237, 600}, rightBar, sideVisible, DockEdge::right, {},
            std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto adjusted
            = WindowClearance::adjustedFrame(c.window, c.bar, c.visible, c.edge, 6, c.formerLimits);
        EXPECT_EQ(text(adjusted), text(c.expected));
    }
}

} // namespace
} // namespace pelvane
