#pragma once

#include "platform/ScheduledTask.h"

#include <QDateTime>

#include <chrono>
#include <functional>
#include <optional>

namespace pelvane {

class Clock;
class Scheduler;

// Ticks on the wall clock's boundaries of a period (each second, each ten seconds, each minute)
// while it runs, for views that show the time. Each tick re-reads the clock and re-arms for the
// next boundary, so a changed system clock is followed from the next tick on, and a timer that
// stood still through a suspend is late by at most one period.
class PeriodicTimeline {
public:
    using Period = std::chrono::milliseconds;

    // `period` divides a minute.
    PeriodicTimeline(const Clock& clock, Scheduler& scheduler, Period period, std::function<void()> onTick);

    // Reads the clock and arms the tick; a running timeline starts over.
    void start();
    // Reads the clock without arming, for a view drawn before it is shown.
    void read();
    void stop();
    bool isRunning() const { return m_tick.isActive(); }

    Period period() const { return m_period; }
    // A running timeline starts over: it reads the clock and arms for the new period's next boundary.
    void setPeriod(Period period);

    // Boundaries counted from this instant (a countdown's end, so that it ticks as its whole seconds
    // change) instead of the local minute; none goes back to the minute. A running timeline starts over.
    const std::optional<QDateTime>& anchor() const { return m_anchor; }
    void setAnchor(std::optional<QDateTime> anchor);

    // The local time read at the last start, read or tick.
    const QDateTime& date() const { return m_date; }

private:
    void arm();

    const Clock& m_clock;
    Scheduler& m_scheduler;
    Period m_period;
    std::optional<QDateTime> m_anchor;
    std::function<void()> m_onTick;
    QDateTime m_date;
    ScheduledTask m_tick;
};

} // namespace pelvane
