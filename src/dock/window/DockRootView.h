#pragma once

#include "core/settings/DockEdge.h"

#include <QRectF>
#include <QWidget>

namespace pelvane {

// Places the bar inside the Dock panel and reports where it is. The bar keeps the size it asks for
// (its size hint), hangs centred along the edge `gap` points away from it, and the panel's extra
// thickness lies on the side away from the edge, where magnified icons grow.
//
// The bar frame is in this view's coordinates, which are the panel content's: origin at the top-left,
// y downward.
class DockRootView final : public QWidget {
    Q_OBJECT
public:
    // The distance between the bar and the screen edge that the Dock window uses.
    static constexpr int dockGap = 4;

    explicit DockRootView(int gap = dockGap, QWidget* parent = nullptr);

    int gap() const { return m_gap; }
    DockEdge edge() const { return m_edge; }
    void setEdge(DockEdge edge);

    // The bar view; the root view takes it over.
    QWidget* bar() const { return m_bar; }
    void setBar(QWidget* bar);

    // The bar's frame as last reported; empty before the first layout.
    QRectF barFrame() const { return m_barFrame; }

signals:
    // The bar's frame changed, the first layout included.
    void barFrameChanged(const QRectF& frame);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeBar();

    int m_gap;
    DockEdge m_edge = DockEdge::bottom;
    QWidget* m_bar = nullptr;
    QRectF m_barFrame;
};

} // namespace pelvane
