#include "widgets/time/FocusTimer.h"

#include "dock/model/DockModel.h"
#include "platform/Clock.h"
#include "platform/SoundPlayer.h"

#include <QPointer>

namespace pelvane {

FocusTimer::FocusTimer(PomodoroConfig config, const Clock& clock, Scheduler& scheduler, SoundPlayer& sounds)
    : m_clock(clock)
    , m_scheduler(scheduler)
    , m_sounds(sounds)
    , m_config(config)
    , m_pausedRemaining(config.duration(PomodoroPhase::focus))
{ }

FocusTimer::~FocusTimer() = default;

std::shared_ptr<FocusTimer> FocusTimer::of(DockModel& model, const QUuid& itemID)
{
    return model.widgetState<FocusTimer>(itemID, [&] {
        const auto item = model.layout().findItem(itemID);
        return std::make_shared<FocusTimer>(PomodoroConfig(item ? item->settings : QMap<QString, QString> {}),
            model.clock(), model.scheduler(), SoundPlayer::shared());
    });
}

void FocusTimer::updateFocusConfig(
    DockModel& model, const QUuid& itemID, const std::function<void(PomodoroConfig&)>& change)
{
    const auto item = model.layout().findItem(itemID);
    PomodoroConfig config(item ? item->settings : QMap<QString, QString> {});
    change(config);
    // Fetched before the writes: a timer made now starts from the settings as they were.
    const auto timer = of(model, itemID);
    for (const auto& [key, value] : config.settingValues())
        model.setSetting(value, key, itemID);
    timer->configure(config);
}

std::optional<QDateTime> FocusTimer::endDate() const
{
    return m_deadline ? std::optional(m_deadline->endDate()) : std::nullopt;
}

double FocusTimer::remaining(const QDateTime& date) const
{
    return m_deadline ? m_deadline->remaining(date) : m_pausedRemaining;
}

void FocusTimer::start()
{
    if (isRunning())
        return;
    const QPointer<FocusTimer> self(this);
    m_deadline.emplace(m_clock, m_scheduler, m_pausedRemaining, [self] {
        if (self)
            self->finish();
    });
    emit endDateChanged();
}

void FocusTimer::pause()
{
    if (!isRunning())
        return;
    setPausedRemaining(remaining(m_clock.now()));
    stopDeadline();
}

void FocusTimer::reset()
{
    if (isRunning())
        pause();
    else if (m_pausedRemaining >= fullLength())
        setCycle(PomodoroCycle::start());
    setPausedRemaining(fullLength());
}

void FocusTimer::select(PomodoroPhase phase)
{
    pause();
    setCycle(PomodoroCycle {phase, m_cycle.session});
    setPausedRemaining(fullLength());
}

void FocusTimer::configure(const PomodoroConfig& config)
{
    if (config == m_config)
        return;
    const bool wasUntouched = !isRunning() && m_pausedRemaining >= fullLength();
    m_config = config;
    emit configChanged();
    setCycle(m_cycle.clamped(m_config));
    if (wasUntouched)
        setPausedRemaining(fullLength());
}

void FocusTimer::finish()
{
    if (m_config.playsSound)
        m_sounds.play(QStringLiteral("Glass"));
    stopDeadline();
    setCycle(m_cycle.next(m_config));
    setPausedRemaining(fullLength());
}

void FocusTimer::setCycle(PomodoroCycle cycle)
{
    if (cycle == m_cycle)
        return;
    m_cycle = cycle;
    emit cycleChanged();
}

void FocusTimer::setPausedRemaining(double seconds)
{
    if (seconds == m_pausedRemaining)
        return;
    m_pausedRemaining = seconds;
    emit pausedRemainingChanged();
}

void FocusTimer::stopDeadline()
{
    if (!m_deadline)
        return;
    m_deadline.reset();
    emit endDateChanged();
}

} // namespace pelvane
