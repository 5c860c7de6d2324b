#pragma once

#include "core/settings/DockEdge.h"
#include "dock/bar/DockResizeTarget.h"

#include <QWidget>

#include <optional>

namespace pelvane {

class ResizeGrip;

// The thin line between groups of the bar's entries. With a model it is also a resize grip: it
// brightens while the pointer rests on it or drags it.
class DockSeparator final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal thickness = 1; // along the bar
    static constexpr qreal lengthShare = 0.7; // across the bar, of the unit
    static constexpr qreal padding = 4; // along the bar, on both sides
    static constexpr qreal activeOpacity = 0.6;
    static constexpr qreal idleOpacity = 0.38;

    DockSeparator(DockEdge edge, qreal unit, std::optional<DockResizeTarget> model = std::nullopt,
        QWidget* parent = nullptr);

    DockEdge edge() const { return m_edge; }
    qreal unit() const { return m_unit; }
    void setUnit(qreal unit);
    bool isActive() const { return m_active; }
    // The grip, when made with a model.
    ResizeGrip* grip() const { return m_grip; }

    // The line's rectangle in the separator's coordinates.
    QRectF lineRect() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setActive(bool active);

    DockEdge m_edge;
    qreal m_unit;
    bool m_active = false;
    ResizeGrip* m_grip = nullptr;
};

} // namespace pelvane
