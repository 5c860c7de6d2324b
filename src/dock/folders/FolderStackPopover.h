#pragma once

#include "core/settings/DockEdge.h"
#include "dock/folders/StackPlacement.h"

#include <QPainterPath>
#include <QPointer>
#include <QWidget>

namespace pelvane {

class FolderStackView;
class PanelWindowSystem;

// The window a folder's stack shows in: borderless, a rounded body with an arrow pointing at the
// folder's tile, stacked over the Dock window on every workspace. It never takes the keyboard or the
// pointer: the application in front stays in front. Without a compositing manager only the body and
// the arrow are drawn.
class FolderStackPopover final : public QWidget {
    Q_OBJECT
public:
    // The window system is kept by reference and must outlive the popover; the popover takes over
    // the page.
    FolderStackPopover(PanelWindowSystem& windowSystem, QWidget* owner, FolderStackView* page);

    FolderStackView* page() const { return m_page; }
    const StackPlacement& placement() const { return m_placement; }

    // Places the window beside the tile (global coordinates) inside the available area.
    void place(const QRectF& tile, DockEdge edge, const QRectF& available);
    // Shows it over the owner without activating it.
    void orderFront();

    // The body and the arrow, in window coordinates.
    QPainterPath outline() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void updateDrawnRegion();

    PanelWindowSystem& m_windowSystem;
    QPointer<QWidget> m_owner;
    FolderStackView* m_page;
    StackPlacement m_placement;
    DockEdge m_edge = DockEdge::bottom;
};

} // namespace pelvane
