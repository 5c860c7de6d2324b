#include "core/bar/DesktopRoom.h"

#include <algorithm>
#include <array>

namespace pelvane {

namespace {

using Side = DesktopRoom::Side;

constexpr std::array sides {Side::left, Side::right, Side::top, Side::bottom};

Side sideOf(DockEdge edge)
{
    switch (edge) {
    case DockEdge::left:
        return Side::left;
    case DockEdge::bottom:
        return Side::bottom;
    case DockEdge::right:
        return Side::right;
    }
    return Side::bottom;
}

// How far `rect` reaches in from the screen's `side`, where it lies along it.
qreal reach(const QRectF& screen, Side side, const QRectF& rect)
{
    switch (side) {
    case Side::left:
        return rect.right() - screen.left();
    case Side::right:
        return screen.right() - rect.left();
    case Side::top:
        return screen.bottom() - rect.top(); // the highest y: screen coordinates grow upward
    case Side::bottom:
        return rect.bottom() - screen.top();
    }
    return 0;
}

// How far in from the screen's `side` the work area begins: 0 where it reaches the edge or beyond.
qreal inset(const QRectF& screen, Side side, const QRectF& workArea)
{
    switch (side) {
    case Side::left:
        return workArea.left() - screen.left();
    case Side::right:
        return screen.right() - workArea.right();
    case Side::top:
        return screen.bottom() - workArea.bottom();
    case Side::bottom:
        return workArea.top() - screen.top();
    }
    return 0;
}

// A work area that leaves nothing of the screen was written for other screens: it tells nothing of
// this one's panels.
bool tellsOf(const QRectF& screen, const std::optional<QRectF>& workArea)
{
    return workArea && !workArea->isEmpty() && screen.intersects(*workArea);
}

QRectF inset(QRectF screen, Side side, qreal depth)
{
    switch (side) {
    case Side::left:
        screen.setLeft(screen.left() + depth);
        break;
    case Side::right:
        screen.setRight(screen.right() - depth);
        break;
    case Side::top:
        screen.setBottom(screen.bottom() - depth);
        break;
    case Side::bottom:
        screen.setTop(screen.top() + depth);
        break;
    }
    return screen;
}

} // namespace

QRectF DesktopRoom::visibleFrame() const
{
    QRectF visible = screen;
    for (const Side side : sides) {
        qreal depth = 0;
        for (const Panel& panel : panels) {
            // A band counts on the screens it lies over: one along the desktop's edge beside a taller
            // screen passes this one by.
            if (panel.side == side && panel.band.intersects(screen))
                depth = std::max(depth, reach(screen, side, panel.band));
        }
        const bool underOwn = own && side == sideOf(own->edge);
        if (tellsOf(screen, workArea)
            && (!underOwn || inset(screen, side, *workArea) > own->depth + tolerance)) {
            depth = std::max(depth, inset(screen, side, *workArea));
        } else if (tellsOf(screen, bareWorkArea)) {
            // The Dock's own band may hide what lies under it, or the work area is not yet written
            // for this screen.
            depth = std::max(depth, inset(screen, side, *bareWorkArea));
        }
        // A band never takes the whole screen.
        const qreal across = side == Side::left || side == Side::right ? screen.width() : screen.height();
        visible = inset(visible, side, std::clamp(depth, qreal(0), across - 1));
    }
    return visible;
}

std::optional<qreal> DesktopRoom::workAreaDepth(DockEdge edge) const
{
    if (!tellsOf(screen, workArea))
        return std::nullopt;
    return inset(screen, sideOf(edge), *workArea);
}

QRectF DesktopRoom::band(const QRectF& screen, DockEdge edge, qreal limit)
{
    switch (edge) {
    case DockEdge::left:
        return QRectF(QPointF(screen.left(), screen.top()), QPointF(limit, screen.bottom()));
    case DockEdge::bottom:
        return QRectF(QPointF(screen.left(), screen.top()), QPointF(screen.right(), limit));
    case DockEdge::right:
        return QRectF(QPointF(limit, screen.top()), QPointF(screen.right(), screen.bottom()));
    }
    return {};
}

qreal DesktopRoom::depth(const QRectF& screen, DockEdge edge, const QRectF& band)
{
    return reach(screen, sideOf(edge), band);
}

} // namespace pelvane
