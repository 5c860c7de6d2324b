#include "core/bar/DesktopRoom.h"

#include <gtest/gtest.h>

#include <QDebug>

using namespace pelvane;

namespace {

using Side = DesktopRoom::Side;
using Own = DesktopRoom::Own;

// Screens in screen coordinates (y upward): one alone; two side by side on a desktop 3840 wide; one
// above the other on a desktop 1080 high; one at Qt's scale 2 (3840 x 2160 device pixels).
const QRectF one {0, 0, 1920, 1080};
const QRectF leftOfTwo {0, 0, 1920, 1080};
const QRectF rightOfTwo {1920, 0, 1920, 1080};
const QRectF lower {0, 0, 1920, 540};
const QRectF upper {0, 540, 1920, 540};
const QRectF scaled {0, 0, 1920, 1080};

// A band another program reserves from the desktop's edge, along a stretch of it.
DesktopRoom::Panel bottomPanel(qreal depth, qreal from = 0, qreal to = 3840)
{
    return {Side::bottom, QRectF(from, 0, to - from, depth)};
}
DesktopRoom::Panel topPanel(qreal depth, qreal desktopTop = 1080)
{
    return {Side::top, QRectF(0, desktopTop - depth, 3840, depth)};
}
DesktopRoom::Panel leftPanel(qreal depth)
{
    return {Side::left, QRectF(0, 0, depth, 1080)};
}
DesktopRoom::Panel rightPanel(qreal depth, qreal desktopRight = 1920)
{
    return {Side::right, QRectF(desktopRight - depth, 0, depth, 1080)};
}

// The screen less `left`, `right`, `top` and `bottom`.
QRectF less(const QRectF& screen, qreal left, qreal right, qreal top, qreal bottom)
{
    return screen.adjusted(left, bottom, -right, -top);
}

std::string describe(const QRectF& rect)
{
    return QDebug::toString(rect).toStdString();
}

// The visible frame of a room of these parts, as text for a readable failure.
std::string visibleFrame(const QRectF& screen, const QList<DesktopRoom::Panel>& panels,
    const std::optional<QRectF>& workArea, const std::optional<QRectF>& bareWorkArea,
    const std::optional<Own>& own)
{
    DesktopRoom room;
    room.screen = screen;
    room.panels = panels;
    room.workArea = workArea;
    room.bareWorkArea = bareWorkArea;
    room.own = own;
    return describe(room.visibleFrame());
}

} // namespace

// Other programs' panels count by their bands on the screens they lie over, whatever the Dock's edge
// and whatever the Dock's own band; the work area counts only for what no band explains.
TEST(DesktopRoom, VisibleFrameOverScreensPanelsEdgesAndOwnBands)
{
    const struct {
        const char* name;
        QRectF screen;
        QList<DesktopRoom::Panel> panels;
        std::optional<QRectF> workArea;
        std::optional<Own> own;
        QRectF expected;
    } cases[] = {
        // One screen.
        {"nothing", one, {}, one, std::nullopt, one},
        {"nothing, own band bottom", one, {}, less(one, 0, 0, 0, 130), Own {DockEdge::bottom, 130}, one},
        {"nothing, own band left", one, {}, less(one, 130, 0, 0, 0), Own {DockEdge::left, 130}, one},
        {"nothing, own band right", one, {}, less(one, 0, 130, 0, 0), Own {DockEdge::right, 130}, one},
        {"panel at the bottom", one, {bottomPanel(40)}, less(one, 0, 0, 0, 40), std::nullopt,
            less(one, 0, 0, 0, 40)},
        {"panel at the bottom under the own band", one, {bottomPanel(40)}, less(one, 0, 0, 0, 170),
            Own {DockEdge::bottom, 170}, less(one, 0, 0, 0, 40)},
        {"panel at the left under the own band", one, {leftPanel(40)}, less(one, 170, 0, 0, 0),
            Own {DockEdge::left, 170}, less(one, 40, 0, 0, 0)},
        {"panel at the right under the own band", one, {rightPanel(40)}, less(one, 0, 170, 0, 0),
            Own {DockEdge::right, 170}, less(one, 0, 40, 0, 0)},
        {"panel at the top, own band bottom", one, {topPanel(30)}, less(one, 0, 0, 30, 130),
            Own {DockEdge::bottom, 130}, less(one, 0, 0, 30, 0)},
        {"panel at the top, own band left", one, {topPanel(30)}, less(one, 130, 0, 30, 0),
            Own {DockEdge::left, 130}, less(one, 0, 0, 30, 0)},
        {"panels at the bottom and the top", one, {bottomPanel(40), topPanel(30)}, less(one, 0, 0, 30, 170),
            Own {DockEdge::bottom, 170}, less(one, 0, 0, 30, 40)},
        {"the larger of two panels at one edge", one, {bottomPanel(40), bottomPanel(60)},
            less(one, 0, 0, 0, 60), std::nullopt, less(one, 0, 0, 0, 60)},
        // A window manager's own panel shows only in the work area.
        {"window manager's panel at the top", one, {}, less(one, 0, 0, 32, 0), std::nullopt,
            less(one, 0, 0, 32, 0)},
        {"window manager's panel at the top, own band left", one, {}, less(one, 130, 0, 32, 0),
            Own {DockEdge::left, 130}, less(one, 0, 0, 32, 0)},
        {"window manager's panel at the top, own band right", one, {}, less(one, 0, 130, 32, 0),
            Own {DockEdge::right, 130}, less(one, 0, 0, 32, 0)},
        {"window manager's panel at the bottom, no own band", one, {}, less(one, 0, 0, 0, 48), std::nullopt,
            less(one, 0, 0, 0, 48)},
        {"window manager's panel reaching beyond the own band", one, {}, less(one, 0, 0, 0, 200),
            Own {DockEdge::bottom, 130}, less(one, 0, 0, 0, 200)},
        {"window manager's panel beside another program's", one, {bottomPanel(40)}, less(one, 0, 0, 32, 40),
            std::nullopt, less(one, 0, 0, 32, 40)},
        // Two side by side: the window manager's work area is for the whole desktop and not given.
        {"left of two, panel along the whole bottom", leftOfTwo, {bottomPanel(40)}, std::nullopt,
            Own {DockEdge::bottom, 170}, less(leftOfTwo, 0, 0, 0, 40)},
        {"right of two, panel along the whole bottom", rightOfTwo, {bottomPanel(40)}, std::nullopt,
            std::nullopt, less(rightOfTwo, 0, 0, 0, 40)},
        {"right of two, panel below the left one only", rightOfTwo, {bottomPanel(40, 0, 1920)}, std::nullopt,
            std::nullopt, rightOfTwo},
        {"left of two, panel below it", leftOfTwo, {bottomPanel(40, 0, 1920)}, std::nullopt, std::nullopt,
            less(leftOfTwo, 0, 0, 0, 40)},
        {"right of two, panel at the desktop's right", rightOfTwo, {rightPanel(50, 3840)}, std::nullopt,
            Own {DockEdge::right, 180}, less(rightOfTwo, 0, 50, 0, 0)},
        {"left of two, panel at the desktop's right", leftOfTwo, {rightPanel(50, 3840)}, std::nullopt,
            std::nullopt, leftOfTwo},
        // One above the other: the desktop's bottom is the lower screen's, its top the upper one's.
        {"lower, panel at the bottom", lower, {bottomPanel(40, 0, 1920)}, std::nullopt,
            Own {DockEdge::bottom, 170}, less(lower, 0, 0, 0, 40)},
        {"upper, panel at the bottom", upper, {bottomPanel(40, 0, 1920)}, std::nullopt, std::nullopt, upper},
        {"upper, panel at the top", upper, {topPanel(30)}, std::nullopt, std::nullopt,
            less(upper, 0, 0, 30, 0)},
        {"lower, panel at the left along both", lower, {leftPanel(40)}, std::nullopt,
            Own {DockEdge::left, 150}, less(lower, 40, 0, 0, 0)},
        // At scale 2 a band of 80 device pixels is 40 points.
        {"scaled, panel at the bottom", scaled, {bottomPanel(40, 0, 1920)}, less(scaled, 0, 0, 0, 170),
            Own {DockEdge::bottom, 170}, less(scaled, 0, 0, 0, 40)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(visibleFrame(c.screen, c.panels, c.workArea, std::nullopt, c.own), describe(c.expected));
    }
}

// The Dock's own band may hide a window manager's panel at its edge, and the work area may come from
// before a change: neither moves the Dock away from the edge, and the work area last read while the
// Dock reserved nothing tells what lies under its band.
TEST(DesktopRoom, OwnBandIsNeverTakenForAPanel)
{
    const struct {
        const char* name;
        QList<DesktopRoom::Panel> panels;
        std::optional<QRectF> workArea;
        std::optional<QRectF> bareWorkArea;
        std::optional<Own> own;
        QRectF expected;
    } cases[] = {
        // A panel ended while the Dock sat on it: the work area still ends at the Dock's band.
        {"panel gone under the own band", {}, less(one, 0, 0, 0, 170), less(one, 0, 0, 0, 40),
            Own {DockEdge::bottom, 170}, less(one, 0, 0, 0, 40)},
        {"panel gone, never seen bare", {}, less(one, 0, 0, 0, 170), std::nullopt,
            Own {DockEdge::bottom, 170}, one},
        // A panel started after the Dock, thinner than the Dock's band.
        {"panel came under the own band", {bottomPanel(40)}, less(one, 0, 0, 0, 130), one,
            Own {DockEdge::bottom, 130}, less(one, 0, 0, 0, 40)},
        // The window manager's own panel under the Dock's band, as read before the band was set.
        {"window manager's panel hidden by the own band", {}, less(one, 0, 0, 0, 130), less(one, 0, 0, 0, 48),
            Own {DockEdge::bottom, 130}, less(one, 0, 0, 0, 48)},
        // The screen grew from 900 to 1080 high: the band set for the old screen keeps its depth
        // (180), and the window manager has written the work area anew with it.
        {"screen changed, work area with the old band", {}, less(one, 0, 0, 0, 180), std::nullopt,
            Own {DockEdge::bottom, 180}, one},
        // ... or has not written it yet for the new screen.
        {"screen changed, work area not yet written", {}, std::nullopt, std::nullopt,
            Own {DockEdge::bottom, 180}, one},
        {"screen changed, work area not yet written, panel", {bottomPanel(40)}, std::nullopt, std::nullopt,
            Own {DockEdge::bottom, 180}, less(one, 0, 0, 0, 40)},
        // The Dock moved from the bottom to the left; its bottom band is still set.
        {"moved edge, the former band still set", {}, less(one, 0, 0, 0, 130), std::nullopt,
            Own {DockEdge::bottom, 130}, one},
        // A work area written for other screens leaves nothing of this one.
        {"work area for other screens", {}, QRectF(1920, 0, 1920, 1080), std::nullopt, std::nullopt, one},
        // A band reaching across the whole screen leaves a row of it.
        {"band across the screen", {bottomPanel(2000)}, std::nullopt, std::nullopt, std::nullopt,
            less(one, 0, 0, 0, 1079)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(visibleFrame(one, c.panels, c.workArea, c.bareWorkArea, c.own), describe(c.expected));
    }
}

TEST(DesktopRoom, BandReachesFromTheScreensEdge)
{
    const QRectF screen {1920, 0, 1920, 1080};
    const struct {
        DockEdge edge;
        qreal limit;
        QRectF band;
        qreal depth;
    } cases[] = {
        {DockEdge::bottom, 170, QRectF(1920, 0, 1920, 170), 170},
        {DockEdge::left, 2070, QRectF(1920, 0, 150, 1080), 150},
        {DockEdge::right, 3690, QRectF(3690, 0, 150, 1080), 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.edge));
        EXPECT_EQ(DesktopRoom::band(screen, c.edge, c.limit), c.band);
        EXPECT_EQ(DesktopRoom::depth(screen, c.edge, c.band), c.depth);
    }
}
