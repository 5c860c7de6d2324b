#pragma once

#include "widgets/host/ContextView.h"

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;

namespace pelvane {

// A widget as the bar shows it.
class WidgetView : public ContextView {
    Q_OBJECT
public:
    // Whether the widget takes a drag of `data` itself. The bar then hands it the drag's events
    // below instead of adding what is dropped as items, and a drag the widget does not accept is
    // refused. None by default: drops on a widget go to the bar.
    virtual bool takesDrop(const QMimeData& data) const
    {
        Q_UNUSED(data);
        return false;
    }
    virtual void dropEntered(QDragEnterEvent* event);
    virtual void dropMoved(QDragMoveEvent* event);
    virtual void dropLeft() { }
    virtual void dropped(QDropEvent* event);

    // What a click on the widget does, for a screen reader's "Press": whether a click does
    // something now, and doing it, by the code the click runs. None by default.
    virtual bool hasClickAction() const { return false; }
    virtual void runClickAction() { }

protected:
    using ContextView::ContextView;
};

} // namespace pelvane
