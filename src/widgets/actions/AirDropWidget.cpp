/*
 * Offers what is dropped on a tile to the AirDrop service and opens the service's window on a
 * click. A drag comes in through dropEntered and dropMoved, which ask accepts() and light the tile
 * to match; dropLeft and dropped both put the light out again. The service's availability decides
 * the click, the tooltip and whether a drop is taken.
 */
#include "widgets/actions/AirDropWidget.h"

#include "core/LinuxTexts.h"
#include "core/Texts.h"
#include "model/DockModel.h"
#include "platform/AirDropService.h"
#include "platform/Foreground.h"
#include "widgets/actions/ActionLabel.h"
#include "widgets/kit/SystemColors.h"

#include <QDropEvent>
#include <QMimeData>
#include <QToolTip>

namespace pelvane {

AirDropWidget::AirDropWidget(WidgetContext context, QWidget* parent)
    : AirDropWidget(std::move(context), AirDropService::shared(), parent)
{ }

AirDropWidget::AirDropWidget(WidgetContext context, AirDropService& service, QWidget* parent)
    : TappableWidget(std::move(context), parent)
    , m_service(service)
    , m_label(new ActionLabel(
          this->context(), QStringLiteral("dot.radiowaves.up.forward"), SystemColors::meterBlue(), this))
    , m_highlight(new DropHighlight(this->context(), this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The service's name, never translated.
    m_label->setTitle(QStringLiteral("AirDrop"));
    // Both children must exist by now: this hands them the context, sets the tooltip and lays them
    // out.
    contextChanged();
}

void AirDropWidget::openAirDropWindow(AirDropService& service)
{
    service.openWindow();
}

void AirDropWidget::click()
{
    if (m_service.isAvailable()) {
        openAirDropWindow(m_service);
        return;
    }
    // Nothing to open: the tile says why, where it was clicked.
    QToolTip::showText(mapToGlobal(rect().center()), toolTip(), this);
}

void AirDropWidget::contextChanged()
{
    m_label->setContext(context());
    m_highlight->setContext(context());
    setToolTip(m_service.isAvailable() ? Text::localized("Drop files here to send them with AirDrop")
                                       : Text::localized(linuxTexts::airDropUnavailable));
    // The size is unchanged, but the same code lays out the children; it ignores the event, so
    // null will do.
    resizeEvent(nullptr);
}

void AirDropWidget::resizeEvent(QResizeEvent*)
{
    m_label->setGeometry(rect());
    m_highlight->setGeometry(rect());
    // Label and highlight fill the same rectangle, so the highlight has to be on top.
    m_highlight->raise();
}

// Judges the data alone; accepts() adds the service's availability and the offered actions.
bool AirDropWidget::takesDrop(const QMimeData& data) const
{
    return data.hasUrls() && !data.urls().isEmpty();
}

bool AirDropWidget::accepts(const QDropEvent& event) const
{
    return m_service.isAvailable() && event.mimeData() && takesDrop(*event.mimeData())
        && (event.possibleActions() & Qt::CopyAction);
}

void AirDropWidget::targeted(bool on)
{
    m_highlight->setTargeted(on);
    m_label->setPulsing(on);
}

void AirDropWidget::dropEntered(QDragEnterEvent* event)
{
    dropMoved(event);
}

// Light and answer come from one verdict, so the tile is never lit for a drop it refuses.
void AirDropWidget::dropMoved(QDragMoveEvent* event)
{
    const bool taken = accepts(*event);
    targeted(taken);
    answerAsCopy(*event, taken);
}

void AirDropWidget::dropLeft()
{
    targeted(false);
}

void AirDropWidget::dropped(QDropEvent* event)
{
    targeted(false);
    // Judged afresh at the drop, not remembered from the last move.
    if (!answerAsCopy(*event, accepts(*event)))
        return;
    Foreground* foreground = context().model ? &context().model->foreground() : nullptr;
    for (const QUrl& url : event->mimeData()->urls()) {
        // Each URL has its own enter and leave around its send; without a model it is sent all the
        // same.
        if (foreground)
            foreground->enter();
        m_service.send(url);
        if (foreground)
            foreground->leave();
    }
}

} // namespace pelvane
