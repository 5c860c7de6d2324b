#include "dock/bar/ResizeGrip.h"

#include <QEnterEvent>
#include <QMouseEvent>

namespace pelvane {

ResizeGrip::ResizeGrip(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setEdge(DockEdge::bottom);
    if (parent) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
}

void ResizeGrip::setEdge(DockEdge edge)
{
    m_edge = edge;
    // Qt keeps a widget's cursor while it holds the pointer during a drag, and shows the cursor of
    // whatever lies beneath after a release outside: exactly the resize cursor's rules.
    setCursor(isHorizontal(edge) ? Qt::SizeVerCursor : Qt::SizeHorCursor);
}

void ResizeGrip::setTarget(DockResizeTarget target)
{
    m_target = std::move(target);
}

qreal ResizeGrip::draggedSize(DockEdge edge, QPointF start, qreal startSize, QPointF point)
{
    switch (edge) {
    case DockEdge::left:
        return startSize + (point.x() - start.x());
    case DockEdge::bottom:
        return startSize + (start.y() - point.y());
    case DockEdge::right:
        return startSize + (start.x() - point.x());
    }
    return startSize;
}

void ResizeGrip::enterEvent(QEnterEvent*)
{
    m_hovered = true;
    emit activeChanged(true);
}

void ResizeGrip::leaveEvent(QEvent*)
{
    m_hovered = false;
    if (m_start)
        return;
    emit activeChanged(false);
}

void ResizeGrip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        // Secondary clicks go on to the bar (its menu).
        event->ignore();
        return;
    }
    if (!m_target.isAvailable())
        return;
    m_start = Start {event->globalPosition(), m_target.visibleIconSize()};
    emit activeChanged(true);
}

void ResizeGrip::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_start || !m_target.isAvailable())
        return;
    m_target.setVisibleIconSize(draggedSize(m_edge, m_start->point, m_start->size, event->globalPosition()));
}

void ResizeGrip::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_start.reset();
    // Leaving during the drag reported nothing; where the pointer is now decides.
    m_hovered = rect().contains(event->position().toPoint());
    emit activeChanged(m_hovered);
}

bool ResizeGrip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

} // namespace pelvane
