#pragma once

#include "widgets/host/WidgetView.h"

namespace pelvane {

// A widget whose whole rectangle takes clicks: a left click released inside it runs its primary
// action; other buttons go on to the host (its context menu).
class TappableWidget : public WidgetView {
    Q_OBJECT
public:
    bool hasClickAction() const override { return true; }
    void runClickAction() override { click(); }

protected:
    using WidgetView::WidgetView;

    // The primary action.
    virtual void click() = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace pelvane
