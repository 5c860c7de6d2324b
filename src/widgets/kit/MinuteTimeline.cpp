/*
 * Ticks at each wall clock minute through a chain of waits: every tick reads the clock again and
 * arms the next one. arm computes from m_date, so the clock must be read before it.
 */
#include "widgets/kit/MinuteTimeline.h"

#include "platform/Clock.h"
#include "platform/Scheduler.h"

#include <QTime>

namespace pelvane {

MinuteTimeline::MinuteTimeline(const Clock& clock, Scheduler& scheduler, std::function<void()> onTick)
    : m_clock(clock)
    , m_scheduler(scheduler)
    , m_onTick(std::move(onTick))
{ }

void MinuteTimeline::start()
{
    read();
    arm();
}

void MinuteTimeline::read()
{
    m_date = m_clock.now().toLocalTime();
}

void MinuteTimeline::stop()
{
    m_tick.cancel();
}

void MinuteTimeline::arm()
{
    const QTime time = m_date.time();
    const qint64 intoMinute = time.second() * 1000 + time.msec();
    // At 12:34:56.500 the wait is 3,500 ms; exactly on a minute it is 60,000, never 0.
    const auto untilNext = std::chrono::milliseconds(60'000 - intoMinute);
    m_tick = m_scheduler.after(untilNext, [this] {
        m_date = m_clock.now().toLocalTime();
        // Arming before the callback lets m_onTick call stop and cancel the next tick.
        arm();
        if (m_onTick)
            m_onTick();
    });
}

} // namespace pelvane
