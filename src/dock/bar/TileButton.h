#pragma once

#include "dock/bar/IconTile.h"

#include <QAbstractButton>
#include <QMarginsF>

#include <functional>
#include <optional>

namespace pelvane {

class Clock;
class DockPressStyle;
class Scheduler;

// A push button of the bar whose face is an IconTile, darkened while it is held down. Only the
// icon counts as the button (the tile's hit rectangle); presses beside it go on to the views
// below. A press that moves farther than the drag distance ends without a click and, when a drag
// handler is set, starts a drag instead.
class TileButton final : public QAbstractButton {
    Q_OBJECT
public:
    TileButton(const Clock& clock, Scheduler& scheduler, QWidget* parent = nullptr);

    IconTile* tile() const { return m_tile; }
    DockPressStyle* pressStyle() const { return m_pressStyle; }

    const IconTile::Fields& fields() const { return m_tile->fields(); }
    void setFields(IconTile::Fields fields);

    // How far the tile's drawing reaches beyond its slot.
    QMarginsF overflow() const { return IconTile::overflow(fields()); }
    // Places the button so that the tile's slot covers `slot`, given in the parent's coordinates.
    void setSlot(const QRectF& slot);
    // The tile's slot and its hit rectangle, in the button's coordinates.
    QRectF slotRect() const;
    QRectF hitRect() const;

    void setOnDragStart(std::function<void()> onDragStart) { m_onDragStart = std::move(onDragStart); }

protected:
    bool hitButton(const QPoint& position) const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void place();

    IconTile* m_tile;
    DockPressStyle* m_pressStyle;
    std::optional<QRectF> m_slot; // in the parent's coordinates
    std::optional<QPoint> m_pressPosition;
    std::function<void()> m_onDragStart;
};

} // namespace pelvane
