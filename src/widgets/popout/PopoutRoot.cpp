#include "widgets/popout/PopoutRoot.h"

#include "model/DockModel.h"
#include "widgets/host/PopoutView.h"
#include "widgets/host/WidgetRegistry.h"
#include "widgets/kit/PopoutDismiss.h"
#include "widgets/popout/PopoutContainer.h"
#include "widgets/popout/PopoutNavigation.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace pelvane {

PopoutRoot::PopoutRoot(QUuid itemID, DockModel& model, PopoutNavigation& navigation,
    std::function<void()> close, QWidget* parent)
    : QWidget(parent)
    , m_itemID(itemID)
    , m_model(model)
    , m_navigation(&navigation)
    , m_close(std::move(close))
    , m_layout(new QVBoxLayout(this))
    , m_closeSoon([this] {
        if (m_close)
            m_close();
    })
    , m_sizeChanged([this] {
        if (m_onSizeChange)
            m_onSizeChange();
    })
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    ViewEnvironment::set(this, popoutNavigation, QPointer<PopoutNavigation>(&navigation));
    ViewEnvironment::set(this, dismissPopout, PopoutDismiss {[this] {
        if (m_close)
            m_close();
    }});
    connect(&model, &DockModel::layoutChanged, this, &PopoutRoot::refresh);
    connect(&model, &DockModel::derivedChanged, this, &PopoutRoot::refresh);
    connect(&navigation, &PopoutNavigation::pagesChanged, this, &PopoutRoot::refresh);
    refresh();
}

bool PopoutRoot::event(QEvent* event)
{
    // Never placed inside the layout pass that announced the change.
    if (event->type() == QEvent::LayoutRequest)
        m_sizeChanged.request();
    return QWidget::event(event);
}

void PopoutRoot::refresh()
{
    const QList<DockItem>& items = m_model.layout().items();
    const auto found = std::find_if(
        items.begin(), items.end(), [this](const DockItem& item) { return item.id == m_itemID; });
    if (found == items.end() || !found->kind.is(DockItem::Kind::Case::widget) || !m_navigation) {
        replace(nullptr, nullptr);
        m_closeSoon.request();
        return;
    }
    const WidgetContext context = WidgetContext::make(*found, m_model);
    const QList<PopoutNavigation::Page>& pages = m_navigation->pages();
    if (!pages.isEmpty()) {
        const PopoutNavigation::Page& top = pages.last();
        if (m_pageID != top.id || !m_view) {
            PopoutView* view = top.content(context, nullptr);
            m_pageID = top.id;
            replace(new PopoutContainer(PopoutContainer::standardWidth, view), view);
        } else {
            m_view->setContext(context);
        }
        return;
    }
    if (m_pageID || !m_view) {
        m_pageID.reset();
        PopoutView* view = WidgetRegistry::popout(found->kind.widgetKind, context);
        if (!view) {
            replace(nullptr, nullptr);
            m_closeSoon.request();
            return;
        }
        replace(view, view);
    } else {
        m_view->setContext(context);
    }
}

void PopoutRoot::replace(QWidget* shown, PopoutView* view)
{
    if (m_shown) {
        // The old page may be the one whose button asked for the new one.
        m_layout->removeWidget(m_shown);
        m_shown->hide();
        m_shown->deleteLater();
    }
    m_shown = shown;
    m_view = view;
    if (m_shown) {
        m_layout->addWidget(m_shown);
        m_shown->show();
    }
}

} // namespace pelvane
