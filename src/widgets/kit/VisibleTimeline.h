#pragma once

#include "widgets/kit/PeriodicTimeline.h"
#include "widgets/kit/VisibilityWatch.h"

#include <QObject>

class QWidget;

namespace pelvane {

// The clock of a time widget's view: a periodic timeline that runs only while the view is shown,
// its window is not concealed and the view has not made it inactive. Whenever it starts (the view
// is shown, or its window comes back into sight) it reads the clock and ticks at once, so the view
// never shows a stale time; while it stands still nothing wakes the program. A tick only hands the
// view its new date: what it redraws is the view's own business, and should be its own tile.
class VisibleTimeline final : public QObject {
    Q_OBJECT
public:
    using Period = PeriodicTimeline::Period;

    // Watches `view`, which must outlive it (a member of the view does). The date is read at once,
    // so the view can draw before it is first shown.
    VisibleTimeline(
        QWidget& view, const Clock& clock, Scheduler& scheduler, Period period, std::function<void()> onTick);

    // The local time of the last tick.
    const QDateTime& date() const { return m_timeline.date(); }
    bool isRunning() const { return m_timeline.isRunning(); }

    Period period() const { return m_timeline.period(); }
    // A running timeline ticks at once and then on the new period's boundaries.
    void setPeriod(Period period);
    // Boundaries counted from this instant instead of the local minute (see PeriodicTimeline).
    void setAnchor(std::optional<QDateTime> anchor) { m_timeline.setAnchor(std::move(anchor)); }

    // An inactive timeline stands still even while its view is shown, for a view whose picture
    // cannot change (a stopped countdown). Becoming active while shown ticks at once.
    bool isActive() const { return m_active; }
    void setActive(bool active);

private:
    // Starts (with a tick) or stops as the view's visibility and its window's concealment say.
    void follow();
    void tick();

    PeriodicTimeline m_timeline;
    std::function<void()> m_onTick;
    bool m_active = true;
    VisibilityWatch m_sight;
};

} // namespace pelvane
