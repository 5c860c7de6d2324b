/*
 * Installs one event filter on a widget and its widget descendants, and does the same for a
 * subtree that a ChildAdded event brings in.
 */
#include "widgets/kit/WidgetTreeFilter.h"

#include <QChildEvent>
#include <QObject>

namespace pelvane {

void filterWidgetTree(QObject* object, QObject* filter)
{
    object->installEventFilter(filter);
    for (QObject* child : object->children()) {
        if (child->isWidgetType())
            filterWidgetTree(child, filter);
    }
}

bool filterAddedChild(QEvent* event, QObject* filter)
{
    if (event->type() != QEvent::ChildAdded)
        return false;
    if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
        filterWidgetTree(child, filter);
    // True even when the added child is no widget and nothing was installed.
    return true;
}

} // namespace pelvane
