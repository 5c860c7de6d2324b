/*
 * Runs a periodic timeline only while its view is active and in sight. Both conditions meet in
 * follow(), which acts only when the wanted state differs from the running one.
 */
#include "widgets/kit/VisibleTimeline.h"

#include <QWidget>

namespace pelvane {

VisibleTimeline::VisibleTimeline(
    QWidget& view, const Clock& clock, Scheduler& scheduler, Period period, std::function<void()> onTick)
    : QObject(&view)
    , m_timeline(clock, scheduler, period, [this] { tick(); })
    , m_onTick(std::move(onTick))
    , m_sight(view, [this] { follow(); })
{
    m_timeline.read();
    // The watch reports only later changes, so a view already in sight is started here, and onTick
    // may run before the constructor returns.
    follow();
}

void VisibleTimeline::setPeriod(Period period)
{
    if (period == m_timeline.period())
        return;
    const bool running = m_timeline.isRunning();
    m_timeline.setPeriod(period);
    if (running)
        tick();
}

void VisibleTimeline::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    follow();
}

void VisibleTimeline::follow()
{
    const bool wanted = m_active && m_sight.isInSight();
    if (wanted == m_timeline.isRunning())
        return;
    if (!wanted) {
        m_timeline.stop();
        return;
    }
    m_timeline.start();
    tick();
}

void VisibleTimeline::tick()
{
    if (m_onTick)
        m_onTick();
}

} // namespace pelvane
