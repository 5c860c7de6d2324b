#pragma once

#include "core/settings/DockEdge.h"
#include "dock/bar/DockResizeTarget.h"

#include <QPointF>
#include <QWidget>

#include <optional>

namespace pelvane {

// The invisible surface laid over a separator or the resize handle that resizes the Dock's icons:
// pressing and dragging away from the screen edge makes them bigger, towards it smaller, one
// point of icon size per point of travel, always measured from the press. It shows the resize
// cursor and reports when it should look active (hovered or dragging).
class ResizeGrip final : public QWidget {
    Q_OBJECT
public:
    explicit ResizeGrip(QWidget* parent = nullptr);

    DockEdge edge() const { return m_edge; }
    void setEdge(DockEdge edge);
    void setTarget(DockResizeTarget target);

    bool isHovered() const { return m_hovered; }
    bool isDragging() const { return m_start.has_value(); }

    // The size for a pointer at `point` after a press at `start` with `startSize`, both in global
    // Qt coordinates (y downward).
    static qreal draggedSize(DockEdge edge, QPointF start, qreal startSize, QPointF point);

signals:
    // True when the pointer enters or a drag starts, false when it is back to idle.
    void activeChanged(bool active);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Start {
        QPointF point;
        qreal size;
    };

    DockEdge m_edge = DockEdge::bottom;
    DockResizeTarget m_target;
    std::optional<Start> m_start;
    bool m_hovered = false;
};

} // namespace pelvane
