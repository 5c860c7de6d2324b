#pragma once

#include "platform/ScheduledTask.h"

#include <QDateTime>

#include <functional>

namespace pelvane {

class Clock;
class Scheduler;

// Ticks at the start of every minute on the wall clock while it runs, for views that show the
// date or the time to the minute. Each tick re-reads the clock and re-arms for the next minute,
// so a changed system clock is followed from the next tick on.
class MinuteTimeline {
public:
    MinuteTimeline(const Clock& clock, Scheduler& scheduler, std::function<void()> onTick);

    // Reads the clock and arms the tick; a running timeline starts over.
    void start();
    // Reads the clock without arming, for a view drawn before it is shown.
    void read();
    void stop();
    bool isRunning() const { return m_tick.isActive(); }

    // The local time read at the last start or tick.
    const QDateTime& date() const { return m_date; }

private:
    void arm();

    const Clock& m_clock;
    Scheduler& m_scheduler;
    std::function<void()> m_onTick;
    QDateTime m_date;
    ScheduledTask m_tick;
};

} // namespace pelvane
