/*
 * Compares the one side of a window that faces the bar with a target coordinate, and gives a new
 * frame only when a rule asks for one. adjustedFrame() takes the target from limit(), then tests
 * the window's side against the former limits and the visible frame. Nothing is remembered here:
 * the caller hands in the former limits each time.
 */
#include "core/guard/WindowClearance.h"

#include <algorithm>
#include <cmath>

namespace pelvane::WindowClearance {

namespace {

bool within(qreal side, qreal value)
{
    return std::abs(side - value) <= tolerance;
}

// Strict: rectangles that only share an edge do not meet, and an empty one meets nothing.
bool intersects(const QRectF& a, const QRectF& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

qreal dockSide(const QRectF& rect, DockEdge edge)
{
    switch (edge) {
    case DockEdge::left:
        return rect.left();
    case DockEdge::right:
        return rect.right();
    case DockEdge::bottom:
        break;
    }
    return rect.top(); // the lowest y: the bottom edge in screen coordinates
}

} // namespace

qreal limit(const QRectF& bar, DockEdge edge, qreal gap)
{
    switch (edge) {
    case DockEdge::left:
        return bar.right() + gap;
    case DockEdge::right:
        return bar.left() - gap;
    case DockEdge::bottom:
        break;
    }
    return bar.bottom() + gap; // the highest y: the top of the bar in screen coordinates
}

std::optional<QRectF> adjustedFrame(const QRectF& window, const QRectF& bar, const QRectF& visible,
    DockEdge edge, qreal gap, const QList<qreal>& formerLimits)
{
    const qreal target = limit(bar, edge, gap);
    const qreal side = dockSide(window, edge);
    // Tested first, since the target may also be among the former limits: a window already in
    // place would otherwise get a new frame again.
    if (within(side, target))
        return std::nullopt;
    const bool onFormerLimit = std::any_of(
        formerLimits.cbegin(), formerLimits.cend(), [&](qreal former) { return within(side, former); });
    // With a bottom bar from y 0 to 70, a gap of 8 and a visible frame starting at 0, a window
    // from 0 to 900 above it goes to 78 with height 822.
    const bool underBar = within(side, dockSide(visible, edge)) && intersects(window, bar);
    if (!onFormerLimit && !underBar)
        return std::nullopt;

    switch (edge) {
    case DockEdge::left: {
        const qreal width = window.right() - target;
        if (width < smallestExtent)
            return std::nullopt;
        return QRectF(target, window.top(), width, window.height());
    }
    case DockEdge::right: {
        const qreal width = target - window.left();
        if (width < smallestExtent)
            return std::nullopt;
        return QRectF(window.left(), window.top(), width, window.height());
    }
    case DockEdge::bottom:
        break;
    }
    // The far side stays, so a window on a former limit of 98 grows when the target drops to 78.
    const qreal height = window.bottom() - target;
    if (height < smallestExtent)
        return std::nullopt;
    return QRectF(window.left(), target, window.width(), height);
}

} // namespace pelvane::WindowClearance
