#pragma once

class QEvent;
class QObject;

namespace pelvane {

// An event filter on a widget and every widget below it, also those added later: the owner calls
// `filterWidgetTree` once and hands each event its `eventFilter` sees to `filterAddedChild` first.
void filterWidgetTree(QObject* object, QObject* filter);
// Filters the tree of a widget a ChildAdded event brings; false for any other event.
bool filterAddedChild(QEvent* event, QObject* filter);

} // namespace pelvane
