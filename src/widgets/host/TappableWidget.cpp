/*
 * Accepts a left press so that Qt sends the matching release here, where click() runs only if the
 * pointer is still inside; other buttons are ignored.
 */
#include "widgets/host/TappableWidget.h"

#include <QMouseEvent>

namespace pelvane {

void TappableWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
}

void TappableWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
        event->ignore();
        return;
    }
    event->accept();
    click();
}

} // namespace pelvane
