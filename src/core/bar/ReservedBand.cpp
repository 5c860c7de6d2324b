#include "core/bar/ReservedBand.h"

#include <cmath>

namespace pelvane {

namespace {

qreal dockSide(const QRectF& rect, DockEdge edge)
{
    switch (edge) {
    case DockEdge::left:
        return rect.left();
    case DockEdge::bottom:
        return rect.top(); // the lowest y: screen coordinates grow upward
    case DockEdge::right:
        return rect.right();
    }
    return rect.top();
}

// The rectangle with its Dock side moved to `value` and its far side kept.
QRectF withDockSide(QRectF rect, DockEdge edge, qreal value)
{
    switch (edge) {
    case DockEdge::left:
        rect.setLeft(value);
        break;
    case DockEdge::bottom:
        rect.setTop(value);
        break;
    case DockEdge::right:
        rect.setRight(value);
        break;
    }
    return rect;
}

// A visible frame that leaves nothing of the screen is a work area written for other screens (the
// window manager renews it some time after the screens changed): it tells nothing of the desktop's
// panels.
bool tellsOfPanels(const QRectF& screen, const QRectF& visible)
{
    return visible.width() > 0 && visible.height() > 0 && screen.intersects(visible);
}

} // namespace

QRectF ReservedBand::band(const QRectF& screen, DockEdge edge, qreal limit)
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

void ReservedBand::reserve(const QRectF& screen, DockEdge edge, const QRectF& band)
{
    // The inner side is the band's side away from the edge.
    const qreal inner = edge == DockEdge::left ? band.right()
        : edge == DockEdge::bottom             ? band.bottom()
                                               : band.left();
    m_own.removeIf(
        [&](const Side& side) { return side.screen == screen && side.edge == edge && side.value == inner; });
    m_own << Side {screen, edge, inner};
    if (m_own.size() > keptBands)
        m_own.remove(0, m_own.size() - keptBands);
}

bool ReservedBand::isOwn(const QRectF& screen, const QRectF& visible, DockEdge edge) const
{
    const qreal side = dockSide(visible, edge);
    for (const Side& own : m_own) {
        if (own.screen == screen && own.edge == edge && std::abs(own.value - side) <= tolerance)
            return true;
    }
    return false;
}

void ReservedBand::observe(const QRectF& screen, const QRectF& visible, DockEdge edge)
{
    if (!tellsOfPanels(screen, visible))
        return;
    if (!isOwn(screen, visible, edge))
        m_free = Side {screen, edge, dockSide(visible, edge)};
}

QRectF ReservedBand::visibleFrame(const QRectF& screen, const QRectF& visible, DockEdge edge) const
{
    if (!tellsOfPanels(screen, visible))
        return screen;
    if (!isOwn(screen, visible, edge))
        return visible;
    if (m_free && m_free->screen == screen && m_free->edge == edge)
        return withDockSide(visible, edge, m_free->value);
    // Nothing seen before the band: the screen's own edge.
    return withDockSide(visible, edge, dockSide(screen, edge));
}

} // namespace pelvane
