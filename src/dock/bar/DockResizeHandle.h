#pragma once

#include "core/layout/ProfileColor.h"
#include "core/settings/DockEdge.h"
#include "dock/bar/DockResizeTarget.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace pelvane {

class ResizeGrip;

// The grip at the end of the bar: a short capsule, tinted with the active profile's colour, that
// resizes the icons when dragged. It takes 18 points along the bar and the bar's whole thickness.
class DockResizeHandle final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal length = 18; // along the bar
    static constexpr qreal thickness = 3; // of the capsule, along the bar
    static constexpr qreal lengthShare = 0.55; // of the capsule, across the bar, of the unit
    static constexpr qreal colorActiveOpacity = 1.0;
    static constexpr qreal colorIdleOpacity = 0.7;
    static constexpr qreal plainActiveOpacity = 0.65;
    static constexpr qreal plainIdleOpacity = 0.35;

    DockResizeHandle(DockEdge edge, qreal unit, DockResizeTarget model, QWidget* parent = nullptr);

    DockEdge edge() const { return m_edge; }
    qreal unit() const { return m_unit; }
    void setUnit(qreal unit);
    // The active profile's colour, none for a profile without one.
    void setProfileColor(std::optional<ProfileColor> color);
    bool isActive() const { return m_active; }
    ResizeGrip* grip() const { return m_grip; }

    // The capsule's fill of the moment, and its rectangle in the handle's coordinates.
    QColor fill() const;
    QRectF capsuleRect() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setActive(bool active);

    DockEdge m_edge;
    qreal m_unit;
    std::optional<ProfileColor> m_color;
    bool m_active = false;
    ResizeGrip* m_grip = nullptr;
};

} // namespace pelvane
