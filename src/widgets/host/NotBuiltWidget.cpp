/*
 * Shows the kind's title centred on a card and turns a left click into a popout toggle.
 * contextChanged() refreshes the title's text, font and colour and then repeats the layout, while
 * a resize needs the layout alone.
 */
#include "widgets/host/NotBuiltWidget.h"

#include "core/widgets/WidgetKindSets.h"
#include "widgets/popout/WidgetPopoutController.h"

#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/WidgetCard.h"

#include <QMouseEvent>

namespace pelvane {

NotBuiltWidget::NotBuiltWidget(WidgetContext context, QWidget* parent)
    : WidgetView(std::move(context), parent)
    , m_card(new WidgetCard(this))
    , m_title(new ElidedLabel({}, m_card))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_title->setAlignment(Qt::AlignCenter);
    contextChanged();
}

void NotBuiltWidget::contextChanged()
{
    const WidgetContext& c = context();
    m_title->setText(title(c.item.kind.widgetKind));
    m_title->setFont(c.captionFont());
    m_title->setColor(SystemColors::secondaryLabel());
    // The padding comes from the context, so a new one can move the title without any change of
    // size. The handler does not use its event, so null will do.
    resizeEvent(nullptr);
}

void NotBuiltWidget::resizeEvent(QResizeEvent*)
{
    m_card->setGeometry(rect());
    const QMarginsF padding = context().padding();
    // The title is a child of the card, so its place is worked out in the card's coordinates.
    m_title->setGeometry(QRectF(m_card->rect()).marginsRemoved(padding).toRect());
}

void NotBuiltWidget::mousePressEvent(QMouseEvent* event)
{
    // Presses the view does not take go on to the entry, which drags it.
    if (event->button() == Qt::LeftButton && WidgetKindSets::hasPopout(context().item.kind.widgetKind))
        event->accept();
    else
        event->ignore();
}

void NotBuiltWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the view toggles nothing, so a press can be called off by sliding away.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (WidgetPopoutController* controller = WidgetPopoutController::shared())
        controller->toggle(context());
}

} // namespace pelvane
