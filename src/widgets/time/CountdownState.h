#pragma once

#include "widgets/time/TimerDeadline.h"

#include <QDateTime>
#include <QObject>

#include <optional>

namespace pelvane {

class Clock;
class Scheduler;
class SoundPlayer;

// What the focus timer and the quick timer share: a countdown that is stopped with some seconds
// left or runs towards a deadline on the continuous clock, at which it calls finish(). The end holds
// the timer weakly, and stopping the timer cancels it. Main thread only.
class CountdownState : public QObject {
    Q_OBJECT
public:
    ~CountdownState() override;

    // While running: the wall-clock moment it ends; none while stopped.
    std::optional<QDateTime> endDate() const;
    // While stopped, the seconds left; while running, the seconds it was started with.
    double pausedRemaining() const { return m_pausedRemaining; }

    bool isRunning() const { return m_deadline.has_value(); }
    // Seconds left at `date`; while running never more than it was started with, however the wall
    // clock is set.
    double remaining(const QDateTime& date) const;

    // Runs from what is left; nothing while running.
    void start();
    // Stops, keeping the time left; nothing while stopped.
    void pause();
    // What happens when the countdown reaches zero.
    virtual void finish() = 0;

signals:
    void endDateChanged();
    void pausedRemainingChanged();

protected:
    CountdownState(double seconds, const Clock& clock, Scheduler& scheduler, SoundPlayer& sounds);

    void setPausedRemaining(double seconds);
    // Forgets the deadline without running it.
    void stopDeadline();
    // Plays "Glass" once.
    void chime();

private:
    const Clock& m_clock;
    Scheduler& m_scheduler;
    SoundPlayer& m_sounds;
    double m_pausedRemaining;
    std::optional<TimerDeadline> m_deadline;
};

} // namespace pelvane
