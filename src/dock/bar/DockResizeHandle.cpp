/*
 * Draws the capsule at the bar's end and lights it up while the grip laid over it is active. The
 * grip handles the dragging and reports back through a callback; this widget keeps the edge, unit,
 * colour and active state, from which its size and painting are worked out. A setter given the
 * value already held does nothing.
 */
#include "dock/bar/DockResizeHandle.h"

#include "dock/bar/DockResizing.h"
#include "dock/bar/ResizeGrip.h"
#include "dock/profiles/ProfileColorLook.h"
#include "widgets/kit/SystemColors.h"

#include <QPainter>

#include <cmath>

namespace pelvane {

DockResizeHandle::DockResizeHandle(DockEdge edge, qreal unit, DockResizeTarget model, QWidget* parent)
    : QWidget(parent)
    , m_edge(edge)
    , m_unit(unit)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Fixed along the bar, stretched across it.
    setSizePolicy(isHorizontal(edge) ? QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding)
                                     : QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed));
    // The size hint reads the edge and the unit, so both are set in the initializer list.
    resize(sizeHint());
    m_grip = DockResizing::apply(this, edge, std::move(model), [this](bool active) { setActive(active); });
}

void DockResizeHandle::setUnit(qreal unit)
{
    if (unit == m_unit)
        return;
    m_unit = unit;
    // The size hint follows the unit, so the layout has to ask again; the repaint is needed as
    // well, since the capsule scales with it.
    updateGeometry();
    update();
}

void DockResizeHandle::setProfileColor(std::optional<ProfileColor> color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

QSize DockResizeHandle::sizeHint() const
{
    // Rounded up so that a fractional unit still fits: 48.4 takes 49 pixels.
    const int across = static_cast<int>(std::ceil(m_unit));
    return isHorizontal(m_edge) ? QSize(static_cast<int>(length), across)
                                : QSize(across, static_cast<int>(length));
}

QColor DockResizeHandle::fill() const
{
    if (m_color)
        return SystemColors::withOpacity(nsColor(*m_color), m_active ? colorActiveOpacity : colorIdleOpacity);
    return SystemColors::withOpacity(
        SystemColors::primary(), m_active ? plainActiveOpacity : plainIdleOpacity);
}

QRectF DockResizeHandle::capsuleRect() const
{
    const qreal across = m_unit * lengthShare;
    // Converted to QRectF first, because QRect rounds its centre to whole pixels: for a width of
    // 18 it gives 8 instead of 9. With a unit of 48 the capsule is 3 by 26.4, whatever the
    // widget's own thickness.
    const QPointF c = QRectF(rect()).center();
    return isHorizontal(m_edge) ? QRectF(c.x() - thickness / 2, c.y() - across / 2, thickness, across)
                                : QRectF(c.x() - across / 2, c.y() - thickness / 2, across, thickness);
}

void DockResizeHandle::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    update();
}

void DockResizeHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill());
    const QRectF capsule = capsuleRect();
    // Half the shorter side gives fully round ends in both orientations.
    const qreal radius = std::min(capsule.width(), capsule.height()) / 2;
    painter.drawRoundedRect(capsule, radius, radius);
}

} // namespace pelvane
