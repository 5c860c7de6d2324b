#pragma once

#include "core/bar/VisibleBar.h"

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
    using BarLookup = std::function<std::optional<VisibleBar>()>;

    using QObject::QObject;

    const BarLookup& visibleBar() const { return m_visibleBar; }
    void setVisibleBar(BarLookup visibleBar) { m_visibleBar = std::move(visibleBar); }

    // Whether the popout panel is on screen (the Dock stays shown while it is).
    virtual bool isPanelVisible() const;
    // Whether the popout of this widget item is open.
    bool isShowing(const QUuid& itemID) const;
    // Closes the popout; harmless when none is open.
    virtual void close();

private:
    BarLookup m_visibleBar;
};

} // namespace pelvane
