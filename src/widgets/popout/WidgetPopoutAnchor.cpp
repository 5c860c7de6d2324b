/*
 * Files this view under its item's id with the shared controller, from both setID and showEvent,
 * so the two may come in either order.
 */
#include "widgets/popout/WidgetPopoutAnchor.h"

#include "widgets/popout/WidgetPopoutController.h"

namespace pelvane {

WidgetPopoutAnchor::WidgetPopoutAnchor(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WidgetPopoutAnchor::setID(const QUuid& id)
{
    m_id = id;
    registerSelf();
}

void WidgetPopoutAnchor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    registerSelf();
}

void WidgetPopoutAnchor::registerSelf()
{
    if (m_id.isNull())
        return;
    // Without a shared controller nothing is remembered; a later show or setID registers instead.
    if (WidgetPopoutController* controller = WidgetPopoutController::shared())
        controller->registerAnchor(this, m_id);
}

} // namespace pelvane
