/*
 * Pins down the sizes and positions behind window previews: how many pixels to capture, how wide
 * and how many the cards are, and where the panel goes. Each test walks a table of plain numbers,
 * so the rules are checked without opening a window. Screens and frames are in points, capture
 * sizes in pixels.
 */
#include "core/previews/PreviewGeometry.h"

#include <gtest/gtest.h>

namespace pelvane {
namespace {

// A window is scaled down until it is at most 520 points wide, and not scaled up: 1000 by 600
// becomes 520 by 312 points, so 1040 by 624 pixels, while 300 by 200 just doubles. A window 80
// wide gets no size where one 81 wide does.
TEST(PreviewGeometry, CaptureSizeKeepsToTheBudgetAtTwoPixelsPerPoint)
{
    const struct {
        QSizeF window;
        std::optional<QSize> pixels;
    } cases[] = {
        {{1000, 600}, QSize(1040, 624)},
        {{300, 200}, QSize(600, 400)},
        {{520, 100}, QSize(1040, 200)},
        {{81, 50}, QSize(162, 100)},
        {{80, 600}, std::nullopt},
        {{0, 0}, std::nullopt},
        // Truncated, not rounded: 333 · 520/777 · 2 = 445.7.
        {{777, 333}, QSize(1040, 445)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height());
        EXPECT_EQ(PreviewGeometry::captureSize(c.window), c.pixels);
    }
}

// Cards are 200 wide up to four windows and 150 from the fifth on. Past eight windows the count
// shown stays at eight, so twelve windows give the same row as eight.
TEST(PreviewGeometry, CardsNarrowPastFourWindowsAndStopAtEight)
{
    const struct {
        qsizetype windows;
        qreal width;
        qsizetype shown;
    } cases[] = {{0, 200, 0}, {1, 200, 1}, {4, 200, 4}, {5, 150, 5}, {8, 150, 8}, {12, 150, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windows);
        EXPECT_EQ(PreviewGeometry::cardWidth(c.windows), c.width);
        EXPECT_EQ(PreviewGeometry::shownCards(c.windows), c.shown);
    }
}

// The y axis grows upward. The panel is centred on the anchor along the bar and then kept 8 points
// inside the screen: at x 1400 it would start at 1250, but 1440 - 8 - 300 pulls it back to 1132.
// Without a screen under the anchor no limit applies.
TEST(PreviewGeometry, PanelSitsBesideTheBarInsideItsScreen)
{
    const QList<QRectF> screens {QRectF(0, 0, 1440, 900), QRectF(1440, 0, 1000, 800)};
    const QSizeF size(300, 150);
    const struct {
        const char* name;
        QPointF anchor;
        DockEdge edge;
        QList<QRectF> screens;
        QRectF frame;
    } cases[] = {
        {"centred above a bottom bar", {500, 120}, DockEdge::bottom, screens, {350, 120, 300, 150}},
        {"right of a left bar", {90, 400}, DockEdge::left, screens, {90, 325, 300, 150}},
        {"left of a right bar", {1350, 400}, DockEdge::right, screens, {1050, 325, 300, 150}},
        {"pulled in from the right end", {1400, 120}, DockEdge::bottom, screens, {1132, 120, 300, 150}},
        {"pushed in from the left end", {20, 120}, DockEdge::bottom, screens, {8, 120, 300, 150}},
        {"held below the top", {90, 880}, DockEdge::left, screens, {90, 742, 300, 150}},
        {"the second screen's own edges", {2400, 100}, DockEdge::bottom, screens, {2132, 100, 300, 150}},
        {"on no screen, where the edge puts it", {5000, 120}, DockEdge::bottom, screens,
            {4850, 120, 300, 150}},
        {"no screens at all", {1400, 120}, DockEdge::bottom, {}, {1250, 120, 300, 150}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PreviewGeometry::panelFrame(c.anchor, c.edge, size, c.screens), c.frame);
    }
    // Wider than the screen: the right edge on the inset, the left past the screen's.
    EXPECT_EQ(PreviewGeometry::panelFrame({500, 120}, DockEdge::bottom, {1500, 150}, screens),
        QRectF(-68, 120, 1500, 150));
}

} // namespace
} // namespace pelvane
