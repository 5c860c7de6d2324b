/*
 * Shows one widget item through a view made by the registry. Sizes are not stored but worked out
 * from the item's style and the model's current icon size, edge and collapsed set. After a change
 * in the model, refresh() therefore has to run: it hands the view a new context, places it and
 * announces the new size hint. The constructor and setItem() end in the same call, while a resize
 * only places the view again.
 */
#include "dock/bar/WidgetPlaceholder.h"
#include "dock/bar/MenuText.h"

#include "core/widgets/WidgetStyle.h"
#include "dock/bar/WidgetItemActions.h"
#include "dock/model/DockModel.h"
#include "widgets/host/WidgetRegistry.h"
#include "widgets/host/WidgetView.h"
#include "widgets/kit/WidgetCard.h"

#include <QContextMenuEvent>
#include <QMenu>

#include <cmath>

namespace pelvane {

WidgetPlaceholder::WidgetPlaceholder(DockItem item, DockModel& model, QWidget* parent)
    : QWidget(parent)
    , m_item(std::move(item))
    , m_model(model)
    , m_view(WidgetRegistry::view(m_item.kind.widgetKind, WidgetContext::make(m_item, model), this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    refresh();
}

void WidgetPlaceholder::setItem(DockItem item)
{
    if (item == m_item)
        return;
    m_item = std::move(item);
    refresh();
}

bool WidgetPlaceholder::isCollapsed() const
{
    return m_model.derived().collapsed.contains(m_item.id);
}

QSizeF WidgetPlaceholder::widgetSize() const
{
    const DockEdge edge = m_model.layout().settings.edge;
    QSizeF full = pelvane::size(m_model.derived().iconSize, widgetStyle(m_item), edge);
    // Only the length along the bar goes to zero; the thickness stays, so a collapsed widget still
    // has its size across.
    if (isCollapsed()) {
        if (isHorizontal(edge))
            full.setWidth(0);
        else
            full.setHeight(0);
    }
    return full;
}

qreal WidgetPlaceholder::cornerRadius() const
{
    const qreal unit = m_model.derived().iconSize;
    const DockEdge edge = m_model.layout().settings.edge;
    const qreal reference
        = isHorizontal(edge) ? pelvane::size(unit, widgetStyle(m_item), edge).height() : rowHeight(unit);
    return cornerShare * reference;
}

void WidgetPlaceholder::refresh()
{
    // A collapsed widget shows nothing and takes no clicks, no hover and no menu.
    setAttribute(Qt::WA_TransparentForMouseEvents, isCollapsed());
    ViewEnvironment::set(this, widgetCornerRadius, std::optional(cornerRadius()));
    m_view->setContext(WidgetContext::make(m_item, m_model));
    placeView();
    updateGeometry();
}

void WidgetPlaceholder::resizeEvent(QResizeEvent*)
{
    placeView();
}

void WidgetPlaceholder::placeView()
{
    const QSizeF s = widgetSize();
    // One zero side is enough for isEmpty(), so a collapsed widget's view is hidden.
    m_view->setVisible(!s.isEmpty());
    // With 100 points of width and a 64-point widget, the view starts at x = 18.
    m_view->setGeometry(QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s).toRect());
    m_view->update();
}

QSize WidgetPlaceholder::sizeHint() const
{
    const QSizeF s = widgetSize();
    // Rounded up so that a fractional size is not cut: 63.2 asks for 64.
    return QSize(static_cast<int>(std::ceil(s.width())), static_cast<int>(std::ceil(s.height())));
}

std::unique_ptr<QMenu> WidgetPlaceholder::makeMenu(QWidget* parent) const
{
    auto menu = std::make_unique<QMenu>(parent);
    WidgetItemActions {m_item, m_model}.addTo(*menu);
    return menu;
}

void WidgetPlaceholder::contextMenuEvent(QContextMenuEvent* event)
{
    if (isCollapsed()) {
        event->ignore();
        return;
    }
    popUp(makeMenu(this), event->globalPos());
    event->accept();
}

} // namespace pelvane
