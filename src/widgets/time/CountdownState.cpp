/*
 * Keeps a countdown that is either running, with a deadline that knows the time left, or stopped,
 * with the seconds left in m_pausedRemaining. start() makes the deadline from those seconds, and
 * pause() turns it back into them.
 */
#include "widgets/time/CountdownState.h"

#include "platform/Clock.h"
#include "platform/SoundPlayer.h"

#include <QPointer>

namespace pelvane {

CountdownState::CountdownState(double seconds, const Clock& clock, Scheduler& scheduler, SoundPlayer& sounds)
    : m_clock(clock)
    , m_scheduler(scheduler)
    , m_sounds(sounds)
    , m_pausedRemaining(seconds)
{ }

CountdownState::~CountdownState() = default;

std::optional<QDateTime> CountdownState::endDate() const
{
    return m_deadline ? std::optional(m_deadline->endDate()) : std::nullopt;
}

double CountdownState::remaining(const QDateTime& date) const
{
    return m_deadline ? m_deadline->remaining(date) : m_pausedRemaining;
}

void CountdownState::start()
{
    if (isRunning())
        return;
    // The callback goes through a guarded pointer, so it does nothing if this object has been
    // destroyed by then.
    const QPointer<CountdownState> self(this);
    m_deadline.emplace(m_clock, m_scheduler, m_pausedRemaining, [self] {
        if (self)
            self->finish();
    });
    emit endDateChanged();
}

void CountdownState::pause()
{
    if (!isRunning())
        return;
    // The time left must be read before the deadline goes, as remaining() would then return the
    // old stored value: 300 seconds paused after 120 must store 180.
    setPausedRemaining(remaining(m_clock.now()));
    stopDeadline();
}

void CountdownState::setPausedRemaining(double seconds)
{
    if (seconds == m_pausedRemaining)
        return;
    m_pausedRemaining = seconds;
    emit pausedRemainingChanged();
}

void CountdownState::stopDeadline()
{
    if (!m_deadline)
        return;
    m_deadline.reset();
    emit endDateChanged();
}

void CountdownState::chime()
{
    m_sounds.play(QStringLiteral("Glass"));
}

} // namespace pelvane
