/*
 * Settles at construction whether a view's time ticks or stands still; the accessors then go by
 * whether m_timeline is null.
 */
#include "widgets/kit/WidgetTimeline.h"

#include "model/DockModel.h"
#include "platform/Clock.h"
#include "platform/LocalTimeZone.h"

namespace pelvane {

WidgetTimeline::WidgetTimeline(QWidget& view, DockModel* model, Period period, std::function<void()> onTick)
{
    // Without a model, onTick is dropped and never called.
    if (model)
        m_timeline = new VisibleTimeline(view, model->clock(), model->scheduler(), period, std::move(onTick));
    else
        m_stillDate = LocalTimeZone::toLocal(SystemClock().now());
}

// m_stillDate stays invalid here, since date() reads it only without a timeline.
WidgetTimeline::WidgetTimeline(
    QWidget& view, const Clock& clock, Scheduler& scheduler, Period period, std::function<void()> onTick)
    : m_timeline(new VisibleTimeline(view, clock, scheduler, period, std::move(onTick)))
{ }

} // namespace pelvane
