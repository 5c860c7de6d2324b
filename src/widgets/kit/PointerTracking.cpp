/*
 * Turns pointer events into a State and passes it to the receiver through setState(), which drops
 * repeats. Mouse tracking is on so that moves arrive with no button held too.
 */
#include "widgets/kit/PointerTracking.h"

#include <QEnterEvent>
#include <QMouseEvent>

#include <algorithm>

namespace pelvane {

PointerTracking::PointerTracking(OnChange onChange, QWidget* parent)
    : QWidget(parent)
    , m_onChange(std::move(onChange))
{
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

QPointF PointerTracking::clamped(const QPointF& point) const
{
    // In a view 200 wide, a drag at x = 230 reports 200 and one at -5 reports 0.
    return {std::clamp<qreal>(point.x(), 0, width()), std::clamp<qreal>(point.y(), 0, height())};
}

void PointerTracking::setState(State state)
{
    if (state == m_state)
        return;
    m_state = std::move(state);
    if (m_onChange)
        m_onChange(m_state);
}

void PointerTracking::enterEvent(QEnterEvent* event)
{
    // Carries the drag start over, so coming back in mid-drag does not end the drag.
    setState({clamped(event->position()), m_state.dragStart});
}

void PointerTracking::leaveEvent(QEvent*)
{
    // During a drag the pointer is still followed along the edge.
    if (!m_state.dragStart)
        setState({std::nullopt, std::nullopt});
}

void PointerTracking::mouseMoveEvent(QMouseEvent* event)
{
    setState({clamped(event->position()), m_state.dragStart});
}

void PointerTracking::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = clamped(event->position());
    setState({at, at});
    event->accept();
}

void PointerTracking::mouseReleaseEvent(QMouseEvent* event)
{
    // Tested on the raw position, since a clamped one would count as inside even after a release
    // far out.
    const bool inside = QRectF(rect()).contains(event->position());
    setState({inside ? std::optional(clamped(event->position())) : std::nullopt, std::nullopt});
    event->accept();
}

} // namespace pelvane
