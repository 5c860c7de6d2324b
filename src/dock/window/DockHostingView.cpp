/*
 * Stretches the root view over the whole widget, once at construction and again on each resize, so
 * the two always share one size.
 */
#include "dock/window/DockHostingView.h"

#include "dock/window/DockRootView.h"

namespace pelvane {

DockHostingView::DockHostingView(DockRootView* rootView, QWidget* parent)
    : QWidget(parent)
    , m_rootView(rootView)
{
    setFocusPolicy(Qt::NoFocus);
    m_rootView->setParent(this);
    m_rootView->setGeometry(rect());
}

void DockHostingView::resizeEvent(QResizeEvent* event)
{
    m_rootView->setGeometry(rect());
    QWidget::resizeEvent(event);
}

} // namespace pelvane
