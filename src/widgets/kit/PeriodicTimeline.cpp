/*
 * Keeps a local time and one pending tick. start() reads the clock and arms; each tick reads
 * again, arms the next and then calls the receiver. A changed period or anchor restarts a running
 * timeline and is merely stored in a stopped one.
 */
#include "widgets/kit/PeriodicTimeline.h"

#include "platform/Clock.h"
#include "platform/LocalTimeZone.h"
#include "platform/Scheduler.h"

#include <QTime>

namespace pelvane {

PeriodicTimeline::PeriodicTimeline(
    const Clock& clock, Scheduler& scheduler, Period period, std::function<void()> onTick)
    : m_clock(clock)
    , m_scheduler(scheduler)
    , m_period(period)
    , m_onTick(std::move(onTick))
{
    Q_ASSERT(m_period.count() > 0 && 60'000 % m_period.count() == 0);
}

void PeriodicTimeline::start()
{
    read();
    arm();
}

void PeriodicTimeline::read()
{
    m_date = LocalTimeZone::toLocal(m_clock.now());
}

void PeriodicTimeline::stop()
{
    m_tick.cancel();
}

void PeriodicTimeline::setPeriod(Period period)
{
    Q_ASSERT(period.count() > 0 && 60'000 % period.count() == 0);
    if (period == m_period)
        return;
    m_period = period;
    if (isRunning())
        start();
}

void PeriodicTimeline::setAnchor(std::optional<QDateTime> anchor)
{
    if (anchor == m_anchor)
        return;
    m_anchor = std::move(anchor);
    if (isRunning())
        start();
}

void PeriodicTimeline::arm()
{
    // Boundaries are counted within the local minute, which a period dividing a minute splits evenly,
    // or from the anchor, before or after it.
    const QTime time = m_date.time();
    const qint64 sinceStart = m_anchor ? m_anchor->msecsTo(m_date) : time.second() * 1000 + time.msec();
    // The second modulo step keeps the result from 0 up when the anchor lies ahead: 2500 ms before
    // it with a period of 1000 gives -500, then 500.
    const qint64 intoPeriod = (sinceStart % m_period.count() + m_period.count()) % m_period.count();
    // At 7.3 s into the minute a 10 s period waits 2.7 s; exactly on a boundary it waits a full
    // period.
    m_tick = m_scheduler.after(m_period - Period(intoPeriod), [this] {
        m_date = LocalTimeZone::toLocal(m_clock.now());
        // Armed before the callback, so a stop() made there holds.
        arm();
        if (m_onTick)
            m_onTick();
    });
}

} // namespace pelvane
