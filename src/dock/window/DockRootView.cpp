/*
 * Keeps the bar a fixed gap from the chosen edge and centred along it. A changed edge, a new bar,
 * a resize and a layout request all lead to placeBar(), which reports the bar's frame when it
 * changes.
 */
#include "dock/window/DockRootView.h"

#include <QEvent>

namespace pelvane {

DockRootView::DockRootView(int gap, QWidget* parent)
    : QWidget(parent)
    , m_gap(gap)
{ }

void DockRootView::setEdge(DockEdge edge)
{
    if (m_edge == edge)
        return;
    m_edge = edge;
    placeBar();
}

void DockRootView::setBar(QWidget* bar)
{
    if (m_bar == bar)
        return;
    delete m_bar;
    m_bar = bar;
    if (m_bar) {
        m_bar->setParent(this);
        m_bar->show();
    }
    placeBar();
}

bool DockRootView::event(QEvent* event)
{
    // The bar asked for another size (an item came or went, the icons were resized).
    if (event->type() == QEvent::LayoutRequest)
        placeBar();
    return QWidget::event(event);
}

void DockRootView::resizeEvent(QResizeEvent* event)
{
    placeBar();
    QWidget::resizeEvent(event);
}

void DockRootView::placeBar()
{
    if (!m_bar)
        return;
    // An invalid size hint of -1 by -1 becomes 0 by 0 here.
    const QSize size = m_bar->sizeHint().expandedTo(QSize(0, 0));
    QPoint origin;
    switch (m_edge) {
    case DockEdge::left:
        origin = {m_gap, (height() - size.height()) / 2};
        break;
    case DockEdge::bottom:
        // In an 800 by 100 view with a gap of 8, a 300 by 64 bar lands at (250, 28).
        origin = {(width() - size.width()) / 2, height() - m_gap - size.height()};
        break;
    case DockEdge::right:
        origin = {width() - m_gap - size.width(), (height() - size.height()) / 2};
        break;
    }
    const QRect frame(origin, size);
    m_bar->setGeometry(frame);
    if (QRectF(frame) == m_barFrame)
        return;
    m_barFrame = frame;
    emit barFrameChanged(m_barFrame);
}

} // namespace pelvane
