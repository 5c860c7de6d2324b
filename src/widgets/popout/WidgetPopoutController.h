#pragma once

#include "dock/window/DockWindowController.h"

#include <QObject>
#include <QUuid>

#include <functional>
#include <optional>

namespace pelvane {

// The one popout panel above the Dock, in which a widget shows its details. Not built yet: it knows
// where the bar is and never opens a popout so far.
class WidgetPopoutController : public QObject {
    Q_OBJECT
public:
    // Where the bar is drawn now; none while it is hidden.
    using VisibleBar = std::function<std::optional<DockWindowController::VisibleBar>()>;

    using QObject::QObject;

    const VisibleBar& visibleBar() const { return m_visibleBar; }
    void setVisibleBar(VisibleBar visibleBar) { m_visibleBar = std::move(visibleBar); }

    // Whether the popout panel is on screen (the Dock stays shown while it is).
    virtual bool isPanelVisible() const;
    // Whether the popout of this widget item is open.
    bool isShowing(const QUuid& itemID) const;
    // Closes the popout; harmless when none is open.
    virtual void close();

private:
    VisibleBar m_visibleBar;
};

} // namespace pelvane
