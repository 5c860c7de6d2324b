/*
 * Drag events are ignored by default, so a view accepts drops only by overriding these methods.
 */
#include "widgets/host/WidgetView.h"

#include <QDropEvent>

namespace pelvane {

void WidgetView::dropEntered(QDragEnterEvent* event)
{
    event->ignore();
}

void WidgetView::dropMoved(QDragMoveEvent* event)
{
    event->ignore();
}

void WidgetView::dropped(QDropEvent* event)
{
    event->ignore();
}

} // namespace pelvane
