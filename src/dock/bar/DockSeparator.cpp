/*
 * Draws the line between groups of entries and, when given a resize target, brightens it while its
 * grip is active. Without a target there is no grip, so the line stays at its idle opacity. The
 * unit sets the line's length, and both the size hint and the painted line are derived from it.
 */
#include "dock/bar/DockSeparator.h"

#include "dock/bar/DockResizing.h"
#include "dock/bar/ResizeGrip.h"
#include "widgets/kit/SystemColors.h"

#include <QPainter>

#include <cmath>

namespace pelvane {

DockSeparator::DockSeparator(
    DockEdge edge, qreal unit, std::optional<DockResizeTarget> model, QWidget* parent)
    : QWidget(parent)
    , m_edge(edge)
    , m_unit(unit)
{
    setAttribute(Qt::WA_TranslucentBackground);
    resize(sizeHint());
    m_grip = DockResizing::apply(this, edge, std::move(model), [this](bool active) { setActive(active); });
}

void DockSeparator::setUnit(qreal unit)
{
    if (unit == m_unit)
        return;
    m_unit = unit;
    updateGeometry();
    update();
}

QSize DockSeparator::sizeHint() const
{
    // The line and its padding take 1 + 2 * 4 = 9 points along the bar; across it, a unit of 48
    // gives 33.6, rounded up to 34.
    const int along = static_cast<int>(std::ceil(thickness + 2 * padding));
    const int across = static_cast<int>(std::ceil(m_unit * lengthShare));
    return isHorizontal(m_edge) ? QSize(along, across) : QSize(across, along);
}

QRectF DockSeparator::lineRect() const
{
    // Keeps the fractional length, 33.6 for a unit of 48, and centres it in the whole-pixel
    // widget.
    const qreal length = m_unit * lengthShare;
    const QPointF c = QRectF(rect()).center();
    return isHorizontal(m_edge) ? QRectF(c.x() - thickness / 2, c.y() - length / 2, thickness, length)
                                : QRectF(c.x() - length / 2, c.y() - thickness / 2, length, thickness);
}

void DockSeparator::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    update();
}

void DockSeparator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(lineRect(),
        SystemColors::withOpacity(SystemColors::primary(), m_active ? activeOpacity : idleOpacity));
}

} // namespace pelvane
