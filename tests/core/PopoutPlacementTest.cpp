/*
 * Checks where a popout opens next to the Dock bar: on the bar's inner side, centred on its widget
 * and pushed back inside the screen. Coordinates grow upwards, so a bar at the bottom begins at y
 * = 0 and its popout has a larger y.
 */
#include "core/popout/PopoutPlacement.h"

#include <gtest/gtest.h>

namespace pelvane {
namespace {

// For the first row x is 500 + 60 - 160 = 400 and y is 60 + 8 = 68. Far to the right, centring
// would give 1260, so x is held at 1440 - 320 - 8 = 1112. If the popout is too large for both
// margins, the left or bottom one wins.
TEST(PopoutPlacement, BesideTheBarCentredOnTheWidgetAndInsideTheScreen)
{
    const QRectF screen(0, 0, 1440, 875);
    const struct {
        const char* name;
        DockEdge edge;
        QRectF bar;
        QRectF anchor;
        QSizeF size;
        QRectF frame;
    } cases[] = {
        {"bottom", DockEdge::bottom, {100, 0, 800, 60}, {500, 4, 120, 52}, {320, 200}, {400, 68, 320, 200}},
        {"bottom, far right", DockEdge::bottom, {100, 0, 800, 60}, {1360, 4, 120, 52}, {320, 200},
            {1112, 68, 320, 200}},
        {"left", DockEdge::left, {0, 200, 80, 500}, {4, 600, 72, 90}, {320, 400}, {88, 445, 320, 400}},
        {"right", DockEdge::right, {1360, 200, 80, 500}, {1364, 220, 72, 90}, {320, 400},
            {1032, 65, 320, 400}},
        {"right, raised to the margin", DockEdge::right, {1360, 20, 80, 500}, {1364, 24, 72, 90}, {320, 400},
            {1032, 8, 320, 400}},
        // A widget that sticks out beyond the bar: the gap counts from the widget.
        {"anchor above the bar", DockEdge::bottom, {100, 0, 800, 60}, {500, 4, 120, 80}, {320, 200},
            {400, 92, 320, 200}},
        {"anchor is the bar", DockEdge::bottom, {100, 0, 800, 60}, {100, 0, 800, 60}, {320, 200},
            {340, 68, 320, 200}},
        // Larger than the screen: pinned at the left and bottom margins, never shrunk.
        {"taller than the screen", DockEdge::left, {0, 200, 80, 500}, {4, 600, 72, 90}, {320, 900},
            {88, 8, 320, 900}},
        {"wider than the screen", DockEdge::bottom, {100, 0, 800, 60}, {500, 4, 120, 52}, {1500, 200},
            {8, 68, 1500, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The gap and the screen margin are both 8.
        const QRectF frame = PopoutPlacement::frame(c.size, c.anchor, c.bar, c.edge, screen, 8, 8);
        EXPECT_EQ(frame, c.frame) << frame.x() << ", " << frame.y();
    }
}

} // namespace
} // namespace pelvane
