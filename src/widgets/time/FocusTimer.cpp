/*
 * Adds a Pomodoro cycle to the shared countdown: m_cycle says which phase and session is current,
 * while the base class holds the seconds left. A move to another phase sets the cycle first and
 * then refills from fullLength(), which reads the new phase. Edits of the settings come in through
 * updateFocusConfig(), which stores them and then hands the result to configure().
 */
#include "widgets/time/FocusTimer.h"

#include "model/DockModel.h"
#include "platform/SoundPlayer.h"

namespace pelvane {

FocusTimer::FocusTimer(PomodoroConfig config, const Clock& clock, Scheduler& scheduler, SoundPlayer& sounds)
    : CountdownState(config.duration(PomodoroPhase::focus), clock, scheduler, sounds)
    , m_config(config)
{ }

FocusTimer::~FocusTimer() = default;

std::shared_ptr<FocusTimer> FocusTimer::of(DockModel& model, const QUuid& itemID)
{
    return model.widgetState<FocusTimer>(itemID, [&] {
        const auto item = model.layout().findItem(itemID);
        return std::make_shared<FocusTimer>(PomodoroConfig(item ? item->settings : QMap<QString, QString> {}),
            model.clock(), model.scheduler(), model.sounds());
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

// A running 25-minute phase with 10 minutes left stops and is refilled to 25. A second reset finds
// it stopped and full, so it returns the cycle to its start before refilling.
void FocusTimer::reset()
{
    if (isRunning())
        pause();
    else if (pausedRemaining() >= fullLength())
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
    // Must be read before m_config changes, since fullLength() depends on it: after going from 25
    // to 50 minutes, a full 1500 seconds would look half used and not be refilled.
    const bool wasUntouched = !isRunning() && pausedRemaining() >= fullLength();
    m_config = config;
    emit configChanged();
    setCycle(m_cycle.clamped(m_config));
    if (wasUntouched)
        setPausedRemaining(fullLength());
}

void FocusTimer::finish()
{
    if (m_config.playsSound)
        chime();
    // Done before the cycle moves on, so that whoever handles cycleChanged() already finds the
    // timer stopped.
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

} // namespace pelvane
